#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_base.h"

namespace vd {

// What happened to a setup's tank; only `refilled` events date the next refill.
#define VD_FERTIGATION_EVENTS_COLUMNS(C)                                                                     \
    C(id, "id", vd::Text, vd::NotNull, "", "", 53)                                                           \
    C(setupId, "setup_id", vd::Text, vd::NotNull, "",                                                        \
      "REFERENCES fertigation_setups (id) ON DELETE CASCADE", 53)                                            \
    C(type, "type", vd::EnumOf<vd::FertigationEventType>, vd::NotNull, "", "", 53)                           \
    C(occurredAt, "occurred_at", vd::DateTime, vd::NotNull, "", "", 53)                                      \
    C(quantityCups, "quantity_cups", vd::Real, vd::Nullable, "", "", 60)                                     \
    C(quantityLb, "quantity_lb", vd::Real, vd::Nullable, "", "", 60)                                         \
    C(notes, "notes", vd::Text, vd::Nullable, "", "", 53)                                                    \
    C(createdAt, "created_at", vd::DateTime, vd::NotNull, VD_NOW, "", 53)                                    \
    C(updatedAt, "updated_at", vd::DateTime, vd::NotNull, VD_NOW, "", 53)

VD_DECLARE_ROW(FertigationEvents, FertigationEvent, VD_FERTIGATION_EVENTS_COLUMNS)
VD_DECLARE_TABLE(FertigationEvents, FertigationEvent, VD_FERTIGATION_EVENTS_COLUMNS)

} // namespace vd
