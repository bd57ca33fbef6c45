#pragma once

#include "data/services/fertilizer/public/custom_feeding_programs_row.h"
#include "data/table/table_base.h"

namespace vd {

VD_DECLARE_TABLE(CustomFeedingPrograms, CustomFeedingProgram, VD_CUSTOM_FEEDING_PROGRAMS_COLUMNS)

} // namespace vd
