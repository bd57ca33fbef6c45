/*
 * Offers the compost service to callers as live queries and futures. Each query or task builds a
 * short-lived CompostService on the shared database when it runs, so this class holds no compost
 * state of its own.
 */
#include "data/services/compost/public/compost_api.h"

#include "data/api/on_data.h"
#include "data/db/garden_database.h"
#include "data/services/compost/compost_service.h"

namespace vd {

CompostApi::CompostApi(std::shared_ptr<GardenDatabase> db)
    : m_db(std::move(db)) {}

std::shared_ptr<QueryStream<std::vector<CompostBin>>> CompostApi::watchBins() const {
    // The query keeps its own copy of the pointer, not this object, so the database stays alive
    // for it even after the CompostApi is gone.
    auto db = m_db;
    return db->watch<std::vector<CompostBin>>(
        {QStringLiteral("compost_bins")},
        std::function<std::vector<CompostBin>()>([db] { return CompostService(*db).bins(); }));
}

std::shared_ptr<QueryStream<std::vector<CompostEvent>>> CompostApi::watchEvents(QString binId) const {
    auto db = m_db;
    return db->watch<std::vector<CompostEvent>>({QStringLiteral("compost_events")},
                                                std::function<std::vector<CompostEvent>()>([db, binId] {
                                                    return CompostService(*db).events(binId);
                                                }));
}

QFuture<Result<QString>> CompostApi::addBin(NewCompostBin bin) const {
    return onData([db = m_db, bin] { return CompostService(*db).addBin(bin); });
}

QFuture<Result<QString>> CompostApi::log(QString binId, CompostQuickLog work,
                                         std::optional<double> tempF) const {
    // Everything is captured by value, since the work may run after this call has returned and its
    // arguments are gone.
    return onData([db = m_db, binId, work, tempF] { return CompostService(*db).log(binId, work, tempF); });
}

QFuture<Result<void>> CompostApi::choose(QString binId, CompostMenuChoice choice) const {
    // There is no value to hand back; a refused choice leaves the service as an exception.
    return onData([db = m_db, binId, choice] { CompostService(*db).choose(binId, choice); });
}

QFuture<Result<bool>> CompostApi::deleteBin(QString binId) const {
    return onData([db = m_db, binId] { return CompostService(*db).deleteBin(binId); });
}

} // namespace vd
