#pragma once

#include "data/api/result.h"
#include "data/enums.h"
#include "data/services/apiary/public/hive_inspections_row.h"
#include "data/services/apiary/public/inspection_draft.h"
#include "data/services/apiary/public/inspection_saved.h"
#include "data/services/apiary/public/queen_cell_draft.h"
#include "data/services/apiary/public/queen_cells_row.h"
#include "data/stream/query_stream.h"

#include <QFuture>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace vd {

class GardenDatabase;

// A hive's inspections and the queen cells the inspection form writes with them, and the photos of
// an inspection. The watch calls follow the tables they read; every other call answers once.
class HiveInspectionsApi {
public:
    explicit HiveInspectionsApi(std::shared_ptr<GardenDatabase> db);

    std::shared_ptr<QueryStream<std::vector<HiveInspection>>> watchInspections(QString hiveId) const;
    std::shared_ptr<QueryStream<std::vector<QueenCell>>> watchQueenCells(QString hiveId) const;
    QFuture<Result<bool>> deleteInspection(QString inspectionId) const;
    QFuture<Result<InspectionSaved>> saveInspection(InspectionDraft draft) const;
    // Photos added to an inspection that was then abandoned.
    QFuture<Result<int>> discardInspectionPhotos(QString inspectionId) const;
    QFuture<Result<int>> inspectionPhotoCount(QString inspectionId) const;
    QFuture<Result<QStringList>> addQueenCells(QString hiveId, QueenCellDraft draft) const;
    QFuture<Result<void>> setQueenCellStatus(QString cellId, QueenCellStatus status) const;
    QFuture<Result<bool>> removeQueenCell(QString cellId) const;

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
