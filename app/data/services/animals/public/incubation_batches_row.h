#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_row.h"

namespace vd {

// One row per batch of eggs set to hatch; it outlives its flock.
#define VD_INCUBATION_BATCHES_COLUMNS(C)                                                                     \
    C(id, "id", vd::Text, vd::NotNull, "", "", 101)                                                          \
    C(flockId, "flock_id", vd::Text, vd::Nullable, "", "REFERENCES flocks (id) ON DELETE SET NULL", 101)     \
    C(poultryKind, "poultry_kind", vd::EnumOf<PoultryKind>, vd::NotNull, "", "", 101)                        \
    C(eggCount, "egg_count", vd::Int, vd::NotNull, "", "", 101)                                              \
    C(setDate, "set_date", vd::DateTime, vd::NotNull, "", "", 101)                                           \
    C(hatchedCount, "hatched_count", vd::Int, vd::Nullable, "", "", 101)                                     \
    C(status, "status", vd::EnumOf<IncubationStatus>, vd::NotNull, "'incubating'", "", 101)                  \
    C(notes, "notes", vd::Text, vd::Nullable, "", "", 101)                                                   \
    C(incubationDays, "incubation_days", vd::Int, vd::Nullable, "", "", 144)                                 \
    C(createdAt, "created_at", vd::DateTime, vd::NotNull, VD_NOW, "", 101)                                   \
    C(updatedAt, "updated_at", vd::DateTime, vd::NotNull, VD_NOW, "", 101)

VD_DECLARE_ROW(IncubationBatches, IncubationBatch, VD_INCUBATION_BATCHES_COLUMNS)

} // namespace vd
