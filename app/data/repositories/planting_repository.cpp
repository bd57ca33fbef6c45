/*
 * Stamps a planting with the property of its plot, read from the zones table, or with the active
 * property, before inserting it.
 */
#include "data/repositories/planting_repository.h"

#include "data/db/garden_database.h"
#include "data/repositories/active_property_repository.h"
#include "data/repositories/present_value.h"
#include "data/tables/plantings_table.h"

namespace vd {

std::optional<QString> PlantingRepository::owningPropertyId(const std::optional<QString>& plotId) {
    if (plotId) {
        if (const auto plot = m_db.selectFirst(
                QStringLiteral("SELECT \"property_id\" FROM \"zones\" WHERE \"id\" = ?"), {*plotId})) {
            // A plot that exists but has no property ends the search with none; falling through
            // would hand its plantings to the active property.
            const SqlValue owner = plot->value(QStringLiteral("property_id"));
            if (isNull(owner))
                return std::nullopt;
            return plot->text(QStringLiteral("property_id"));
        }
    }
    return ActivePropertyRepository(m_db).resolveReadOnly();
}

void PlantingRepository::insert(const PlantingsCompanion& values) {
    // A property given as null counts as not given here, so it is looked up too.
    if (presentValue(values.propertyId)) {
        m_db.plantings().insert(values);
        return;
    }
    PlantingsCompanion stamped = values;
    // With no owner found, the field stays as the caller left it.
    if (const auto owner = owningPropertyId(presentValue(values.zoneId)))
        stamped.propertyId = *owner;
    m_db.plantings().insert(stamped);
}

} // namespace vd
