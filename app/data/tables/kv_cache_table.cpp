#include "data/tables/kv_cache_table.h"

namespace vd {

VD_DEFINE_TABLE(KvCache, KvCacheData, VD_KV_CACHE_COLUMNS, "kv_cache", VD_KEY("key"), VD_NO_UNIQUE)

} // namespace vd
