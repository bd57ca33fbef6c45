#pragma once

#include <QString>
#include <array>
#include <string_view>

namespace vd {

// The tables that device sync carries, in the order sync walks them. Tombstones act only on
// these: system tables (sync_state, sync_peers, deleted_rows, kv_cache, export_logs, ...) are
// never deleted or restored on a peer's say-so.
inline constexpr std::array<std::string_view, 73> kSyncedTables{
    "user_profile",
    "recommendation_prefs",
    "properties",
    "irrigation_zones",
    "irrigation_zone_snapshots",
    "zones",
    "care_templates",
    "lifecycle_rules",
    "care_rules",
    "crops",
    "varieties",
    "garden_staples",
    "wishlist_items",
    "perennial_plans",
    "seed_inventory",
    "plantings",
    "planting_year_ratings",
    "planting_zones",
    "planting_rows",
    "planting_loss_events",
    "apiaries",
    "hives",
    "queens",
    "hive_winter_configs",
    "hive_inspections",
    "queen_cells",
    "hive_events",
    "hive_location_periods",
    "honey_harvests",
    "honey_harvest_allocations",
    "flocks",
    "birds",
    "egg_logs",
    "flock_events",
    "bird_events",
    "livestock",
    "livestock_events",
    "breeding_records",
    "incubation_batches",
    "soil_tests",
    "soil_test_zones",
    "soil_test_plantings",
    "irrigation_logs",
    "treatments",
    "treatment_types",
    "finance_entries",
    "expansion_scenarios",
    "rule_templates",
    "reminders",
    "compost_bins",
    "compost_events",
    "fertigation_setups",
    "fertigation_events",
    "fertilizer_products",
    "fertilizer_applications",
    "watering_events",
    "custom_feeding_programs",
    "plant_diseases",
    "mushroom_flushes",
    "hydro_solution_logs",
    "reminder_suppressions",
    "weather_alerts",
    "photos",
    "buckets",
    "journal_entries",
    "journal_photos",
    "weather_samples",
    "forecasts",
    "frost_dates",
    "season_windows",
    "drought_sync_state",
    "equipment",
    "equipment_service_logs",
};

// A peer's tombstone for these deletes the local row only when it was not edited in the same
// second or later.
inline constexpr std::array<std::string_view, 29> kUpdateGuardedTables{
    "user_profile",
    "properties",
    "zones",
    "crops",
    "varieties",
    "plantings",
    "care_templates",
    "lifecycle_rules",
    "care_rules",
    "apiaries",
    "hives",
    "queens",
    "hive_inspections",
    "hive_events",
    "hive_location_periods",
    "honey_harvests",
    "honey_harvest_allocations",
    "flocks",
    "birds",
    "egg_logs",
    "flock_events",
    "livestock",
    "livestock_events",
    "soil_tests",
    "treatments",
    "rule_templates",
    "reminders",
    "compost_bins",
    "compost_events",
};

inline bool isSyncedTable(const QString& sqlName) {
    const QByteArray name = sqlName.toUtf8();
    const std::string_view key(name.constData(), static_cast<std::size_t>(name.size()));
    for (const auto& t : kSyncedTables)
        if (t == key)
            return true;
    return false;
}

} // namespace vd
