/*
 * Turns a catalogue crop name into a region's wording and decides which tagged crops sink in a
 * list. Both name functions go through normalizeNameRegion, so kRegionalNames needs a single "AE"
 * row per crop for the whole Gulf. cropSortsBelowCommonSet compares the region as it is given, so
 * callers pass it already normalised, as sortCropsForCatalog does. Nothing is stored between
 * calls; the two tables are constant.
 */
#include "data/services/plant_names/public/regional_crop_names.h"

#include "data/reference/region_rules.h"

#include <QStringList>
#include <array>

namespace vd {

namespace {

struct RegionalName {
    const char* canonical;
    const char* region;
    const char* name;
};

constexpr std::array<RegionalName, 28> kRegionalNames{{
    {"Eggplant", "GB", "Aubergine"},
    {"Eggplant", "IN", "Brinjal"},
    {"Eggplant", "AE", "Brinjal"},
    {"Rutabaga", "GB", "Swede"},
    {"Rutabaga", "AE", "Swede"},
    {"Daikon", "GB", "Mooli"},
    {"Daikon", "IN", "Mooli"},
    {"Daikon", "AE", "Mooli"},
    {"Tabasco Pepper", "GB", "Capsicum"},
    {"Tabasco Pepper", "IN", "Capsicum"},
    {"Tabasco Pepper", "AE", "Capsicum"},
    {"Winter squash", "GB", "Marrow"},
    {"Summer squash", "GB", "Courgette"},
    {"Summer squash", "AE", "Courgette"},
    {"Cilantro", "GB", "Coriander"},
    {"Cilantro", "AE", "Coriander"},
    {"Arugula", "GB", "Rocket"},
    {"Arugula", "AE", "Rocket"},
    {"Scallion", "GB", "Spring onion"},
    {"Scallion", "AE", "Spring onion"},
    {"Okra", "IN", "Lady's finger"},
    {"Okra", "AE", "Lady's finger"},
    {"Peanut", "IN", "Groundnut"},
    {"Peanut", "AE", "Groundnut"},
    {"Fava bean", "GB", "Broad bean"},
    {"Fava bean", "AE", "Broad bean"},
    {"Swiss chard", "AU", "Silverbeet"},
    {"Melon", "AU", "Rockmelon"},
}};

// Region tags and the name regions they are at home in.
constexpr std::array<std::pair<const char*, const char*>, 1> kTagRegions{{{"gulf", "AE"}}};

} // namespace

std::optional<QString> normalizeNameRegion(const std::optional<QString>& code) {
    if (!code || code->isEmpty())
        return std::nullopt;
    if (isGulfCountry(code))
        return QStringLiteral("AE");
    return code->toUpper();
}

QString regionalCropName(const QString& cropName, const std::optional<QString>& region) {
    const auto normalized = normalizeNameRegion(region);
    if (!normalized || *normalized == QLatin1String("US"))
        return cropName;
    // Crop and region must both match exactly: "Okra" with "ae" gives "Lady's finger", while
    // "okra" or "Okra" with "GB" comes back unchanged.
    for (const auto& entry : kRegionalNames)
        if (cropName == QLatin1String(entry.canonical) && *normalized == QLatin1String(entry.region))
            return QString::fromUtf8(entry.name);
    return cropName;
}

QString cropDisplayName(const QString& cropName, const std::optional<QString>& region) {
    QString name = regionalCropName(cropName, region).trimmed();
    // A name of blanks only is empty after trimming and has no first letter to index.
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    return name;
}

bool cropSortsBelowCommonSet(const std::optional<QString>& regionTags, const std::optional<QString>& region) {
    // An untagged crop belongs everywhere, so it never sinks.
    if (!regionTags || regionTags->isEmpty())
        return false;
    // One tag at home in the region is enough to keep the crop up: "x, gulf" with "AE" returns
    // false. With another region or none, the same tags return true, and so does a tag missing
    // from kTagRegions.
    for (const QString& raw : regionTags->split(u',')) {
        const QString tag = raw.trimmed();
        for (const auto& [known, home] : kTagRegions)
            if (tag == QLatin1String(known) && region && *region == QLatin1String(home))
                return false;
    }
    return true;
}

} // namespace vd
