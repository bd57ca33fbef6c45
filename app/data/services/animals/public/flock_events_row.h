#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_row.h"

namespace vd {

// One row per dated event of a whole flock (feeding, cleaning, treatments ...).
#define VD_FLOCK_EVENTS_COLUMNS(C)                                                                           \
    C(id, "id", vd::Text, vd::NotNull, "", "", 5)                                                            \
    C(flockId, "flock_id", vd::Text, vd::NotNull, "", "REFERENCES flocks (id) ON DELETE CASCADE", 5)         \
    C(eventType, "event_type", vd::EnumOf<FlockEventType>, vd::NotNull, "", "", 5)                           \
    C(occurredAt, "occurred_at", vd::DateTime, vd::NotNull, "", "", 5)                                       \
    C(value, "value", vd::Real, vd::Nullable, "", "", 5)                                                     \
    C(unit, "unit", vd::Text, vd::Nullable, "", "", 5)                                                       \
    C(subject, "subject", vd::Text, vd::Nullable, "", "", 27)                                                \
    C(notes, "notes", vd::Text, vd::Nullable, "", "", 5)                                                     \
    C(createdAt, "created_at", vd::DateTime, vd::NotNull, VD_NOW, "", 5)                                     \
    C(updatedAt, "updated_at", vd::DateTime, vd::NotNull, VD_NOW, "", 31)

VD_DECLARE_ROW(FlockEvents, FlockEvent, VD_FLOCK_EVENTS_COLUMNS)

} // namespace vd
