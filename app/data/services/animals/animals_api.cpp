#include "data/services/animals/animals_api.h"

#include "data/api/on_data.h"
#include "data/db/garden_database.h"
#include "data/services/animals/animal_log_queries.h"
#include "data/services/animals/egg_days.h"
#include "data/services/animals/keyset_pager.h"

namespace vd {

AnimalsApi::AnimalsApi(std::shared_ptr<GardenDatabase> db)
    : m_db(std::move(db)) {}

std::shared_ptr<QueryStream<std::vector<LoggedTarget>>> AnimalsApi::watchFlocksWithLastEggLog() const {
    return m_db->watch<std::vector<LoggedTarget>>(AnimalLogQueries::flockListTables(), [db = m_db] {
        return AnimalLogQueries(*db).flocksWithLastEggLog();
    });
}

QFuture<Result<QStringList>> AnimalsApi::bundleFlockIds() const {
    return onData([db = m_db] { return AnimalLogQueries(*db).bundleFlockIds(); });
}

QFuture<Result<std::optional<QString>>> AnimalsApi::flockName(QString flockId) const {
    return onData([db = m_db, flockId] { return AnimalLogQueries(*db).flockName(flockId); });
}

QFuture<Result<std::optional<QString>>> AnimalsApi::livestockName(QString livestockId) const {
    return onData([db = m_db, livestockId] { return AnimalLogQueries(*db).livestockName(livestockId); });
}

QFuture<Result<void>> AnimalsApi::logEggs(EggLogEntry entry) const {
    return onData([db = m_db, entry] {
        PoultryMutator(*db).logEggs(EggLogInput{
            .flockId = entry.flockId, .day = entry.day, .count = entry.count, .notes = entry.notes});
    });
}

QFuture<Result<void>> AnimalsApi::logFlockEvent(FlockEventEntry entry) const {
    return onData([db = m_db, entry] {
        PoultryMutator(*db).saveFlockEvent(FlockEventInput{.flockId = entry.flockId,
                                                           .type = entry.eventType,
                                                           .occurredAt = entry.occurredAt,
                                                           .notes = entry.notes});
    });
}

QFuture<Result<Flock>> AnimalsApi::primaryFlock() const {
    return onData([db = m_db] { return PoultryMutator(*db).primaryFlock(); });
}

std::shared_ptr<QueryStream<std::vector<Bird>>> AnimalsApi::watchActiveBirds(QString flockId) const {
    return m_db->watch<std::vector<Bird>>(
        FlockRecords::birdTables(), [db = m_db, flockId] { return FlockRecords(*db).activeBirds(flockId); });
}

std::shared_ptr<QueryStream<std::vector<Bird>>> AnimalsApi::watchArchivedBirds(QString flockId) const {
    return m_db->watch<std::vector<Bird>>(FlockRecords::birdTables(), [db = m_db, flockId] {
        return FlockRecords(*db).archivedBirds(flockId);
    });
}

std::shared_ptr<QueryStream<RowWindow<Bird>>> AnimalsApi::watchBirdWindows(QString flockId, bool archived,
                                                                           int pageSize) const {
    const TableWatch watch({}, flockId, FlockRecords::birdTables());
    return KeysetPager<Bird>::watch(m_db, watch, FlockRecords::birdPager(flockId, archived, pageSize));
}

std::shared_ptr<QueryStream<std::int64_t>> AnimalsApi::watchArchivedBirdCount(QString flockId) const {
    return m_db->watch<std::int64_t>(
        TableWatch({}, flockId, FlockRecords::birdTables()),
        [db = m_db, flockId] { return FlockRecords(*db).archivedBirdCount(flockId); });
}

std::shared_ptr<QueryStream<std::vector<FlockEvent>>> AnimalsApi::watchFlockEvents(QString flockId,
                                                                                   int limit) const {
    return m_db->watch<std::vector<FlockEvent>>(
        FlockRecords::flockEventTables(),
        [db = m_db, flockId, limit] { return FlockRecords(*db).flockEvents(flockId, limit); });
}

std::shared_ptr<QueryStream<std::vector<EggLog>>> AnimalsApi::watchEggs(QString flockId, int limit) const {
    return m_db->watch<std::vector<EggLog>>(FlockRecords::eggTables(), [db = m_db, flockId, limit] {
        return FlockRecords(*db).eggs(flockId, limit);
    });
}

std::shared_ptr<QueryStream<std::int64_t>> AnimalsApi::watchTodaysEggs(QString flockId) const {
    return m_db->watch<std::int64_t>(FlockRecords::eggTables(), [db = m_db, flockId] {
        return FlockRecords(*db).eggsOn(flockId, EggDays::today());
    });
}

std::shared_ptr<QueryStream<HenDayProductivity>>
AnimalsApi::watchHenDay(bool all, std::optional<QString> propertyId) const {
    return m_db->watch<HenDayProductivity>(FlockRecords::henDayTables(), [db = m_db, all, propertyId] {
        return FlockRecords(*db).henDayOfScope(all, propertyId);
    });
}

std::shared_ptr<QueryStream<EggProductivityReport>>
AnimalsApi::watchFlockProductivity(QString flockId) const {
    return m_db->watch<EggProductivityReport>(FlockRecords::eggTables(), [db = m_db, flockId] {
        return EggProductivityService(*db).forFlock(flockId);
    });
}

std::shared_ptr<QueryStream<EggProductivityReport>> AnimalsApi::watchBirdProductivity(QString birdId) const {
    return m_db->watch<EggProductivityReport>(FlockRecords::eggTables(), [db = m_db, birdId] {
        return EggProductivityService(*db).forBird(birdId);
    });
}

QFuture<Result<EggProductionReportData>> AnimalsApi::eggReport(std::optional<QString> flockId,
                                                               std::optional<QString> propertyId) const {
    return onData([db = m_db, flockId, propertyId] {
        return EggProductionReportService(*db).build(flockId, propertyId);
    });
}

QFuture<Result<QString>> AnimalsApi::addBird(NewBird bird) const {
    return onData([db = m_db, bird] { return PoultryMutator(*db).addBird(bird); });
}

QFuture<Result<BirdEventOutcome>> AnimalsApi::saveBirdEvent(BirdEventInput input) const {
    return onData([db = m_db, input] { return PoultryMutator(*db).saveBirdEvent(input); });
}

QFuture<Result<FlockEventOutcome>> AnimalsApi::saveFlockEvent(FlockEventInput input) const {
    return onData([db = m_db, input] { return PoultryMutator(*db).saveFlockEvent(input); });
}

QFuture<Result<EggLogOutcome>> AnimalsApi::saveEggs(EggLogInput input) const {
    return onData([db = m_db, input] { return PoultryMutator(*db).logEggs(input); });
}

} // namespace vd
