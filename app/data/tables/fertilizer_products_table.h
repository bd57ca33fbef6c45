#pragma once

#include "data/services/fertilizer/public/fertilizer_products_row.h"
#include "data/table/table_base.h"

namespace vd {

VD_DECLARE_TABLE(FertilizerProducts, FertilizerProduct, VD_FERTILIZER_PRODUCTS_COLUMNS)

} // namespace vd
