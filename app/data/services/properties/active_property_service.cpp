#include "data/services/properties/active_property_service.h"

#include "data/db/garden_database.h"
#include "data/enums.h"
#include "data/helpers/exception_text.h"
#include "data/repositories/active_property_repository.h"
#include "data/tables/properties_table.h"

namespace vd {

PropertySwitchReport ActivePropertyService::switchTo(const QString& propertyId) {
    try {
        return m_db.transaction([&] {
            // The list the user chose from may be older than the place: storing a place that is
            // gone would let the next read fall back to another one after saying "Switched to".
            const auto place = m_db.properties().findById(propertyId);
            if (!place)
                return PropertySwitchReport{PropertySwitchOutcome::placeMissing,
                                            QStringLiteral("that place no longer exists")};
            if (place->status != PropertyStatus::active)
                return PropertySwitchReport{PropertySwitchOutcome::placeArchived,
                                            QStringLiteral("that place has been archived")};
            ActivePropertyRepository(m_db).store(propertyId);
            return PropertySwitchReport{PropertySwitchOutcome::switched, {}};
        });
    } catch (...) {
        return {PropertySwitchOutcome::failed, exceptionText(std::current_exception())};
    }
}

} // namespace vd
