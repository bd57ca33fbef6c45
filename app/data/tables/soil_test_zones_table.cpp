#include "data/tables/soil_test_zones_table.h"

namespace vd {

VD_DEFINE_TABLE(SoilTestZones, SoilTestZone, VD_SOIL_TEST_ZONES_COLUMNS, "soil_test_zones",
                VD_KEY("soil_test_id", "zone_id"), VD_NO_UNIQUE)

} // namespace vd
