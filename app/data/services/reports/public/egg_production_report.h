#pragma once

#include "data/enums.h"
#include "data/services/animals/public/flocks_row.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace vd {

// None: a log that names no kind.
using EggKindKey = std::optional<PoultryKind>;
using EggsByKind = std::map<EggKindKey, std::int64_t>;

struct BirdEventMarker {
    QString label{};
    BirdEventType eventType = BirdEventType::other;
};

struct BirdEggSummary {
    // The bird's name; empty when it has none or is not among the scope's birds.
    QString label{};
    std::optional<QString> subtitle{};
    std::int64_t count = 0;
    QString birdId{};
};

// The windows of the per-bird lists: the last 7 and 30 days (stash finds left out) and the year so
// far (stash finds kept).
enum class EggBirdWindow { last7, last30, yearToDate };

// Which hens a window of the per-bird list reads: those of one flock (none: every flock of the
// place and of none; no place either: every flock).
struct EggBirdsQuery {
    std::optional<QString> flockId{};
    std::optional<QString> propertyId{};
    EggBirdWindow window = EggBirdWindow::yearToDate;
};

// Where a hen stands in her list (most eggs first, then by id): a window starts after it.
struct EggBirdKey {
    std::int64_t eggs = 0;
    QString birdId{};
};

// How many hens of each list the report brings; the rest are read a window at a time.
inline constexpr int kEggReportFirstBirds = 40;

// The first hens of the last 7 and 30 days, which a report's first page (the year's) can do
// without.
struct EggRecentBirds {
    std::vector<BirdEggSummary> last7Days{};
    std::vector<BirdEggSummary> last30Days{};
};

struct EggYearTotals {
    int year = 0;
    std::array<std::int64_t, 12> monthly{};
};

// What the egg production report draws. Days are dates of the property's calendar, in date order.
struct EggProductionReportData {
    std::vector<Flock> flocks{};
    std::map<QString, QString> flockLocationLabels{};
    std::map<QDate, EggsByKind> dailyByKind{};
    std::map<QDate, EggsByKind> stashDailyByKind{};
    std::map<int, std::map<int, EggsByKind>> monthlyByKind{};
    std::map<QDate, std::vector<BirdEventMarker>> eventsByDay{};
    std::map<int, std::vector<BirdEventMarker>> eventsByMonth{};
    // Each window's first hens, most eggs first (then by id).
    std::vector<BirdEggSummary> birdsLast7Days{};
    std::vector<BirdEggSummary> birdsLast30Days{};
    std::vector<BirdEggSummary> birdsYearToDate{};
    bool hasPerBirdLogs = false;
    // False while the last 7 and 30 days' hens are still to be read (see EggRecentBirds).
    bool recentBirdsRead = true;
    std::map<EggSize, EggsByKind> sizeByKind{};
    // In the order first seen.
    std::vector<PoultryKind> kinds{};
    // The five newest years with logs, newest first.
    std::vector<EggYearTotals> yearTotals{};
    QDateTime asOf{};
};

} // namespace vd
