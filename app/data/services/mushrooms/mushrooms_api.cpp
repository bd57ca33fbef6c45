/*
 * Builds a short-lived MushroomService for each call. The writes run it inside onData and hold
 * their own shared pointer, so the database outlives the call; watchFlushes returns the service's
 * stream directly.
 */
#include "data/services/mushrooms/public/mushrooms_api.h"

#include "data/api/on_data.h"
#include "data/db/garden_database.h"
#include "data/services/mushrooms/mushroom_service.h"

namespace vd {

MushroomsApi::MushroomsApi(std::shared_ptr<GardenDatabase> db)
    : m_db(std::move(db)) {}

std::shared_ptr<QueryStream<std::vector<MushroomFlush>>>
MushroomsApi::watchFlushes(const QString& plantingId) const {
    return MushroomService(*m_db).watchFlushes(plantingId);
}

QFuture<Result<void>> MushroomsApi::logFlush(MushroomFlushEntry flush) const {
    // The lambda returns nothing, so the new flush's id does not reach the caller.
    return onData([db = m_db, flush = std::move(flush)] { MushroomService(*db).addFlush(flush); });
}

QFuture<Result<void>> MushroomsApi::deleteFlush(QString flushId) const {
    // The service's false for an unknown id is dropped here too.
    return onData([db = m_db, flushId] { MushroomService(*db).deleteFlush(flushId); });
}

QFuture<Result<void>> MushroomsApi::setStage(QString plantingId, MushroomStage stage) const {
    return onData([db = m_db, plantingId, stage] { MushroomService(*db).setStage(plantingId, stage); });
}

} // namespace vd
