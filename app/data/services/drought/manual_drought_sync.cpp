/*
 * Refreshes the drought state of the active location on demand, through the one service that
 * covers its region. The overload without arguments opens its own database, the next one holds off
 * the periodic cycles, and _syncDroughtHeld does the work. Failures inside the last two are logged
 * and become false.
 */
#include "data/services/drought/manual_drought_sync.h"

#include "data/db/garden_database.h"
#include "data/helpers/cycle_exclusion.h"
#include "data/helpers/exception_text.h"
#include "data/helpers/region_rules.h"
#include "data/repositories/user_profile_repository.h"
#include "data/services/drought/canada_drought_service.h"
#include "data/services/drought/drought_service.h"
#include "data/services/drought/europe_drought_service.h"
#include "data/tables/user_profile_table.h"

#include <QDebug>

namespace vd {

bool syncDroughtNow() {
    GardenDatabase db;
    return syncDroughtNow(db);
}

bool syncDroughtNow(GardenDatabase& db) {
    try {
        // The hold needs a name: it has to live until the sync has returned, and an unnamed
        // temporary would end with this statement.
        const auto noCycle = CycleExclusion::hold();
        return _syncDroughtHeld(db);
    } catch (...) {
        qInfo().noquote() << QStringLiteral("Manual drought sync failed: ") +
                                 exceptionText(std::current_exception());
        return false;
    }
}

bool _syncDroughtHeld(GardenDatabase& db) {
    try {
        const auto profile = UserProfileRepository(db).loadActiveLocationProfile();
        if (!profile || !profile->latitude || !profile->longitude)
            return false;
        const double latitude = *profile->latitude;
        const double longitude = *profile->longitude;
        // One region picks one service. When that service answers false, the result stands and no
        // neighbouring service is tried.
        switch (weatherRegionFor(latitude, longitude)) {
        case WeatherRegion::unitedStates:
            return DroughtService(db).sync(latitude, longitude, true);
        case WeatherRegion::canada:
            return CanadaDroughtService(db).sync(latitude, longitude, true);
        case WeatherRegion::europe:
            return EuropeDroughtService(db).sync(latitude, longitude, true);
        case WeatherRegion::elsewhere:
            break;
        }
        return false;
    } catch (...) {
        qInfo().noquote() << QStringLiteral("Manual drought sync failed: ") +
                                 exceptionText(std::current_exception());
        return false;
    }
}

} // namespace vd
