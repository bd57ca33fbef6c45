#include "data/tables/fertilizer_applications_table.h"

namespace vd {

VD_DEFINE_TABLE(FertilizerApplications, FertilizerApplication, VD_FERTILIZER_APPLICATIONS_COLUMNS,
                "fertilizer_applications", VD_KEY("id"), VD_NO_UNIQUE)

} // namespace vd
