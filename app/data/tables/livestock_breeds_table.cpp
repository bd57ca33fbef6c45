#include "data/tables/livestock_breeds_table.h"

namespace vd {

VD_DEFINE_TABLE(LivestockBreeds, LivestockBreed, VD_LIVESTOCK_BREEDS_COLUMNS, "livestock_breeds",
                VD_KEY("id"), VD_NO_UNIQUE)

} // namespace vd
