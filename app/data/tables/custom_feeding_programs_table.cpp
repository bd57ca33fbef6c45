#include "data/tables/custom_feeding_programs_table.h"

namespace vd {

VD_DEFINE_TABLE(CustomFeedingPrograms, CustomFeedingProgram, VD_CUSTOM_FEEDING_PROGRAMS_COLUMNS,
                "custom_feeding_programs", VD_KEY("id"), VD_NO_UNIQUE)

} // namespace vd
