/*
 * Carries queen edits and the swarm's follow-up steps to QueenService and SwarmService. One-shot
 * calls go through onData with copied arguments, while the pending swarm is a watched query. Its
 * event id ties the swarm steps together: catching into an existing hive, catching into a new one,
 * and undoing all name the swarm by it.
 */
#include "data/services/apiary/public/apiary_api.h"

#include "data/api/on_data.h"
#include "data/db/garden_database.h"
#include "data/services/apiary/queen_service.h"
#include "data/services/apiary/swarm_service.h"

namespace vd {

QFuture<Result<std::optional<QString>>> ApiaryApi::replaceQueen(QueenReplacement replacement) const {
    // An empty optional is still a successful result here, distinct from a failed one.
    return onData([db = m_db, replacement] { return QueenService(*db).replace(replacement); });
}

QFuture<Result<void>> ApiaryApi::editQueen(QueenEdit edit) const {
    return onData([db = m_db, edit] { QueenService(*db).edit(edit); });
}

QFuture<Result<QString>> ApiaryApi::addQueenAfterSwarm(QueenAfterSwarm queen) const {
    return onData([db = m_db, queen] { return QueenService(*db).addAfterSwarm(queen); });
}

QFuture<Result<std::vector<QueenParentOption>>> ApiaryApi::parentOptions(QString queenId) const {
    return onData([db = m_db, queenId] { return QueenService(*db).parentOptions(queenId); });
}

QFuture<Result<std::vector<Hive>>> ApiaryApi::otherActiveHives(QString hiveId) const {
    return onData([db = m_db, hiveId] { return QueenService(*db).otherActiveHives(hiveId); });
}

std::shared_ptr<QueryStream<std::optional<PendingSwarm>>> ApiaryApi::watchPendingSwarm(QString hiveId) const {
    auto db = m_db;
    // The swarm's queen counts only while she is still of this hive, so this hive's queens will do.
    const TableWatch hiveRows({}, hiveId, {QStringLiteral("queens"), QStringLiteral("hive_events")});
    // Having no pending swarm is an ordinary value of this stream, an empty optional. Handle and
    // hive id are captured by value because the reader outlives this call.
    return db->watch<std::optional<PendingSwarm>>(hiveRows,
                                                  std::function<std::optional<PendingSwarm>()>([db, hiveId] {
                                                      return SwarmService(*db).pendingSwarm(hiveId);
                                                  }));
}

QFuture<Result<void>> ApiaryApi::catchSwarm(QString eventId, QString targetHiveId) const {
    return onData(
        [db = m_db, eventId, targetHiveId] { SwarmService(*db).catchSwarm(eventId, targetHiveId); });
}

QFuture<Result<QString>> ApiaryApi::catchIntoNewHive(QString eventId, SwarmHive hive) const {
    return onData([db = m_db, eventId, hive] { return SwarmService(*db).catchIntoNewHive(eventId, hive); });
}

QFuture<Result<void>> ApiaryApi::undoSwarm(QString eventId) const {
    return onData([db = m_db, eventId] { SwarmService(*db).undoSwarm(eventId); });
}

} // namespace vd
