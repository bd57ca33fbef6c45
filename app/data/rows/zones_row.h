#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_row.h"

namespace vd {

// One plot of a property: a bed, a field, a run, or a soilless growing system.
#define VD_ZONES_COLUMNS(C)                                                                                  \
    C(id, "id", vd::Text, vd::NotNull, "", "", 1)                                                            \
    C(propertyId, "property_id", vd::Text, vd::NotNull, "", "REFERENCES properties (id) ON DELETE CASCADE",  \
      1)                                                                                                     \
    C(irrigationZoneId, "irrigation_zone_id", vd::Text, vd::Nullable, "",                                    \
      "REFERENCES irrigation_zones (id) ON DELETE SET NULL", 56)                                             \
    C(name, "name", vd::Text, vd::NotNull, "", "", 1)                                                        \
    C(kind, "kind", vd::Converted<vd::ZoneKindConverter>, vd::NotNull, "'bed'", "", 1)                       \
    C(polygonJson, "polygon_json", vd::Text, vd::Nullable, "", "", 1)                                        \
    C(centerLat, "center_lat", vd::Real, vd::Nullable, "", "", 1)                                            \
    C(centerLng, "center_lng", vd::Real, vd::Nullable, "", "", 1)                                            \
    C(irrigationType, "irrigation_type", vd::EnumOf<vd::IrrigationType>, vd::Nullable, "", "", 12)           \
    C(irrigationMinutesPerRun, "irrigation_minutes_per_run", vd::Int, vd::Nullable, "", "", 12)              \
    C(irrigationRunsPerWeek, "irrigation_runs_per_week", vd::Int, vd::Nullable, "", "", 12)                  \
    C(irrigationRunsPerDay, "irrigation_runs_per_day", vd::Int, vd::Nullable, "1", "", 14)                   \
    C(irrigationIntervalDays, "irrigation_interval_days", vd::Int, vd::Nullable, "", "", 16)                 \
    C(irrigationCalibrationMinutes, "irrigation_calibration_minutes", vd::Int, vd::Nullable, "", "", 16)     \
    C(soilType, "soil_type", vd::EnumOf<vd::SoilType>, vd::Nullable, "", "", 12)                             \
    C(mulchType, "mulch_type", vd::EnumOf<vd::MulchType>, vd::Nullable, "", "", 20)                          \
    C(growEnvironment, "grow_environment", vd::Converted<vd::GrowEnvironmentConverter>, vd::Nullable, "",    \
      "", 122)                                                                                               \
    C(growingMedium, "growing_medium", vd::Converted<vd::GrowingMediumConverter>, vd::Nullable, "", "", 128) \
    C(widthFt, "width_ft", vd::Real, vd::Nullable, "", "", 24)                                               \
    C(lengthFt, "length_ft", vd::Real, vd::Nullable, "", "", 24)                                             \
    C(areaSqftOverride, "area_sqft_override", vd::Real, vd::Nullable, "", "", 24)                            \
    C(notes, "notes", vd::Text, vd::Nullable, "", "", 1)                                                     \
    C(savedRowNamesJson, "saved_row_names_json", vd::Text, vd::NotNull, "'[]'", "", 37)                      \
    C(createdAt, "created_at", vd::DateTime, vd::NotNull, VD_NOW, "", 1)                                     \
    C(updatedAt, "updated_at", vd::DateTime, vd::NotNull, VD_NOW, "", 1)

VD_DECLARE_ROW(Zones, Zone, VD_ZONES_COLUMNS)

} // namespace vd
