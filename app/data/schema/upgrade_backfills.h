#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace vd {

class GardenDatabase;

// Backfills and repairs of rows older versions wrote. Each statement takes effect as it runs; only
// the irrigation anchor batches its writes. Table and column names are fixed in code; only values
// are bound.
class UpgradeBackfills {
public:
    // The close of an upgrade: the versioned backfills newer than `fromVersion`, in order, each
    // through the tolerant step wrapper (a failure is logged and the next one runs).
    static void runAfterUpgrade(GardenDatabase& db, int fromVersion);
    // Rows an older version left with created_at / updated_at 0 (the default of the columns its
    // upgrades added) take their creation time, else now. Runs at the close of every upgrade.
    static void repairZeroTimestamps(GardenDatabase& db);
    // Keeps user_profile.hardiness_zone only for coordinates inside the United States.
    static void clearNonUsHardinessZones(GardenDatabase& db);
    static void backfillPropertyLocationAndOwnership(GardenDatabase& db);
    // Never throws: a failing rewrite is logged and the next one runs.
    static void backfillGrowingMedium(GardenDatabase& db);
    static void backfillClimateOwner(GardenDatabase& db);
    static void backfillClimateOwnerV131(GardenDatabase& db);
    static void repairFertigationReminderTargets(GardenDatabase& db);
    static void backfillReminderProperty(GardenDatabase& db);
    static void backfillFinanceAndCompostProperty(GardenDatabase& db);
    static void backfillAllPropertyOwnership(GardenDatabase& db);
    static void backfillGulfSoilDefaults(GardenDatabase& db);
    // The number of rows given a weekly anchor.
    static int backfillIrrigationCalibration(GardenDatabase& db);
    // Minutes of watering per week, or none when the schedule does not give one.
    static std::optional<std::int64_t> weeklyIrrigationAnchor(const std::optional<QString>& irrigationType,
                                                              std::optional<std::int64_t> minutesPerRun,
                                                              std::optional<std::int64_t> runsPerWeek,
                                                              std::optional<std::int64_t> runsPerDay,
                                                              std::optional<std::int64_t> intervalDays);
    // Every open: with more than one active place, gives orphan rows the oldest active one.
    static void healOrphanPropertyOwnership(GardenDatabase& db);
};

} // namespace vd
