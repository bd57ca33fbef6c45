#pragma once

#include "data/services/advisories/public/pest_profile.h"

#include <vector>

namespace vd {

// The 54 built-in pest profiles, in catalogue order.
const std::vector<PestProfile>& pestProfiles();

} // namespace vd
