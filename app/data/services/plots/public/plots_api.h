#pragma once

#include "data/api/result.h"
#include "data/enums.h"
#include "data/rows/crops_row.h"
#include "data/rows/varieties_row.h"
#include "data/services/planning/public/plot_occupant_row.h"
#include "data/services/plots/public/bed_sowing.h"
#include "data/services/plots/public/catalog_entry.h"
#include "data/services/plots/public/confirm_planted_result.h"
#include "data/services/plots/public/mark_planted.h"
#include "data/services/plots/public/plot_card_planting.h"
#include "data/services/plots/public/plot_fertilizer_data.h"
#include "data/services/plots/public/rotation_conflict.h"
#include "data/stream/query_stream.h"

#include <QFuture>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// What a quick addition stored, with what its follow-up questions need (read in the same call;
// a failed follow-up read only leaves them out).
struct QuickAddOutcome {
    QuickAddition addition;
    std::optional<QString> note;
    QStringList savedRows;
};

// The crop a typed new crop may repeat, with its default variety.
struct PlausibleCropMatch {
    std::optional<Crop> crop;
    std::optional<QString> defaultVarietyId;
};

// The plots: what grows in them, sowing and placing plantings, the quick add, rotation.
class PlotsApi {
public:
    explicit PlotsApi(std::shared_ptr<GardenDatabase> db);

    // What grows in each plot, for the plot cards.
    std::shared_ptr<QueryStream<PlotCardPreviews>> watchCardPreviews() const;
    // The families the plot still rests from, in words.
    std::shared_ptr<QueryStream<QStringList>> watchRotationHistory(QString plotId) const;
    std::shared_ptr<QueryStream<PlotFertilizerData>> watchFertilizer(QString plotId) const;

    // The plots of the list still resting from the family.
    QFuture<Result<std::vector<RotationConflict>>> rotationConflicts(std::optional<RotationFamily> family,
                                                                     QStringList plotIds) const;
    QFuture<Result<QStringList>> folkNotes(QStringList plotIds, std::optional<RotationFamily> family,
                                           QString cropName) const;

    // Sowing a bed's reserved plantings.
    QFuture<Result<std::vector<PlantingListRow>>>
    reservedForSowing(QString plotId, std::optional<QString> onlyPlantingId) const;
    QFuture<Result<bool>> hasGrowing(QString plotId) const;
    QFuture<Result<void>> sowBed(QString plotId, BedSowing sowing) const;

    // Placing a planting in a plot; the plots are those of `placeId` (the active place when none).
    std::shared_ptr<QueryStream<std::optional<MarkPlantedContext>>>
    watchMarkPlanted(QString plantingId, std::optional<QString> placeId) const;
    QFuture<Result<void>> markPlanted(QString plantingId, MarkPlanted planted) const;

    // The quick add from the catalogue.
    QFuture<Result<std::vector<CatalogEntry>>> quickAddEntries() const;
    QFuture<Result<std::vector<Variety>>> quickAddVarieties(QString cropId) const;
    QFuture<Result<QuickAddOutcome>> quickAdd(QString plotId, CatalogEntry entry,
                                              std::optional<QString> newVariety, std::int64_t quantity) const;
    QFuture<Result<PlausibleCropMatch>> plausibleCrop(QString name) const;
    QFuture<Result<QuickAddition>> quickAddNewCrop(QString plotId, QString name,
                                                   std::optional<QString> latinName, PlantUse use,
                                                   bool perennial, std::int64_t quantity) const;
    QFuture<Result<void>> undoQuickAdd(QuickAddition addition) const;

    // The plantings of a plot.
    QFuture<Result<void>> setPlantingQuantity(QString plantingId, std::int64_t quantity) const;
    QFuture<Result<QStringList>> linkedPlotIds(QString plantingId) const;
    QFuture<Result<void>> unlinkPlanting(QString plantingId, QString plotId) const;
    QFuture<Result<void>> confirmPlanted(std::vector<ConfirmPlantedResult> results) const;
    QFuture<Result<void>> archivePlantings(QStringList plantingIds, ArchivedReason reason) const;

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
