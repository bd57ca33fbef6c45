#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_row.h"

namespace vd {

// One row per dated event of an animal or group.
#define VD_LIVESTOCK_EVENTS_COLUMNS(C)                                                                       \
    C(id, "id", vd::Text, vd::NotNull, "", "", 15)                                                           \
    C(livestockId, "livestock_id", vd::Text, vd::NotNull, "", "REFERENCES livestock (id) ON DELETE CASCADE", \
      15)                                                                                                    \
    C(eventType, "event_type", vd::EnumOf<LivestockEventType>, vd::NotNull, "", "", 15)                      \
    C(occurredAt, "occurred_at", vd::DateTime, vd::NotNull, "", "", 15)                                      \
    C(value, "value", vd::Real, vd::Nullable, "", "", 15)                                                    \
    C(unit, "unit", vd::Text, vd::Nullable, "", "", 15)                                                      \
    C(subject, "subject", vd::Text, vd::Nullable, "", "", 27)                                                \
    C(notes, "notes", vd::Text, vd::Nullable, "", "", 15)                                                    \
    C(createdAt, "created_at", vd::DateTime, vd::NotNull, VD_NOW, "", 15)                                    \
    C(updatedAt, "updated_at", vd::DateTime, vd::NotNull, VD_NOW, "", 31)

VD_DECLARE_ROW(LivestockEvents, LivestockEvent, VD_LIVESTOCK_EVENTS_COLUMNS)

} // namespace vd
