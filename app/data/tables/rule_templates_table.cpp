#include "data/tables/rule_templates_table.h"

namespace vd {

VD_DEFINE_TABLE(RuleTemplates, RuleTemplate, VD_RULE_TEMPLATES_COLUMNS, "rule_templates", VD_KEY("id"),
                VD_NO_UNIQUE)

} // namespace vd
