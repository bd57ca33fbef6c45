#pragma once

#include "data/tables/irrigation_zones_table.h"

#include <vector>

namespace vd {

class GardenDatabase;

// The reads of irrigation zones that the plant screens make.
class IrrigationZoneQueries {
public:
    explicit IrrigationZoneQueries(GardenDatabase& db)
        : m_db(db) {}

    // The zones a plant can be attached to: enabled and with a watering type other than none,
    // in stored order.
    std::vector<IrrigationZone> attachableZones();

private:
    GardenDatabase& m_db;
};

} // namespace vd
