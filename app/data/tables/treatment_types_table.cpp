#include "data/tables/treatment_types_table.h"

namespace vd {

VD_DEFINE_TABLE(TreatmentTypes, TreatmentType, VD_TREATMENT_TYPES_COLUMNS, "treatment_types", VD_KEY("id"),
                VD_NO_UNIQUE)

} // namespace vd
