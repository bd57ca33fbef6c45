#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_row.h"

namespace vd {

// One row per dated event in a hive's life (swarm, feeding, mite count, equipment change ...).
#define VD_HIVE_EVENTS_COLUMNS(C)                                                                            \
    C(id, "id", vd::Text, vd::NotNull, "", "", 2)                                                            \
    C(hiveId, "hive_id", vd::Text, vd::NotNull, "", "REFERENCES hives (id) ON DELETE CASCADE", 2)            \
    C(eventType, "event_type", vd::EnumOf<HiveEventType>, vd::NotNull, "", "", 2)                            \
    C(occurredAt, "occurred_at", vd::DateTime, vd::NotNull, "", "", 2)                                       \
    C(value, "value", vd::Real, vd::Nullable, "", "", 2)                                                     \
    C(feedType, "feed_type", vd::EnumOf<FeedType>, vd::Nullable, "", "", 75)                                 \
    C(feedUnit, "feed_unit", vd::EnumOf<FeedUnit>, vd::Nullable, "", "", 75)                                 \
    C(affectedQueenId, "affected_queen_id", vd::Text, vd::Nullable, "",                                      \
      "REFERENCES queens (id) ON DELETE SET NULL", 74)                                                       \
    C(payloadJson, "payload_json", vd::Text, vd::Nullable, "", "", 116)                                      \
    C(notes, "notes", vd::Text, vd::Nullable, "", "", 2)                                                     \
    C(createdAt, "created_at", vd::DateTime, vd::NotNull, VD_NOW, "", 2)                                     \
    C(updatedAt, "updated_at", vd::DateTime, vd::NotNull, VD_NOW, "", 31)

VD_DECLARE_ROW(HiveEvents, HiveEvent, VD_HIVE_EVENTS_COLUMNS)

} // namespace vd
