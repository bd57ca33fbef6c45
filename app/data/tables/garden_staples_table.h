#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_base.h"

namespace vd {

// A crop the user grows every year.
#define VD_GARDEN_STAPLES_COLUMNS(C)                                                                         \
    C(id, "id", vd::Text, vd::NotNull, "", "", 105)                                                          \
    C(cropId, "crop_id", vd::Text, vd::NotNull, "", "REFERENCES crops (id) ON DELETE CASCADE", 105)          \
    C(createdAt, "created_at", vd::DateTime, vd::NotNull, VD_NOW, "", 105)

VD_DECLARE_ROW(GardenStaples, GardenStaple, VD_GARDEN_STAPLES_COLUMNS)
VD_DECLARE_TABLE(GardenStaples, GardenStaple, VD_GARDEN_STAPLES_COLUMNS)

} // namespace vd
