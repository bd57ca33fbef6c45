#pragma once

#include "data/services/care/public/plant_diseases_row.h"
#include "data/table/table_base.h"

namespace vd {

VD_DECLARE_TABLE(PlantDiseases, PlantDisease, VD_PLANT_DISEASES_COLUMNS)

} // namespace vd
