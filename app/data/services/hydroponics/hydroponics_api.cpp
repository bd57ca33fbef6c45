/*
 * Bridges the hydroponics API to HydroService, which is built afresh on the shared database for
 * each call. Watching hands back the service's stream directly, while the three changes go through
 * onData and report back through a QFuture.
 */
#include "data/services/hydroponics/public/hydroponics_api.h"

#include "data/api/on_data.h"
#include "data/db/garden_database.h"
#include "data/services/hydroponics/hydro_service.h"

namespace vd {

HydroponicsApi::HydroponicsApi(std::shared_ptr<GardenDatabase> db)
    : m_db(std::move(db)) {}

std::shared_ptr<QueryStream<std::vector<HydroSolutionLog>>>
HydroponicsApi::watchSolutionLog(const QString& plantingId) const {
    return HydroService(*m_db).watchLogs(plantingId);
}

// The task holds its own copy of the database pointer, so it does not depend on this object
// staying alive.
QFuture<Result<void>> HydroponicsApi::logSolution(HydroLogEntry entry) const {
    return onData([db = m_db, entry = std::move(entry)] { HydroService(*db).addLog(entry); });
}

QFuture<Result<void>> HydroponicsApi::deleteSolutionEntry(QString entryId) const {
    return onData([db = m_db, entryId] { HydroService(*db).deleteLog(entryId); });
}

QFuture<Result<void>> HydroponicsApi::setTargets(QString plantingId, HydroTargetBand targets) const {
    return onData([db = m_db, plantingId, targets] { HydroService(*db).setTargets(plantingId, targets); });
}

} // namespace vd
