#pragma once

#include "data/enums.h"

#include <QDate>
#include <QMap>
#include <QString>
#include <optional>
#include <vector>

namespace vd {

// One day of the climate archive (°C; either value may be missing).
struct DailyTemp {
    QDate date{};
    std::optional<double> maxC{};
    std::optional<double> minC{};
};

// Per year, the latest frost day up to `divide` and the earliest one after it, each date first
// moved by `shiftDays` (the southern half-year) and counted from `firstDay` (0 or 1 = 1 January).
struct FrostYears {
    QMap<int, int> lastSpring;
    QMap<int, int> firstFall;
};
FrostYears frostYears(const std::vector<DailyTemp>& days, double frostC, int divide, int firstDay,
                      int shiftDays = 0);

// The whole-day mean of the per-year values, or `fallback` when there are none.
int meanOfYears(const QMap<int, int>& values, int fallback);

// The open and close dates of one season.
struct SeasonDates {
    QDate open{};
    QDate close{};
    bool operator==(const SeasonDates&) const = default;
};

// The date window of a lifecycle rule.
struct DateWindow {
    QDate start{};
    QDate end{};
    bool operator==(const DateWindow&) const = default;
};

// The growing season of a place: the model in force and, for frost- and heat-bounded climates,
// the days of the year (1 = 1 January) on which it opens and closes.
class SeasonWindow {
public:
    SeasonModel model = SeasonModel::frostBased;
    SeasonModel detectedModel = SeasonModel::frostBased;
    std::optional<int> openDoy{};
    std::optional<int> closeDoy{};

    bool hasHinges() const { return openDoy && closeDoy; }
    // The season runs over the new year (heat-based north of the equator, frost-based south).
    bool closesNextYear() const { return hasHinges() && *closeDoy < *openDoy; }
    // The season that opens in `year`.
    std::optional<SeasonDates> hingesForYear(int year) const;
    // "SeasonWindow(frostBased, open=95, close=303)"
    QString toString() const;

    static QDate doyToDate(int year, int doy) { return QDate(year, 1, 1).addDays(doy - 1); }
    bool operator==(const SeasonWindow&) const = default;
};

// Derives the window from daily temperatures (any order). South of the equator the dates are
// moved half a year so the southern seasons fall into the northern calendar, then turned back.
SeasonWindow deriveSeasonWindow(const std::vector<DailyTemp>& days, std::optional<SeasonModel> override,
                                bool southernHemisphere);
// Never tropicalWetDry: that one is only ever chosen by the user.
SeasonModel detectSeasonModel(const std::vector<DailyTemp>& days);

// The season around `date`; none without hinges. A heat-based season that opened last fall stays
// current until 45 days after the heat returned.
std::optional<SeasonDates> seasonHingesFor(const SeasonWindow& window, const QDate& date);

// The date window of a lifecycle rule for one planting, or none when the rule has no anchor
// here (a frost anchor indoors, say) or falls outside a heat-bounded season.
std::optional<DateWindow> lifecycleWindow(GrowEnvironment environment, const QDate& today, int maxOffsetDays,
                                          int minOffsetDays, const std::optional<QDate>& plantDate,
                                          const std::optional<QDate>& transplantDate,
                                          LifecycleReference reference, const SeasonWindow& window);

// The extra spring window of warm-season crops where summer heat ends the season, counted back
// from the heat's return.
std::optional<DateWindow> heatSpringWindow(GrowEnvironment environment, const QDate& today, int maxOffsetDays,
                                           int minOffsetDays, LifecycleReference reference,
                                           std::optional<SeasonRole> role, const SeasonWindow& window);

} // namespace vd
