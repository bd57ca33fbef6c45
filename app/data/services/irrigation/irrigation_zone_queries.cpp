#include "data/services/irrigation/irrigation_zone_queries.h"

#include "data/db/garden_database.h"

namespace vd {

std::vector<IrrigationZone> IrrigationZoneQueries::attachableZones() {
    std::vector<IrrigationZone> zones;
    for (auto& z : m_db.irrigationZones().all())
        if (z.isEnabled && z.irrigationType && *z.irrigationType != IrrigationType::none)
            zones.push_back(std::move(z));
    return zones;
}

} // namespace vd
