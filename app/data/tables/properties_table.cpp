#include "data/tables/properties_table.h"

namespace vd {

VD_DEFINE_TABLE(Properties, Property, VD_PROPERTIES_COLUMNS, "properties", VD_KEY("id"), VD_NO_UNIQUE)

} // namespace vd
