/*
 * Runs a drought sync and an alert sync on two pool workers while holding off the background
 * cycle, then folds both outcomes into one report. Errors are swallowed at each stage and show up
 * as failure flags, which start from "not done" values and change only when a worker returns a
 * result.
 */
#include "data/services/scheduler/manual_weather_syncs.h"

#include "data/db/garden_database.h"
#include "data/helpers/region_rules.h"
#include "data/repositories/user_profile_repository.h"
#include "data/services/alerts/weather_alert_sync.h"
#include "data/services/drought/manual_drought_sync.h"
#include "data/services/scheduler/cycle_pool.h"
#include "data/services/scheduler/periodic_cycle_runner.h"
#include "data/tables/user_profile_table.h"
#include "platform/http_client.h"

#include <QDeadlineTimer>
#include <QtConcurrent/QtConcurrentRun>

namespace vd {

ManualWeatherSyncsReport runManualWeatherSyncs(GardenDatabase& db, std::chrono::milliseconds deadline) {
    ManualWeatherSyncsReport report;
    // Unknown when the profile cannot be read: the syncs then fail and count as failed.
    std::optional<WeatherRegion> region;
    try {
        const auto profile = UserProfileRepository(db).loadActiveLocationProfile();
        // A place without coordinates has nothing to sync, so the untouched report goes back and
        // no failure flag is set.
        if (!profile || !profile->latitude || !profile->longitude)
            return report;
        region = weatherRegionFor(*profile->latitude, *profile->longitude);
    } catch (...) {
    }
    bool drought = false;
    WeatherAlertSyncResult alerts;
    try {
        // The hold is taken before the deadline starts, so waiting for a running cycle does not
        // use up the syncs' time. This thread owns it until both results are read; a worker trying
        // to take the same lock would wait for this thread while this thread waits for it.
        const auto noCycle = PeriodicCycleRunner::instance().holdOffCycles();
        const QDeadlineTimer until(deadline);
        const QString path = db.path();
        QFuture<bool> droughtRun = QtConcurrent::run(&cyclePool(), [path, until] {
            const HttpRunDeadline bounded(until);
            GardenDatabase own(path);
            return _syncDroughtHeld(own);
        });
        QFuture<WeatherAlertSyncResult> alertRun = QtConcurrent::run(&cyclePool(), [path, until] {
            const HttpRunDeadline bounded(until);
            GardenDatabase own(path);
            return _syncWeatherAlertsHeld(own);
        });
        drought = droughtRun.result();
        alerts = alertRun.result();
    } catch (...) {
    }
    // Elsewhere there is no drought monitor to ask, so a false result is not a failure there. An
    // unknown region differs from elsewhere and therefore counts as failed.
    report.droughtFailed = !drought && region != WeatherRegion::elsewhere;
    report.alertsFailed = !alerts.stored;
    report.alertsUnreachable = alerts.failedSource;
    return report;
}

} // namespace vd
