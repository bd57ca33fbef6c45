#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_base.h"

namespace vd {

#define VD_NATIVE_STATUS_CACHE_COLUMNS(C) \
    C(speciesKey, "species_key", vd::Text, vd::NotNull, "", "", 1) \
    C(placeId, "place_id", vd::Text, vd::NotNull, "", "", 1)

VD_DECLARE_TABLE(NativeStatusCache, NativeStatusCacheData, VD_NATIVE_STATUS_CACHE_COLUMNS)

} // namespace vd
