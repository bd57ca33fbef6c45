#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_base.h"

namespace vd {

#define VD_DROUGHT_SYNC_STATE_COLUMNS(C) \
    C(id, "id", vd::Text, vd::NotNull, "", "", 1)

VD_DECLARE_TABLE(DroughtSyncState, DroughtSyncStateData, VD_DROUGHT_SYNC_STATE_COLUMNS)

} // namespace vd
