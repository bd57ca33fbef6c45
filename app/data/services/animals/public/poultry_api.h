#pragma once

#include "data/api/result.h"
#include "data/services/animals/public/animal_log_entry.h"
#include "data/services/animals/public/egg_productivity_report.h"
#include "data/services/animals/public/hen_day_productivity.h"
#include "data/services/animals/public/poultry_breed.h"
#include "data/services/animals/public/poultry_records.h"
#include "data/services/animals/public/reproduction_inputs.h"
#include "data/services/animals/public/row_window.h"
#include "data/services/tasks/public/logged_target.h"
#include "data/stream/query_stream.h"

#include <QDateTime>
#include <QFuture>
#include <QStringList>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// The poultry: the flocks, their birds, events and eggs, the incubation batches, and the poultry
// breed catalogue.
class PoultryApi {
public:
    explicit PoultryApi(std::shared_ptr<GardenDatabase> db);

    // What the reminders ask of the flocks: every flock with when its eggs were last logged
    // (following the file), the active flocks of the active place that a bundle reminder covers,
    // a flock's name; and the quick forms' logs, a whole-flock egg count for a day and a flock
    // event with notes.
    std::shared_ptr<QueryStream<std::vector<LoggedTarget>>> watchFlocksWithLastEggLog() const;
    QFuture<Result<QStringList>> bundleFlockIds() const;
    QFuture<Result<std::optional<QString>>> flockName(QString flockId) const;
    QFuture<Result<void>> logEggs(EggLogEntry entry) const;
    QFuture<Result<void>> logFlockEvent(FlockEventEntry entry) const;

    // The flock of the active place (made when it has none), its lists and figures.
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

    // One bird's page.
    std::shared_ptr<QueryStream<std::optional<Bird>>> watchBird(QString birdId) const;
    std::shared_ptr<QueryStream<std::vector<BirdEvent>>> watchBirdEvents(QString birdId, int limit) const;
    // Each bird's egg report in the flock (birds without logs are missing), one read per change.
    std::shared_ptr<QueryStream<std::map<QString, EggProductivityReport>>>
    watchBirdReports(QString flockId) const;
    QFuture<Result<std::vector<ParentCandidate>>> parentCandidates(QString birdId) const;
    QFuture<Result<QStringList>> usedLegColours() const;

    // The forms' writes, a bird's life cycle (archive, restore, feeding plan, edit) and the
    // deletes of the history lists.
    QFuture<Result<QString>> addBird(NewBird bird) const;
    QFuture<Result<BirdEventOutcome>> saveBirdEvent(BirdEventInput input) const;
    QFuture<Result<FlockEventOutcome>> saveFlockEvent(FlockEventInput input) const;
    QFuture<Result<EggLogOutcome>> saveEggs(EggLogInput input) const;
    QFuture<Result<void>> archiveBird(QString birdId, ArchivedReason reason, QDateTime day) const;
    QFuture<Result<void>> restoreBird(QString birdId) const;
    QFuture<Result<void>> setFeedingPlan(QString birdId, std::optional<QString> plan) const;
    QFuture<Result<void>> editBird(BirdEdit edit) const;
    QFuture<Result<bool>> deleteBirdEvent(QString eventId) const;
    QFuture<Result<bool>> deleteFlockEvent(QString eventId) const;
    QFuture<Result<bool>> deleteEggLog(QString logId) const;
    QFuture<Result<bool>> undoQuickFlockEvent(QString eventId) const;

    // The incubation batches of a flock.
    std::shared_ptr<QueryStream<std::vector<IncubationBatch>>>
    watchOpenIncubationBatches(QString flockId) const;
    QFuture<Result<IncubationBatchSaved>> saveIncubationBatch(IncubationBatchInput input) const;

    // The breed catalogue, live: every breed, a kind's breeds, one by id or by a typed name (a
    // name of no letters or digits answers none once and watches nothing).
    std::shared_ptr<QueryStream<std::vector<Breed>>> watchBreeds() const;
    std::shared_ptr<QueryStream<std::vector<Breed>>> watchBreedsOfKind(QString kind) const;
    std::shared_ptr<QueryStream<std::optional<Breed>>> watchBreed(QString id) const;
    std::shared_ptr<QueryStream<std::optional<Breed>>> watchBreedNamed(QString name) const;

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
