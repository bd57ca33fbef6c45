#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_base.h"

namespace vd {

#define VD_KV_CACHE_COLUMNS(C) \
    C(key, "key", vd::Text, vd::NotNull, "", "", 1)

VD_DECLARE_TABLE(KvCache, KvCacheData, VD_KV_CACHE_COLUMNS)

} // namespace vd
