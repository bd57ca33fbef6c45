#pragma once

#include "data/services/planning/public/perennial_plans_row.h"
#include "data/table/table_base.h"

namespace vd {

VD_DECLARE_TABLE(PerennialPlans, PerennialPlan, VD_PERENNIAL_PLANS_COLUMNS)

} // namespace vd
