#pragma once

#include "data/enums.h"
#include "data/services/plants/public/planting_list_item.h"

#include <QString>
#include <cstddef>
#include <optional>
#include <vector>

namespace vd {

// One pickable catalogue line of the quick add: a variety with its crop.
struct CatalogEntry {
    QString cropId{};
    QString varietyId{};
    QString cropName{};
    // Empty for the crop's "Unspecified" variety.
    QString varietyName{};
    QString latinName{};
    bool perennial = false;
    QString alsoKnownAs{};
    std::optional<RotationFamily> family{};
    QString label() const;
};

// The entries of one crop, in catalogue order.
struct CatalogCropGroup {
    std::vector<CatalogEntry> entries;
    const CatalogEntry& crop() const { return entries.front(); }
    int namedVarieties() const;
    // Its entry without a variety name, else its first.
    const CatalogEntry& unspecifiedEntry() const;
    // The lower-cased query in the crop's names or any of its variety names.
    bool matches(const QString& lowerQuery) const;
};

// A planting the quick add made, with what it replaced: a planned planting it turned active
// comes back as it was on undo.
struct QuickAddition {
    QString plantingId;
    std::optional<Planting> plannedBefore;
};

// Finding a catalogue line by what the user types.
class CatalogSearch {
public:
    // One group per crop, in the order its first entry comes.
    static std::vector<CatalogCropGroup> groupByCrop(const std::vector<CatalogEntry>& entries);
    // Candidates for the query (blank: none), perennials only when asked, at most `limit`.
    static std::vector<const CatalogCropGroup*> search(const std::vector<CatalogCropGroup>& groups,
                                                       const QString& query, bool includePerennials,
                                                       std::size_t limit = 50);
};

} // namespace vd
