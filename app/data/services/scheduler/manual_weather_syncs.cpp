#include "data/services/scheduler/manual_weather_syncs.h"

#include "data/helpers/region_rules.h"
#include "data/repositories/user_profile_repository.h"
#include "data/services/alerts/weather_alert_sync.h"
#include "data/services/drought/manual_drought_sync.h"
#include "data/tables/user_profile_table.h"

namespace vd {

ManualWeatherSyncsReport runManualWeatherSyncs(GardenDatabase& db) {
    ManualWeatherSyncsReport report;
    // Unknown when the profile cannot be read: the syncs then fail and count as failed.
    std::optional<WeatherRegion> region;
    try {
        const auto profile = UserProfileRepository(db).loadActiveLocationProfile();
        if (!profile || !profile->latitude || !profile->longitude)
            return report;
        region = weatherRegionFor(*profile->latitude, *profile->longitude);
    } catch (...) {
    }
    const bool drought = syncDroughtNow(db);
    report.droughtFailed = !drought && region != WeatherRegion::elsewhere;
    const WeatherAlertSyncResult alerts = syncWeatherAlertsNow(db);
    report.alertsFailed = !alerts.stored;
    report.alertsUnreachable = alerts.failedSource;
    return report;
}

} // namespace vd
