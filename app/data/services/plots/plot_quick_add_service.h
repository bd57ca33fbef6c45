#pragma once

#include "data/enums.h"
#include "data/services/plants/public/planting_list_item.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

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

// The writes behind "Add plant to this plot". New rows get UUIDs; a planned planting of the crop
// in the plot becomes the active one.
class PlotQuickAddService {
public:
    using UuidSource = std::function<QString()>;
    explicit PlotQuickAddService(GardenDatabase& db, UuidSource newId = {});

    // Every variety whose crop exists, sorted by lower-cased label.
    std::vector<CatalogEntry> catalogEntries();
    static std::vector<CatalogCropGroup> groupByCrop(const std::vector<CatalogEntry>& entries);
    // Candidates for the query (blank: none), perennials only when asked, at most `limit`.
    static std::vector<const CatalogCropGroup*> search(const std::vector<CatalogCropGroup>& groups,
                                                       const QString& query, bool includePerennials,
                                                       std::size_t limit = 50);

    // The crop's varieties by name.
    std::vector<Variety> varietiesOf(const QString& cropId);
    std::vector<Crop> allCrops();
    std::optional<QString> defaultVarietyId(const QString& cropId);

    // An active planting of `quantity` in the plot, today, sown direct, its only plot this one. A
    // new variety name reuses a variety of that name in any case, else makes a user variety.
    QuickAddition add(const QString& plotId, const QString& cropId, const std::optional<QString>& varietyId,
                      const std::optional<QString>& newVarietyName, std::int64_t quantity);
    // A crop typed in the dialog with its default "Unspecified" variety and the planting, at once.
    QuickAddition addNewCrop(const QString& plotId, const QString& name,
                             const std::optional<QString>& latinName, PlantUse use, bool perennial,
                             std::int64_t quantity);
    // Takes an addition back: a new planting is deleted (with a tombstone), a converted one gets
    // its planned state back.
    void undo(const QuickAddition& addition);

private:
    GardenDatabase& m_db;
    UuidSource m_newId;
};

} // namespace vd
