#include "data/tables/treatments_table.h"

namespace vd {

VD_DEFINE_TABLE(Treatments, Treatment, VD_TREATMENTS_COLUMNS, "treatments", VD_KEY("id"), VD_NO_UNIQUE)

} // namespace vd
