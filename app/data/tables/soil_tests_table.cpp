#include "data/tables/soil_tests_table.h"

#include "data/table/row_copy.h"

namespace vd {

VD_DEFINE_TABLE(SoilTests, SoilTest, VD_SOIL_TESTS_COLUMNS, "soil_tests", VD_KEY("id"), VD_NO_UNIQUE)

SoilTestsCompanion copyWith(const SoilTestsCompanion& values, const SoilTestsCompanion& changes) {
    VD_VALUES_COPY_WITH(VD_SOIL_TESTS_COLUMNS)
}

} // namespace vd
