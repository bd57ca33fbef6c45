#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_base.h"

namespace vd {

#define VD_SOIL_TESTS_COLUMNS(C) \
    C(id, "id", vd::Text, vd::NotNull, "", "", 1)

VD_DECLARE_TABLE(SoilTests, SoilTest, VD_SOIL_TESTS_COLUMNS)

} // namespace vd
