/*
 * Defines the solution log table once, as a list of columns that VD_DECLARE_ROW turns into the row
 * type HydroSolutionLog. Planting, time and action are required, while the measurements, the unit
 * and the notes may be null, matching the optional fields of HydroLogEntry. The foreign key
 * cascades, so deleting a planting takes its log entries with it.
 */
#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_row.h"

namespace vd {

// One entry of a hydroponic planting's nutrient-solution log.
#define VD_HYDRO_SOLUTION_LOGS_COLUMNS(C)                                                                    \
    C(id, "id", vd::Text, vd::NotNull, "", "", 126)                                                          \
    C(plantingId, "planting_id", vd::Text, vd::NotNull, "", "REFERENCES plantings (id) ON DELETE CASCADE",   \
      126)                                                                                                   \
    C(loggedAt, "logged_at", vd::DateTime, vd::NotNull, "", "", 126)                                         \
    C(action, "action", vd::EnumOf<vd::HydroSolutionAction>, vd::NotNull, "", "", 126)                       \
    C(ec, "ec", vd::Real, vd::Nullable, "", "", 126)                                                         \
    C(ph, "ph", vd::Real, vd::Nullable, "", "", 126)                                                         \
    C(solutionTempC, "solution_temp_c", vd::Real, vd::Nullable, "", "", 126)                                 \
    C(volumeAdded, "volume_added", vd::Real, vd::Nullable, "", "", 126)                                      \
    C(volumeAddedUnit, "volume_added_unit", vd::EnumOf<vd::HydroVolumeUnit>, vd::Nullable, "", "", 126)      \
    C(notes, "notes", vd::Text, vd::Nullable, "", "", 126)                                                   \
    C(createdAt, "created_at", vd::DateTime, vd::NotNull, VD_NOW, "", 126)                                   \
    C(updatedAt, "updated_at", vd::DateTime, vd::NotNull, VD_NOW, "", 126)

// The list is handed over by name and takes C as its parameter, so a column is added with one more
// C line that ends in a backslash unless it is the last.
VD_DECLARE_ROW(HydroSolutionLogs, HydroSolutionLog, VD_HYDRO_SOLUTION_LOGS_COLUMNS)

} // namespace vd
