/*
 * Passes inspection and queen cell work to their mutators, and inspection photo work to the photo
 * service or a direct count, each as an onData task that owns copies of its arguments. The
 * post-swarm context is the exception: a watched query whose reader builds a fresh SwarmService on
 * each run.
 */
#include "data/services/apiary/public/apiary_api.h"

#include "data/api/on_data.h"
#include "data/db/garden_database.h"
#include "data/services/apiary/inspection_mutator.h"
#include "data/services/apiary/queen_cell_mutator.h"
#include "data/services/apiary/swarm_service.h"
#include "data/services/photos/photo_service.h"
#include "data/tables/hives_table.h"

namespace vd {

QFuture<Result<InspectionSaved>> ApiaryApi::saveInspection(InspectionDraft draft) const {
    return onData([db = m_db, draft] { return InspectionMutator(*db).save(draft); });
}

QFuture<Result<int>> ApiaryApi::discardInspectionPhotos(QString inspectionId) const {
    return onData([db = m_db, inspectionId] {
        // Unconditional: the photos of an inspection already stored go too, so the caller decides
        // when discarding is right.
        return PhotoService(*db).deleteAllFor(inspectionId, EntityType::hiveInspection);
    });
}

QFuture<Result<int>> ApiaryApi::inspectionPhotoCount(QString inspectionId) const {
    return onData([db = m_db, inspectionId] {
        // An aggregate without GROUP BY gives one row even when nothing matches, so no photos
        // reads as n = 0 and three as n = 3.
        const auto row = db->selectFirst(
            QStringLiteral("SELECT COUNT(*) AS n FROM photos WHERE target_id = ? AND target_type = ?"),
            {inspectionId, enumName(EntityType::hiveInspection)});
        return row ? static_cast<int>(std::get<std::int64_t>(*row->find(QStringLiteral("n")))) : 0;
    });
}

QFuture<Result<QStringList>> ApiaryApi::addQueenCells(QString hiveId, QueenCellDraft draft) const {
    return onData([db = m_db, hiveId, draft] { return QueenCellMutator(*db).add(hiveId, draft); });
}

QFuture<Result<void>> ApiaryApi::setQueenCellStatus(QString cellId, QueenCellStatus status) const {
    return onData([db = m_db, cellId, status] { QueenCellMutator(*db).setStatus(cellId, status); });
}

QFuture<Result<bool>> ApiaryApi::removeQueenCell(QString cellId) const {
    return onData([db = m_db, cellId] { return QueenCellMutator(*db).remove(cellId); });
}

std::shared_ptr<QueryStream<PostSwarmContext>> ApiaryApi::watchPostSwarmContext(QString hiveId) const {
    auto db = m_db;
    // The swarmed queen is read wherever she went since.
    const TableWatch tables({QStringLiteral("queens")}, hiveId, {QStringLiteral("hive_events")});
    // The reader can run long after this method returns, so it holds the handle and the hive id by
    // value.
    return db->watch<PostSwarmContext>(tables, std::function<PostSwarmContext()>([db, hiveId] {
                                           return SwarmService(*db).postSwarmContext(hiveId);
                                       }));
}

} // namespace vd
