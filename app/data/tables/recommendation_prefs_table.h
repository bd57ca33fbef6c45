#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_base.h"

namespace vd {

#define VD_RECOMMENDATION_PREFS_COLUMNS(C) \
    C(domain, "domain", vd::Text, vd::NotNull, "", "", 1)

VD_DECLARE_TABLE(RecommendationPrefs, RecommendationPref, VD_RECOMMENDATION_PREFS_COLUMNS)

} // namespace vd
