#include "data/tables/plantings_table.h"

namespace vd {

VD_DEFINE_TABLE(Plantings, Planting, VD_PLANTINGS_COLUMNS, "plantings", VD_KEY("id"), VD_NO_UNIQUE,
                VD_CHANGE_KEY("variety_id"))

PlantingsCompanion copyWith(const PlantingsCompanion& values, const PlantingsCompanion& changes) {
    VD_VALUES_COPY_WITH(VD_PLANTINGS_COLUMNS)
}

} // namespace vd
