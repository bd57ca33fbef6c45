#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_base.h"

namespace vd {

// A remembered answer to whether a species is native at a state-level place.
#define VD_NATIVE_STATUS_CACHE_COLUMNS(C)                                                                    \
    C(speciesKey, "species_key", vd::Text, vd::NotNull, "", "", 85)                                          \
    C(placeId, "place_id", vd::Int, vd::NotNull, "", "", 85)                                                 \
    C(establishment, "establishment", vd::Text, vd::Nullable, "", "", 85)                                    \
    C(status, "status", vd::EnumOf<vd::NativeStatus>, vd::NotNull, "", "", 85)                               \
    C(source, "source", vd::EnumOf<vd::NativeSource>, vd::NotNull, "'inaturalist'", "", 85)                  \
    C(fetchedAt, "fetched_at", vd::DateTime, vd::NotNull, VD_NOW, "", 85)

VD_DECLARE_ROW(NativeStatusCache, NativeStatusCacheData, VD_NATIVE_STATUS_CACHE_COLUMNS)
VD_DECLARE_TABLE(NativeStatusCache, NativeStatusCacheData, VD_NATIVE_STATUS_CACHE_COLUMNS)

} // namespace vd
