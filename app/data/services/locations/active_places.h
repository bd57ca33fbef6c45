#pragma once

#include "data/tables/properties_table.h"

#include <vector>

namespace vd {

class GardenDatabase;

// The places the household manages now (not those it moved away from).
class ActivePlaces {
public:
    explicit ActivePlaces(GardenDatabase& database)
        : m_db(database) {}

    // By name.
    std::vector<Property> list() const;

private:
    GardenDatabase& m_db;
};

} // namespace vd
