#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_row.h"

namespace vd {

// The named watering zones of a property. A zone waters every `irrigation_interval_days` days when
// that is set, else `irrigation_runs_per_week` days a week; NULL runs per day counts as 1. NULL soil,
// mulch and water EC mean the property's own value applies (readers substitute it).
#define VD_IRRIGATION_ZONES_COLUMNS(C)                                                                       \
    C(id, "id", vd::Text, vd::NotNull, "", "", 56)                                                           \
    C(propertyId, "property_id", vd::Text, vd::NotNull, "", "REFERENCES properties (id) ON DELETE CASCADE",  \
      56)                                                                                                    \
    C(name, "name", vd::Text, vd::NotNull, "", "", 56)                                                       \
    C(irrigationType, "irrigation_type", vd::EnumOf<vd::IrrigationType>, vd::Nullable, "", "", 56)           \
    C(irrigationMinutesPerRun, "irrigation_minutes_per_run", vd::Int, vd::Nullable, "", "", 56)              \
    C(irrigationRunsPerWeek, "irrigation_runs_per_week", vd::Int, vd::Nullable, "", "", 56)                  \
    C(irrigationRunsPerDay, "irrigation_runs_per_day", vd::Int, vd::Nullable, "1", "", 56)                   \
    C(irrigationIntervalDays, "irrigation_interval_days", vd::Int, vd::Nullable, "", "", 56)                 \
    C(irrigationCalibrationMinutes, "irrigation_calibration_minutes", vd::Int, vd::Nullable, "", "", 56)     \
    C(soilType, "soil_type", vd::EnumOf<vd::SoilType>, vd::Nullable, "", "", 56)                             \
    C(mulchType, "mulch_type", vd::EnumOf<vd::MulchType>, vd::Nullable, "", "", 56)                          \
    C(irrigationWaterEc, "irrigation_water_ec", vd::Real, vd::Nullable, "", "", 121)                         \
    C(isEnabled, "is_enabled", vd::Bool, vd::NotNull, "1", "", 56)                                           \
    C(createdAt, "created_at", vd::DateTime, vd::NotNull, VD_NOW, "", 56)                                    \
    C(updatedAt, "updated_at", vd::DateTime, vd::NotNull, VD_NOW, "", 56)

VD_DECLARE_ROW(IrrigationZones, IrrigationZone, VD_IRRIGATION_ZONES_COLUMNS)

} // namespace vd
