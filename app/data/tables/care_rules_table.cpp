#include "data/tables/care_rules_table.h"

namespace vd {

VD_DEFINE_TABLE(CareRules, CareRule, VD_CARE_RULES_COLUMNS, "care_rules", VD_KEY("id"), VD_NO_UNIQUE)

} // namespace vd
