#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_row.h"

namespace vd {

// One partial loss of a planting's plants.
#define VD_PLANTING_LOSS_EVENTS_COLUMNS(C)                                                                   \
    C(id, "id", vd::Text, vd::NotNull, "", "", 111)                                                          \
    C(plantingId, "planting_id", vd::Text, vd::NotNull, "", "REFERENCES plantings (id) ON DELETE CASCADE",   \
      111)                                                                                                   \
    C(occurredAt, "occurred_at", vd::DateTime, vd::NotNull, "", "", 111)                                     \
    C(quantity, "quantity", vd::Int, vd::NotNull, "", "", 111)                                               \
    C(reason, "reason", vd::EnumOf<vd::ArchivedReason>, vd::Nullable, "", "", 111)                           \
    C(notes, "notes", vd::Text, vd::Nullable, "", "", 111)                                                   \
    C(createdAt, "created_at", vd::DateTime, vd::NotNull, VD_NOW, "", 111)

VD_DECLARE_ROW(PlantingLossEvents, PlantingLossEvent, VD_PLANTING_LOSS_EVENTS_COLUMNS)

} // namespace vd
