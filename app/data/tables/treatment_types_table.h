#pragma once

#include "data/services/catalogue/public/treatment_types_row.h"
#include "data/table/table_base.h"

namespace vd {

VD_DECLARE_TABLE(TreatmentTypes, TreatmentType, VD_TREATMENT_TYPES_COLUMNS)

} // namespace vd
