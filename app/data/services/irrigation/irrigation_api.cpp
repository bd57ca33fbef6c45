#include "data/services/irrigation/irrigation_api.h"

#include "data/db/garden_database.h"

namespace vd {

IrrigationApi::IrrigationApi(std::shared_ptr<GardenDatabase> db)
    : m_db(std::move(db)) {}

std::shared_ptr<QueryStream<std::vector<IrrigationZone>>>
IrrigationApi::watchZonesOf(QString propertyId) const {
    return m_db->watch<std::vector<IrrigationZone>>(
        {QStringLiteral("irrigation_zones")},
        [propertyId](GardenDatabase& own) { return IrrigationZoneService(own).zonesOf(propertyId); });
}

} // namespace vd
