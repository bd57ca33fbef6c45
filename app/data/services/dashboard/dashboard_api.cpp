/*
 * Turns the home screen's requests into tasks that run away from the calling thread and answer
 * through futures. Reads and writes go to the data thread; only the irrigation reconcile takes a
 * worker. Each task captures its own share of the database, so it can finish after this object is
 * gone.
 */
#include "data/services/dashboard/public/dashboard_api.h"

#include "data/api/on_data.h"
#include "data/api/on_worker.h"
#include "data/db/garden_database.h"
#include "data/helpers/cache_store.h"
#include "data/repositories/laying_hen_tally.h"
#include "data/repositories/user_profile_repository.h"
#include "data/services/dashboard/dashboard_snapshot.h"
#include "data/services/dashboard/fertigation_refills_service.h"
#include "data/services/dashboard/irrigation_card_service.h"
#include "data/services/dashboard/irrigation_reconcile_throttle.h"
#include "data/services/dashboard/rainfed_plants_service.h"
#include "data/services/dashboard/weather_poll_status.h"

namespace vd {

// `db` must not be null: the tasks dereference it without a check.
DashboardApi::DashboardApi(std::shared_ptr<GardenDatabase> db)
    : m_db(std::move(db)) {}

// One build is kept under the key, so a banner closed for build "120" shows again in "121". A
// missing or non-string value also counts as not dismissed.
QFuture<Result<bool>> DashboardApi::healthBannerDismissedFor(QString build) const {
    return onData([db = m_db, build] {
        const auto stored = CacheStore(*db).read(CacheStore::kReminderHealthBannerDismissedBuild);
        return stored && stored->value.is_string() &&
               QString::fromStdString(stored->value.get<std::string>()) == build;
    });
}

QFuture<Result<void>> DashboardApi::dismissHealthBanner(QString build) const {
    return onData([db = m_db, build = build.toStdString()] {
        CacheStore(*db).write(CacheStore::kReminderHealthBannerDismissedBuild, build);
    });
}

// The read is queued before the tally, so a slow first fill does not hold up the figures.
QFuture<Result<DashboardSnapshot>> DashboardApi::snapshot(SnapshotScope scope) const {
    auto read = onData([db = m_db, scope] { return computeDashboardSnapshot(*db, scope); });
    // Behind the figures, the tally of the hens the laying rate reads, so that Insights and the
    // flock pages open on it (its first fill walks every bird).
    onData([db = m_db] { db->transaction([&] { LayingHenTally::ensure(*db); }); });
    // Callers wait for the figures alone; the tally's outcome is not reported to them.
    return read;
}

// An empty optional in a successful result means there is no poll status, which differs from a
// failed read.
QFuture<Result<std::optional<WeatherPollStatus>>> DashboardApi::weatherPollStatus() const {
    return onData([db = m_db] { return readWeatherPollStatus(*db); });
}

// With `since` at 10:00, a poll at 09:50 or none at all leads to the profile lookup; one at
// exactly 10:00 skips it.
QFuture<Result<WeatherPollCheck>> DashboardApi::weatherPollCheck(QDateTime since) const {
    return onData([db = m_db, since] {
        WeatherPollCheck check{readWeatherPollStatus(*db), false};
        if (!check.poll || check.poll->at < since) {
            const auto profile = UserProfileRepository(*db).loadActiveLocationProfile();
            check.located = profile && profile->latitude && profile->longitude;
        }
        // After a recent enough poll `located` is false because it was not looked up, not because
        // the place is unknown.
        return check;
    });
}

// The service borrows the database by reference and lives for this one computation; the captured
// `db` outlasts it.
QFuture<Result<IrrigationCardData>> DashboardApi::irrigationCard() const {
    return onData([db = m_db] { return IrrigationCardService(*db).compute(); });
}

QFuture<Result<std::vector<RainfedPlant>>> DashboardApi::rainfedPlants() const {
    return onData([db = m_db] { return RainfedPlantsService(*db).compute(); });
}

QFuture<Result<std::vector<FertigationRefill>>> DashboardApi::fertigationRefills() const {
    return onData([db = m_db] { return FertigationRefillsService(*db).compute(); });
}

// `reconcile` is copied into the task and used off the calling thread, so whatever it refers to
// must stay valid until the future finishes.
QFuture<Result<void>> DashboardApi::reconcileIrrigationIfDue(IrrigationReconcile reconcile) const {
    // It waits for a running background cycle to end: a worker waits, never the data thread (its
    // reads and writes still run there).
    return onWorker([db = m_db, reconcile] { IrrigationReconcileThrottle(*db, reconcile).runIfDue(); });
}

} // namespace vd
