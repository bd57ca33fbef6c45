#pragma once

#include "data/services/finance/public/expansion_scenarios_row.h"
#include "data/table/table_base.h"

namespace vd {

VD_DECLARE_TABLE(ExpansionScenarios, ExpansionScenario, VD_EXPANSION_SCENARIOS_COLUMNS)

} // namespace vd
