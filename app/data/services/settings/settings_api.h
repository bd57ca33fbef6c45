#pragma once

#include "data/api/result.h"
#include "data/repositories/user_profile_repository.h"

#include <QFuture>
#include <memory>
#include <optional>

namespace vd {

class GardenDatabase;

// The household's settings and the active place's profile.
class SettingsApi {
public:
    explicit SettingsApi(std::shared_ptr<GardenDatabase> db);

    // The profile as seen from the active place (none before the first place).
    QFuture<Result<std::optional<UserProfileData>>> activeProfile() const;

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
