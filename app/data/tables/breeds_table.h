#pragma once

#include "data/services/catalogue/public/breeds_row.h"
#include "data/table/table_base.h"

namespace vd {

VD_DECLARE_TABLE(Breeds, Breed, VD_BREEDS_COLUMNS)

} // namespace vd
