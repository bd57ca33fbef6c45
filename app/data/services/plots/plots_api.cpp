/*
 * Puts the plot services behind one interface, in two styles. The watch methods return a stream
 * tied to a set of tables, with a callback that builds the value; the others wrap a single call in
 * onData() and return a future Result. Services are created inside the callbacks for each run, so
 * no service state lasts between calls. The onData() callbacks hold their own copy of the database
 * pointer and of the arguments, and so do not depend on this object or the caller's variables.
 */
#include "data/services/plots/public/plots_api.h"

#include "data/api/on_data.h"
#include "data/db/garden_database.h"
#include "data/services/planning/plot_antagonism_service.h"
#include "data/services/plants/public/catalogue_matches.h"
#include "data/services/plot_links/plot_row_service.h"
#include "data/services/plots/bed_sowing_service.h"
#include "data/services/plots/mark_planted_service.h"
#include "data/services/plots/plot_card_queries.h"
#include "data/services/plots/plot_fertilizer_queries.h"
#include "data/services/plots/plot_planting_service.h"
#include "data/services/plots/plot_quick_add_service.h"
#include "data/services/plots/rotation_conflicts.h"

namespace vd {

namespace {
// What the plot's family history is read from.
const QSet<QString> kPlotsApiHistoryTables{QStringLiteral("planting_zones"), QStringLiteral("plantings"),
                                           QStringLiteral("varieties"), QStringLiteral("crops")};
} // namespace

// Ownership is shared: callbacks that copy m_db keep the database alive even if this object is
// destroyed before they run.
PlotsApi::PlotsApi(std::shared_ptr<GardenDatabase> db)
    : m_db(std::move(db)) {}

// This callback takes no argument and queries the database it captured; the other watches query
// the one watch() passes to them.
std::shared_ptr<QueryStream<PlotCardPreviews>> PlotsApi::watchCardPreviews() const {
    return m_db->watch<PlotCardPreviews>(PlotCardQueries::tables(),
                                         [db = m_db] { return PlotCardQueries(*db).previews(); });
}

// The table set has to name each table rotationHistoryLines() reads. A new table read there needs
// adding to the set, or the stream is not tied to changes in it.
std::shared_ptr<QueryStream<QStringList>> PlotsApi::watchRotationHistory(QString plotId) const {
    return m_db->watch<QStringList>(
        kPlotsApiHistoryTables, [plotId](GardenDatabase& own) { return rotationHistoryLines(own, plotId); });
}

std::shared_ptr<QueryStream<PlotFertilizerData>> PlotsApi::watchFertilizer(QString plotId) const {
    return m_db->watch<PlotFertilizerData>(PlotFertilizerQueries::tables(), [plotId](GardenDatabase& own) {
        return PlotFertilizerQueries(own).load(plotId);
    });
}

QFuture<Result<std::vector<RotationConflict>>>
PlotsApi::rotationConflicts(std::optional<RotationFamily> family, QStringList plotIds) const {
    // The vd:: prefix is needed: inside the class the plain name finds this member function, which
    // hides the free function that does the work.
    return onData([db = m_db, family, plotIds] { return vd::rotationConflicts(*db, family, plotIds); });
}

QFuture<Result<QStringList>> PlotsApi::folkNotes(QStringList plotIds, std::optional<RotationFamily> family,
                                                 QString cropName) const {
    return onData([db = m_db, plotIds, family, cropName] {
        return folkAntagonismNotes(*db, plotIds, family, cropName);
    });
}

QFuture<Result<std::vector<PlantingListRow>>>
PlotsApi::reservedForSowing(QString plotId, std::optional<QString> onlyPlantingId) const {
    return onData([db = m_db, plotId, onlyPlantingId] {
        return BedSowingService(*db).reserved(plotId, onlyPlantingId);
    });
}

QFuture<Result<bool>> PlotsApi::hasGrowing(QString plotId) const {
    return onData([db = m_db, plotId] { return BedSowingService(*db).hasGrowing(plotId); });
}

QFuture<Result<void>> PlotsApi::sowBed(QString plotId, BedSowing sowing) const {
    // The sheet's lists and maps are moved into the callback to spare a second copy; sowing must
    // not be used after this point.
    return onData(
        [db = m_db, plotId, sowing = std::move(sowing)] { BedSowingService(*db).sow(plotId, sowing); });
}

std::shared_ptr<QueryStream<std::optional<MarkPlantedContext>>>
PlotsApi::watchMarkPlanted(QString plantingId, std::optional<QString> placeId) const {
    // The value is itself optional, so the stream can deliver "no context" as an ordinary result,
    // for which watchers need a case.
    return m_db->watch<std::optional<MarkPlantedContext>>(
        MarkPlantedService::tables(), [plantingId, placeId](GardenDatabase& own) {
            return MarkPlantedService(own).context(plantingId, placeId);
        });
}

QFuture<Result<void>> PlotsApi::markPlanted(QString plantingId, MarkPlanted planted) const {
    return onData([db = m_db, plantingId, planted] { MarkPlantedService(*db).save(plantingId, planted); });
}

QFuture<Result<std::vector<CatalogEntry>>> PlotsApi::quickAddEntries() const {
    return onData([db = m_db] { return PlotQuickAddService(*db).catalogEntries(); });
}

QFuture<Result<std::vector<Variety>>> PlotsApi::quickAddVarieties(QString cropId) const {
    return onData([db = m_db, cropId] { return PlotQuickAddService(*db).varietiesOf(cropId); });
}

QFuture<Result<QuickAddOutcome>> PlotsApi::quickAdd(QString plotId, CatalogEntry entry,
                                                    std::optional<QString> newVariety,
                                                    std::int64_t quantity) const {
    return onData([db = m_db, plotId, entry, newVariety, quantity] {
        // An empty id becomes "no variety", so add() never receives an empty string as if it were
        // a real id. A non-blank newVariety overrides the entry's variety there: picking Tomato
        // and typing "Roma" passes both, and the typed name is used.
        const auto varietyId =
            entry.varietyId.isEmpty() ? std::nullopt : std::optional<QString>(entry.varietyId);
        QuickAddOutcome stored;
        // Kept outside the try block so that a refused quantity or a missing crop still reaches
        // the caller as a failure; only the reads after it may fail quietly.
        stored.addition = PlotQuickAddService(*db).add(plotId, entry.cropId, varietyId, newVariety, quantity);
        // The addition is stored: a failed follow-up read only loses its hint.
        try {
            // The order matters when a read fails: if the note fails, the saved rows are not read
            // either, while a failure in the rows leaves the note already found in place.
            stored.note = folkAntagonismNoteForZone(*db, entry.cropName, entry.family, plotId);
            stored.savedRows = PlotRowService(*db).savedRowsFor(plotId);
        } catch (...) {
        }
        return stored;
    });
}

QFuture<Result<PlausibleCropMatch>> PlotsApi::plausibleCrop(QString name) const {
    // The default variety is looked up only after a crop matched, so without a match both fields
    // stay empty. A matched crop can still come back without a default variety.
    return onData([db = m_db, name] {
        PlotQuickAddService service(*db);
        PlausibleCropMatch found;
        found.crop = findPlausibleCropMatch(service.allCrops(), name);
        if (found.crop)
            found.defaultVarietyId = service.defaultVarietyId(found.crop->id);
        return found;
    });
}

QFuture<Result<QuickAddition>> PlotsApi::quickAddNewCrop(QString plotId, QString name,
                                                         std::optional<QString> latinName, PlantUse use,
                                                         bool perennial, std::int64_t quantity) const {
    // Unlike quickAdd(), this path does not refuse a quantity below 1, because addNewCrop() raises
    // it to 1. A blank name is refused before the crop is inserted.
    return onData([db = m_db, plotId, name, latinName, use, perennial, quantity] {
        return PlotQuickAddService(*db).addNewCrop(plotId, name, latinName, use, perennial, quantity);
    });
}

QFuture<Result<void>> PlotsApi::undoQuickAdd(QuickAddition addition) const {
    // Pass the addition exactly as quickAdd() or quickAddNewCrop() returned it. Whether
    // plannedBefore is set decides between restoring the plan and deleting the planting, so losing
    // it would delete a planting that existed before.
    return onData([db = m_db, addition] { PlotQuickAddService(*db).undo(addition); });
}

QFuture<Result<void>> PlotsApi::setPlantingQuantity(QString plantingId, std::int64_t quantity) const {
    return onData(
        [db = m_db, plantingId, quantity] { PlotPlantingService(*db).setQuantity(plantingId, quantity); });
}

QFuture<Result<QStringList>> PlotsApi::linkedPlotIds(QString plantingId) const {
    return onData([db = m_db, plantingId] { return PlotPlantingService(*db).linkedPlotIds(plantingId); });
}

QFuture<Result<void>> PlotsApi::unlinkPlanting(QString plantingId, QString plotId) const {
    // Read and rewrite of the links happen inside unlink(), so callers need not fetch
    // linkedPlotIds() first.
    return onData([db = m_db, plantingId, plotId] { PlotPlantingService(*db).unlink(plantingId, plotId); });
}

QFuture<Result<void>> PlotsApi::confirmPlanted(std::vector<ConfirmPlantedResult> results) const {
    // One call carries the whole batch, so a single bad count or unknown planting fails the future
    // for all of the results, not just for its own.
    return onData(
        [db = m_db, results = std::move(results)] { PlotPlantingService(*db).confirmPlanted(results); });
}

QFuture<Result<void>> PlotsApi::archivePlantings(QStringList plantingIds, ArchivedReason reason) const {
    return onData([db = m_db, plantingIds, reason] {
        PlotPlantingService(*db).archiveWithReason(plantingIds, reason);
    });
}

} // namespace vd
