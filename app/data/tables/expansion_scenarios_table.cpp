#include "data/tables/expansion_scenarios_table.h"

namespace vd {

VD_DEFINE_TABLE(ExpansionScenarios, ExpansionScenario, VD_EXPANSION_SCENARIOS_COLUMNS, "expansion_scenarios",
                VD_KEY("id"), VD_NO_UNIQUE)

} // namespace vd
