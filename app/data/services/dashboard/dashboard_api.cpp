#include "data/services/dashboard/dashboard_api.h"

#include "data/api/on_data.h"
#include "data/db/garden_database.h"
#include "data/helpers/cache_store.h"

namespace vd {

DashboardApi::DashboardApi(std::shared_ptr<GardenDatabase> db)
    : m_db(std::move(db)) {}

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

} // namespace vd
