#include "data/services/irrigation/irrigation_api.h"

#include "data/api/on_data.h"
#include "data/db/garden_database.h"

namespace vd {

IrrigationApi::IrrigationApi(std::shared_ptr<GardenDatabase> db)
    : m_db(std::move(db)) {}

QFuture<Result<std::vector<IrrigationZone>>> IrrigationApi::attachableZones() const {
    return onData([db = m_db] { return IrrigationZoneQueries(*db).attachableZones(); });
}

} // namespace vd
