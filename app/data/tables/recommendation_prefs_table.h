#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_base.h"

namespace vd {

// Saved preferences, one JSON object per domain.
#define VD_RECOMMENDATION_PREFS_COLUMNS(C)                                                                   \
    C(domain, "domain", vd::Text, vd::NotNull, "", "", 97)                                                   \
    C(prefsJson, "prefs_json", vd::Text, vd::NotNull, "'{}'", "", 97)                                        \
    C(updatedAt, "updated_at", vd::DateTime, vd::NotNull, VD_NOW, "", 97)

VD_DECLARE_ROW(RecommendationPrefs, RecommendationPref, VD_RECOMMENDATION_PREFS_COLUMNS)
VD_DECLARE_TABLE(RecommendationPrefs, RecommendationPref, VD_RECOMMENDATION_PREFS_COLUMNS)

} // namespace vd
