#include "data/tables/recommendation_prefs_table.h"

namespace vd {

VD_DEFINE_TABLE(RecommendationPrefs, RecommendationPref, VD_RECOMMENDATION_PREFS_COLUMNS,
                "recommendation_prefs", VD_KEY("domain"), VD_NO_UNIQUE)

} // namespace vd
