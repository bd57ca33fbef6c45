#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_base.h"

namespace vd {

#define VD_SOIL_TEST_ZONES_COLUMNS(C) \
    C(soilTestId, "soil_test_id", vd::Text, vd::NotNull, "", "", 1) \
    C(zoneId, "zone_id", vd::Text, vd::NotNull, "", "", 1)

VD_DECLARE_TABLE(SoilTestZones, SoilTestZone, VD_SOIL_TEST_ZONES_COLUMNS)

} // namespace vd
