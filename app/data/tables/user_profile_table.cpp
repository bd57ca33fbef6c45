#include "data/tables/user_profile_table.h"

namespace vd {

VD_DEFINE_TABLE(UserProfile, UserProfileData, VD_USER_PROFILE_COLUMNS, "user_profile", VD_KEY("id"),
                VD_NO_UNIQUE)

UserProfileData copyWith(const UserProfileData& row, const UserProfileCompanion& changes) {
    VD_ROW_COPY_WITH(VD_USER_PROFILE_COLUMNS)
}

} // namespace vd
