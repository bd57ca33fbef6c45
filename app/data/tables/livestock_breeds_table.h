#pragma once

#include "data/services/catalogue/public/livestock_breeds_row.h"
#include "data/table/table_base.h"

namespace vd {

VD_DECLARE_TABLE(LivestockBreeds, LivestockBreed, VD_LIVESTOCK_BREEDS_COLUMNS)

} // namespace vd
