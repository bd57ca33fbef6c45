/*
 * Keeps the stored choice of active place and the zone held by PropertyTimeZone in step with the
 * database. switchTo only stores the choice, so followActiveZone has to run after it before dates
 * are read in the new place's zone. Each method does its reads and writes inside one transaction.
 */
#include "data/services/properties/active_property_service.h"

#include "data/db/garden_database.h"
#include "data/enums.h"
#include "data/helpers/exception_text.h"
#include "data/helpers/property_time_zone.h"
#include "data/repositories/active_property_repository.h"
#include "data/repositories/user_profile_repository.h"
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
        // Anything thrown by the checks, the store or the transaction itself ends here and becomes
        // a failed report with its text.
        return {PropertySwitchOutcome::failed, exceptionText(std::current_exception())};
    }
}

std::optional<QString> ActivePropertyService::followActiveZone() {
    return m_db.transaction([&] {
        const auto placeId = ActivePropertyRepository(m_db).resolve();
        const auto profile = UserProfileRepository(m_db).loadLocationProfile(placeId);
        // Without a profile the zone is cleared, not left alone; otherwise the previous place's
        // zone would go on being used.
        PropertyTimeZone::set(profile ? profile->timeZoneName : std::nullopt);
        return placeId;
    });
}

void ActivePropertyService::storeZone(const QString& propertyId, const QString& timeZoneName) {
    m_db.transaction([&] {
        UserProfileRepository(m_db).setPropertyTimeZone(propertyId, timeZoneName);
        // With no active place the empty optional equals no id, so the zone is stored for the
        // place but not applied.
        if (ActivePropertyRepository(m_db).resolveReadOnly() == propertyId)
            PropertyTimeZone::set(timeZoneName);
    });
}

} // namespace vd
