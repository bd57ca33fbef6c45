#include "data/tables/soil_test_plantings_table.h"

namespace vd {

VD_DEFINE_TABLE(SoilTestPlantings, SoilTestPlanting, VD_SOIL_TEST_PLANTINGS_COLUMNS, "soil_test_plantings",
                VD_KEY("soil_test_id", "planting_id"), VD_NO_UNIQUE)

} // namespace vd
