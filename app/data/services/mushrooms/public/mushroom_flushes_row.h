/*
 * Lists the columns of a flush row once, as a macro that applies C to each, and hands that list to
 * VD_DECLARE_ROW. The foreign key cascades, so deleting a planting takes its flushes along.
 * Amount, unit and notes are nullable one by one: the table accepts an amount without a unit.
 */
#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_row.h"

namespace vd {

// One harvested flush of a mushroom planting.
#define VD_MUSHROOM_FLUSHES_COLUMNS(C)                                                                       \
    C(id, "id", vd::Text, vd::NotNull, "", "", 84)                                                           \
    C(plantingId, "planting_id", vd::Text, vd::NotNull, "", "REFERENCES plantings (id) ON DELETE CASCADE",   \
      84)                                                                                                    \
    C(harvestedDate, "harvested_date", vd::DateTime, vd::NotNull, "", "", 84)                                \
    C(yieldAmount, "yield_amount", vd::Real, vd::Nullable, "", "", 84)                                       \
    C(yieldUnit, "yield_unit", vd::EnumOf<vd::MushroomYieldUnit>, vd::Nullable, "", "", 84)                  \
    C(notes, "notes", vd::Text, vd::Nullable, "", "", 84)                                                    \
    C(createdAt, "created_at", vd::DateTime, vd::NotNull, VD_NOW, "", 84)                                    \
    C(updatedAt, "updated_at", vd::DateTime, vd::NotNull, VD_NOW, "", 84)

// The list goes in by name, without its argument, so the macro can supply its own C.
VD_DECLARE_ROW(MushroomFlushes, MushroomFlush, VD_MUSHROOM_FLUSHES_COLUMNS)

} // namespace vd
