#pragma once

#include "data/services/apiary/public/hive_equipment.h"
#include "data/services/apiary/public/hive_events_row.h"
#include "data/services/apiary/public/hive_inspections_row.h"
#include "data/services/apiary/public/honey_harvests_row.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace vd {

// One point of a hive's mite history.
struct MiteCountPoint {
    QDateTime date{};
    int count = 0;
    // "inspection" or "event"
    QString source{};
    friend bool operator==(const MiteCountPoint&, const MiteCountPoint&) = default;
};

// The latest count of honey frames this winter: from an inspection (by box or not) or from what
// a harvest left behind.
struct FallCount {
    QDateTime at{};
    bool byBox = false;
    double frames = 0; // as counted, halves kept
    friend bool operator==(const FallCount&, const FallCount&) = default;
};

// What a fall-stores nudge needs to know beyond the hive's records.
struct FallCheckPlace {
    std::optional<double> latitude{};
    std::optional<double> longitude{};
    bool noCoordinates = false;
    // From the climate normals; none when they could not be had.
    std::optional<bool> hasOverwinteringSeason{};
    // This year's close of the growing season; none when unknown.
    std::optional<QDate> growingSeasonClose{};
};

enum class TemperamentBiasFactor { dearth, hot, windy, stormApproaching, lateInDay, overcast };

struct TemperamentConditions {
    std::optional<double> tempF{};
    std::optional<double> windMph{};
    std::optional<double> pressureTrend{};
    bool overcast = false;
    bool dearth = false;
};

// The inputs the seasonal hive cards compute from a hive's records, by the apiary season rule.
class HiveSeasonalInputs {
public:
    static constexpr qint64 kFallCheckLeadSeconds = 14 * 86'400;
    static constexpr double kDearthRainRatio = 0.6;

    // Mite counts of events and inspections, newest first; event values rounded halves away from zero.
    static std::vector<MiteCountPoint> miteHistory(const std::vector<HiveEvent>& events,
                                                   const std::vector<HiveInspection>& inspections);
    // The newest count since the current winter began; at equal times an inspection wins, and
    // among inspections the first given.
    static std::optional<FallCount> latestFallCount(const std::vector<HiveInspection>& inspections,
                                                    const std::vector<HoneyHarvest>& harvests,
                                                    const QDateTime& now, std::optional<double> latitude);
    // Whether to nudge for a count of the honey left for winter.
    static bool fallStoresCheckDue(const std::vector<HiveInspection>& inspections,
                                   const std::vector<HoneyHarvest>& harvests, const QDateTime& now,
                                   const FallCheckPlace& place);
    // Pounds per counted unit of the hive's design.
    static double poundsPerCountedUnit(const HiveEquipment& equipment);

    // Summer months only: rain over its 14-day normal at or below 0.6.
    static bool nectarDearth(const QDateTime& at, std::optional<double> latitude, std::optional<double> rain,
                             std::optional<double> normal);
    // "tempF" and "windMph" of an inspection's weather snapshot.
    static TemperamentConditions snapshotConditions(const std::optional<QString>& snapshotJson);
    // In the order dearth, hot, windy, storm approaching, late in the day, overcast.
    static std::vector<TemperamentBiasFactor> temperamentBiasFactors(const QDateTime& at,
                                                                     const TemperamentConditions& conditions);
};

} // namespace vd
