/*
 * Turns the egg report's tallies by day, month and size into timeline points, and those points
 * into changes, badge texts and colours. Day and month counts go through one tally helper, so an
 * empty kind means the sum of all kinds throughout. The day and month points carry a baseline, the
 * recent average or the prior year, and the drill functions divide by it to get a delta. That
 * delta is a fraction, 0.25 for a quarter more, which the badge and colour functions expect. The
 * functions keep no state and work only on their arguments.
 */
#include "features/reports/egg_report_points.h"

#include "shared/theme.h"

#include <cmath>

namespace vd {

namespace {

std::int64_t eggTallyOf(const EggsByKind& tally, std::optional<PoultryKind> kind) {
    if (!kind) {
        std::int64_t sum = 0;
        for (const auto& entry : tally)
            sum += entry.second;
        return sum;
    }
    const auto it = tally.find(EggKindKey(*kind));
    return it == tally.end() ? 0 : it->second;
}

QColor eggTertiary(const ColorScheme& s) {
    return s.tertiary.isValid() ? s.tertiary : s.secondary;
}

} // namespace

// A day with 12 eggs, 5 of them from a stash, gives 12, or 7 with excludeStash.
std::int64_t eggDayCount(const EggProductionReportData& data, const QDate& day,
                         std::optional<PoultryKind> kind, bool excludeStash) {
    const auto it = data.dailyByKind.find(day);
    if (it == data.dailyByKind.end())
        return 0;
    std::int64_t count = eggTallyOf(it->second, kind);
    if (excludeStash)
        if (const auto stash = data.stashDailyByKind.find(day); stash != data.stashDailyByKind.end())
            count -= eggTallyOf(stash->second, kind);
    return count;
}

bool eggDayHasStash(const EggProductionReportData& data, const QDate& day, std::optional<PoultryKind> kind) {
    const auto it = data.stashDailyByKind.find(day);
    if (it == data.stashDailyByKind.end())
        return false;
    // Without a kind an entry for the day is enough; with one, its count must be above zero.
    return kind ? eggTallyOf(it->second, kind) > 0 : !it->second.empty();
}

std::int64_t eggMonthCount(const EggProductionReportData& data, int year, int month,
                           std::optional<PoultryKind> kind) {
    const auto y = data.monthlyByKind.find(year);
    if (y == data.monthlyByKind.end())
        return 0;
    const auto m = y->second.find(month);
    return m == y->second.end() ? 0 : eggTallyOf(m->second, kind);
}

// Returns the first match in iteration order, so it relies on dailyByKind running from the oldest
// day to the newest. An invalid date means nothing was logged for the kind.
QDate eggFirstLogDay(const EggProductionReportData& data, std::optional<PoultryKind> kind) {
    for (const auto& [day, counts] : data.dailyByKind)
        if (!kind || counts.count(EggKindKey(*kind)))
            return day;
    return {};
}

EggLoggedDays eggLoggedDays(const std::vector<EggDayPoint>& points, const QDate& firstLog) {
    EggLoggedDays out;
    if (!firstLog.isValid())
        return out;
    // Days without eggs from the first log on still count as days, so they lower a mean taken from
    // the result.
    for (const EggDayPoint& p : points)
        if (p.date >= firstLog) {
            ++out.days;
            out.eggs += p.eggs;
        }
    return out;
}

std::vector<EggDayPoint> eggDayPoints(const EggProductionReportData& data, const QDate& end, int days,
                                      std::optional<PoultryKind> kind) {
    std::vector<EggDayPoint> points;
    points.reserve(std::size_t(std::max(0, days)));
    // Days before anyone logged are not days without eggs.
    const QDate firstLog = eggFirstLogDay(data, kind);
    // Runs from the oldest day to end itself: three days ending on the 10th give the 8th, 9th and
    // 10th.
    for (int i = days - 1; i >= 0; --i) {
        EggDayPoint p;
        p.date = end.addDays(-i);
        p.eggs = eggDayCount(data, p.date, kind);
        std::int64_t before = 0;
        int logged = 0;
        for (int back = 1; back <= 7; ++back) {
            const QDate day = p.date.addDays(-back);
            if (!firstLog.isValid() || day < firstLog)
                continue;
            ++logged;
            // Stash finds stay out of the baseline, though p.eggs includes them, so one find does
            // not raise the average of the following seven days.
            before += eggDayCount(data, day, kind, true);
        }
        p.averageDays = logged;
        // Divides by the logged days, not by seven: 6, 0 and 3 eggs since a first log three days
        // ago average 3. Without eggs before, the average stays empty rather than zero.
        if (before > 0 && logged > 0)
            p.average = double(before) / double(logged);
        if (const auto e = data.eventsByDay.find(p.date); e != data.eventsByDay.end())
            p.events = e->second;
        p.stash = eggDayHasStash(data, p.date, kind);
        points.push_back(std::move(p));
    }
    return points;
}

std::vector<EggMonthPoint> eggMonthPoints(const EggProductionReportData& data, int year,
                                          std::optional<PoultryKind> kind) {
    // With any entry for the year before, its missing months count as 0; without one, priorYear
    // stays empty, which means no comparison.
    const bool prior = data.monthlyByKind.count(year - 1) > 0;
    std::vector<EggMonthPoint> points;
    for (int m = 1; m <= 12; ++m) {
        EggMonthPoint p;
        p.month = m;
        p.eggs = eggMonthCount(data, year, m, kind);
        if (prior)
            p.priorYear = eggMonthCount(data, year - 1, m, kind);
        if (const auto e = data.eventsByMonth.find(m); e != data.eventsByMonth.end())
            p.events = e->second;
        points.push_back(std::move(p));
    }
    return points;
}

std::map<EggSize, std::int64_t> eggSizeCounts(const EggProductionReportData& data,
                                              std::optional<PoultryKind> kind) {
    std::map<EggSize, std::int64_t> out;
    for (const auto& [size, tally] : data.sizeByKind)
        if (const std::int64_t n = eggTallyOf(tally, kind); n > 0)
            out[size] = n;
    return out;
}

QString eggDeltaBadge(std::optional<double> delta) {
    if (!delta || !std::isfinite(*delta))
        return {};
    // Rounded before the sign is chosen, so 0.004 shows as ±0% and -0.256 as −26%.
    const long long r = std::llround(*delta * 100);
    if (r == 0)
        return QStringLiteral("±0%");
    return (r < 0 ? QString(QChar(0x2212)) : QStringLiteral("+")) + QString::number(std::llabs(r)) + u'%';
}

QColor eggDeltaColor(std::optional<double> delta, const ColorScheme& s) {
    if (!delta)
        return s.outline;
    if (*delta > 0)
        return s.primary;
    // A drop of up to and including a fifth keeps the milder tertiary colour, as does no change.
    if (*delta < -0.2)
        return s.error;
    return eggTertiary(s);
}

QColor eggBreedColor(const std::optional<QString>& breed, const ColorScheme& s) {
    if (!breed)
        return s.secondary;
    // The sum of the character codes gives a breed the same palette slot each time: "AB" is 65 +
    // 66 = 131, slot 1. Different breeds can share a slot.
    int sum = 0;
    for (QChar c : *breed)
        sum += c.unicode();
    // Each a colour text can be read in on the card: the containers' tones were pale enough that
    // a breed's name and bar all but vanished.
    const QColor palette[] = {s.primary, s.secondary, eggTertiary(s),
                              s.onSurfaceVariant.isValid() ? s.onSurfaceVariant : s.primary,
                              s.outline.isValid() ? s.outline : s.secondary};
    return palette[sum % 5];
}

// The newest day that has an average. The last day is passed over while it has no eggs, but an
// earlier day with none still qualifies.
std::optional<EggDayPoint> eggReferenceDay(const std::vector<EggDayPoint>& points) {
    for (int i = int(points.size()) - 1; i >= 0; --i) {
        const EggDayPoint& p = points[std::size_t(i)];
        if (i == int(points.size()) - 1 && p.eggs == 0)
            continue;
        if (p.average)
            return p;
    }
    return std::nullopt;
}

bool eggDayTappable(const EggDayPoint& day) {
    return day.stash || !day.events.empty();
}

EggDrill eggDayDrill(const EggDayPoint& day) {
    EggDrill drill{day.eggs, std::nullopt, day.events, day.stash};
    // A stash day gets no delta, since its eggs include the find and the average leaves finds out.
    // The 0.5 floor stops tiny baselines from giving huge changes: one egg against an average of
    // 1/7 would be +600%.
    if (!day.stash && day.average && *day.average >= 0.5)
        drill.delta = (double(day.eggs) - *day.average) / *day.average;
    return drill;
}

EggDrill eggMonthDrill(const EggMonthPoint& month) {
    EggDrill drill{month.eggs, std::nullopt, month.events, false};
    // A prior month of zero leaves the delta empty, avoiding a division by zero; 30 eggs against
    // 40 give -0.25.
    if (month.priorYear && *month.priorYear != 0)
        drill.delta = double(month.eggs - *month.priorYear) / double(*month.priorYear);
    return drill;
}

bool eggDayLabelled(int index, int count, int interval) {
    // Counted back from the last day, so no label crowds the last one.
    return interval > 0 && index < count && (count - 1 - index) % interval == 0;
}

} // namespace vd
