#include "data/tables/livestock_table.h"

namespace vd {

VD_DEFINE_TABLE(Livestock, LivestockData, VD_LIVESTOCK_COLUMNS, "livestock", VD_KEY("id"), VD_NO_UNIQUE,
                VD_CHANGE_KEY("kind"))

} // namespace vd
