#pragma once

#include "data/services/soil/public/soil_tests_row.h"
#include "data/table/table_base.h"

namespace vd {

VD_DECLARE_TABLE(SoilTests, SoilTest, VD_SOIL_TESTS_COLUMNS)

} // namespace vd
