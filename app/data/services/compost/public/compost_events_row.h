/*
 * Declares the log of work done on compost bins, expanded into the `CompostEvent` rows that the
 * freshness rules read newest first. An event carries no profile or property of its own: it
 * belongs to a household only through `bin_id`, and goes when its bin is deleted.
 */
#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_row.h"

namespace vd {

// One row per thing done to a bin; `temp_f` only with temperature checks.
#define VD_COMPOST_EVENTS_COLUMNS(C)                                                                         \
    C(id, "id", vd::Text, vd::NotNull, "", "", 21)                                                           \
    C(binId, "bin_id", vd::Text, vd::NotNull, "", "REFERENCES compost_bins (id) ON DELETE CASCADE", 21)      \
    C(type, "type", vd::EnumOf<vd::CompostEventType>, vd::NotNull, "", "", 21)                               \
    C(occurredAt, "occurred_at", vd::DateTime, vd::NotNull, "", "", 21)                                      \
    C(tempF, "temp_f", vd::Real, vd::Nullable, "", "", 21)                                                   \
    C(notes, "notes", vd::Text, vd::Nullable, "", "", 21)                                                    \
    C(createdAt, "created_at", vd::DateTime, vd::NotNull, VD_NOW, "", 21)                                    \
    C(updatedAt, "updated_at", vd::DateTime, vd::NotNull, VD_NOW, "", 31)

// `occurred_at` is when the work was done and must be given; `created_at` defaults to the time of
// the insert.
VD_DECLARE_ROW(CompostEvents, CompostEvent, VD_COMPOST_EVENTS_COLUMNS)

} // namespace vd
