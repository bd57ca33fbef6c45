#pragma once

#include "data/api/result.h"
#include "data/services/hydroponics/public/hydro_log_entry.h"
#include "data/services/hydroponics/public/hydro_solution_logs_row.h"
#include "data/stream/query_stream.h"

#include <QFuture>
#include <memory>
#include <vector>

namespace vd {

class GardenDatabase;

// A hydroponic planting's solution log and its targets.
class HydroponicsApi {
public:
    explicit HydroponicsApi(std::shared_ptr<GardenDatabase> db);

    // The planting's solution log, newest first; follows its table.
    std::shared_ptr<QueryStream<std::vector<HydroSolutionLog>>>
    watchSolutionLog(const QString& plantingId) const;
    QFuture<Result<void>> logSolution(HydroLogEntry entry) const;
    QFuture<Result<void>> deleteSolutionEntry(QString entryId) const;
    QFuture<Result<void>> setTargets(QString plantingId, HydroTargetBand targets) const;

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
