#pragma once

#include "data/enums.h"
#include "data/tables/flocks_table.h"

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
    std::vector<BirdEggSummary> birdsLast7Days{};
    std::vector<BirdEggSummary> birdsLast30Days{};
    std::vector<BirdEggSummary> birdsYearToDate{};
    bool hasPerBirdLogs = false;
    std::map<EggSize, EggsByKind> sizeByKind{};
    // In the order first seen.
    std::vector<PoultryKind> kinds{};
    // The five newest years with logs, newest first.
    std::vector<EggYearTotals> yearTotals{};
    QDateTime asOf{};
};

} // namespace vd
