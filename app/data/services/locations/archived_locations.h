#pragma once

#include "data/enums.h"
#include "data/tables/properties_table.h"

#include <QString>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// A place the household moved away from, with what was left there.
struct ArchivedLocation {
    Property property;
    int plotCount = 0;     // its own plots
    int plantingCount = 0; // its own plantings, of any status
};

// One planting of an archived place as its history lists it.
struct NamedPlanting {
    QString name; // empty when its variety or crop is gone
    std::optional<ArchivedReason> reason{};
};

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
