#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_base.h"

namespace vd {

// Tags a soil report to a plot; one row per pair.
#define VD_SOIL_TEST_ZONES_COLUMNS(C)                                                                        \
    C(soilTestId, "soil_test_id", vd::Text, vd::NotNull, "", "REFERENCES soil_tests (id) ON DELETE CASCADE", \
      25)                                                                                                    \
    C(zoneId, "zone_id", vd::Text, vd::NotNull, "", "REFERENCES zones (id) ON DELETE CASCADE", 25)           \
    C(createdAt, "created_at", vd::DateTime, vd::NotNull, VD_NOW, "", 25)

VD_DECLARE_ROW(SoilTestZones, SoilTestZone, VD_SOIL_TEST_ZONES_COLUMNS)
VD_DECLARE_TABLE(SoilTestZones, SoilTestZone, VD_SOIL_TEST_ZONES_COLUMNS)

} // namespace vd
