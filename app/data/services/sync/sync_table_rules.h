#pragma once

#include "data/db/synced_tables.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace vd {

// How sync treats one synced table: which column says a row changed since an exchange, which
// columns name a row on every device, which other columns are unique, and which rows stay home.
struct SyncTableRule {
    std::string_view name;
    // Unix seconds; "updated_at" also makes the table last-writer-wins.
    std::string_view timestampColumn = "updated_at";
    std::array<std::string_view, 2> keys{"id", {}};
    std::array<std::string_view, 2> uniqueKeys{};
    // An extra condition on the rows sent, our own SQL text.
    std::string_view filter{};

    constexpr bool hasUpdatedAt() const { return timestampColumn == "updated_at"; }
    constexpr std::size_t keyCount() const { return keys[1].empty() ? 1 : 2; }
    constexpr std::size_t uniqueKeyCount() const {
        return uniqueKeys[0].empty() ? 0 : uniqueKeys[1].empty() ? 1 : 2;
    }
};

// In the order of kSyncedTables, which is the order collection and application walk.
inline constexpr std::array<SyncTableRule, 73> kSyncTableRules{{
    {.name = "user_profile"},
    {.name = "recommendation_prefs", .keys = {"domain", {}}},
    {.name = "properties"},
    {.name = "irrigation_zones"},
    {.name = "irrigation_zone_snapshots", .timestampColumn = "created_at"},
    {.name = "zones"},
    {.name = "care_templates"},
    {.name = "lifecycle_rules"},
    {.name = "care_rules"},
    {.name = "crops"},
    {.name = "varieties"},
    {.name = "garden_staples", .timestampColumn = "created_at"},
    {.name = "wishlist_items"},
    {.name = "perennial_plans"},
    {.name = "seed_inventory"},
    {.name = "plantings"},
    {.name = "planting_year_ratings", .uniqueKeys = {"planting_id", "year"}},
    {.name = "planting_zones", .timestampColumn = "created_at", .keys = {"planting_id", "zone_id"}},
    {.name = "planting_rows", .timestampColumn = "created_at", .keys = {"planting_id", "row_label"}},
    {.name = "planting_loss_events", .timestampColumn = "created_at"},
    {.name = "apiaries"},
    {.name = "hives"},
    {.name = "queens"},
    {.name = "hive_winter_configs", .uniqueKeys = {"hive_id", "winter_start_year"}},
    {.name = "hive_inspections"},
    {.name = "queen_cells"},
    {.name = "hive_events"},
    {.name = "hive_location_periods"},
    {.name = "honey_harvests"},
    {.name = "honey_harvest_allocations", .uniqueKeys = {"harvest_id", "hive_id"}},
    {.name = "flocks"},
    {.name = "birds"},
    {.name = "egg_logs"},
    {.name = "flock_events"},
    {.name = "bird_events"},
    {.name = "livestock"},
    {.name = "livestock_events"},
    {.name = "breeding_records"},
    {.name = "incubation_batches"},
    {.name = "soil_tests"},
    {.name = "soil_test_zones", .timestampColumn = "created_at", .keys = {"soil_test_id", "zone_id"}},
    {.name = "soil_test_plantings", .timestampColumn = "created_at", .keys = {"soil_test_id", "planting_id"}},
    {.name = "irrigation_logs", .timestampColumn = "created_at"},
    {.name = "treatments"},
    // Built-in treatment types come with every installation's catalogue.
    {.name = "treatment_types", .filter = "\"source\" = 'user'"},
    {.name = "finance_entries"},
    {.name = "expansion_scenarios"},
    {.name = "rule_templates"},
    {.name = "reminders"},
    {.name = "compost_bins"},
    {.name = "compost_events"},
    {.name = "fertigation_setups"},
    {.name = "fertigation_events"},
    {.name = "fertilizer_products"},
    {.name = "fertilizer_applications"},
    {.name = "watering_events"},
    {.name = "custom_feeding_programs"},
    {.name = "plant_diseases"},
    {.name = "mushroom_flushes"},
    {.name = "hydro_solution_logs"},
    {.name = "reminder_suppressions", .timestampColumn = "suppressed_at", .keys = {"dedupe_key", {}}},
    {.name = "weather_alerts", .timestampColumn = "retrieved_at"},
    {.name = "photos", .timestampColumn = "created_at"},
    {.name = "buckets"},
    {.name = "journal_entries"},
    {.name = "journal_photos", .timestampColumn = "created_at", .keys = {"entry_id", "photo_id"}},
    {.name = "weather_samples", .timestampColumn = "sampled_at"},
    {.name = "forecasts", .timestampColumn = "retrieved_at"},
    {.name = "frost_dates", .timestampColumn = "calculated_at"},
    {.name = "season_windows", .timestampColumn = "calculated_at"},
    {.name = "drought_sync_state", .timestampColumn = "last_fetched_at"},
    {.name = "equipment"},
    {.name = "equipment_service_logs", .timestampColumn = "created_at"},
}};

constexpr bool syncRulesFollowSyncedTables() {
    for (std::size_t i = 0; i < kSyncedTables.size(); ++i)
        if (kSyncTableRules[i].name != kSyncedTables[i])
            return false;
    return true;
}
static_assert(syncRulesFollowSyncedTables(), "one sync rule per synced table, in the same order");

// The rule of a synced table; nullptr for any other name.
inline const SyncTableRule* syncTableRule(std::string_view name) {
    for (const auto& rule : kSyncTableRules)
        if (rule.name == name)
            return &rule;
    return nullptr;
}

} // namespace vd
