/*
 * Reads the observations of a given property, or of the active one when none is given, leaving it
 * to ownedOrLegacy to build the condition that also takes in legacy rows.
 */
#include "data/repositories/inat_observation_repository.h"

#include "data/db/garden_database.h"
#include "data/repositories/active_property_repository.h"
#include "data/tables/inat_observations_table.h"

namespace vd {

std::vector<InatObservation>
InatObservationRepository::forProperty(const std::optional<QString>& propertyId) {
    const auto filter = ActivePropertyRepository::ownedOrLegacy(
        QStringLiteral("\"property_id\""),
        propertyId ? propertyId : ActivePropertyRepository(m_db).resolveReadOnly());
    return m_db.inatObservations().select(filter.sql, filter.binds);
}

} // namespace vd
