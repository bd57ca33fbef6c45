#pragma once

#include "data/services/apiary/public/apiaries_row.h"
#include "data/table/table_base.h"

namespace vd {

VD_DECLARE_TABLE(Apiaries, Apiary, VD_APIARIES_COLUMNS)

} // namespace vd
