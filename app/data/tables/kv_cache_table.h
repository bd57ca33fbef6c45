#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_base.h"

namespace vd {

// Key-value store for settings, small caches and stamps.
#define VD_KV_CACHE_COLUMNS(C)                                                                               \
    C(key, "key", vd::Text, vd::NotNull, "", "", 51)                                                         \
    C(value, "value", vd::Text, vd::NotNull, "", "", 51)                                                     \
    C(updatedAt, "updated_at", vd::DateTime, vd::NotNull, VD_NOW, "", 51)

VD_DECLARE_ROW(KvCache, KvCacheData, VD_KV_CACHE_COLUMNS)
VD_DECLARE_TABLE(KvCache, KvCacheData, VD_KV_CACHE_COLUMNS)

} // namespace vd
