#pragma once

#include "data/services/locations/public/archived_location.h"

#include <QString>
#include <vector>

namespace vd {

class GardenDatabase;

// Read-only history of archived places.
class ArchivedLocations {
public:
    explicit ArchivedLocations(GardenDatabase& database)
        : m_db(database) {}

    // Most recently archived first. Each count reads only that place's rows.
    std::vector<ArchivedLocation> list() const;
    // How many places the household moved away from.
    int count() const;
    // The place's plantings in table order: "<variety> · <crop>", the crop alone for the
    // "Unspecified" variety, no name when the variety or its crop is gone.
    std::vector<NamedPlanting> plantingsOf(const QString& propertyId) const;

private:
    int countOf(const char* table, const QString& propertyId) const;

    GardenDatabase& m_db;
};

} // namespace vd
