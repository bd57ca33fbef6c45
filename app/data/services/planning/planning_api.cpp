#include "data/services/planning/planning_api.h"

#include "data/api/on_data.h"
#include "data/db/garden_database.h"
#include "data/services/planning/planting_loss_service.h"
#include "data/services/plot_links/plot_row_service.h"

namespace vd {

PlanningApi::PlanningApi(std::shared_ptr<GardenDatabase> db)
    : m_db(std::move(db)) {}

QFuture<Result<QStringList>> PlanningApi::savedRows(QString plotId) const {
    return onData([db = m_db, plotId] { return PlotRowService(*db).savedRowsFor(plotId); });
}

QFuture<Result<void>> PlanningApi::logLoss(QString plantingId, std::int64_t quantity,
                                           ArchivedReason reason) const {
    return onData([db = m_db, plantingId, quantity, reason] {
        PlantingLossService(*db).logLoss(plantingId, quantity, reason);
    });
}

} // namespace vd
