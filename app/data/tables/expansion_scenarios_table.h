#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_base.h"

namespace vd {

#define VD_EXPANSION_SCENARIOS_COLUMNS(C) \
    C(id, "id", vd::Text, vd::NotNull, "", "", 1)

VD_DECLARE_TABLE(ExpansionScenarios, ExpansionScenario, VD_EXPANSION_SCENARIOS_COLUMNS)

} // namespace vd
