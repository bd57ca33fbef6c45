/*
 * Describes the service log table in the same column-list form, each row tied to its machine by a
 * required `equipment_id`. An insert must give `occurred_at`, which has no default, while
 * `created_at` can fill itself, so a service entered days later keeps both times.
 */
#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_row.h"

namespace vd {

// One row per service event of a machine; deleted with it.
#define VD_EQUIPMENT_SERVICE_LOGS_COLUMNS(C)                                                                 \
    C(id, "id", vd::Text, vd::NotNull, "", "", 138)                                                          \
    C(equipmentId, "equipment_id", vd::Text, vd::NotNull, "", "REFERENCES equipment (id) ON DELETE CASCADE", \
      138)                                                                                                   \
    C(occurredAt, "occurred_at", vd::DateTime, vd::NotNull, "", "", 138)                                     \
    C(description, "description", vd::Text, vd::NotNull, "", "", 138)                                        \
    C(cost, "cost", vd::Real, vd::Nullable, "", "", 138)                                                     \
    C(notes, "notes", vd::Text, vd::Nullable, "", "", 138)                                                   \
    C(createdAt, "created_at", vd::DateTime, vd::NotNull, VD_NOW, "", 138)

// A null `cost` means none was recorded, which differs from a stored 0, and no column here names
// its currency.
VD_DECLARE_ROW(EquipmentServiceLogs, EquipmentServiceLog, VD_EQUIPMENT_SERVICE_LOGS_COLUMNS)

} // namespace vd
