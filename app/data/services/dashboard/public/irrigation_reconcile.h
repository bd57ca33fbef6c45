#pragma once

#include "data/services/settings/public/user_profile_row.h"

#include <functional>

namespace vd {

class GardenDatabase;

// What a due irrigation reconcile runs (the irrigation evaluators, then the rain-pause
// reminders); tests hand the dashboard's face another.
using IrrigationReconcile = std::function<void(GardenDatabase& db, const UserProfileData& profile)>;

} // namespace vd
