#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_base.h"

namespace vd {

// Watering runs on a plot. `zone_id` names a plot (`zones`), not an irrigation zone.
#define VD_IRRIGATION_LOGS_COLUMNS(C)                                                                        \
    C(id, "id", vd::Text, vd::NotNull, "", "", 12)                                                           \
    C(propertyId, "property_id", vd::Text, vd::Nullable, "", "REFERENCES properties (id) ON DELETE CASCADE", \
      12)                                                                                                    \
    C(zoneId, "zone_id", vd::Text, vd::Nullable, "", "REFERENCES zones (id) ON DELETE CASCADE", 12)          \
    C(ranAt, "ran_at", vd::DateTime, vd::NotNull, "", "", 12)                                                \
    C(minutes, "minutes", vd::Int, vd::Nullable, "", "", 12)                                                 \
    C(notes, "notes", vd::Text, vd::Nullable, "", "", 12)                                                    \
    C(createdAt, "created_at", vd::DateTime, vd::NotNull, VD_NOW, "", 12)

VD_DECLARE_ROW(IrrigationLogs, IrrigationLog, VD_IRRIGATION_LOGS_COLUMNS)
VD_DECLARE_TABLE(IrrigationLogs, IrrigationLog, VD_IRRIGATION_LOGS_COLUMNS)

} // namespace vd
