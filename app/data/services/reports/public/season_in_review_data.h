#pragma once

#include "data/enums.h"

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace vd {

// One planting's time in the ground, for the season arc.
struct SeasonSpan {
    QDateTime start;
    std::optional<QDateTime> end{}; // the archive time
    QString name;
    bool isAlive = true; // false when archived as a death

    bool operator==(const SeasonSpan&) const = default;
};

// The plantings alive at some time in the year.
struct GardenSummary {
    int started = 0;     // started in the year
    int carriedOver = 0; // started before it and still in the ground in it
    int active = 0;
    int lost = 0;                // archived with a death among the reasons
    QStringList topPerformers{}; // best first, at most three
    // The most frequent death reason among the lost plantings (ties to the one met first).
    std::optional<ArchivedReason> mostCommonPressure{};
    std::vector<SeasonSpan> spans{}; // the first twenty started

    bool operator==(const GardenSummary&) const = default;
};

struct BeeSummary {
    int activeHives = 0;
    double totalHoneyLb = 0;
    std::optional<QString> bestHiveName{};
    double bestHiveLb = 0;
    int hiveTreatments = 0;
    std::optional<QString> topVarietal{};
    double topVarietalLb = 0;

    bool operator==(const BeeSummary&) const = default;
};

struct FlockSummary {
    int totalEggs = 0;
    // Over the days since the first egg log (within the year, up to today).
    double eggsPerDay = 0;
    int eggDays = 0;
    std::optional<int> bestMonth{}; // 1 … 12
    int broodyEvents = 0;

    bool operator==(const FlockSummary&) const = default;
};

struct LivestockSummary {
    // Head count per kind, in the order the kinds were first met.
    std::vector<std::pair<LivestockKind, int>> countByKind{};
    double milkGallons = 0;
    int offspringBorn = 0;

    bool operator==(const LivestockSummary&) const = default;
};

struct WeatherHighlights {
    std::optional<double> hottestF{};
    std::optional<QDateTime> hottestAt{};
    std::optional<double> coldestF{};
    std::optional<QDateTime> coldestAt{};
    std::optional<int> wettestMonth{};
    double wettestMonthRainIn = 0;
    std::optional<int> growingSeasonDays{};

    bool operator==(const WeatherHighlights&) const = default;

    bool isEmpty() const { return !hottestF && !coldestF && !wettestMonth && !growingSeasonDays; }
};

struct JournalSummary {
    int totalEntries = 0;
    std::optional<QString> mostNotedLabel{};
    int mostNotedCount = 0;
    std::optional<QString> excerpt{};
    // "2024-03-07" → entries that day; days without entries have no key.
    QMap<QString, int> entriesByDay{};

    // The key of `date` in entriesByDay: "2024-03-07".
    static QString dayKey(const QDate& date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }
};

struct AtAGlance {
    int journalEntries = 0;
    int treatmentsApplied = 0;
    int tasksCompleted = 0;
};

// One calendar year of the whole record, every location; never changed once built.
struct SeasonInReviewData {
    int year = 0;
    Units units = Units::imperial;
    std::optional<GardenSummary> garden{};
    std::optional<BeeSummary> bees{};
    std::optional<FlockSummary> flock{};
    std::optional<LivestockSummary> livestock{};
    WeatherHighlights weather{};
    JournalSummary journal{};
    AtAGlance atAGlance{};
};

} // namespace vd
