#pragma once

#include "data/api/result.h"
#include "data/services/animals/public/breed_fact_text.h"
#include "data/services/animals/public/livestock_records.h"
#include "data/services/animals/public/reproduction_inputs.h"
#include "data/services/animals/public/row_window.h"
#include "data/services/properties/public/property_move_outcome.h"
#include "data/stream/query_stream.h"

#include <QDateTime>
#include <QFuture>
#include <memory>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// The livestock: the animals of the active place, their events and breeding records, their
// writes, and the livestock breed guide.
class LivestockApi {
public:
    explicit LivestockApi(std::shared_ptr<GardenDatabase> db);

    // The place's active animals and those of none.
    std::shared_ptr<QueryStream<std::vector<LivestockData>>>
    watchActive(std::optional<QString> propertyId) const;
    std::shared_ptr<QueryStream<std::vector<LivestockData>>> watchArchived() const;
    // Either list of one kind or all, a window at a time (the next on showMore()); a list of one
    // kind hears that kind's animals only.
    std::shared_ptr<QueryStream<RowWindow<LivestockData>>> watchWindows(LivestockListQuery query,
                                                                        int pageSize) const;
    // The place's active heads by kind (a batch of 5 adds 5).
    std::shared_ptr<QueryStream<LivestockCounts>> watchCountsByKind(std::optional<QString> propertyId) const;
    std::shared_ptr<QueryStream<std::optional<LivestockData>>> watchAnimal(QString id) const;
    std::shared_ptr<QueryStream<std::vector<LivestockEvent>>> watchEvents(QString animalId, int limit) const;
    // The kind's newest events, archived animals and other places included.
    std::shared_ptr<QueryStream<std::vector<HerdEvent>>> watchHerdEvents(LivestockKind kind, int limit) const;
    std::shared_ptr<QueryStream<std::vector<LivestockEvent>>> watchWeightHistory(QString animalId) const;
    std::shared_ptr<QueryStream<std::vector<BreedingRecord>>>
    watchOpenBreedingRecords(QString animalId) const;
    std::shared_ptr<QueryStream<std::vector<LivestockData>>> watchOffspring(QString parentId) const;

    // The animal's name, else its group's label; none when no such animal, empty when it has
    // neither (for the reminders).
    QFuture<Result<std::optional<QString>>> livestockName(QString livestockId) const;
    QFuture<Result<std::optional<LivestockEventContext>>> eventContext(QString animalId) const;
    QFuture<Result<std::vector<LivestockParentOption>>> parentCandidates(QString animalId,
                                                                         LivestockKind kind) const;
    QFuture<Result<LivestockUsedTraitValues>> usedTraitValues() const;

    // The breed guide.
    QFuture<Result<std::vector<LivestockBreedKindSummary>>> breedKinds() const;
    QFuture<Result<std::vector<LivestockBreed>>> breeds(std::optional<QString> kind, QString search) const;
    QFuture<Result<std::optional<LivestockBreed>>> breed(QString id) const;
    QFuture<Result<Units>> profileUnits() const;

    QFuture<Result<QString>> add(NewLivestock animal) const;
    QFuture<Result<void>> edit(LivestockEdit edit) const;
    QFuture<Result<LivestockEventOutcome>> saveEvent(LivestockEventInput input) const;
    QFuture<Result<int>> topUpHerd(HerdTopUp topUp) const;
    QFuture<Result<QString>> quickEvent(QString animalId, LivestockEventType type) const;
    QFuture<Result<bool>> deleteEvent(QString eventId) const;
    QFuture<Result<bool>> removeEvent(QString eventId) const;
    QFuture<Result<void>> archive(QString animalId, ArchivedReason reason, QDateTime day) const;
    QFuture<Result<PropertyMoveOutcome>> moveToProperty(QString animalId, QString propertyId) const;
    QFuture<Result<void>> restore(QString animalId) const;
    QFuture<Result<void>> setFeedingPlan(QString animalId, std::optional<QString> plan) const;
    QFuture<Result<bool>> deleteAnimal(QString animalId) const;

    // The breeding records of the pregnancy tracker; the sire kept for one (none when not
    // recorded).
    QFuture<Result<std::optional<BreedingRecord>>> breedingRecord(QString id) const;
    QFuture<Result<std::optional<QString>>> breedingSire(BreedingRecord record) const;
    QFuture<Result<BreedingRecordSaved>> saveBreedingRecord(BreedingRecordInput input) const;

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
