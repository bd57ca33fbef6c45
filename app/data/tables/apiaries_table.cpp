#include "data/tables/apiaries_table.h"

namespace vd {

VD_DEFINE_TABLE(Apiaries, Apiary, VD_APIARIES_COLUMNS, "apiaries", VD_KEY("id"), VD_NO_UNIQUE)

} // namespace vd
