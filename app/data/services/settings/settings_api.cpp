#include "data/services/settings/settings_api.h"

#include "data/api/on_data.h"
#include "data/db/garden_database.h"

namespace vd {

SettingsApi::SettingsApi(std::shared_ptr<GardenDatabase> db)
    : m_db(std::move(db)) {}

QFuture<Result<std::optional<UserProfileData>>> SettingsApi::activeProfile() const {
    return onData([db = m_db] { return UserProfileRepository(*db).loadActiveLocationProfile(); });
}

} // namespace vd
