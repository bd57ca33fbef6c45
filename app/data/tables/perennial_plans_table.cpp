#include "data/tables/perennial_plans_table.h"

namespace vd {

VD_DEFINE_TABLE(PerennialPlans, PerennialPlan, VD_PERENNIAL_PLANS_COLUMNS, "perennial_plans", VD_KEY("id"),
                VD_NO_UNIQUE)

} // namespace vd
