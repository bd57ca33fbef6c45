#include "data/services/fertilizer/public/fertilizer_api.h"

#include "data/api/on_data.h"
#include "data/db/garden_database.h"
#include "data/services/fertilizer/custom_feeding_service.h"
#include "data/services/fertilizer/feeding_timeline_queries.h"
#include "data/services/fertilizer/fertigation_refill_service.h"
#include "data/services/fertilizer/fertilizer_log_mutator.h"
#include "data/services/fertilizer/fertilizer_log_queries.h"
#include "data/services/fertilizer/fertilizer_target_queries.h"
#include "data/services/fertilizer/planting_fertigation_queries.h"
#include "data/services/tasks/task_reminder_queries.h"

namespace vd {

FertilizerApi::FertilizerApi(std::shared_ptr<GardenDatabase> db)
    : m_db(std::move(db)) {}

std::shared_ptr<QueryStream<std::vector<FertilizerProduct>>> FertilizerApi::watchProducts() const {
    return m_db->watch<std::vector<FertilizerProduct>>(
        {QStringLiteral("fertilizer_products")},
        std::function<std::vector<FertilizerProduct>(GardenDatabase&)>(
            [](GardenDatabase& own) { return FertilizerLogQueries(own).products(); }));
}

std::shared_ptr<QueryStream<FertSeasonSummary>>
FertilizerApi::watchSeasonSummary(std::optional<double> areaSqft, const QString& targetId,
                                  EntityType targetType) const {
    return m_db->watch<FertSeasonSummary>(
        {QStringLiteral("fertilizer_applications"), QStringLiteral("fertigation_events"),
         QStringLiteral("fertigation_setups")},
        std::function<FertSeasonSummary(GardenDatabase&)>(
            [areaSqft, targetId, targetType](GardenDatabase& own) {
                return FertilizerLogQueries(own).seasonSummary(areaSqft, targetId, targetType);
            }));
}

std::shared_ptr<QueryStream<std::vector<FertilizerApplication>>>
FertilizerApi::watchApplications(const QString& targetId, EntityType targetType) const {
    return FertilizerLogQueries::watchApplicationsForTarget(*m_db, targetId, targetType);
}

std::shared_ptr<QueryStream<std::optional<CustomFeedingProgram>>>
FertilizerApi::watchCustomProgram(const QString& cropId) const {
    return CustomFeedingService::watchForCrop(*m_db, cropId);
}

QFuture<Result<std::optional<FertilizerProduct>>> FertilizerApi::addProduct(QString name, double nPct,
                                                                            double pPct, double kPct) const {
    return onData([db = m_db, name, nPct, pPct, kPct] {
        const QString id = FertilizerLogMutator(*db).upsertProduct(name, nPct, pPct, kPct);
        std::optional<FertilizerProduct> product;
        for (const auto& stored : FertilizerLogQueries(*db).products())
            if (stored.id == id)
                product = stored;
        return product;
    });
}

QFuture<Result<void>> FertilizerApi::logFeeding(QDateTime appliedAt,
                                                std::vector<std::optional<double>> amountsLb,
                                                std::optional<FertilizerProduct> product,
                                                std::vector<FertTarget> targets) const {
    return onData([db = m_db, appliedAt, amountsLb = std::move(amountsLb), product = std::move(product),
                   targets = std::move(targets)] {
        FertilizerLogMutator(*db).logApplication(appliedAt, amountsLb, product, targets);
    });
}

QFuture<Result<void>> FertilizerApi::deleteApplication(QString id) const {
    return onData([db = m_db, id] { FertilizerLogMutator(*db).deleteApplication(id); });
}

QFuture<Result<std::optional<PlantingFertigation>>> FertilizerApi::fertigationFor(QString plantingId) const {
    return onData(
        [db = m_db, plantingId] { return PlantingFertigationQueries(*db).forPlanting(plantingId); });
}

QFuture<Result<std::optional<FeedingTimelineData>>>
FertilizerApi::feedingTimeline(QString plantingId, std::optional<CustomFeedingProgram> custom,
                               std::vector<SoilTest> tagged) const {
    return onData([db = m_db, plantingId, custom = std::move(custom), tagged = std::move(tagged)] {
        return FeedingTimelineQueries(*db).forPlanting(plantingId, custom, tagged);
    });
}

QFuture<Result<void>> FertilizerApi::pinStage(QString plantingId, std::optional<int> index) const {
    return onData([db = m_db, plantingId, index] { FeedingTimelineQueries(*db).setPin(plantingId, index); });
}

QFuture<Result<std::optional<CustomSchedule>>> FertilizerApi::customSchedule(QString cropId) const {
    // Decoded on the data thread: a damaged stored schedule fails like a failed read.
    return onData([db = m_db, cropId]() -> std::optional<CustomSchedule> {
        const auto stored = CustomFeedingService(*db).forCrop(cropId);
        if (!stored)
            return std::nullopt;
        return CustomSchedule{decodeCustomStages(stored->stagesJson), stored->isPerennial};
    });
}

QFuture<Result<void>> FertilizerApi::saveCustomSchedule(QString cropId, bool isPerennial,
                                                        std::vector<CustomFeedingStage> stages) const {
    return onData([db = m_db, cropId, isPerennial, stages = std::move(stages)] {
        CustomFeedingService(*db).save(cropId, isPerennial, stages);
    });
}

QFuture<Result<void>> FertilizerApi::removeCustomSchedule(QString cropId) const {
    return onData([db = m_db, cropId] { CustomFeedingService(*db).remove(cropId); });
}

QFuture<Result<std::vector<FertTarget>>> FertilizerApi::reminderTargets(Reminder reminder) const {
    return onData([db = m_db, r = std::move(reminder)] {
        std::vector<FertTarget> targets;
        FertilizerTargetQueries queries(*db);
        if (r.targetId && r.targetType == EntityType::planting) {
            targets.push_back(queries.plantingTarget(*r.targetId));
        } else if (r.targetId && r.targetType == EntityType::zone) {
            if (auto plot = queries.plotTarget(*r.targetId))
                targets.push_back(std::move(*plot));
        }
        return targets;
    });
}

QFuture<Result<std::optional<FertigationSetup>>> FertilizerApi::fertigationSetup(QString setupId) const {
    return onData([db = m_db, setupId] { return FertilizerTargetQueries(*db).fertigationSetup(setupId); });
}

QFuture<Result<void>> FertilizerApi::logApplications(std::vector<FertTarget> targets,
                                                     FertilizerApplicationEntry entry) const {
    return onData([db = m_db, targets = std::move(targets), entry = std::move(entry)] {
        FertilizerLogMutator(*db).logApplications(targets, entry);
    });
}

QFuture<Result<std::vector<double>>> FertilizerApi::recentRefillCups(QString setupId) const {
    return onData([db = m_db, setupId] { return FertigationRefillService(*db).recentRefillCups(setupId); });
}

QFuture<Result<RefillReport>> FertilizerApi::logRefill(FertigationSetup setup, std::optional<double> cups,
                                                       std::optional<double> lb) const {
    return onData([db = m_db, setup = std::move(setup), cups, lb] {
        return FertigationRefillService(*db).logRefill(setup, cups, lb);
    });
}

QFuture<Result<bool>> FertilizerApi::matchDoseToActuals(FertigationSetup setup, double averageCups) const {
    return onData([db = m_db, setup = std::move(setup), averageCups] {
        return FertigationRefillService(*db).matchDoseToActuals(setup, averageCups);
    });
}

} // namespace vd
