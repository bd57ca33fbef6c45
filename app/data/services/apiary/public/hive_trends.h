#pragma once

#include "data/services/apiary/public/hive_attention.h"
#include "data/services/apiary/public/hive_inspections_row.h"

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>
#include <set>
#include <vector>

namespace vd {

struct HiveTrends {
    // The hive's latest inspections, at most the limit asked for, oldest first.
    std::vector<HiveInspection> inspections{};
    HiveAttention attention{};
    HiveAttentionThresholds thresholds{};
};

// One list per inspection metric, element i from the i-th inspection given.
struct HiveTrendSeries {
    std::vector<QDateTime> dates{};
    std::vector<std::optional<std::int64_t>> varroa{};
    std::vector<std::optional<std::int64_t>> broodPattern{};
    std::vector<std::optional<std::int64_t>> temperament{};
    std::vector<std::optional<std::int64_t>> framesOfBees{};
    std::vector<std::optional<std::int64_t>> framesOfBrood{};
    std::vector<std::optional<std::int64_t>> framesOfHoney{};
    std::vector<std::optional<std::int64_t>> framesOfPollen{};
    std::vector<std::optional<std::int64_t>> supers{};
    std::vector<std::optional<TriBool>> queenSeen{};
    std::vector<std::optional<TriBool>> eggsSeen{};
    std::vector<std::optional<TriBool>> larvaeSeen{};
    std::vector<std::optional<TriBool>> cappedBroodSeen{};

    // Whether the picked list holds a value: the charts leave out metrics never recorded.
    template <class T> static bool anyHas(const std::vector<std::optional<T>>& list) {
        for (const auto& v : list)
            if (v)
                return true;
        return false;
    }
};

struct HiveYearlyRow {
    int year = 0;
    // The plain sum of the stored weights and the names of their units ("lb", "kg", "gallon",
    // "liter"): the year-over-year display shows "mixed" when the set holds several.
    double honeyTotal = 0;
    std::set<QString> honeyUnits{};
    // The same harvests added in one unit of the profile's system (mass and volume through the
    // density), for the yearly tables that compare years; `convertedApproximate` when both were met.
    double convertedTotal = 0;
    QString convertedUnitLabel{};
    bool convertedApproximate = false;
    std::optional<double> miteAvg{};
    int miteSamples = 0;
    std::optional<double> broodAvg{};
    int broodSamples = 0;
    std::optional<double> temperamentAvg{};
    int temperamentSamples = 0;

    // The year's honey as the tables show it: the converted total with one decimal and its unit
    // ("63.7 lb"), `mixed` when several units went into it; none without a harvest.
    struct Honey {
        QString amount{};
        bool mixed = false;
    };
    std::optional<Honey> honeyShown() const;
};

struct HiveYearlyRollup {
    // Ascending years.
    std::vector<HiveYearlyRow> rows{};
    bool isEmpty() const { return rows.empty(); }
};

// The figures of a hive's inspections, worked out from rows already read.
struct HiveTrendFigures {
    // `oldestFirst` as the trends read gives them; judged against the application clock.
    static HiveAttention evaluateAttention(const std::vector<HiveInspection>& oldestFirst,
                                           const HiveAttentionThresholds& thresholds);
    static HiveTrendSeries seriesFor(const std::vector<HiveInspection>& inspections);
};

} // namespace vd
