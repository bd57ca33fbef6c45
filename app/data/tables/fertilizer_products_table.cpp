#include "data/tables/fertilizer_products_table.h"

namespace vd {

VD_DEFINE_TABLE(FertilizerProducts, FertilizerProduct, VD_FERTILIZER_PRODUCTS_COLUMNS, "fertilizer_products",
                VD_KEY("id"), VD_NO_UNIQUE)

} // namespace vd
