#pragma once

#include "data/api/result.h"
#include "data/db/query_stream.h"
#include "data/services/apiary/queen_service.h"
#include "data/services/apiary/swarm_service.h"

#include <QFuture>
#include <memory>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// Queens and swarms: replacing, editing and recording queens, and a swarm's record, catch and undo.
class QueensApi {
public:
    explicit QueensApi(std::shared_ptr<GardenDatabase> db);

    QFuture<Result<std::optional<QString>>> replaceQueen(QueenReplacement replacement) const;
    QFuture<Result<void>> editQueen(QueenEdit edit) const;
    QFuture<Result<QString>> addQueenAfterSwarm(QueenAfterSwarm queen) const;
    QFuture<Result<std::vector<QueenParentOption>>> parentOptions(QString queenId) const;
    QFuture<Result<std::vector<Hive>>> otherActiveHives(QString hiveId) const;

    QFuture<Result<QString>> recordSwarm(QString hiveId, std::optional<QString> notes, QDateTime at) const;
    // Follows the hive's queens and events.
    std::shared_ptr<QueryStream<std::optional<PendingSwarm>>> watchPendingSwarm(QString hiveId) const;
    QFuture<Result<void>> catchSwarm(QString eventId, QString targetHiveId) const;
    QFuture<Result<QString>> catchIntoNewHive(QString eventId, SwarmHive hive) const;
    QFuture<Result<void>> undoSwarm(QString eventId) const;

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
