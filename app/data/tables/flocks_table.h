#pragma once

#include "data/services/animals/public/flocks_row.h"
#include "data/table/table_base.h"

namespace vd {

VD_DECLARE_TABLE(Flocks, Flock, VD_FLOCKS_COLUMNS)

} // namespace vd
