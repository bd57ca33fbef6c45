#pragma once

#include "data/rows/properties_row.h"
#include "data/table/table_base.h"

namespace vd {

VD_DECLARE_TABLE(Properties, Property, VD_PROPERTIES_COLUMNS)

} // namespace vd
