#pragma once

#include "data/api/result.h"
#include "data/rows/reminders_row.h"
#include "data/services/advisories/public/fert_target.h"
#include "data/services/fertilizer/public/custom_feeding_programs_row.h"
#include "data/services/fertilizer/public/custom_feeding_stage.h"
#include "data/services/fertilizer/public/feeding_timeline.h"
#include "data/services/fertilizer/public/fert_season_summary.h"
#include "data/services/fertilizer/public/fertigation_refill.h"
#include "data/services/fertilizer/public/fertilizer_application_entry.h"
#include "data/services/fertilizer/public/planting_fertigation.h"
#include "data/services/irrigation/public/fertigation_setups_row.h"
#include "data/services/soil/public/soil_tests_row.h"
#include "data/stream/query_stream.h"

#include <QFuture>
#include <memory>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// A crop's own feeding schedule as the editor shows it.
struct CustomSchedule {
    std::vector<CustomFeedingStage> stages;
    bool isPerennial = false;
};

// Feeding: the fertiliser log and its products, the feeding timelines and the crops' own
// schedules, fertigation.
class FertilizerApi {
public:
    explicit FertilizerApi(std::shared_ptr<GardenDatabase> db);

    // Every product by name; follows its table.
    std::shared_ptr<QueryStream<std::vector<FertilizerProduct>>> watchProducts() const;
    // This calendar year's nitrogen of a target; follows the applications and the refills.
    std::shared_ptr<QueryStream<FertSeasonSummary>>
    watchSeasonSummary(std::optional<double> areaSqft, const QString& targetId, EntityType targetType) const;
    std::shared_ptr<QueryStream<std::vector<FertilizerApplication>>>
    watchApplications(const QString& targetId, EntityType targetType) const;
    std::shared_ptr<QueryStream<std::optional<CustomFeedingProgram>>>
    watchCustomProgram(const QString& cropId) const;

    // The product stored under this name and analysis (an equal one is reused).
    QFuture<Result<std::optional<FertilizerProduct>>> addProduct(QString name, double nPct, double pPct,
                                                                 double kPct) const;
    QFuture<Result<void>> logFeeding(QDateTime appliedAt, std::vector<std::optional<double>> amountsLb,
                                     std::optional<FertilizerProduct> product,
                                     std::vector<FertTarget> targets) const;
    QFuture<Result<void>> deleteApplication(QString id) const;

    QFuture<Result<std::optional<PlantingFertigation>>> fertigationFor(QString plantingId) const;
    QFuture<Result<std::optional<FeedingTimelineData>>>
    feedingTimeline(QString plantingId, std::optional<CustomFeedingProgram> custom,
                    std::vector<SoilTest> tagged) const;
    QFuture<Result<void>> pinStage(QString plantingId, std::optional<int> index) const;

    // The crop's own schedule, decoded; none when it has none. A damaged one fails.
    QFuture<Result<std::optional<CustomSchedule>>> customSchedule(QString cropId) const;
    QFuture<Result<void>> saveCustomSchedule(QString cropId, bool isPerennial,
                                             std::vector<CustomFeedingStage> stages) const;
    QFuture<Result<void>> removeCustomSchedule(QString cropId) const;

    // The planting or plot a feed reminder is for (none when it names neither or the plot is gone).
    QFuture<Result<std::vector<FertTarget>>> reminderTargets(Reminder reminder) const;
    QFuture<Result<std::optional<FertigationSetup>>> fertigationSetup(QString setupId) const;
    // A feeding now with a typed product and one amount for every target.
    QFuture<Result<void>> logApplications(std::vector<FertTarget> targets,
                                          FertilizerApplicationEntry entry) const;

    // A fertigation set-up's refills: the cups of the latest ones, logging one (which plans the
    // next refill reminder), and the dose rate set to what was actually poured.
    QFuture<Result<std::vector<double>>> recentRefillCups(QString setupId) const;
    QFuture<Result<RefillReport>> logRefill(FertigationSetup setup, std::optional<double> cups,
                                            std::optional<double> lb) const;
    QFuture<Result<bool>> matchDoseToActuals(FertigationSetup setup, double averageCups) const;

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
