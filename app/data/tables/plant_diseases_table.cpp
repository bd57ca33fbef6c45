#include "data/tables/plant_diseases_table.h"

namespace vd {

VD_DEFINE_TABLE(PlantDiseases, PlantDisease, VD_PLANT_DISEASES_COLUMNS, "plant_diseases", VD_KEY("id"),
                VD_NO_UNIQUE)

} // namespace vd
