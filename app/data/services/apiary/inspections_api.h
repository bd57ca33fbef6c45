#pragma once

#include "data/api/result.h"
#include "data/db/query_stream.h"
#include "data/services/apiary/hive_seasonal_inputs.h"
#include "data/services/apiary/inspection_mutator.h"
#include "data/services/apiary/queen_cell_mutator.h"
#include "data/services/apiary/swarm_service.h"

#include <QFuture>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// The inspection form's door: the save, the queen cells it writes at once, the hive's
// post-swarm state and the temperament note's weather.
class InspectionsApi {
public:
    explicit InspectionsApi(std::shared_ptr<GardenDatabase> db);

    QFuture<Result<InspectionSaved>> saveInspection(InspectionDraft draft) const;
    // Photos added to an inspection that was then abandoned.
    QFuture<Result<int>> discardInspectionPhotos(QString inspectionId) const;
    QFuture<Result<int>> inspectionPhotoCount(QString inspectionId) const;

    QFuture<Result<QStringList>> addQueenCells(QString hiveId, QueenCellDraft draft) const;
    QFuture<Result<void>> setQueenCellStatus(QString cellId, QueenCellStatus status) const;
    QFuture<Result<bool>> removeQueenCell(QString cellId) const;

    // Follows the hive's queens and events.
    std::shared_ptr<QueryStream<PostSwarmContext>> watchPostSwarmContext(QString hiveId) const;
    // What may have made the colony more defensive at `at`: the snapshot's weather, else the
    // newest sample of the hive's place in the six hours before.
    QFuture<Result<std::vector<TemperamentBiasFactor>>>
    temperamentBias(QString hiveId, QDateTime at, std::optional<QString> snapshotJson) const;

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
