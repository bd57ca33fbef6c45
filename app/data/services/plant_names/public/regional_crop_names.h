#pragma once

#include <QString>
#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace vd {

// The catalogue keeps one (United States) name per crop; these show it in the words of the
// user's name region and sink crops meant for another region to the bottom of crop lists.

// Upper-cased; every Gulf country folds into "AE"; none for none or an empty code.
std::optional<QString> normalizeNameRegion(const std::optional<QString>& code);
// The crop's name in that region, else the name unchanged (the lookup is case-sensitive).
QString regionalCropName(const QString& cropName, const std::optional<QString>& region);
// The regional name, trimmed, first letter upper-cased: how screens show a crop's name.
QString cropDisplayName(const QString& cropName, const std::optional<QString>& region);
// True when a crop with these tags belongs below the common crops of the (normalised) region.
bool cropSortsBelowCommonSet(const std::optional<QString>& regionTags, const std::optional<QString>& region);

// A sorted copy: crops at home in the region first, then the others; by lower-cased name within.
template <class T>
std::vector<T> sortCropsForCatalog(std::vector<T> crops, const std::function<QString(const T&)>& nameOf,
                                   const std::optional<QString>& region,
                                   const std::function<std::optional<QString>(const T&)>& tagsOf) {
    const auto normalized = normalizeNameRegion(region);
    std::stable_sort(crops.begin(), crops.end(), [&](const T& a, const T& b) {
        const bool belowA = cropSortsBelowCommonSet(tagsOf(a), normalized);
        const bool belowB = cropSortsBelowCommonSet(tagsOf(b), normalized);
        if (belowA != belowB)
            return !belowA;
        return nameOf(a).toLower() < nameOf(b).toLower();
    });
    return crops;
}

} // namespace vd
