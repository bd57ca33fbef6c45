#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_row.h"

namespace vd {

// The household's places; one of them is the active property.
#define VD_PROPERTIES_COLUMNS(C)                                                                             \
    C(id, "id", vd::Text, vd::NotNull, "", "", 1)                                                            \
    C(userProfileId, "user_profile_id", vd::Text, vd::NotNull, "",                                           \
      "REFERENCES user_profile (id) ON DELETE CASCADE", 1)                                                   \
    C(name, "name", vd::Text, vd::NotNull, "'My Garden'", "", 1)                                             \
    C(polygonJson, "polygon_json", vd::Text, vd::Nullable, "", "", 1)                                        \
    C(irrigationType, "irrigation_type", vd::EnumOf<IrrigationType>, vd::Nullable, "", "", 12)               \
    C(irrigationMinutesPerRun, "irrigation_minutes_per_run", vd::Int, vd::Nullable, "", "", 12)              \
    C(irrigationRunsPerWeek, "irrigation_runs_per_week", vd::Int, vd::Nullable, "", "", 12)                  \
    C(irrigationRunsPerDay, "irrigation_runs_per_day", vd::Int, vd::Nullable, "1", "", 14)                   \
    C(irrigationIntervalDays, "irrigation_interval_days", vd::Int, vd::Nullable, "", "", 16)                 \
    C(irrigationCalibrationMinutes, "irrigation_calibration_minutes", vd::Int, vd::Nullable, "", "", 16)     \
    C(soilType, "soil_type", vd::EnumOf<SoilType>, vd::Nullable, "", "", 12)                                 \
    C(mulchType, "mulch_type", vd::EnumOf<MulchType>, vd::Nullable, "", "", 20)                              \
    C(soilPhBand, "soil_ph_band", vd::EnumOf<SoilPhBand>, vd::Nullable, "", "", 121)                         \
    C(soilSalinity, "soil_salinity", vd::EnumOf<SoilSalinity>, vd::Nullable, "", "", 121)                    \
    C(soilCalcareous, "soil_calcareous", vd::Bool, vd::Nullable, "", "", 121)                                \
    C(soilSodic, "soil_sodic", vd::Bool, vd::Nullable, "", "", 121)                                          \
    C(irrigationWaterEc, "irrigation_water_ec", vd::Real, vd::Nullable, "", "", 121)                         \
    C(soilDefaultsSeeded, "soil_defaults_seeded", vd::Bool, vd::NotNull, "0", "", 136)                       \
    C(addressText, "address_text", vd::Text, vd::Nullable, "", "", 127)                                      \
    C(latitude, "latitude", vd::Real, vd::Nullable, "", "", 127)                                             \
    C(longitude, "longitude", vd::Real, vd::Nullable, "", "", 127)                                           \
    C(extremeMinTempC, "extreme_min_temp_c", vd::Real, vd::Nullable, "", "", 127)                            \
    C(countryCode, "country_code", vd::Text, vd::Nullable, "", "", 127)                                      \
    C(hardinessZone, "hardiness_zone", vd::Text, vd::Nullable, "", "", 127)                                  \
    C(seasonModelOverride, "season_model_override", vd::Text, vd::Nullable, "", "", 127)                     \
    C(timeZoneName, "time_zone_name", vd::Text, vd::Nullable, "", "", 127)                                   \
    C(chillHoursMeanAnnual, "chill_hours_mean_annual", vd::Real, vd::Nullable, "", "", 127)                  \
    C(heatDaysMeanAnnual, "heat_days_mean_annual", vd::Real, vd::Nullable, "", "", 127)                      \
    C(recentWinterMinC, "recent_winter_min_c", vd::Real, vd::Nullable, "", "", 127)                          \
    C(climateStatsComputedAt, "climate_stats_computed_at", vd::DateTime, vd::Nullable, "", "", 127)          \
    C(kind, "kind", vd::EnumOf<PropertyKind>, vd::NotNull, "'garden'", "", 127)                              \
    C(status, "status", vd::EnumOf<PropertyStatus>, vd::NotNull, "'active'", "", 127)                        \
    C(archivedAt, "archived_at", vd::DateTime, vd::Nullable, "", "", 127)                                    \
    C(movedInAt, "moved_in_at", vd::DateTime, vd::Nullable, "", "", 127)                                     \
    C(weatherStationDeviceId, "weather_station_device_id", vd::Text, vd::Nullable, "", "", 131)              \
    C(notes, "notes", vd::Text, vd::Nullable, "", "", 1)                                                     \
    C(createdAt, "created_at", vd::DateTime, vd::NotNull, VD_NOW, "", 1)                                     \
    C(updatedAt, "updated_at", vd::DateTime, vd::NotNull, VD_NOW, "", 1)

VD_DECLARE_ROW(Properties, Property, VD_PROPERTIES_COLUMNS)

} // namespace vd
