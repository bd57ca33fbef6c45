#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_base.h"

namespace vd {

// A zone's schedule as saved, applying from `effective_from`; a NULL field stands for the zone's
// current value.
#define VD_IRRIGATION_ZONE_SNAPSHOTS_COLUMNS(C)                                                              \
    C(id, "id", vd::Text, vd::NotNull, "", "", 96)                                                           \
    C(irrigationZoneId, "irrigation_zone_id", vd::Text, vd::NotNull, "",                                     \
      "REFERENCES irrigation_zones (id) ON DELETE CASCADE", 96)                                              \
    C(effectiveFrom, "effective_from", vd::DateTime, vd::NotNull, "", "", 96)                                \
    C(minutesPerRun, "minutes_per_run", vd::Int, vd::Nullable, "", "", 96)                                   \
    C(runsPerWeek, "runs_per_week", vd::Int, vd::Nullable, "", "", 96)                                       \
    C(runsPerDay, "runs_per_day", vd::Int, vd::Nullable, "1", "", 96)                                        \
    C(intervalDays, "interval_days", vd::Int, vd::Nullable, "", "", 96)                                      \
    C(createdAt, "created_at", vd::DateTime, vd::NotNull, VD_NOW, "", 96)

VD_DECLARE_ROW(IrrigationZoneSnapshots, IrrigationZoneSnapshot, VD_IRRIGATION_ZONE_SNAPSHOTS_COLUMNS)
VD_DECLARE_TABLE(IrrigationZoneSnapshots, IrrigationZoneSnapshot, VD_IRRIGATION_ZONE_SNAPSHOTS_COLUMNS)

} // namespace vd
