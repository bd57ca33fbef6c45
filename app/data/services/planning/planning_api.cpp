/*
 * Turns planning requests into jobs or live streams over one garden database and leaves the rules
 * to the planning services. One-off reads and writes go through onData or onWorker and come back
 * as a future; the watch methods call a service directly and return its stream. The database
 * pointer is the only state the methods share, and a job captures its own copy, so the database
 * stays open until the job ends even if this object is gone. Services are built inside the job
 * over that copy, used once and dropped, so nothing they hold carries over between calls.
 */
#include "data/services/planning/public/planning_api.h"

#include "data/api/on_data.h"
#include "data/api/on_worker.h"
#include "data/db/garden_database.h"
#include "data/helpers/cache_store.h"
#include "data/services/climate/frost_date_service.h"
#include "data/services/planning/crop_rotation_service.h"
#include "data/services/planning/nursery_service.h"
#include "data/services/planning/perennial_planning_window_service.h"
#include "data/services/planning/perennial_plans_service.h"
#include "data/services/planning/planning_hub_service.h"
#include "data/services/planning/plot_antagonism_service.h"
#include "data/services/planning/plot_planner_service.h"
#include "data/services/planning/plot_reservation_board_service.h"
#include "data/services/planning/plot_timeline_board_service.h"
#include "data/services/planning/rotation_due_plots.h"
#include "data/services/planning/season_plan_service.h"
#include "data/services/planning/timeline_dismissals.h"
#include "data/services/planning/wishlist_service.h"

#include "data/services/planning/planting_loss_service.h"
#include "data/services/planning/planting_row_service.h"
#include "data/services/planning/seed_inventory_service.h"
#include "data/services/plot_links/plot_row_service.h"

namespace vd {

namespace {
// The planner over the given frost dates, else the climate service's.
std::unique_ptr<PlotPlannerService> planningApiPlanner(GardenDatabase& db, const FrostDateSource* frost) {
    // The source is handed over by reference, so a caller has to keep its shared_ptr in the job
    // while the planner is in use; passing frost.get() of an empty pointer selects the second
    // form.
    return frost ? std::make_unique<PlotPlannerService>(db, *frost)
                 : std::make_unique<PlotPlannerService>(db);
}
} // namespace

PlanningApi::PlanningApi(std::shared_ptr<GardenDatabase> db)
    : m_db(std::move(db)) {}

// `now` is fixed by the caller and copied into the job, so the answer is for that moment however
// late the job runs.
QFuture<Result<QStringList>> PlanningApi::rotationDueZoneIds(QDateTime now) const {
    return onData([db = m_db, now] { return currentlyDueZoneIds(*db, now); });
}

// The service is a temporary that dies when this call returns, while the stream lives on with the
// caller. A service used this way must therefore not let its stream refer back to the service
// object itself.
std::shared_ptr<QueryStream<int>> PlanningApi::watchPlannedCount() const {
    return PlanningHubService(*m_db).watchPlannedCount();
}

std::shared_ptr<QueryStream<std::vector<WishlistEntry>>> PlanningApi::watchWishlist() const {
    return WishlistService(*m_db).watch();
}

std::shared_ptr<QueryStream<std::vector<PerennialPlanEntry>>> PlanningApi::watchPerennialPlans() const {
    return PerennialPlansService(*m_db).watch();
}

std::shared_ptr<QueryStream<std::vector<SeedInventoryEntry>>> PlanningApi::watchSeedInventory() const {
    return SeedInventoryService(*m_db).watch();
}

std::shared_ptr<QueryStream<std::vector<NurseryItem>>> PlanningApi::watchNursery() const {
    return NurseryService::watch(*m_db);
}

QFuture<Result<void>> PlanningApi::addToWishlist(QString varietyId) const {
    return onData([db = m_db, varietyId] { WishlistService(*db).add(varietyId); });
}

QFuture<Result<void>> PlanningApi::removePerennialPlan(QString planId) const {
    return onData([db = m_db, planId] { PerennialPlansService(*db).remove(planId); });
}

// Labels are keyed by variety id, not plan id, so plans that share a variety share one label. A
// variety without a window is left out of the map, and callers must treat a missing key as "no
// window".
QFuture<Result<std::map<QString, QString>>>
PlanningApi::perennialWindowLabels(std::vector<PerennialPlanEntry> plans) const {
    return onWorker([db = m_db, plans = std::move(plans)] {
        std::map<QString, QString> out;
        // The first plan that yields a window decides the label and later plans of that variety
        // skip the lookup. With plans for varieties a, a and b, where b has no window, the map
        // ends with one entry, for a.
        for (const auto& e : plans)
            if (!out.contains(e.variety.id))
                if (const auto w =
                        PerennialPlanningWindowService::windowForActivePlace(*db, e.crop, e.variety))
                    out.emplace(e.variety.id, w->label());
        return out;
    });
}

// Goes through the zone's family history and keeps the families whose entry is due. The set drops
// repeats, and a zone without history gives an empty set rather than an error.
QFuture<Result<std::set<RotationFamily>>> PlanningApi::restingFamilies(QString zoneId) const {
    return onData([db = m_db, zoneId] {
        std::set<RotationFamily> resting;
        for (const auto& h : CropRotationService(*db).familyHistoryForZone(zoneId))
            if (h.isDue())
                resting.insert(h.family);
        return resting;
    });
}

QFuture<Result<std::vector<ReadyToGrowEntry>>>
PlanningApi::readyToGrowNow(std::shared_ptr<const FrostDateSource> frost) const {
    // The job captures the shared_ptr and not the raw pointer, since the planner is given a plain
    // reference to the frost source.
    return onWorker([db = m_db, frost] { return planningApiPlanner(*db, frost.get())->readyToGrowNow(); });
}

QFuture<Result<std::vector<PlotPlanSuggestion>>>
PlanningApi::plotSuggestions(QString zoneId, std::shared_ptr<const FrostDateSource> frost) const {
    return onWorker([db = m_db, frost, zoneId] {
        const auto planner = planningApiPlanner(*db, frost.get());
        // What grows or is planned in other zones has to be gathered first, because planPlots
        // takes it as input for the suggestions of this zone. Both calls use the same planner, and
        // so the same frost dates.
        const auto elsewhere = planner->familiesActiveOrPlannedElsewhere(zoneId);
        const auto plans = planner->planPlots({zoneId}, elsewhere);
        // Only one zone was asked for, so the first plan is the one wanted; no plan at all becomes
        // an empty list, which also keeps front() off an empty vector.
        return plans.empty() ? std::vector<PlotPlanSuggestion>() : plans.front().suggestions;
    });
}

QFuture<Result<void>> PlanningApi::reserveCrop(QString cropId, std::optional<QString> varietyId,
                                               QString zoneId,
                                               std::shared_ptr<const FrostDateSource> frost) const {
    return onData([db = m_db, frost, varietyId, cropId, zoneId] {
        // A known variety is reserved through the planner, which gets the variety id and the frost
        // dates, and cropId is not used. Without a variety only the crop is reserved on the board,
        // and `frost` plays no part.
        if (varietyId)
            planningApiPlanner(*db, frost.get())->reserveCropInZone(*varietyId, zoneId);
        else
            PlotReservationBoardService(*db).reserveCrop(cropId, zoneId);
    });
}

std::shared_ptr<QueryStream<PlotReservationBoard>> PlanningApi::watchReservationBoard() const {
    return PlotReservationBoardService::watch(*m_db);
}

QFuture<Result<std::optional<QString>>>
PlanningApi::antagonismNote(QString cropName, std::optional<RotationFamily> family, QString zoneId) const {
    return onData([db = m_db, cropName, family, zoneId] {
        return folkAntagonismNoteForZone(*db, cropName, family, zoneId);
    });
}

QFuture<Result<void>> PlanningApi::unassignFromZone(QString plantingId, QString zoneId) const {
    return onData(
        [db = m_db, plantingId, zoneId] { PlotPlannerService(*db).unassignFromZone(plantingId, zoneId); });
}

// A caller may pass its own loader, which then replaces the default board; an empty function
// selects the default. The loader runs inside the job, so whatever it captures must still be alive
// then.
QFuture<Result<PlotTimelineBoard>> PlanningApi::timelineBoard(std::function<PlotTimelineBoard()> load) const {
    return onWorker([db = m_db, load = std::move(load)] {
        // Expired dismissals go before the board is built, with a custom loader as well, so the
        // load does not meet them.
        TimelineDismissals(*db).purgeExpired();
        if (load)
            return load();
        // Declared as a local so that it outlives the load() call below.
        const FrostDateService climate;
        return PlotTimelineBoardService(*db, climate).load();
    });
}

// The list of tables comes from the board service itself, so what triggers a reload stays in step
// with what the board says it reads.
void PlanningApi::whenTimelineChanges(QObject* context, std::function<void()> onChange) const {
    m_db->whenTablesChange(PlotTimelineBoardService::tables(), context, std::move(onChange));
}

QFuture<Result<bool>> PlanningApi::isTimelineWarningDismissed(QString text) const {
    return onData([db = m_db, text] { return TimelineDismissals(*db).isDismissed(text); });
}

QFuture<Result<void>> PlanningApi::dismissTimelineWarning(QString text) const {
    return onData([db = m_db, text] { TimelineDismissals(*db).dismiss(text); });
}

std::shared_ptr<QueryStream<std::vector<Crop>>> PlanningApi::watchAnnualCrops() const {
    return SeasonPlanService(*m_db).watchAnnualCrops();
}

QFuture<Result<SeasonPlan>> PlanningApi::seasonPlan() const {
    return onData([db = m_db] { return SeasonPlanService(*db).load(); });
}

QFuture<Result<std::vector<Crop>>> PlanningApi::allCrops() const {
    return onData([db = m_db] { return SeasonPlanService(*db).allCrops(); });
}

QFuture<Result<std::vector<Variety>>> PlanningApi::namedVarietiesOf(QString cropId) const {
    return onData([db = m_db, cropId] { return SeasonPlanService(*db).namedVarietiesOf(cropId); });
}

QFuture<Result<SeasonPlanWrite>> PlanningApi::pinStaple(QString cropId) const {
    return onData([db = m_db, cropId] { return SeasonPlanService(*db).pinStaple(cropId); });
}

QFuture<Result<SeasonPlanWrite>> PlanningApi::unpinStaple(QString stapleId) const {
    return onData([db = m_db, stapleId] { return SeasonPlanService(*db).unpinStaple(stapleId); });
}

QFuture<Result<SeasonPlanWrite>> PlanningApi::removeOrphan(QString plantingId) const {
    return onData([db = m_db, plantingId] { return SeasonPlanService(*db).removeOrphan(plantingId); });
}

QFuture<Result<SeasonPlanWrite>> PlanningApi::addCustomCrop(NewCrop crop, QDateTime now) const {
    // The crop is moved into the job, but the lambda is not mutable, so the service sees it as
    // const.
    return onData(
        [db = m_db, crop = std::move(crop), now] { return SeasonPlanService(*db).addCustomCrop(crop, now); });
}

// Any exception is turned into a successful result without a window, so callers cannot tell a
// failed lookup from a season that has none. The return type is spelled out because the two return
// statements must end in the same Result type.
QFuture<Result<std::optional<SeasonWindow>>> PlanningApi::activeSeasonWindow() const {
    return onWorker([db = m_db]() -> Result<std::optional<SeasonWindow>> {
        try {
            return SeasonPlanService(*db).activeSeasonWindow(FrostDateService());
        } catch (...) {
            return std::optional<SeasonWindow>();
        }
    });
}

// Gives one record for each selected crop, in the order of the selection: the crop's varieties and
// the matches for the names chosen. A crop listed twice is read twice and appears twice.
QFuture<Result<std::vector<PlanVarietyMatches>>> PlanningApi::varietyMatches(PlanSelections selected) const {
    return onData([db = m_db, selected = std::move(selected)] {
        SeasonPlanService service(*db);
        std::vector<PlanVarietyMatches> read;
        for (const CropSelection& entry : selected)
            read.push_back({entry.cropId, service.varietiesOf(entry.cropId),
                            service.matchExactNames(entry.cropId, entry.selections)});
        return read;
    });
}

// Both times come from the caller and are passed on separately; keep their order, since they have
// the same type and a swap would compile.
QFuture<Result<SeasonPlanWrite>> PlanningApi::saveSeasonPlan(PlanSelections confirmed, ExistingPlan existing,
                                                             std::optional<SeasonWindow> window,
                                                             QDateTime now, QDateTime propertyNow) const {
    return onData(
        [db = m_db, confirmed = std::move(confirmed), existing = std::move(existing), window, now,
         propertyNow] { return SeasonPlanService(*db).save(confirmed, existing, window, now, propertyNow); });
}

QFuture<Result<bool>> PlanningApi::isTipDismissed(QString key) const {
    // Only the presence of the key counts, not the value stored under it, so writing false for a
    // key would still read as dismissed.
    return onData([db = m_db, key] { return CacheStore(*db).read(key).has_value(); });
}

QFuture<Result<void>> PlanningApi::dismissTip(QString key) const {
    return onData([db = m_db, key] { CacheStore(*db).write(key, true); });
}

QFuture<Result<QStringList>> PlanningApi::savedRows(QString plotId) const {
    return onData([db = m_db, plotId] { return PlotRowService(*db).savedRowsFor(plotId); });
}

QFuture<Result<void>> PlanningApi::logLoss(QString plantingId, std::int64_t quantity,
                                           ArchivedReason reason) const {
    return onData([db = m_db, plantingId, quantity, reason] {
        PlantingLossService(*db).logLoss(plantingId, quantity, reason);
    });
}

// Returns pairs in a vector and not a map, so the rows keep the order in which the plot saved
// them.
QFuture<Result<std::vector<std::pair<QString, int>>>> PlanningApi::rowsWithUsage(QString plotId) const {
    return onData([db = m_db, plotId] {
        PlotRowService service(*db);
        std::vector<std::pair<QString, int>> rows;
        for (const QString& name : service.savedRowsFor(plotId)) {
            int count = 0;
            // The try covers a single count, so one bad row does not cost the caller the whole
            // list; a failure in savedRowsFor still fails the request.
            try {
                count = service.usageCount(plotId, name);
            } catch (...) {
                count = 0; // a count that failed reads as none; deleting checks again
            }
            rows.emplace_back(name, count);
        }
        return rows;
    });
}

QFuture<Result<int>> PlanningApi::rowUsage(QString plotId, QString name) const {
    return onData([db = m_db, plotId, name] { return PlotRowService(*db).usageCount(plotId, name); });
}

QFuture<Result<void>> PlanningApi::addRow(QString plotId, QString name) const {
    return onData([db = m_db, plotId, name] { PlotRowService(*db).addRowIfMissing(plotId, name); });
}

QFuture<Result<bool>> PlanningApi::renameRow(QString plotId, QString name, QString newName) const {
    return onData(
        [db = m_db, plotId, name, newName] { return PlotRowService(*db).renameRow(plotId, name, newName); });
}

QFuture<Result<void>> PlanningApi::removeRow(QString plotId, QString name) const {
    return onData([db = m_db, plotId, name] { PlotRowService(*db).removeRow(plotId, name); });
}

QFuture<Result<void>> PlanningApi::replaceRows(QString plotId, QStringList names) const {
    return onData([db = m_db, plotId, names] { PlotRowService(*db).replaceRows(plotId, names); });
}

QFuture<Result<void>> PlanningApi::setPlantingRows(QString plantingId, std::vector<PlantingRowEntry> entries,
                                                   std::int64_t total, std::optional<QString> primaryRow,
                                                   QString plotId, QStringList savedRows) const {
    return onData(
        [db = m_db, plantingId, entries = std::move(entries), total, primaryRow, plotId, savedRows] {
            // Runs first because it throws when the shares do not add up to the total, and the
            // plot's saved rows are then left untouched.
            PlantingRowService(*db).setRows(plantingId, entries, total, primaryRow);
            // Collects the labels as given, the primary row first. With primary A, entries A 3 and
            // B 2, and A already saved, the list is A, A, B and only B is added to the plot.
            QStringList used;
            if (primaryRow)
                used << *primaryRow;
            for (const auto& e : entries)
                used << e.rowLabel;
            PlotRowService plotRows(*db);
            // `savedRows` is the caller's copy and may be out of date, and a label can occur twice
            // in `used`; addRowIfMissing is what settles whether a row is really new.
            for (const QString& name : used)
                if (!savedRows.contains(name))
                    plotRows.addRowIfMissing(plotId, name);
        });
}

QFuture<Result<void>> PlanningApi::removeFromWishlist(QString itemId) const {
    return onData([db = m_db, itemId] { WishlistService(*db).remove(itemId); });
}

} // namespace vd
