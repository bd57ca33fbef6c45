#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_base.h"

namespace vd {

// Tags a soil report to a planting; one row per pair.
#define VD_SOIL_TEST_PLANTINGS_COLUMNS(C)                                                                    \
    C(soilTestId, "soil_test_id", vd::Text, vd::NotNull, "", "REFERENCES soil_tests (id) ON DELETE CASCADE", \
      23)                                                                                                    \
    C(plantingId, "planting_id", vd::Text, vd::NotNull, "", "REFERENCES plantings (id) ON DELETE CASCADE",   \
      23)                                                                                                    \
    C(createdAt, "created_at", vd::DateTime, vd::NotNull, VD_NOW, "", 23)

VD_DECLARE_ROW(SoilTestPlantings, SoilTestPlanting, VD_SOIL_TEST_PLANTINGS_COLUMNS)
VD_DECLARE_TABLE(SoilTestPlantings, SoilTestPlanting, VD_SOIL_TEST_PLANTINGS_COLUMNS)

} // namespace vd
