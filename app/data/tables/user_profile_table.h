#pragma once

#include "data/services/settings/public/user_profile_row.h"
#include "data/table/table_base.h"

namespace vd {

VD_DECLARE_TABLE(UserProfile, UserProfileData, VD_USER_PROFILE_COLUMNS)

} // namespace vd
