#include "data/tables/soil_tests_table.h"

namespace vd {

VD_DEFINE_TABLE(SoilTests, SoilTest, VD_SOIL_TESTS_COLUMNS, "soil_tests", VD_KEY("id"), VD_NO_UNIQUE)

} // namespace vd
