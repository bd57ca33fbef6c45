#pragma once

#include "data/services/animals/public/birds_row.h"
#include "data/table/table_base.h"

namespace vd {

VD_DECLARE_TABLE(Birds, Bird, VD_BIRDS_COLUMNS)

} // namespace vd
