#include "data/services/animals/public/poultry_api.h"

#include "data/api/on_data.h"
#include "data/db/garden_database.h"
#include "data/services/animals/animal_log_queries.h"
#include "data/services/animals/breed_catalogue.h"
#include "data/services/animals/egg_productivity_service.h"
#include "data/services/animals/flock_records.h"
#include "data/services/animals/keyset_pager.h"
#include "data/services/animals/poultry_mutator.h"
#include "data/services/animals/public/egg_days.h"
#include "data/services/animals/reproduction_mutator.h"

namespace vd {

PoultryApi::PoultryApi(std::shared_ptr<GardenDatabase> db)
    : m_db(std::move(db)) {}

std::shared_ptr<QueryStream<std::vector<LoggedTarget>>> PoultryApi::watchFlocksWithLastEggLog() const {
    return m_db->watch<std::vector<LoggedTarget>>(AnimalLogQueries::flockListTables(), [db = m_db] {
        return AnimalLogQueries(*db).flocksWithLastEggLog();
    });
}

QFuture<Result<QStringList>> PoultryApi::bundleFlockIds() const {
    return onData([db = m_db] { return AnimalLogQueries(*db).bundleFlockIds(); });
}

QFuture<Result<std::optional<QString>>> PoultryApi::flockName(QString flockId) const {
    return onData([db = m_db, flockId] { return AnimalLogQueries(*db).flockName(flockId); });
}

QFuture<Result<void>> PoultryApi::logEggs(EggLogEntry entry) const {
    return onData([db = m_db, entry] {
        PoultryMutator(*db).logEggs(EggLogInput{
            .flockId = entry.flockId, .day = entry.day, .count = entry.count, .notes = entry.notes});
    });
}

QFuture<Result<void>> PoultryApi::logFlockEvent(FlockEventEntry entry) const {
    return onData([db = m_db, entry] {
        PoultryMutator(*db).saveFlockEvent(FlockEventInput{.flockId = entry.flockId,
                                                           .type = entry.eventType,
                                                           .occurredAt = entry.occurredAt,
                                                           .notes = entry.notes});
    });
}

QFuture<Result<Flock>> PoultryApi::primaryFlock() const {
    return onData([db = m_db] { return PoultryMutator(*db).primaryFlock(); });
}

std::shared_ptr<QueryStream<std::vector<Bird>>> PoultryApi::watchActiveBirds(QString flockId) const {
    return m_db->watch<std::vector<Bird>>(
        FlockRecords::birdTables(), [db = m_db, flockId] { return FlockRecords(*db).activeBirds(flockId); });
}

std::shared_ptr<QueryStream<std::vector<Bird>>> PoultryApi::watchArchivedBirds(QString flockId) const {
    return m_db->watch<std::vector<Bird>>(FlockRecords::birdTables(), [db = m_db, flockId] {
        return FlockRecords(*db).archivedBirds(flockId);
    });
}

std::shared_ptr<QueryStream<RowWindow<Bird>>> PoultryApi::watchBirdWindows(QString flockId, bool archived,
                                                                           int pageSize) const {
    const TableWatch watch({}, flockId, FlockRecords::birdTables());
    return KeysetPager<Bird>::watch(m_db, watch, FlockRecords::birdPager(flockId, archived, pageSize));
}

std::shared_ptr<QueryStream<std::int64_t>> PoultryApi::watchArchivedBirdCount(QString flockId) const {
    return m_db->watch<std::int64_t>(
        TableWatch({}, flockId, FlockRecords::birdTables()),
        [db = m_db, flockId] { return FlockRecords(*db).archivedBirdCount(flockId); });
}

std::shared_ptr<QueryStream<std::vector<FlockEvent>>> PoultryApi::watchFlockEvents(QString flockId,
                                                                                   int limit) const {
    return m_db->watch<std::vector<FlockEvent>>(
        FlockRecords::flockEventTables(),
        [db = m_db, flockId, limit] { return FlockRecords(*db).flockEvents(flockId, limit); });
}

std::shared_ptr<QueryStream<std::vector<EggLog>>> PoultryApi::watchEggs(QString flockId, int limit) const {
    return m_db->watch<std::vector<EggLog>>(FlockRecords::eggTables(), [db = m_db, flockId, limit] {
        return FlockRecords(*db).eggs(flockId, limit);
    });
}

std::shared_ptr<QueryStream<std::int64_t>> PoultryApi::watchTodaysEggs(QString flockId) const {
    return m_db->watch<std::int64_t>(FlockRecords::eggTables(), [db = m_db, flockId] {
        return FlockRecords(*db).eggsOn(flockId, EggDays::today());
    });
}

std::shared_ptr<QueryStream<HenDayProductivity>>
PoultryApi::watchHenDay(bool all, std::optional<QString> propertyId) const {
    return m_db->watch<HenDayProductivity>(FlockRecords::henDayTables(), [db = m_db, all, propertyId] {
        return FlockRecords(*db).henDayOfScope(all, propertyId);
    });
}

std::shared_ptr<QueryStream<EggProductivityReport>>
PoultryApi::watchFlockProductivity(QString flockId) const {
    return m_db->watch<EggProductivityReport>(FlockRecords::eggTables(), [db = m_db, flockId] {
        return EggProductivityService(*db).forFlock(flockId);
    });
}

std::shared_ptr<QueryStream<EggProductivityReport>> PoultryApi::watchBirdProductivity(QString birdId) const {
    return m_db->watch<EggProductivityReport>(FlockRecords::eggTables(), [db = m_db, birdId] {
        return EggProductivityService(*db).forBird(birdId);
    });
}

std::shared_ptr<QueryStream<std::optional<Bird>>> PoultryApi::watchBird(QString birdId) const {
    return m_db->watch<std::optional<Bird>>(
        FlockRecords::birdTables(), [db = m_db, birdId] { return FlockRecords(*db).birdById(birdId); });
}

std::shared_ptr<QueryStream<std::vector<BirdEvent>>> PoultryApi::watchBirdEvents(QString birdId,
                                                                                 int limit) const {
    static const QSet<QString> tables{QStringLiteral("bird_events")};
    return m_db->watch<std::vector<BirdEvent>>(
        tables, [db = m_db, birdId, limit] { return FlockRecords(*db).birdEvents(birdId, limit); });
}

std::shared_ptr<QueryStream<std::map<QString, EggProductivityReport>>>
PoultryApi::watchBirdReports(QString flockId) const {
    return m_db->watch<std::map<QString, EggProductivityReport>>(
        FlockRecords::eggTables(),
        [db = m_db, flockId] { return EggProductivityService(*db).forBirdsOf(flockId); });
}

QFuture<Result<std::vector<ParentCandidate>>> PoultryApi::parentCandidates(QString birdId) const {
    return onData([db = m_db, birdId] { return FlockRecords(*db).parentCandidates(birdId); });
}

QFuture<Result<QStringList>> PoultryApi::usedLegColours() const {
    return onData([db = m_db] { return FlockRecords(*db).usedLegColours(); });
}

QFuture<Result<QString>> PoultryApi::addBird(NewBird bird) const {
    return onData([db = m_db, bird] { return PoultryMutator(*db).addBird(bird); });
}

QFuture<Result<BirdEventOutcome>> PoultryApi::saveBirdEvent(BirdEventInput input) const {
    return onData([db = m_db, input] { return PoultryMutator(*db).saveBirdEvent(input); });
}

QFuture<Result<FlockEventOutcome>> PoultryApi::saveFlockEvent(FlockEventInput input) const {
    return onData([db = m_db, input] { return PoultryMutator(*db).saveFlockEvent(input); });
}

QFuture<Result<EggLogOutcome>> PoultryApi::saveEggs(EggLogInput input) const {
    return onData([db = m_db, input] { return PoultryMutator(*db).logEggs(input); });
}

QFuture<Result<void>> PoultryApi::archiveBird(QString birdId, ArchivedReason reason, QDateTime day) const {
    return onData([db = m_db, birdId, reason, day] { FlockRecords(*db).archiveBird(birdId, reason, day); });
}

QFuture<Result<void>> PoultryApi::restoreBird(QString birdId) const {
    return onData([db = m_db, birdId] { FlockRecords(*db).restoreBird(birdId); });
}

QFuture<Result<void>> PoultryApi::setFeedingPlan(QString birdId, std::optional<QString> plan) const {
    return onData([db = m_db, birdId, plan] { FlockRecords(*db).setFeedingPlan(birdId, plan); });
}

QFuture<Result<void>> PoultryApi::editBird(BirdEdit edit) const {
    return onData([db = m_db, edit] { FlockRecords(*db).editBird(edit); });
}

QFuture<Result<bool>> PoultryApi::deleteBirdEvent(QString eventId) const {
    return onData([db = m_db, eventId] { return FlockRecords(*db).deleteBirdEvent(eventId); });
}

QFuture<Result<bool>> PoultryApi::deleteFlockEvent(QString eventId) const {
    return onData([db = m_db, eventId] { return FlockRecords(*db).deleteFlockEvent(eventId); });
}

QFuture<Result<bool>> PoultryApi::deleteEggLog(QString logId) const {
    return onData([db = m_db, logId] { return FlockRecords(*db).deleteEggLog(logId); });
}

QFuture<Result<bool>> PoultryApi::undoQuickFlockEvent(QString eventId) const {
    return onData([db = m_db, eventId] { return FlockRecords(*db).undoQuickFlockEvent(eventId); });
}

std::shared_ptr<QueryStream<std::vector<IncubationBatch>>>
PoultryApi::watchOpenIncubationBatches(QString flockId) const {
    return m_db->watch<std::vector<IncubationBatch>>(IncubationRecords::tables(), [db = m_db, flockId] {
        return IncubationRecords(*db).openBatches(flockId);
    });
}

QFuture<Result<IncubationBatchSaved>> PoultryApi::saveIncubationBatch(IncubationBatchInput input) const {
    return onData([db = m_db, input] { return ReproductionMutator(*db).saveIncubationBatch(input); });
}

std::shared_ptr<QueryStream<std::vector<Breed>>> PoultryApi::watchBreeds() const {
    return m_db->watch<std::vector<Breed>>(BreedCatalogue::tables(),
                                           [db = m_db] { return BreedCatalogue(*db).all(); });
}

std::shared_ptr<QueryStream<std::vector<Breed>>> PoultryApi::watchBreedsOfKind(QString kind) const {
    return m_db->watch<std::vector<Breed>>(BreedCatalogue::tables(),
                                           [db = m_db, kind] { return BreedCatalogue(*db).forKind(kind); });
}

std::shared_ptr<QueryStream<std::optional<Breed>>> PoultryApi::watchBreed(QString id) const {
    return m_db->watch<std::optional<Breed>>(BreedCatalogue::tables(),
                                             [db = m_db, id] { return BreedCatalogue(*db).byId(id); });
}

std::shared_ptr<QueryStream<std::optional<Breed>>> PoultryApi::watchBreedNamed(QString name) const {
    if (normalisedBreedName(name).isEmpty())
        return m_db->watch<std::optional<Breed>>({}, [] { return std::optional<Breed>(); });
    return m_db->watch<std::optional<Breed>>(BreedCatalogue::tables(),
                                             [db = m_db, name] { return BreedCatalogue(*db).byName(name); });
}

} // namespace vd
