/*
 * Works out when a place's growing season opens and closes from daily temperatures, then turns
 * those days into planting date ranges. The records are first sorted into a season model, then
 * reduced to an average opening and closing day of the year by either the frost rule or the heat
 * rule. Southern records are moved half a year on before this and the resulting days moved back
 * after it. The window functions place the two days in real years around a given date and add a
 * crop's offsets and the allowance for its growing environment.
 */
#include "data/services/climate/public/season_window.h"

#include <QMap>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <set>

namespace vd {

namespace {

// Adding this many days to a southern date puts its winter where the northern one lies, so the
// rules below serve both hemispheres.
constexpr int kWindowSouthernShiftDays = 182;
constexpr int kSpringFallDivideDoy = 212;
constexpr double kWindowFrostC = 0.0;
constexpr double kHotDayC = 38.0;
constexpr double kHotMonthC = 40.0;
constexpr double kHotDaysPerYear = 100.0;
constexpr double kFrostDaysPerYear = 3.0;
constexpr double kHeatHingeC = 35.0;
constexpr int kHeatGraceDays = 45;
constexpr int kHeatSpringLeadDays = 56;

// Takes a day of the year found in moved southern records back to the real calendar, wrapping
// within 1 to 365: 200 becomes 18, 183 becomes 1, and 100 becomes 283.
int unrotateDoy(int doy) {
    return doy - kWindowSouthernShiftDays >= 1 ? doy - kWindowSouthernShiftDays : doy + 183;
}

struct Hinges {
    int open;
    int close;
};

// Average last spring frost (open) and first fall frost (close), as days of the year.
std::optional<Hinges> frostHinges(const std::vector<DailyTemp>& days) {
    const FrostYears years = frostYears(days, kWindowFrostC, kSpringFallDivideDoy, 1);
    if (years.lastSpring.isEmpty() && years.firstFall.isEmpty())
        return std::nullopt;
    // With frost on one side of the year only, the other hinge falls back to the edge of the year,
    // day 1 or day 365.
    return Hinges{meanOfYears(years.lastSpring, 1), meanOfYears(years.firstFall, 365)};
}

// Centred seven-day mean of the known maxima within one year's sorted days.
std::vector<std::optional<double>> smoothedHighs(const std::vector<DailyTemp>& year) {
    std::vector<std::optional<double>> out(year.size());
    const auto n = qsizetype(year.size());
    for (qsizetype i = 0; i < n; ++i) {
        double sum = 0;
        int count = 0;
        // The window counts records, not dates, so a gap in the data makes it span more than seven
        // days. At the ends of the year it shrinks: the first record is averaged with the three
        // after it.
        for (qsizetype j = std::max<qsizetype>(0, i - 3); j <= std::min(n - 1, i + 3); ++j)
            if (year[j].maxC) {
                sum += *year[j].maxC;
                ++count;
            }
        if (count > 0)
            out[i] = sum / count;
    }
    return out;
}

// The day the summer heat breaks (open) and the day it returns (close), as days of the year.
std::optional<Hinges> heatHinges(const std::vector<DailyTemp>& days) {
    QMap<int, std::vector<DailyTemp>> byYear;
    for (const DailyTemp& day : days)
        byYear[day.date.year()].push_back(day);
    std::vector<int> opens;
    std::vector<int> closes;
    for (auto& year : byYear) {
        // Both scans below stop at the first match, and the smoothing reads neighbours by
        // position, so the days must be in date order.
        std::sort(year.begin(), year.end(),
                  [](const DailyTemp& a, const DailyTemp& b) { return a.date < b.date; });
        const auto smooth = smoothedHighs(year);
        for (std::size_t i = 0; i < year.size(); ++i)
            if (year[i].date.month() >= 7 && smooth[i] && *smooth[i] < kHeatHingeC) {
                opens.push_back(year[i].date.dayOfYear());
                break;
            }
        // The scan ends at the first record from July on, which also relies on the sort.
        for (std::size_t i = 0; i < year.size() && year[i].date.month() < 7; ++i)
            if (smooth[i] && *smooth[i] >= kHeatHingeC) {
                closes.push_back(year[i].date.dayOfYear());
                break;
            }
    }
    if (opens.empty() || closes.empty())
        return std::nullopt;
    const auto mean = [](const std::vector<int>& v) {
        long sum = 0;
        for (const int x : v)
            sum += x;
        return int(sum / long(v.size()));
    };
    return Hinges{mean(opens), mean(closes)};
}

bool isProtected(GrowEnvironment environment) {
    return environment == GrowEnvironment::indoor || environment == GrowEnvironment::cooledGreenhouse ||
           environment == GrowEnvironment::heatedGreenhouse;
}

// Days that cover lets a frost-bound planting gain at each end of the season.
int frostCoverDays(GrowEnvironment environment) {
    switch (environment) {
    case GrowEnvironment::highTunnel:
        return 28;
    case GrowEnvironment::rowCover:
    case GrowEnvironment::lowTunnel:
    case GrowEnvironment::coldFrame:
        return 21;
    default:
        return 0;
    }
}

// Days that shade lets a heat-bound planting stretch past the heat's return.
int shadeDays(GrowEnvironment environment) {
    return environment == GrowEnvironment::shadeNet50 || environment == GrowEnvironment::shadeNet70 ||
                   environment == GrowEnvironment::netHouse
               ? 21
               : 0;
}

} // namespace

FrostYears frostYears(const std::vector<DailyTemp>& days, double frostC, int divide, int firstDay,
                      int shiftDays) {
    FrostYears years;
    for (const DailyTemp& day : days) {
        // A day without a known minimum is no evidence of frost; a minimum exactly at the
        // threshold counts as one.
        if (!day.minC || *day.minC > frostC)
            continue;
        const QDate date = shiftDays ? day.date.addDays(shiftDays) : day.date;
        // firstDay is the number given to 1 January, so divide must use the same numbering. With
        // firstDay 1 and divide 212, a frost on day 212 is a spring frost and one on day 213 a
        // fall frost.
        const int d = date.dayOfYear() - 1 + firstDay;
        const int year = date.year();
        if (d > divide) {
            // Keeps the smallest fall day and the largest spring day of each year, so the records
            // may come in any order.
            if (!years.firstFall.contains(year) || d < years.firstFall[year])
                years.firstFall[year] = d;
        } else if (!years.lastSpring.contains(year) || d > years.lastSpring[year]) {
            years.lastSpring[year] = d;
        }
    }
    return years;
}

int meanOfYears(const QMap<int, int>& values, int fallback) {
    if (values.isEmpty())
        return fallback;
    long sum = 0;
    for (const int v : values)
        sum += v;
    // Integer division drops the fraction: days 100 and 105 average to 102.
    return int(sum / values.size());
}

// Takes the year as the one the season opens in; a season that runs over the new year gets its
// closing date in the year after.
std::optional<SeasonDates> SeasonWindow::hingesForYear(int year) const {
    if (!hasHinges())
        return std::nullopt;
    return SeasonDates{doyToDate(year, *openDoy), doyToDate(closesNextYear() ? year + 1 : year, *closeDoy)};
}

QString SeasonWindow::toString() const {
    const auto day = [](const std::optional<int>& d) {
        return d ? QString::number(*d) : QStringLiteral("null");
    };
    return QStringLiteral("SeasonWindow(%1, open=%2, close=%3)")
        .arg(enumName(model), day(openDoy), day(closeDoy));
}

// Heat is tested before frost, so a place with very hot summers is heat-based however many frosts
// it has. Counts are divided by the number of calendar years seen: 250 hot days over two years
// make 125 a year and pass the limit of 100, while 5 frosts over two years make 2.5 and fall below
// 3.
SeasonModel detectSeasonModel(const std::vector<DailyTemp>& days) {
    if (days.empty())
        return SeasonModel::frostBased;
    std::set<int> years;
    std::array<double, 12> monthSum{};
    std::array<int, 12> monthCount{};
    int hot = 0;
    int frost = 0;
    for (const DailyTemp& day : days) {
        years.insert(day.date.year());
        if (day.maxC) {
            // Months are pooled over all years, so one exceptional month is evened out by the same
            // month of other years.
            monthSum[day.date.month() - 1] += *day.maxC;
            ++monthCount[day.date.month() - 1];
            if (*day.maxC >= kHotDayC)
                ++hot;
        }
        if (day.minC && *day.minC <= kWindowFrostC)
            ++frost;
    }
    const double yearCount = years.empty() ? 1.0 : double(years.size());
    // With no maximum on record this stays at minus infinity, and the month test cannot pass.
    double warmest = -std::numeric_limits<double>::infinity();
    for (int m = 0; m < 12; ++m)
        if (monthCount[m] > 0)
            warmest = std::max(warmest, monthSum[m] / monthCount[m]);
    if (warmest >= kHotMonthC || hot / yearCount >= kHotDaysPerYear)
        return SeasonModel::heatBased;
    if (frost / yearCount < kFrostDaysPerYear)
        return SeasonModel::aseasonal;
    return SeasonModel::frostBased;
}

// The two hinge days are set together or not at all. They stay empty for the models without hinges
// and when the records show none, so callers must check before reading them.
SeasonWindow deriveSeasonWindow(const std::vector<DailyTemp>& input, std::optional<SeasonModel> override,
                                bool southernHemisphere) {
    std::vector<DailyTemp> moved;
    if (southernHemisphere) {
        moved.reserve(input.size());
        for (const DailyTemp& day : input)
            moved.push_back({day.date.addDays(kWindowSouthernShiftDays), day.maxC, day.minC});
    }
    const std::vector<DailyTemp>& days = southernHemisphere ? moved : input;

    SeasonWindow window;
    // The detected model is kept even when an override decides which rule is used.
    window.detectedModel = detectSeasonModel(days);
    window.model = override.value_or(window.detectedModel);
    if (window.model == SeasonModel::tropicalWetDry || window.model == SeasonModel::aseasonal)
        return window;
    const auto hinges = window.model == SeasonModel::heatBased ? heatHinges(days) : frostHinges(days);
    if (!hinges)
        return window;
    // Moving back can put the close before the open: hinges at 100 and 300 become 283 and 118, a
    // season that runs into the next year.
    window.openDoy = southernHemisphere ? unrotateDoy(hinges->open) : hinges->open;
    window.closeDoy = southernHemisphere ? unrotateDoy(hinges->close) : hinges->close;
    return window;
}

std::optional<SeasonDates> seasonHingesFor(const SeasonWindow& window, const QDate& date) {
    if (!window.hasHinges())
        return std::nullopt;
    // The heat rule needs a season that runs over the new year; a heat window that opens and
    // closes within one year (as derived south of the equator) is read like any other.
    if (window.model == SeasonModel::heatBased && window.closesNextYear()) {
        // Early in the year the date still belongs to the season opened the year before, until the
        // grace days after its close are over. With a close on day 130, day 174 looks back to last
        // year's opening and day 175 looks ahead to this year's.
        const int openYear =
            date.dayOfYear() < *window.closeDoy + kHeatGraceDays ? date.year() - 1 : date.year();
        return SeasonDates{SeasonWindow::doyToDate(openYear, *window.openDoy),
                           SeasonWindow::doyToDate(openYear + 1, *window.closeDoy)};
    }
    return window.hingesForYear(date.year());
}

// Picks an anchor date for the reference and adds the two offsets to it; note that the larger
// offset comes first in the parameters. Protected environments have no frost or heat season, so
// references that depend on one give nothing there.
std::optional<DateWindow> lifecycleWindow(GrowEnvironment environment, const QDate& today, int maxOffsetDays,
                                          int minOffsetDays, const std::optional<QDate>& plantDate,
                                          const std::optional<QDate>& transplantDate,
                                          LifecycleReference reference, const SeasonWindow& window) {
    const bool sheltered = isProtected(environment);
    const auto season = seasonHingesFor(window, today);
    std::optional<QDate> anchor;
    switch (reference) {
    case LifecycleReference::lastFrost:
        if (!sheltered && season)
            anchor = season->open;
        break;
    case LifecycleReference::firstFrost:
        if (!sheltered && season)
            anchor = season->close;
        break;
    case LifecycleReference::plantDate:
        anchor = plantDate;
        break;
    case LifecycleReference::transplantDate:
        // Without a transplant date the planting date stands in for it.
        anchor = transplantDate ? transplantDate : plantDate;
        break;
    case LifecycleReference::budBreak:
    case LifecycleReference::bloomStart:
        if (!sheltered && season)
            anchor = season->open.addDays(30);
        break;
    case LifecycleReference::fixedCalendarDate:
        anchor = QDate(today.year(), 2, 15);
        break;
    }
    if (!anchor || !anchor->isValid())
        return std::nullopt;

    // Cover widens the frost season at both ends, and only for the two frost references. Under a
    // high tunnel a last frost of 15 April is treated as 18 March.
    if (window.model == SeasonModel::frostBased && !sheltered) {
        const int shift = frostCoverDays(environment);
        if (reference == LifecycleReference::lastFrost)
            anchor = anchor->addDays(-shift);
        else if (reference == LifecycleReference::firstFrost)
            anchor = anchor->addDays(shift);
    }
    const DateWindow result{anchor->addDays(minOffsetDays), anchor->addDays(maxOffsetDays)};

    // In a hot climate a range is dropped when it lies wholly outside the season, whatever the
    // reference was. It may end up to 56 days before the opening, or 77 under shade, and may start
    // no later than the close plus the shade days.
    if (window.model == SeasonModel::heatBased && season && !sheltered) {
        const int shade = shadeDays(environment);
        if (result.end < season->open.addDays(-(kHeatSpringLeadDays + shade)) ||
            result.start > season->close.addDays(shade))
            return std::nullopt;
    }
    return result;
}

// Gives warm-season crops a second, spring range in hot climates, counted from 56 days before the
// heat returns. With a close on day 130 and offsets 0 to 14 it runs from day 74 to day 88. A
// missing role compares unequal to warmSeason and so gives nothing.
std::optional<DateWindow> heatSpringWindow(GrowEnvironment environment, const QDate& today, int maxOffsetDays,
                                           int minOffsetDays, LifecycleReference reference,
                                           std::optional<SeasonRole> role, const SeasonWindow& window) {
    if (window.model != SeasonModel::heatBased || role != SeasonRole::warmSeason ||
        reference != LifecycleReference::lastFrost || isProtected(environment))
        return std::nullopt;
    const auto season = seasonHingesFor(window, today);
    if (!season)
        return std::nullopt;
    const QDate base = season->close.addDays(-kHeatSpringLeadDays);
    const DateWindow result{base.addDays(minOffsetDays), base.addDays(maxOffsetDays)};
    if (result.start > season->close.addDays(shadeDays(environment)))
        return std::nullopt;
    return result;
}

} // namespace vd
