#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_base.h"

namespace vd {

#define VD_COMPOST_EVENTS_COLUMNS(C) \
    C(id, "id", vd::Text, vd::NotNull, "", "", 1)

VD_DECLARE_TABLE(CompostEvents, CompostEvent, VD_COMPOST_EVENTS_COLUMNS)

} // namespace vd
