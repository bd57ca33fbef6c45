#include "data/tables/lifecycle_rules_table.h"

namespace vd {

VD_DEFINE_TABLE(LifecycleRules, LifecycleRule, VD_LIFECYCLE_RULES_COLUMNS, "lifecycle_rules", VD_KEY("id"),
                VD_NO_UNIQUE)

} // namespace vd
