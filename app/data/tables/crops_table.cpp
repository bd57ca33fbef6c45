#include "data/tables/crops_table.h"

namespace vd {

VD_DEFINE_TABLE(Crops, Crop, VD_CROPS_COLUMNS, "crops", VD_KEY("id"), VD_NO_UNIQUE)

} // namespace vd
