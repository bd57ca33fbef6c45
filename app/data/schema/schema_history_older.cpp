// The oldest schema history: versions 2 to 45 oldest first, then 50 down to 46. It runs after the
// newer history, so the tables it creates already carry every current column.
#include "data/db/garden_database.h"
#include "data/schema/schema_history.h"
#include "data/schema/schema_migrator.h"
#include "data/schema/upgrade_data_steps.h"

namespace vd {

namespace {

// None of the numbered functions here looks at the file's stored version. Each makes its changes
// through `r`, or hands `r.db()` to a helper, and is reached by way of its entry in
// olderHistoryBlocks().
void v2(const UpgradeRun& r) {
    r.createDirect("hive_events");
}
void v3(const UpgradeRun& r) {
    r.addDirect("plantings", "performance_rating");
}
void v4(const UpgradeRun& r) {
    r.addDirect("birds", "poultry_kind");
}
void v5(const UpgradeRun& r) {
    r.createDirect("flock_events");
}
void v6(const UpgradeRun& r) {
    UpgradeDataSteps::rebuildHoneyHarvests(r.db());
    r.addDirect("egg_logs", "poultry_kind");
}
// Fills columns that hold NULL or an empty string and leaves other values alone: a bird with
// poultry_kind 'duck' keeps it, one with '' becomes 'chicken'. A second run changes nothing, since
// the filled rows no longer match. poultry_kind itself is added by v4, so this has to come later
// in the list.
void v7(const UpgradeRun& r) {
    r.run("UPDATE birds SET poultry_kind = 'chicken' WHERE poultry_kind IS NULL OR poultry_kind = '';");
    r.run("UPDATE birds SET sex = 'unknown' WHERE sex IS NULL OR sex = '';");
    r.run("UPDATE birds SET acquired_method = 'purchasedChick' WHERE acquired_method IS NULL OR "
          "acquired_method = '';");
    r.run("UPDATE birds SET status = 'active' WHERE status IS NULL OR status = '';");
}
void v12(const UpgradeRun& r) {
    // One pair per added column: latin_name for crops, then the same four columns for both
    // properties and zones, 1 + 4 + 4 = 9 in all.
    const std::pair<const char*, const char*> columns[] = {
        {"crops", "latin_name"},
        {"properties", "irrigation_type"},
        {"properties", "irrigation_minutes_per_run"},
        {"properties", "irrigation_runs_per_week"},
        {"properties", "soil_type"},
        {"zones", "irrigation_type"},
        {"zones", "irrigation_minutes_per_run"},
        {"zones", "irrigation_runs_per_week"},
        {"zones", "soil_type"},
    };
    for (const auto& [table, column] : columns)
        r.add("v12 step", QLatin1String(table), QLatin1String(column));
    for (const char* table : {"irrigation_logs", "soil_tests"})
        r.create("v12 step", QLatin1String(table));
}
void v13(const UpgradeRun& r) {
    r.createDirect("inat_observations");
    r.createDirect("inat_sync_state");
}
void v14(const UpgradeRun& r) {
    r.addDirect("properties", "irrigation_runs_per_day");
    r.addDirect("zones", "irrigation_runs_per_day");
}
void v15(const UpgradeRun& r) {
    r.createDirect("livestock");
    r.createDirect("livestock_events");
    r.addDirect("birds", "group_size");
    r.addDirect("birds", "group_label");
}
void v16(const UpgradeRun& r) {
    r.addDirect("properties", "irrigation_interval_days");
    r.addDirect("properties", "irrigation_calibration_minutes");
    r.addDirect("zones", "irrigation_interval_days");
    r.addDirect("zones", "irrigation_calibration_minutes");
    // Runs last because the calibration columns are added just above.
    UpgradeDataSteps::fillPropertyCalibration(r.db());
}
void v17(const UpgradeRun& r) {
    r.createDirect("drought_sync_state");
}
void v18(const UpgradeRun& r) {
    r.addDirect("inat_observations", "captive");
    r.addDirect("inat_observations", "planting_id");
}
void v19(const UpgradeRun& r) {
    r.addDirect("plantings", "native_establishment");
}
void v20(const UpgradeRun& r) {
    r.addDirect("properties", "mulch_type");
    r.addDirect("zones", "mulch_type");
}
void v21(const UpgradeRun& r) {
    r.createDirect("compost_bins");
    r.createDirect("compost_events");
}
void v22(const UpgradeRun& r) {
    r.createDirect("weather_alerts");
}
void v23(const UpgradeRun& r) {
    r.createDirect("soil_test_plantings");
}
void v24(const UpgradeRun& r) {
    for (const char* c : {"width_ft", "length_ft", "area_sqft_override"})
        r.addDirect("zones", QLatin1String(c));
    // The link table has to exist before the copy into it can run.
    r.createDirect("planting_zones");
    UpgradeDataSteps::copyPlantingZones(r.db());
}
void v25(const UpgradeRun& r) {
    r.createDirect("soil_test_zones");
    UpgradeDataSteps::copySoilTestZones(r.db());
}
void v26(const UpgradeRun& r) {
    // Two tables by three columns gives six additions, all under one label.
    for (const char* table : {"birds", "livestock"})
        for (const char* c : {"processed_date", "dressed_weight_lb", "processing_notes"})
            r.add("v26 step", QLatin1String(table), QLatin1String(c));
}
void v27(const UpgradeRun& r) {
    for (const char* table : {"flock_events", "livestock_events"})
        r.add("v27 step", QLatin1String(table), "subject");
}
// fileColumns() also returns an empty list when the table does not exist, so a file without crops
// leaves here too. Without this check the UPDATE would name a column SQLite cannot find and would
// fail to prepare.
void v28(const UpgradeRun& r) {
    // The crops rebuild of the newer history has already moved the category into plant_use on
    // any file this old; there is nothing left for this statement to change.
    if (!SchemaMigrator::fileColumns(r.db(), QStringLiteral("crops")).contains(QStringLiteral("category")))
        return;
    r.run("UPDATE crops SET category = 'flower', is_perennial = 1 WHERE category = 'nativePerennial';");
}
void v29(const UpgradeRun& r) {
    r.create("v29 step", "deleted_rows");
    r.create("v29 step", "sync_state");
    // Needs sync_state from the line above. The row has the fixed id 'singleton' and is written
    // with INSERT OR IGNORE, so repeating the step does not replace a device id that is already
    // stored.
    SchemaMigrator::insertDeviceIdentityRow(r.db());
}
void v30(const UpgradeRun& r) {
    r.create("v30 step", "sync_peers");
}
void v31(const UpgradeRun& r) {
    // The tables in this list that the history itself creates come from earlier entries:
    // hive_events in v2, flock_events in v5, livestock_events in v15 and compost_events in v21.
    // Moving this block ahead of them would break that.
    for (const char* table : {"hive_inspections", "hive_events", "honey_harvests", "egg_logs", "flock_events",
                              "livestock_events", "treatments", "reminders", "compost_events"})
        r.bumpTable(QLatin1String(table));
}
void v32(const UpgradeRun& r) {
    UpgradeDataSteps::replaceDuplicatedDeviceId(r.db());
}
void v33(const UpgradeRun& r) {
    r.bumpRulesTable("lifecycle_rules");
    r.bumpRulesTable("care_rules");
}
void v34(const UpgradeRun& r) {
    // The adjacent literals join into one statement, so the space that ends "'Evening " is what
    // separates it from "nudge". Rows are matched by exact name: a template the user has renamed
    // is left as it is.
    r.run("UPDATE rule_templates SET kind = 'productionDue',     default_time = '20:00',     description = "
          "'Evening "
          "nudge if no eggs were logged today.',     updated_at = strftime('%s','now') WHERE name = 'Egg log "
          "reminder';");
}
void v35(const UpgradeRun& r) {
    // SQLite accepts a new NOT NULL column only with a default that is not NULL. Existing profiles
    // then read as 'sunday' without an UPDATE. The other NOT NULL additions below depend on the
    // same rule.
    r.sql("v35 user_profile.week_start",
          "ALTER TABLE user_profile ADD COLUMN week_start TEXT NOT NULL DEFAULT 'sunday';");
}
void v36(const UpgradeRun& r) {
    r.sql("v36 honey_harvests.frame_size", "ALTER TABLE honey_harvests ADD COLUMN frame_size TEXT;");
}
void v37(const UpgradeRun& r) {
    r.sql("v37 plantings.row_label", "ALTER TABLE plantings ADD COLUMN row_label TEXT;");
    // The default is an empty JSON array, so zones from before this column hold valid JSON, not
    // NULL.
    r.sql("v37 zones.saved_row_names_json",
          "ALTER TABLE zones ADD COLUMN saved_row_names_json TEXT NOT NULL DEFAULT '[]';");
}
void v38(const UpgradeRun& r) {
    r.create("v38 buckets.createTable", "buckets");
    // Comes after the table is created and is a step of its own. The bucket has a fixed id and is
    // inserted with INSERT OR IGNORE, so a repeat does not add a second pail.
    r.step("v38 step", [&] { SchemaMigrator::insertDefaultBucket(r.db()); });
}
void v39(const UpgradeRun& r) {
    for (const char* s :
         {"ALTER TABLE user_profile ADD COLUMN hive_varroa_alert_threshold INTEGER NOT NULL DEFAULT 3;",
          "ALTER TABLE user_profile ADD COLUMN hive_brood_pattern_alert_min INTEGER NOT NULL DEFAULT 2;",
          "ALTER TABLE user_profile ADD COLUMN hive_temperament_alert_max INTEGER NOT NULL DEFAULT 4;",
          "ALTER TABLE user_profile ADD COLUMN hive_inspection_stale_days INTEGER NOT NULL DEFAULT 14;"})
        r.sql("v39 step", QLatin1String(s));
}
void v40(const UpgradeRun& r) {
    r.create("v40 journalEntries.createTable", "journal_entries");
}
void v41(const UpgradeRun& r) {
    // Added as plain TEXT with no foreign key. SchemaMigrator::upgrade() calls
    // referenceSourceQueens() in a separate step once the whole history has run.
    r.sql("v41 queens.source_queen_id", "ALTER TABLE queens ADD COLUMN source_queen_id TEXT;");
}
void v42(const UpgradeRun& r) {
    // Renames a stored value; once no row holds 'swarmRecovery', running it again does nothing.
    r.run("UPDATE queens SET origin = 'virginAfterSwarm' WHERE origin = 'swarmRecovery';");
    for (const char* s :
         {"ALTER TABLE hives ADD COLUMN sun_exposure TEXT;",
          "ALTER TABLE hives ADD COLUMN wind_exposure TEXT;",
          "ALTER TABLE hives ADD COLUMN winter_config_json TEXT;",
          "ALTER TABLE hives ADD COLUMN environmental_notes TEXT;",
          "ALTER TABLE user_profile ADD COLUMN hive_genetics_heritability_weighted INTEGER NOT NULL "
          "DEFAULT 0;"})
        r.sql("v42 step", QLatin1String(s));
}
void v43(const UpgradeRun& r) {
    r.sql("v43 step",
          "ALTER TABLE user_profile ADD COLUMN hive_trait_min_samples INTEGER NOT NULL DEFAULT 6;");
}
void v44(const UpgradeRun& r) {
    r.sql("v44 step", "ALTER TABLE queens ADD COLUMN purchased_from TEXT;");
    // With foreign keys enforced, SQLite lets ALTER TABLE add a REFERENCES column only if its
    // default is NULL, as it is here. Under enforcement, deleting the source queen clears this
    // link and keeps the daughter's row.
    r.sql(
        "v44 step",
        "ALTER TABLE queens ADD COLUMN drone_source_queen_id TEXT REFERENCES queens(id) ON DELETE SET NULL;");
}
void v45(const UpgradeRun& r) {
    r.sql("v45 queens.breed", "ALTER TABLE queens ADD COLUMN breed TEXT;");
}
void v50(const UpgradeRun& r) {
    r.sql("v50 user_profile.fertilizer_style",
          "ALTER TABLE user_profile ADD COLUMN fertilizer_style TEXT NOT NULL DEFAULT 'organic';");
}
void v49(const UpgradeRun& r) {
    r.sql("v49 user_profile.extreme_min_temp_c",
          "ALTER TABLE user_profile ADD COLUMN extreme_min_temp_c REAL;");
}
void v48(const UpgradeRun& r) {
    // Both hardiness columns belong to this one step, though its label names only the first.
    r.step("v48 varieties.hardiness_zone_min", [&] {
        r.run("ALTER TABLE varieties ADD COLUMN hardiness_zone_min TEXT;");
        r.run("ALTER TABLE varieties ADD COLUMN hardiness_zone_max TEXT;");
    });
}
void v47(const UpgradeRun& r) {
    r.sql("v47 soil_tests.soil_texture", "ALTER TABLE soil_tests ADD COLUMN soil_texture TEXT;");
}
void v46(const UpgradeRun& r) {
    // The same column and definition stand in kEnsuredColumns, as do those of extreme_min_temp_c
    // in v49. beforeOpen() adds them when they are absent, so a change to either definition
    // belongs in both places.
    r.sql("v46 step", "ALTER TABLE user_profile ADD COLUMN kind TEXT NOT NULL DEFAULT 'garden';");
}

} // namespace

// A function takes part only if it has an entry here, and position matters as well as number: a
// block that alters or fills a table must follow the one that creates it, as v47 follows v12 for
// soil_tests. There are no entries for 8 to 11. Once the upgrade is through, onOpen() looks for
// declared tables and columns still missing and, if it finds one, fails the upgrade and copies the
// backup back. That check does not notice a data UPDATE that had no effect.
const std::vector<HistoryBlock>& olderHistoryBlocks() {
    // Oldest first (27 before 26), then 50 down to 46.
    static const std::vector<HistoryBlock> blocks = {
        {2, v2},   {3, v3},   {4, v4},   {5, v5},   {6, v6},   {7, v7},   {12, v12}, {13, v13}, {14, v14},
        {15, v15}, {16, v16}, {17, v17}, {18, v18}, {19, v19}, {20, v20}, {21, v21}, {22, v22}, {23, v23},
        {24, v24}, {25, v25}, {27, v27}, {26, v26}, {28, v28}, {29, v29}, {30, v30}, {31, v31}, {32, v32},
        {33, v33}, {34, v34}, {35, v35}, {36, v36}, {37, v37}, {38, v38}, {39, v39}, {40, v40}, {41, v41},
        {42, v42}, {43, v43}, {44, v44}, {45, v45}, {50, v50}, {49, v49}, {48, v48}, {47, v47}, {46, v46},
    };
    // The list is built on the first call and lives until the program ends, so callers may keep
    // the reference.
    return blocks;
}

} // namespace vd
