#pragma once

#include "data/enums.h"
#include "data/services/plots/public/catalog_entry.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// The writes behind "Add plant to this plot". New rows get UUIDs; a planned planting of the crop
// in the plot becomes the active one.
class PlotQuickAddService : public CatalogSearch {
public:
    using UuidSource = std::function<QString()>;
    explicit PlotQuickAddService(GardenDatabase& db, UuidSource newId = {});

    // Every variety whose crop exists, sorted by lower-cased label.
    std::vector<CatalogEntry> catalogEntries();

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
