#pragma once

#include "data/db/query_stream.h"
#include "data/services/irrigation/irrigation_zone_service.h"

#include <memory>
#include <vector>

namespace vd {

class GardenDatabase;

// The irrigation of the places: their zones.
class IrrigationApi {
public:
    explicit IrrigationApi(std::shared_ptr<GardenDatabase> db);

    // The place's irrigation zones, read again when they change.
    std::shared_ptr<QueryStream<std::vector<IrrigationZone>>> watchZonesOf(QString propertyId) const;

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
