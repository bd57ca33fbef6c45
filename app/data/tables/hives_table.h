#pragma once

#include "data/services/apiary/public/hives_row.h"
#include "data/table/table_base.h"

namespace vd {

VD_DECLARE_TABLE(Hives, Hive, VD_HIVES_COLUMNS)

} // namespace vd
