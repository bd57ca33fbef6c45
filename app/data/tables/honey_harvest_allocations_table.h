#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_base.h"

namespace vd {

// The share of a yard-level honey pull credited to one hive; at most one row per pull and hive.
#define VD_HONEY_HARVEST_ALLOCATIONS_COLUMNS(C)                                                              \
    C(id, "id", vd::Text, vd::NotNull, "", "", 114)                                                          \
    C(harvestId, "harvest_id", vd::Text, vd::NotNull, "",                                                    \
      "REFERENCES honey_harvests (id) ON DELETE CASCADE", 114)                                               \
    C(hiveId, "hive_id", vd::Text, vd::NotNull, "", "REFERENCES hives (id) ON DELETE CASCADE", 114)          \
    C(fraction, "fraction", vd::Real, vd::NotNull, "", "", 114)                                              \
    C(createdAt, "created_at", vd::DateTime, vd::NotNull, VD_NOW, "", 114)                                   \
    C(updatedAt, "updated_at", vd::DateTime, vd::NotNull, VD_NOW, "", 114)

VD_DECLARE_ROW(HoneyHarvestAllocations, HoneyHarvestAllocation, VD_HONEY_HARVEST_ALLOCATIONS_COLUMNS)
VD_DECLARE_TABLE(HoneyHarvestAllocations, HoneyHarvestAllocation, VD_HONEY_HARVEST_ALLOCATIONS_COLUMNS)

} // namespace vd
