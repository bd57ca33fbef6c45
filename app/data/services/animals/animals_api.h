#pragma once

#include "data/api/result.h"
#include "data/db/query_stream.h"
#include "data/services/animals/animal_log_mutator.h"
#include "data/services/animals/egg_production_report_service.h"
#include "data/services/animals/egg_productivity_service.h"
#include "data/services/animals/flock_records.h"
#include "data/services/animals/poultry_mutator.h"
#include "data/services/tasks/public/logged_target.h"

#include <QFuture>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// The flocks and livestock: their names, the logs written for them, and the flock list.
class AnimalsApi {
public:
    explicit AnimalsApi(std::shared_ptr<GardenDatabase> db);

    // Every flock with when its eggs were last logged, following the file.
    std::shared_ptr<QueryStream<std::vector<LoggedTarget>>> watchFlocksWithLastEggLog() const;
    // The active flocks of the active place that a bundle reminder covers.
    QFuture<Result<QStringList>> bundleFlockIds() const;
    QFuture<Result<std::optional<QString>>> flockName(QString flockId) const;
    QFuture<Result<std::optional<QString>>> livestockName(QString livestockId) const;

    // The quick forms' logs: a whole-flock egg count for a day, a flock event with notes.
    QFuture<Result<void>> logEggs(EggLogEntry entry) const;
    QFuture<Result<void>> logFlockEvent(FlockEventEntry entry) const;

    // Poultry: the flock of the active place (made when it has none), its lists and figures.
    QFuture<Result<Flock>> primaryFlock() const;
    std::shared_ptr<QueryStream<std::vector<Bird>>> watchActiveBirds(QString flockId) const;
    std::shared_ptr<QueryStream<std::vector<Bird>>> watchArchivedBirds(QString flockId) const;
    // The same lists a window at a time (the next on showMore()); they hear the flock's birds only.
    std::shared_ptr<QueryStream<RowWindow<Bird>>> watchBirdWindows(QString flockId, bool archived,
                                                                   int pageSize) const;
    std::shared_ptr<QueryStream<std::int64_t>> watchArchivedBirdCount(QString flockId) const;
    std::shared_ptr<QueryStream<std::vector<FlockEvent>>> watchFlockEvents(QString flockId, int limit) const;
    std::shared_ptr<QueryStream<std::vector<EggLog>>> watchEggs(QString flockId, int limit) const;
    // The eggs logged for today of the property's calendar; today is read on every run.
    std::shared_ptr<QueryStream<std::int64_t>> watchTodaysEggs(QString flockId) const;
    std::shared_ptr<QueryStream<HenDayProductivity>> watchHenDay(bool all,
                                                                 std::optional<QString> propertyId) const;
    std::shared_ptr<QueryStream<EggProductivityReport>> watchFlockProductivity(QString flockId) const;
    std::shared_ptr<QueryStream<EggProductivityReport>> watchBirdProductivity(QString birdId) const;
    QFuture<Result<EggProductionReportData>> eggReport(std::optional<QString> flockId,
                                                       std::optional<QString> propertyId) const;

    QFuture<Result<QString>> addBird(NewBird bird) const;
    QFuture<Result<BirdEventOutcome>> saveBirdEvent(BirdEventInput input) const;
    QFuture<Result<FlockEventOutcome>> saveFlockEvent(FlockEventInput input) const;
    QFuture<Result<EggLogOutcome>> saveEggs(EggLogInput input) const;

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
