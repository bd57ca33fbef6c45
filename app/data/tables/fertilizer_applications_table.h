#pragma once

#include "data/services/fertilizer/public/fertilizer_applications_row.h"
#include "data/table/table_base.h"

namespace vd {

VD_DECLARE_TABLE(FertilizerApplications, FertilizerApplication, VD_FERTILIZER_APPLICATIONS_COLUMNS)

} // namespace vd
