#pragma once

#include "data/api/result.h"
#include "data/db/query_stream.h"
#include "data/services/animals/egg_productivity_service.h"
#include "data/services/animals/flock_records.h"
#include "data/services/animals/processing_service.h"
#include "data/services/animals/withdrawal_service.h"

#include <QFuture>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// The poultry pages' reads and writes beyond the forms: one bird's page, its life cycle (archive,
// restore, processing, feeding plan, edit) and the deletes of the history lists.
class PoultryApi {
public:
    explicit PoultryApi(std::shared_ptr<GardenDatabase> db);

    std::shared_ptr<QueryStream<std::optional<Bird>>> watchBird(QString birdId) const;
    std::shared_ptr<QueryStream<std::vector<BirdEvent>>> watchBirdEvents(QString birdId, int limit) const;
    // Each bird's egg report in the flock (birds without logs are missing), one read per change.
    std::shared_ptr<QueryStream<std::map<QString, EggProductivityReport>>>
    watchBirdReports(QString flockId) const;
    QFuture<Result<std::vector<ParentCandidate>>> parentCandidates(QString birdId) const;
    QFuture<Result<QStringList>> usedLegColours() const;

    QFuture<Result<void>> archiveBird(QString birdId, ArchivedReason reason, QDateTime day) const;
    QFuture<Result<void>> restoreBird(QString birdId) const;
    QFuture<Result<void>> setFeedingPlan(QString birdId, std::optional<QString> plan) const;
    QFuture<Result<void>> editBird(BirdEdit edit) const;
    QFuture<Result<Bird>> processBirds(QString birdId, ProcessingInput input) const;
    QFuture<Result<LivestockData>> processLivestock(QString animalId, ProcessingInput input) const;

    // The treatments whose withdrawal covers food taken on the query's day (a bird's own and its
    // flock's, a flock's and its birds', an animal's); see WithdrawalService.
    QFuture<Result<std::vector<WithdrawalWarning>>> withdrawalWarnings(WithdrawalQuery query) const;

    QFuture<Result<bool>> deleteBirdEvent(QString eventId) const;
    QFuture<Result<bool>> deleteFlockEvent(QString eventId) const;
    QFuture<Result<bool>> deleteEggLog(QString logId) const;
    QFuture<Result<bool>> undoQuickFlockEvent(QString eventId) const;

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
