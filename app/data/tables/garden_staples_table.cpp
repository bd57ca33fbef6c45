#include "data/tables/garden_staples_table.h"

namespace vd {

VD_DEFINE_TABLE(GardenStaples, GardenStaple, VD_GARDEN_STAPLES_COLUMNS, "garden_staples", VD_KEY("id"),
                VD_NO_UNIQUE)

} // namespace vd
