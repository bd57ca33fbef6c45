#pragma once

#include "data/services/apiary/public/queens_row.h"
#include "data/table/table_base.h"

namespace vd {

VD_DECLARE_TABLE(Queens, Queen, VD_QUEENS_COLUMNS)

} // namespace vd
