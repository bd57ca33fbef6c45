#include "data/services/animals/poultry_api.h"

#include "data/api/on_data.h"
#include "data/db/garden_database.h"

namespace vd {

PoultryApi::PoultryApi(std::shared_ptr<GardenDatabase> db)
    : m_db(std::move(db)) {}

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

QFuture<Result<Bird>> PoultryApi::processBirds(QString birdId, ProcessingInput input) const {
    return onData([db = m_db, birdId, input] { return ProcessingService(*db).processBirds(birdId, input); });
}

QFuture<Result<LivestockData>> PoultryApi::processLivestock(QString animalId, ProcessingInput input) const {
    return onData(
        [db = m_db, animalId, input] { return ProcessingService(*db).processLivestock(animalId, input); });
}

QFuture<Result<std::vector<WithdrawalWarning>>> PoultryApi::withdrawalWarnings(WithdrawalQuery query) const {
    return onData([db = m_db, query] { return WithdrawalService(*db).warningsFor(query); });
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

} // namespace vd
