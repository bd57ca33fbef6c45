#pragma once

#include "data/enums.h"
#include "data/rows/properties_row.h"
#include "data/services/apiary/public/hive_events_row.h"
#include "data/services/apiary/public/hive_inspections_row.h"
#include "data/services/apiary/public/honey_harvests_row.h"
#include "data/services/drought/public/drought_level.h"
#include "data/services/settings/public/user_profile_row.h"

#include <QDateTime>
#include <QString>
#include <array>
#include <map>
#include <optional>
#include <vector>

namespace vd {

// Which caption the recent-rain figure carries; it follows the weather source, since stations
// report their rain in different ways.
enum class RainCaption { lastRainfall, dailyRain, past24h };

// Which records a snapshot counts: every property, or one property together with the rows that
// belong to no property (no id: only those rows).
struct SnapshotScope {
    bool allProperties = false;
    std::optional<QString> propertyId;

    static SnapshotScope all() { return {true, std::nullopt}; }
    static SnapshotScope single(std::optional<QString> id) { return {false, std::move(id)}; }
    bool operator==(const SnapshotScope&) const = default;
};

// One computed picture of the records for the dashboard and the insights status cards.
struct DashboardSnapshot {
    std::optional<UserProfileData> profile;
    std::optional<Property> activeProperty;
    std::map<PlantingStatus, int> plantStatusCounts;
    std::map<PlantUse, int> plantUseCounts;
    // A planting without a rating counts under the absent key.
    std::map<std::optional<PerformanceRating>, int> plantPerformanceCounts;
    int activeHives = 0;
    double honeyThisYear = 0;
    QString honeyUnitLabel;
    bool honeyMixedUnits = false;
    int highMiteHives = 0;
    std::optional<int> daysSinceInspection;
    bool hasHives = false;
    bool hasBirds = false;
    bool hasLivestock = false;
    int activeBirds = 0;
    int eggsToday = 0;
    int eggsThisWeek = 0;
    int eggsThisMonth = 0;
    int eggsThisYear = 0;
    // Oldest first; the last one is today.
    std::array<int, 7> eggsLast7Days{};
    int tasksDueToday = 0;
    int tasksOverdue = 0;
    std::optional<double> latestTempF;
    std::optional<QDateTime> latestSampleAt;
    std::optional<double> forecastLowF;
    std::optional<double> rainNext48hIn;
    std::optional<double> rainRecentIn;
    RainCaption rainLabel = RainCaption::past24h;
    // The stored drought level of the active property (none stored: absent), and whether an
    // irrigation zone's card already shows it.
    std::optional<DroughtLevel> droughtLevel;
    bool hasIrrigationZones = false;
    // The inputs the advice still lacks, each with its line, the one the user can give offline
    // (frost dates, from a typed zone) first, then the first weather reading.
    enum class MissingInput { frostDates, weather };
    std::vector<MissingInput> missingInputs;
    std::vector<HiveInspection> recentInspections;
    std::vector<HoneyHarvest> recentHarvests;
    std::vector<HiveEvent> recentHiveEvents;
};

} // namespace vd
