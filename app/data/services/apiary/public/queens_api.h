#pragma once

#include "data/api/result.h"
#include "data/enums.h"
#include "data/services/apiary/public/hive_genetics.h"
#include "data/services/apiary/public/hives_row.h"
#include "data/services/apiary/public/logged_swarm.h"
#include "data/services/apiary/public/pending_swarm.h"
#include "data/services/apiary/public/queen_edit.h"
#include "data/services/apiary/public/queens_row.h"
#include "data/stream/query_stream.h"

#include <QDateTime>
#include <QFuture>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// Queens and breeding: a hive's queens, replacing, editing and recording them, a swarm from its log
// to its catch or undo, and the genetics of a hive's queen. The watch calls follow the tables they
// read; every other call answers once.
class QueensApi {
public:
    explicit QueensApi(std::shared_ptr<GardenDatabase> db);

    std::shared_ptr<QueryStream<std::vector<Queen>>> watchQueens(QString hiveId) const;
    std::shared_ptr<QueryStream<std::optional<Queen>>> watchCurrentQueen(QString hiveId) const;
    // Follows the hive's queens and events.
    std::shared_ptr<QueryStream<PostSwarmContext>> watchPostSwarmContext(QString hiveId) const;
    // Ends the current queen and writes the swarm event.
    QFuture<Result<LoggedSwarm>> recordSwarm(QString hiveId, std::optional<QString> notes,
                                             QDateTime at) const;
    QFuture<Result<std::optional<QString>>> replaceQueen(QueenReplacement replacement) const;
    QFuture<Result<void>> editQueen(QueenEdit edit) const;
    QFuture<Result<QString>> addQueenAfterSwarm(QueenAfterSwarm queen) const;
    QFuture<Result<std::vector<QueenParentOption>>> parentOptions(QString queenId) const;
    QFuture<Result<std::vector<Hive>>> otherActiveHives(QString hiveId) const;
    // Follows the hive's queens and events.
    std::shared_ptr<QueryStream<std::optional<PendingSwarm>>> watchPendingSwarm(QString hiveId) const;
    QFuture<Result<void>> catchSwarm(QString eventId, QString targetHiveId) const;
    QFuture<Result<QString>> catchIntoNewHive(QString eventId, SwarmHive hive) const;
    QFuture<Result<void>> undoSwarm(QString eventId) const;
    QFuture<Result<std::optional<HiveGenetics>>> currentGenetics(QString hiveId) const;

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
