#pragma once

#include "data/services/animals/public/livestock_row.h"
#include "data/table/table_base.h"

namespace vd {

VD_DECLARE_TABLE(Livestock, LivestockData, VD_LIVESTOCK_COLUMNS)

} // namespace vd
