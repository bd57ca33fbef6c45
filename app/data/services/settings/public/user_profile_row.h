#pragma once

#include "data/enums/column_converters.h"
#include "data/table/row_copy.h"
#include "data/table/table_row.h"

namespace vd {

// The household's profile: one row, made by the first-run wizard.
#define VD_USER_PROFILE_COLUMNS(C)                                                                           \
    C(id, "id", vd::Text, vd::NotNull, "", "", 1)                                                            \
    C(displayName, "display_name", vd::Text, vd::Nullable, "", "", 1)                                        \
    C(addressText, "address_text", vd::Text, vd::Nullable, "", "", 1)                                        \
    C(latitude, "latitude", vd::Real, vd::Nullable, "", "", 1)                                               \
    C(longitude, "longitude", vd::Real, vd::Nullable, "", "", 1)                                             \
    C(hardinessZone, "hardiness_zone", vd::Text, vd::Nullable, "", "", 1)                                    \
    C(extremeMinTempC, "extreme_min_temp_c", vd::Real, vd::Nullable, "", "", 49)                             \
    C(countryCode, "country_code", vd::Text, vd::Nullable, "", "", 82)                                       \
    C(currencyCodeOverride, "currency_code_override", vd::Text, vd::Nullable, "", "", 102)                   \
    C(fertilizerStyle, "fertilizer_style", vd::EnumOf<FertilizerStyle>, vd::NotNull, "'organic'", "", 50)    \
    C(defaultEggLogMode, "default_egg_log_mode", vd::EnumOf<EggLogMode>, vd::NotNull, "'perFlock'", "", 1)   \
    C(notificationDefaultTime, "notification_default_time", vd::Text, vd::NotNull, "'08:00'", "", 1)         \
    C(units, "units", vd::EnumOf<Units>, vd::NotNull, "'imperial'", "", 1)                                   \
    C(weekStart, "week_start", vd::EnumOf<WeekStart>, vd::NotNull, "'sunday'", "", 35)                       \
    C(kind, "kind", vd::EnumOf<PropertyKind>, vd::NotNull, "'garden'", "", 46)                               \
    C(hiveVarroaAlertThreshold, "hive_varroa_alert_threshold", vd::Int, vd::NotNull, "3", "", 39)            \
    C(hiveBroodPatternAlertMin, "hive_brood_pattern_alert_min", vd::Int, vd::NotNull, "2", "", 39)           \
    C(hiveTemperamentAlertMax, "hive_temperament_alert_max", vd::Int, vd::NotNull, "4", "", 39)              \
    C(hiveInspectionStaleDays, "hive_inspection_stale_days", vd::Int, vd::NotNull, "14", "", 39)             \
    C(hiveTraitMinSamples, "hive_trait_min_samples", vd::Int, vd::NotNull, "6", "", 43)                      \
    C(hiveMiteFallbackLeadWeeks, "hive_mite_fallback_lead_weeks", vd::Int, vd::NotNull, "8", "", 137)        \
    C(hiveGeneticsHeritabilityWeighted, "hive_genetics_heritability_weighted", vd::Bool, vd::NotNull, "0",   \
      "", 42)                                                                                                \
    C(hasBees, "has_bees", vd::Bool, vd::NotNull, "0", "", 1)                                                \
    C(hasChickens, "has_chickens", vd::Bool, vd::NotNull, "0", "", 1)                                        \
    C(hasOtherAnimals, "has_other_animals", vd::Bool, vd::NotNull, "0", "", 1)                               \
    C(chillHoursMeanAnnual, "chill_hours_mean_annual", vd::Real, vd::Nullable, "", "", 97)                   \
    C(heatDaysMeanAnnual, "heat_days_mean_annual", vd::Real, vd::Nullable, "", "", 97)                       \
    C(recentWinterMinC, "recent_winter_min_c", vd::Real, vd::Nullable, "", "", 97)                           \
    C(climateStatsComputedAt, "climate_stats_computed_at", vd::DateTime, vd::Nullable, "", "", 97)           \
    C(timeZoneName, "time_zone_name", vd::Text, vd::Nullable, "", "", 98)                                    \
    C(localeCode, "locale_code", vd::Text, vd::Nullable, "", "", 99)                                         \
    C(nameRegion, "name_region", vd::Text, vd::Nullable, "", "", 100)                                        \
    C(seasonModelOverride, "season_model_override", vd::Text, vd::Nullable, "", "", 119)                     \
    C(showHijriDates, "show_hijri_dates", vd::Bool, vd::NotNull, "0", "", 120)                               \
    C(apiKeysJson, "api_keys_json", vd::Text, vd::NotNull, "'{}'", "", 1)                                    \
    C(createdAt, "created_at", vd::DateTime, vd::NotNull, VD_NOW, "", 1)                                     \
    C(updatedAt, "updated_at", vd::DateTime, vd::NotNull, VD_NOW, "", 1)

VD_DECLARE_ROW(UserProfile, UserProfileData, VD_USER_PROFILE_COLUMNS)

// A copy with every field present in `changes` replaced (a present NULL clears a nullable field).
UserProfileData copyWith(const UserProfileData& row, const UserProfileCompanion& changes);

} // namespace vd
