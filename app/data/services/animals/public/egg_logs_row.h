#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_row.h"

namespace vd {

// One row per egg count of a flock (or one bird of it) for a day.
#define VD_EGG_LOGS_COLUMNS(C)                                                                               \
    C(id, "id", vd::Text, vd::NotNull, "", "", 1)                                                            \
    C(flockId, "flock_id", vd::Text, vd::NotNull, "", "REFERENCES flocks (id) ON DELETE CASCADE", 1)         \
    C(birdId, "bird_id", vd::Text, vd::Nullable, "", "REFERENCES birds (id) ON DELETE SET NULL", 1)          \
    C(poultryKind, "poultry_kind", vd::EnumOf<PoultryKind>, vd::Nullable, "", "", 6)                         \
    C(loggedForDate, "logged_for_date", vd::DateTime, vd::NotNull, "", "", 1)                                \
    C(count, "count", vd::Int, vd::NotNull, "1", "", 1)                                                      \
    C(weightG, "weight_g", vd::Real, vd::Nullable, "", "", 1)                                                \
    C(size, "size", vd::EnumOf<EggSize>, vd::Nullable, "", "", 1)                                            \
    C(color, "color", vd::Text, vd::Nullable, "", "", 1)                                                     \
    C(notes, "notes", vd::Text, vd::Nullable, "", "", 1)                                                     \
    C(isStashFind, "is_stash_find", vd::Bool, vd::NotNull, "0", "", 113)                                     \
    C(createdAt, "created_at", vd::DateTime, vd::NotNull, VD_NOW, "", 1)                                     \
    C(updatedAt, "updated_at", vd::DateTime, vd::NotNull, VD_NOW, "", 31)

VD_DECLARE_ROW(EggLogs, EggLog, VD_EGG_LOGS_COLUMNS)

} // namespace vd
