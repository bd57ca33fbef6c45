/*
 * Describes the bird_events table as a single column list, from which the row type BirdEvent is
 * declared. An event belongs to one bird through a cascading reference, so with foreign keys
 * enforced, deleting the bird deletes its events. Bird, event type and start are required; end,
 * value, unit, subject and notes may be NULL, and readers must handle that.
 */
#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_row.h"

namespace vd {

// One row per dated event of a bird; broody spells and moults carry an end.
#define VD_BIRD_EVENTS_COLUMNS(C)                                                                            \
    C(id, "id", vd::Text, vd::NotNull, "", "", 73)                                                           \
    C(birdId, "bird_id", vd::Text, vd::NotNull, "", "REFERENCES birds (id) ON DELETE CASCADE", 73)           \
    C(eventType, "event_type", vd::EnumOf<BirdEventType>, vd::NotNull, "", "", 73)                           \
    C(occurredAt, "occurred_at", vd::DateTime, vd::NotNull, "", "", 73)                                      \
    C(endedAt, "ended_at", vd::DateTime, vd::Nullable, "", "", 73)                                           \
    C(value, "value", vd::Real, vd::Nullable, "", "", 73)                                                    \
    C(unit, "unit", vd::Text, vd::Nullable, "", "", 73)                                                      \
    C(subject, "subject", vd::Text, vd::Nullable, "", "", 73)                                                \
    C(notes, "notes", vd::Text, vd::Nullable, "", "", 73)                                                    \
    C(createdAt, "created_at", vd::DateTime, vd::NotNull, VD_NOW, "", 73)                                    \
    C(updatedAt, "updated_at", vd::DateTime, vd::NotNull, VD_NOW, "", 73)

// No column above carries a check tying ended_at to occurred_at or unit to value, so the writing
// code has to keep those pairs consistent.
VD_DECLARE_ROW(BirdEvents, BirdEvent, VD_BIRD_EVENTS_COLUMNS)

} // namespace vd
