/*
 * Selects the properties whose status is active, sorted by name, with the status bound as a
 * parameter.
 */
#include "data/services/locations/active_places.h"

#include "data/db/garden_database.h"

namespace vd {

std::vector<Property> ActivePlaces::list() const {
    return m_db.properties().select(QStringLiteral("\"status\" = ?"), {enumName(PropertyStatus::active)},
                                    QStringLiteral("\"name\" ASC"));
}

} // namespace vd
