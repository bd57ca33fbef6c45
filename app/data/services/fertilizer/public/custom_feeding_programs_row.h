#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_row.h"

namespace vd {

// The user's own feeding schedule for one crop, replacing the built-in one.
#define VD_CUSTOM_FEEDING_PROGRAMS_COLUMNS(C)                                                                \
    C(id, "id", vd::Text, vd::NotNull, "", "", 72)                                                           \
    C(cropId, "crop_id", vd::Text, vd::NotNull, "", "REFERENCES crops (id) ON DELETE CASCADE", 72)           \
    C(isPerennial, "is_perennial", vd::Bool, vd::NotNull, "0", "", 72)                                       \
    C(stagesJson, "stages_json", vd::Text, vd::NotNull, "", "", 72)                                          \
    C(createdAt, "created_at", vd::DateTime, vd::NotNull, VD_NOW, "", 72)                                    \
    C(updatedAt, "updated_at", vd::DateTime, vd::NotNull, VD_NOW, "", 72)

VD_DECLARE_ROW(CustomFeedingPrograms, CustomFeedingProgram, VD_CUSTOM_FEEDING_PROGRAMS_COLUMNS)

} // namespace vd
