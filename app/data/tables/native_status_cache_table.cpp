#include "data/tables/native_status_cache_table.h"

namespace vd {

VD_DEFINE_TABLE(NativeStatusCache, NativeStatusCacheData, VD_NATIVE_STATUS_CACHE_COLUMNS,
                "native_status_cache", VD_KEY("species_key", "place_id"), VD_NO_UNIQUE)

} // namespace vd
