#include "data/tables/user_profile_table.h"

namespace vd {

VD_DEFINE_TABLE(UserProfile, UserProfileData, VD_USER_PROFILE_COLUMNS, "user_profile", VD_KEY("id"), VD_NO_UNIQUE)

} // namespace vd
