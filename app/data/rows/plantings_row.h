#pragma once

#include "data/enums/column_converters.h"
#include "data/table/row_copy.h"
#include "data/table/table_row.h"

namespace vd {

// One planting: a variety grown at a property, with its place, set-up and life-cycle state.
// `imported_name`: the plant name as a plant-list import wrote it; set only on plantings an import
// made, which no repair takes for a save repeated by the screens.
#define VD_PLANTINGS_COLUMNS(C)                                                                              \
    C(id, "id", vd::Text, vd::NotNull, "", "", 1)                                                            \
    C(varietyId, "variety_id", vd::Text, vd::NotNull, "", "REFERENCES varieties (id)", 1)                    \
    C(propertyId, "property_id", vd::Text, vd::Nullable, "",                                                 \
      "REFERENCES properties (id) ON DELETE SET NULL", 127)                                                  \
    C(zoneId, "zone_id", vd::Text, vd::Nullable, "", "REFERENCES zones (id) ON DELETE SET NULL", 1)          \
    C(rowLabel, "row_label", vd::Text, vd::Nullable, "", "", 37)                                             \
    C(latitude, "latitude", vd::Real, vd::Nullable, "", "", 1)                                               \
    C(longitude, "longitude", vd::Real, vd::Nullable, "", "", 1)                                             \
    C(locationText, "location_text", vd::Text, vd::Nullable, "", "", 1)                                      \
    C(startedMethod, "started_method", vd::EnumOf<vd::StartedMethod>, vd::NotNull, "", "", 1)                \
    C(startedDate, "started_date", vd::DateTime, vd::NotNull, "", "", 1)                                     \
    C(startedDatePrecision, "started_date_precision", vd::EnumOf<vd::DatePrecision>, vd::NotNull, "'day'",   \
      "", 1)                                                                                                 \
    C(transplantedDate, "transplanted_date", vd::DateTime, vd::Nullable, "", "", 1)                          \
    C(quantity, "quantity", vd::Int, vd::Nullable, "", "", 1)                                                \
    C(needsPlacement, "needs_placement", vd::Bool, vd::NotNull, "0", "", 107)                                \
    C(sownQuantity, "sown_quantity", vd::Int, vd::Nullable, "", "", 107)                                     \
    C(growEnvironment, "grow_environment", vd::Converted<vd::GrowEnvironmentConverter>, vd::Nullable, "",    \
      "", 122)                                                                                               \
    C(growingMedium, "growing_medium", vd::Converted<vd::GrowingMediumConverter>, vd::Nullable, "", "", 128) \
    C(isNative, "is_native", vd::Bool, vd::Nullable, "", "", 1)                                              \
    C(nativeSource, "native_source", vd::EnumOf<vd::NativeSource>, vd::NotNull, "'unknown'", "", 1)          \
    C(nativeEstablishment, "native_establishment", vd::Text, vd::Nullable, "", "", 19)                       \
    C(irrigationType, "irrigation_type", vd::EnumOf<vd::IrrigationType>, vd::Nullable, "", "", 52)           \
    C(irrigationMinutesPerRun, "irrigation_minutes_per_run", vd::Int, vd::Nullable, "", "", 52)              \
    C(irrigationRunsPerWeek, "irrigation_runs_per_week", vd::Int, vd::Nullable, "", "", 52)                  \
    C(irrigationRunsPerDay, "irrigation_runs_per_day", vd::Int, vd::Nullable, "", "", 52)                    \
    C(irrigationIntervalDays, "irrigation_interval_days", vd::Int, vd::Nullable, "", "", 52)                 \
    C(irrigationCalibrationMinutes, "irrigation_calibration_minutes", vd::Int, vd::Nullable, "", "", 52)     \
    C(irrigationZoneId, "irrigation_zone_id", vd::Text, vd::Nullable, "",                                    \
      "REFERENCES irrigation_zones (id) ON DELETE SET NULL", 56)                                             \
    C(soilType, "soil_type", vd::EnumOf<vd::SoilType>, vd::Nullable, "", "", 52)                             \
    C(mulchType, "mulch_type", vd::EnumOf<vd::MulchType>, vd::Nullable, "", "", 52)                          \
    C(status, "status", vd::EnumOf<vd::PlantingStatus>, vd::NotNull, "'active'", "", 1)                      \
    C(archivedAt, "archived_at", vd::DateTime, vd::Nullable, "", "", 1)                                      \
    C(archivedReason, "archived_reason", vd::EnumOf<vd::ArchivedReason>, vd::Nullable, "", "", 1)            \
    C(performanceRating, "performance_rating", vd::EnumOf<vd::PerformanceRating>, vd::Nullable, "", "", 3)   \
    C(notes, "notes", vd::Text, vd::Nullable, "", "", 1)                                                     \
    C(feedingStageOverride, "feeding_stage_override", vd::Int, vd::Nullable, "", "", 71)                     \
    C(feedingStageOverrideAt, "feeding_stage_override_at", vd::DateTime, vd::Nullable, "", "", 71)           \
    C(mushroomMethod, "mushroom_method", vd::EnumOf<vd::MushroomMethod>, vd::Nullable, "", "", 84)           \
    C(substrate, "substrate", vd::Text, vd::Nullable, "", "", 84)                                            \
    C(inoculatedDate, "inoculated_date", vd::DateTime, vd::Nullable, "", "", 84)                             \
    C(mushroomStage, "mushroom_stage", vd::EnumOf<vd::MushroomStage>, vd::Nullable, "", "", 84)              \
    C(hydroSystem, "hydro_system", vd::EnumOf<vd::HydroSystem>, vd::Nullable, "", "", 126)                   \
    C(reservoirVolume, "reservoir_volume", vd::Real, vd::Nullable, "", "", 126)                              \
    C(reservoirVolumeUnit, "reservoir_volume_unit", vd::EnumOf<vd::HydroVolumeUnit>, vd::Nullable, "", "",   \
      126)                                                                                                   \
    C(targetEcMin, "target_ec_min", vd::Real, vd::Nullable, "", "", 126)                                     \
    C(targetEcMax, "target_ec_max", vd::Real, vd::Nullable, "", "", 126)                                     \
    C(targetPhMin, "target_ph_min", vd::Real, vd::Nullable, "", "", 126)                                     \
    C(targetPhMax, "target_ph_max", vd::Real, vd::Nullable, "", "", 126)                                     \
    C(photoperiodHours, "photoperiod_hours", vd::Real, vd::Nullable, "", "", 126)                            \
    C(systemStartedDate, "system_started_date", vd::DateTime, vd::Nullable, "", "", 126)                     \
    C(importedName, "imported_name", vd::Text, vd::Nullable, "", "", 145)                                    \
    C(createdAt, "created_at", vd::DateTime, vd::NotNull, VD_NOW, "", 1)                                     \
    C(updatedAt, "updated_at", vd::DateTime, vd::NotNull, VD_NOW, "", 1)

VD_DECLARE_ROW(Plantings, Planting, VD_PLANTINGS_COLUMNS)

// A value set with every field present in `changes` replaced and the others kept.
PlantingsCompanion copyWith(const PlantingsCompanion& values, const PlantingsCompanion& changes);

} // namespace vd
