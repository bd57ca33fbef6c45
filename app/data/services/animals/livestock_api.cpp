#include "data/services/animals/public/livestock_api.h"

#include "data/api/on_data.h"
#include "data/db/garden_database.h"
#include "data/repositories/user_profile_repository.h"
#include "data/services/animals/animal_log_queries.h"
#include "data/services/animals/keyset_pager.h"
#include "data/services/animals/livestock_breed_guide.h"
#include "data/services/animals/livestock_mutator.h"
#include "data/services/animals/livestock_records.h"
#include "data/services/animals/reproduction_mutator.h"
#include "data/services/properties/property_transfer_service.h"
#include "platform/clock.h"

namespace vd {

LivestockApi::LivestockApi(std::shared_ptr<GardenDatabase> db)
    : m_db(std::move(db)) {}

std::shared_ptr<QueryStream<std::vector<LivestockData>>>
LivestockApi::watchActive(std::optional<QString> propertyId) const {
    return m_db->watch<std::vector<LivestockData>>(LivestockRecords::animalTables(), [db = m_db, propertyId] {
        return LivestockRecords(*db).active(propertyId);
    });
}

std::shared_ptr<QueryStream<std::vector<LivestockData>>> LivestockApi::watchArchived() const {
    return m_db->watch<std::vector<LivestockData>>(LivestockRecords::animalTables(),
                                                   [db = m_db] { return LivestockRecords(*db).archived(); });
}

std::shared_ptr<QueryStream<RowWindow<LivestockData>>> LivestockApi::watchWindows(LivestockListQuery query,
                                                                                  int pageSize) const {
    const TableWatch watch = query.kind
                                 ? TableWatch({}, enumName(*query.kind), LivestockRecords::animalTables())
                                 : TableWatch(LivestockRecords::animalTables());
    return KeysetPager<LivestockData>::watch(m_db, watch, LivestockRecords::pager(query, pageSize));
}

std::shared_ptr<QueryStream<LivestockCounts>>
LivestockApi::watchCountsByKind(std::optional<QString> propertyId) const {
    return m_db->watch<LivestockCounts>(LivestockRecords::animalTables(), [db = m_db, propertyId] {
        return LivestockRecords(*db).activeCountsByKind(propertyId);
    });
}

std::shared_ptr<QueryStream<std::optional<LivestockData>>> LivestockApi::watchAnimal(QString id) const {
    return m_db->watch<std::optional<LivestockData>>(
        LivestockRecords::animalTables(), [db = m_db, id] { return LivestockRecords(*db).animal(id); });
}

std::shared_ptr<QueryStream<std::vector<LivestockEvent>>> LivestockApi::watchEvents(QString animalId,
                                                                                    int limit) const {
    return m_db->watch<std::vector<LivestockEvent>>(
        LivestockRecords::eventTables(),
        [db = m_db, animalId, limit] { return LivestockRecords(*db).events(animalId, limit); });
}

std::shared_ptr<QueryStream<std::vector<HerdEvent>>> LivestockApi::watchHerdEvents(LivestockKind kind,
                                                                                   int limit) const {
    return m_db->watch<std::vector<HerdEvent>>(
        LivestockRecords::eventTables() + LivestockRecords::animalTables(),
        [db = m_db, kind, limit] { return LivestockRecords(*db).herdEvents(kind, limit); });
}

std::shared_ptr<QueryStream<std::vector<LivestockEvent>>>
LivestockApi::watchWeightHistory(QString animalId) const {
    return m_db->watch<std::vector<LivestockEvent>>(LivestockRecords::eventTables(), [db = m_db, animalId] {
        return LivestockRecords(*db).weightHistory(animalId);
    });
}

std::shared_ptr<QueryStream<std::vector<BreedingRecord>>>
LivestockApi::watchOpenBreedingRecords(QString animalId) const {
    return m_db->watch<std::vector<BreedingRecord>>(
        LivestockRecords::breedingTables(),
        [db = m_db, animalId] { return LivestockRecords(*db).openBreedingRecords(animalId); });
}

std::shared_ptr<QueryStream<std::vector<LivestockData>>>
LivestockApi::watchOffspring(QString parentId) const {
    return m_db->watch<std::vector<LivestockData>>(LivestockRecords::animalTables(), [db = m_db, parentId] {
        return LivestockRecords(*db).offspring(parentId);
    });
}

QFuture<Result<std::optional<LivestockEventContext>>> LivestockApi::eventContext(QString animalId) const {
    return onData([db = m_db, animalId] { return LivestockRecords(*db).eventContext(animalId); });
}

QFuture<Result<std::vector<LivestockParentOption>>> LivestockApi::parentCandidates(QString animalId,
                                                                                   LivestockKind kind) const {
    return onData(
        [db = m_db, animalId, kind] { return LivestockRecords(*db).parentCandidates(animalId, kind); });
}

QFuture<Result<LivestockUsedTraitValues>> LivestockApi::usedTraitValues() const {
    return onData([db = m_db] { return LivestockRecords(*db).usedTraitValues(); });
}

QFuture<Result<std::vector<LivestockBreedKindSummary>>> LivestockApi::breedKinds() const {
    return onData([db = m_db] { return LivestockBreedGuide(*db).kinds(); });
}

QFuture<Result<std::vector<LivestockBreed>>> LivestockApi::breeds(std::optional<QString> kind,
                                                                  QString search) const {
    return onData([db = m_db, kind, search] { return LivestockBreedGuide(*db).breeds(kind, search); });
}

QFuture<Result<std::optional<LivestockBreed>>> LivestockApi::breed(QString id) const {
    return onData([db = m_db, id] { return LivestockBreedGuide(*db).breed(id); });
}

QFuture<Result<Units>> LivestockApi::profileUnits() const {
    return onData([db = m_db] {
        const auto profile = UserProfileRepository(*db).loadProfile();
        return profile ? profile->units : Units::imperial;
    });
}

QFuture<Result<QString>> LivestockApi::add(NewLivestock animal) const {
    return onData([db = m_db, animal] { return LivestockMutator(*db).add(animal); });
}

QFuture<Result<void>> LivestockApi::edit(LivestockEdit edit) const {
    return onData([db = m_db, edit] { LivestockMutator(*db).edit(edit); });
}

QFuture<Result<LivestockEventOutcome>> LivestockApi::saveEvent(LivestockEventInput input) const {
    return onData([db = m_db, input] { return LivestockMutator(*db).saveEvent(input); });
}

QFuture<Result<int>> LivestockApi::topUpHerd(HerdTopUp topUp) const {
    return onData([db = m_db, topUp] { return LivestockMutator(*db).topUpHerd(topUp); });
}

QFuture<Result<QString>> LivestockApi::quickEvent(QString animalId, LivestockEventType type) const {
    return onData([db = m_db, animalId, type] { return LivestockMutator(*db).quickEvent(animalId, type); });
}

QFuture<Result<bool>> LivestockApi::deleteEvent(QString eventId) const {
    return onData([db = m_db, eventId] { return LivestockMutator(*db).deleteEvent(eventId); });
}

QFuture<Result<bool>> LivestockApi::removeEvent(QString eventId) const {
    return onData([db = m_db, eventId] { return LivestockMutator(*db).removeEvent(eventId); });
}

QFuture<Result<void>> LivestockApi::archive(QString animalId, ArchivedReason reason, QDateTime day) const {
    return onData(
        [db = m_db, animalId, reason, day] { LivestockMutator(*db).archive(animalId, reason, day); });
}

QFuture<Result<PropertyMoveOutcome>> LivestockApi::moveToProperty(QString animalId,
                                                                  QString propertyId) const {
    return onData([db = m_db, animalId, propertyId] {
        return PropertyTransferService(*db).moveLivestock(animalId, propertyId);
    });
}

QFuture<Result<void>> LivestockApi::restore(QString animalId) const {
    return onData([db = m_db, animalId] { LivestockMutator(*db).restore(animalId); });
}

QFuture<Result<void>> LivestockApi::setFeedingPlan(QString animalId, std::optional<QString> plan) const {
    return onData([db = m_db, animalId, plan] { LivestockMutator(*db).setFeedingPlan(animalId, plan); });
}

QFuture<Result<bool>> LivestockApi::deleteAnimal(QString animalId) const {
    return onData([db = m_db, animalId] { return LivestockMutator(*db).deleteAnimal(animalId); });
}

QFuture<Result<std::optional<QString>>> LivestockApi::livestockName(QString livestockId) const {
    return onData([db = m_db, livestockId] { return AnimalLogQueries(*db).livestockName(livestockId); });
}

QFuture<Result<std::optional<BreedingRecord>>> LivestockApi::breedingRecord(QString id) const {
    return onData([db = m_db, id] { return db->breedingRecords().findById(id); });
}

QFuture<Result<std::optional<QString>>> LivestockApi::breedingSire(BreedingRecord record) const {
    return onData([db = m_db, record] { return breedingSireOf(*db, record); });
}

QFuture<Result<BreedingRecordSaved>> LivestockApi::saveBreedingRecord(BreedingRecordInput input) const {
    return onData([db = m_db, input] { return ReproductionMutator(*db).saveBreedingRecord(input); });
}

} // namespace vd
