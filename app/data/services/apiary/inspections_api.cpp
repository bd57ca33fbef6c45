/*
 * Passes the inspection form's requests on to the mutators and services that do the work. One-shot
 * calls run inside onData and answer through a future, while the post-swarm state is a watched
 * query that runs again when its tables change. The object's one piece of state is the shared
 * database pointer. The lambdas capture that pointer and their arguments by value, so the work
 * does not depend on this object or the caller's variables still being there when it runs.
 */
#include "data/services/apiary/inspections_api.h"

#include "data/api/on_data.h"
#include "data/db/garden_database.h"
#include "data/services/photos/photo_service.h"
#include "data/tables/hives_table.h"

namespace vd {

InspectionsApi::InspectionsApi(std::shared_ptr<GardenDatabase> db)
    : m_db(std::move(db)) {}

QFuture<Result<InspectionSaved>> InspectionsApi::saveInspection(InspectionDraft draft) const {
    return onData([db = m_db, draft] { return InspectionMutator(*db).save(draft); });
}

QFuture<Result<int>> InspectionsApi::discardInspectionPhotos(QString inspectionId) const {
    return onData([db = m_db, inspectionId] {
        return PhotoService(*db).deleteAllFor(inspectionId, EntityType::hiveInspection);
    });
}

QFuture<Result<int>> InspectionsApi::inspectionPhotoCount(QString inspectionId) const {
    return onData([db = m_db, inspectionId] {
        const auto row = db->selectFirst(
            QStringLiteral("SELECT COUNT(*) AS n FROM photos WHERE target_id = ? AND target_type = ?"),
            {inspectionId, enumName(EntityType::hiveInspection)});
        // COUNT(*) yields a row even when no photo matches, so the 0 here stands in only for a
        // read that returned no row.
        return row ? static_cast<int>(std::get<std::int64_t>(*row->find(QStringLiteral("n")))) : 0;
    });
}

QFuture<Result<QStringList>> InspectionsApi::addQueenCells(QString hiveId, QueenCellDraft draft) const {
    return onData([db = m_db, hiveId, draft] { return QueenCellMutator(*db).add(hiveId, draft); });
}

QFuture<Result<void>> InspectionsApi::setQueenCellStatus(QString cellId, QueenCellStatus status) const {
    return onData([db = m_db, cellId, status] { QueenCellMutator(*db).setStatus(cellId, status); });
}

QFuture<Result<bool>> InspectionsApi::removeQueenCell(QString cellId) const {
    return onData([db = m_db, cellId] { return QueenCellMutator(*db).remove(cellId); });
}

std::shared_ptr<QueryStream<PostSwarmContext>> InspectionsApi::watchPostSwarmContext(QString hiveId) const {
    auto db = m_db;
    // The swarmed queen is read wherever she went since.
    const TableWatch tables({QStringLiteral("queens")}, hiveId, {QStringLiteral("hive_events")});
    return db->watch<PostSwarmContext>(tables, std::function<PostSwarmContext()>([db, hiveId] {
                                           return SwarmService(*db).postSwarmContext(hiveId);
                                       }));
}

QFuture<Result<std::vector<TemperamentBiasFactor>>>
InspectionsApi::temperamentBias(QString hiveId, QDateTime at, std::optional<QString> snapshotJson) const {
    return onData([db = m_db, hiveId, at, snapshotJson] {
        TemperamentConditions conditions = HiveSeasonalInputs::snapshotConditions(snapshotJson);
        // One reading is enough to keep the given snapshot: with a wind speed but no temperature
        // it is used as it is, so the weather of two samples is not mixed.
        if (!conditions.tempF && !conditions.windMph) {
            const auto hive = db->hives().selectOne(QStringLiteral("\"id\" = ?"), {hiveId});
            // An unknown hive and a hive without a place both pass no place here, which selects
            // among the samples stored without one.
            conditions = HiveSeasonalInputs::snapshotConditions(
                InspectionMutator::weatherSnapshot(*db, hive ? hive->propertyId : std::nullopt, at));
        }
        return HiveSeasonalInputs::temperamentBiasFactors(at, conditions);
    });
}

} // namespace vd
