#pragma once

#include "data/api/result.h"
#include "data/enums.h"
#include "data/rows/crops_row.h"
#include "data/rows/varieties_row.h"
#include "data/services/climate/public/season_window.h"
#include "data/services/planning/public/nursery_item.h"
#include "data/services/planning/public/perennial_plan_entry.h"
#include "data/services/planning/public/plot_plan.h"
#include "data/services/planning/public/plot_reservation_board.h"
#include "data/services/planning/public/plot_timeline_board.h"
#include "data/services/planning/public/ready_to_grow_entry.h"
#include "data/services/planning/public/season_plan.h"
#include "data/services/planning/public/seed_inventory_entry.h"
#include "data/services/planning/public/wishlist_entry.h"
#include "data/services/plot_links/public/planting_row_entry.h"
#include "data/stream/query_stream.h"

#include <QDateTime>
#include <QFuture>
#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace vd {

class FrostDateSource;
class GardenDatabase;

// A crop of the plan with its varieties and the selections that match one of them by name.
struct PlanVarietyMatches {
    QString cropId;
    std::vector<Variety> varieties;
    std::vector<VarietySelection> matched;
};

// The plan of the year: what to grow where and when, the nursery and the perennials.
class PlanningApi {
public:
    explicit PlanningApi(std::shared_ptr<GardenDatabase> db);

    // The plots due for rotation at `now`.
    QFuture<Result<QStringList>> rotationDueZoneIds(QDateTime now) const;

    // The hub's counts and lists, following the file.
    std::shared_ptr<QueryStream<int>> watchPlannedCount() const;
    std::shared_ptr<QueryStream<std::vector<WishlistEntry>>> watchWishlist() const;
    std::shared_ptr<QueryStream<std::vector<PerennialPlanEntry>>> watchPerennialPlans() const;
    std::shared_ptr<QueryStream<std::vector<SeedInventoryEntry>>> watchSeedInventory() const;
    std::shared_ptr<QueryStream<std::vector<NurseryItem>>> watchNursery() const;

    QFuture<Result<void>> addToWishlist(QString varietyId) const;
    QFuture<Result<void>> removePerennialPlan(QString planId) const;
    // The planting window of each planned variety at the active place, by variety id ("Mar – Apr").
    // It may ask the climate archive, so it runs on a worker of its own.
    QFuture<Result<std::map<QString, QString>>>
    perennialWindowLabels(std::vector<PerennialPlanEntry> plans) const;

    // What the add-a-crop sheet shows for one plot. Without `frost` the climate service gives the
    // place's frost dates; the planner reads may ask it, so they run on a worker of their own.
    QFuture<Result<std::set<RotationFamily>>> restingFamilies(QString zoneId) const;
    QFuture<Result<std::vector<ReadyToGrowEntry>>>
    readyToGrowNow(std::shared_ptr<const FrostDateSource> frost) const;
    QFuture<Result<std::vector<PlotPlanSuggestion>>>
    plotSuggestions(QString zoneId, std::shared_ptr<const FrostDateSource> frost) const;
    // Reserves the variety (else the crop) in the plot.
    QFuture<Result<void>> reserveCrop(QString cropId, std::optional<QString> varietyId, QString zoneId,
                                      std::shared_ptr<const FrostDateSource> frost) const;

    // The plots with what is reserved in them, following the file.
    std::shared_ptr<QueryStream<PlotReservationBoard>> watchReservationBoard() const;
    // The folk note on planting the crop beside what grows around the plot, when one applies.
    QFuture<Result<std::optional<QString>>>
    antagonismNote(QString cropName, std::optional<RotationFamily> family, QString zoneId) const;
    QFuture<Result<void>> unassignFromZone(QString plantingId, QString zoneId) const;

    // The plot timeline, after the expired dismissals are dropped. Without `load` the climate
    // service gives the frost dates; it may be asked, so this runs on a worker of its own.
    QFuture<Result<PlotTimelineBoard>> timelineBoard(std::function<PlotTimelineBoard()> load = {}) const;
    // Calls `onChange` once per event-loop turn in which a table the timeline reads changed, while
    // `context` lives.
    void whenTimelineChanges(QObject* context, std::function<void()> onChange) const;
    QFuture<Result<bool>> isTimelineWarningDismissed(QString text) const;
    // Puts the warning off for 30 days.
    QFuture<Result<void>> dismissTimelineWarning(QString text) const;

    // The plan of the season ("What to grow").
    std::shared_ptr<QueryStream<std::vector<Crop>>> watchAnnualCrops() const;
    QFuture<Result<SeasonPlan>> seasonPlan() const;
    QFuture<Result<std::vector<Crop>>> allCrops() const;
    QFuture<Result<std::vector<Variety>>> namedVarietiesOf(QString cropId) const;
    QFuture<Result<SeasonPlanWrite>> pinStaple(QString cropId) const;
    QFuture<Result<SeasonPlanWrite>> unpinStaple(QString stapleId) const;
    QFuture<Result<SeasonPlanWrite>> removeOrphan(QString plantingId) const;
    QFuture<Result<SeasonPlanWrite>> addCustomCrop(NewCrop crop, QDateTime now) const;
    // The active place's season window; none when it cannot be had. It may ask the climate
    // archive, so it runs on a worker of its own.
    QFuture<Result<std::optional<SeasonWindow>>> activeSeasonWindow() const;
    QFuture<Result<std::vector<PlanVarietyMatches>>> varietyMatches(PlanSelections selected) const;
    QFuture<Result<SeasonPlanWrite>> saveSeasonPlan(PlanSelections confirmed, ExistingPlan existing,
                                                    std::optional<SeasonWindow> window, QDateTime now,
                                                    QDateTime propertyNow) const;
    // Whether the tip under `key` was closed for good; closing it.
    QFuture<Result<bool>> isTipDismissed(QString key) const;
    QFuture<Result<void>> dismissTip(QString key) const;

    // The names of the rows the plot keeps, in display order.
    QFuture<Result<QStringList>> savedRows(QString plotId) const;
    // Some or all plants of a planting lost; a quantity that is not positive or exceeds the
    // planting's is refused (its cause is the std::invalid_argument the service raised).
    QFuture<Result<void>> logLoss(QString plantingId, std::int64_t quantity, ArchivedReason reason) const;

    // The same with how many plantings use each (a count that failed reads as none).
    QFuture<Result<std::vector<std::pair<QString, int>>>> rowsWithUsage(QString plotId) const;
    QFuture<Result<int>> rowUsage(QString plotId, QString name) const;
    QFuture<Result<void>> addRow(QString plotId, QString name) const;
    // False when the name is taken in the plot.
    QFuture<Result<bool>> renameRow(QString plotId, QString name, QString newName) const;
    QFuture<Result<void>> removeRow(QString plotId, QString name) const;
    QFuture<Result<void>> replaceRows(QString plotId, QStringList names) const;
    // The planting's row shares; the rows it names that the plot has not saved yet (not in
    // `savedRows`) are added to the plot.
    QFuture<Result<void>> setPlantingRows(QString plantingId, std::vector<PlantingRowEntry> entries,
                                          std::int64_t total, std::optional<QString> primaryRow,
                                          QString plotId, QStringList savedRows) const;

    QFuture<Result<void>> removeFromWishlist(QString itemId) const;

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
