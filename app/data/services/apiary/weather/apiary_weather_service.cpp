/*
 * Turns the climate figures of a point into moisture, foraging, curing and seasonal readouts. The
 * instance methods ask the climate service and the drought source for data, then pass it to static
 * functions that work from their arguments alone. A missing figure travels as an empty optional,
 * so a readout can be partial. Instants are turned into property time before a month or day is
 * taken from them, because the normals are looked up by calendar month.
 */
#include "data/services/apiary/weather/apiary_weather_service.h"

#include "data/helpers/property_time_zone.h"
#include "data/services/apiary/apiary_season.h"
#include "platform/clock.h"

#include <cmath>

namespace vd {

// The climate service is held by reference and must outlive this object. The drought source may be
// an empty function.
ApiaryWeatherService::ApiaryWeatherService(const ApiaryClimateService& climate, DroughtSource drought)
    : m_climate(climate)
    , m_drought(std::move(drought)) {}

std::optional<double> ApiaryWeatherService::trailing14dPrecipNormal(const std::map<int, double>& precip,
                                                                    const QDate& date) {
    if (precip.empty() || !date.isValid())
        return std::nullopt;
    const auto current = precip.find(date.month());
    if (current == precip.end())
        return std::nullopt;
    const double days = date.daysInMonth();
    // January looks back to December. Without a normal for the earlier month, the current month's
    // daily rate stands for the whole fortnight.
    const auto before = precip.find(date.month() == 1 ? 12 : date.month() - 1);
    if (before == precip.end())
        return current->second * 14 / days;
    const double share = date.day() / days;
    return (current->second * share + before->second * (1 - share)) * 14 / days;
}

std::optional<MoistureReadout> ApiaryWeatherService::moisture(double latitude, double longitude) const {
    const auto snapshot = m_climate.moisture(latitude, longitude);
    std::optional<DroughtLevel> level;
    try {
        level = m_drought ? m_drought() : std::nullopt;
    } catch (...) {
        level.reset(); // the card shows the rain without the category
    }
    const auto normals = m_climate.normals(latitude, longitude);
    // Normals alone make no readout. Either a snapshot or a drought level is enough, and a missing
    // level is then reported as DroughtLevel::none.
    if (!snapshot && !level)
        return std::nullopt;
    return MoistureReadout{level.value_or(DroughtLevel::none), snapshot ? snapshot->rain14 : std::nullopt,
                           trailing14dPrecipNormal(normals ? normals->precip : std::map<int, double>{},
                                                   asPropertyTime(Clock::now()).date())};
}

// Adds up actual and normal days over the same months of the current year, so that the two season
// figures can be compared. Days of other years are ignored.
ForagingReadout ApiaryWeatherService::computeForagingReadout(const QDateTime& asOf,
                                                             const std::optional<ClimateNormals>& normals,
                                                             const std::vector<ForagingDay>& days) {
    const QDate today = asPropertyTime(asOf).date();
    const auto months = ForagingDays::flyableDaysByMonth(days);
    const std::map<int, int> none;
    const std::map<int, int>& n = normals ? normals->flyable : none;
    std::optional<MonthlyFlyable> current;
    bool seen = false;
    int seasonTotal = 0;
    int normalSum = 0;
    std::map<int, int> thisYear;
    for (const MonthlyFlyable& m : months) {
        if (m.year != today.year())
            continue;
        thisYear[m.month] = m.flyable;
        if (m.month == today.month())
            current = m;
        const auto normal = n.find(m.month);
        // A month without a normal is left out of both sums, since counting its days on one side
        // only would skew the comparison. With no normals at all, the months still count towards
        // the season total.
        if (!n.empty() && normal == n.end())
            continue;
        seen = true;
        seasonTotal += m.flyable;
        if (normal == n.end())
            continue;
        // The running month gets only the elapsed part of its normal: 21 days for June, seen on 10
        // June, adds round(21 * 10 / 30) = 7.
        if (m.month == today.month() && !m.isComplete())
            normalSum += int(std::round(double(normal->second) * today.day() / today.daysInMonth()));
        else
            normalSum += normal->second;
    }
    ForagingReadout out;
    out.asOf = today;
    // The strip has a cell for each month with a normal. A month without observations gets an
    // empty value, which keeps it apart from a month with zero flyable days.
    for (const auto& [month, normal] : n) {
        const auto it = thisYear.find(month);
        out.strip.push_back(MonthStripCell{
            month, it == thisYear.end() ? std::nullopt : std::optional<int>(it->second), normal});
    }
    if (current)
        out.monthDays = current->flyable;
    if (const auto it = n.find(today.month()); it != n.end())
        out.monthNormal = it->second;
    if (seen)
        out.seasonDays = seasonTotal;
    if (seen && normalSum > 0)
        out.seasonNormal = normalSum;
    out.noNormals = n.empty();
    return out;
}

std::optional<ForagingReadout> ApiaryWeatherService::foraging(double latitude, double longitude) const {
    const QDateTime now = Clock::now();
    // One reading of the clock serves both the request and the sums, so they agree on the date
    // even around midnight.
    const auto days = m_climate.seasonToDate(latitude, longitude, asPropertyTime(now).date());
    if (!days || days->empty())
        return std::nullopt;
    return computeForagingReadout(now, m_climate.normals(latitude, longitude), *days);
}

std::optional<HarvestCuringRunUp> ApiaryWeatherService::curingRunUp(const QDateTime& harvestedAt,
                                                                    double latitude, double longitude) const {
    const auto rain =
        m_climate.precipInWindow(harvestedAt.addSecs(-14 * 86'400), harvestedAt, latitude, longitude);
    if (!rain)
        return std::nullopt;
    const auto normals = m_climate.normals(latitude, longitude);
    const auto normal = trailing14dPrecipNormal(normals ? normals->precip : std::map<int, double>{},
                                                asPropertyTime(harvestedAt).date());
    // The ratio is left out when the normal is missing or zero, and harvestCuringNote then judges
    // by inches alone.
    return HarvestCuringRunUp{*rain,
                              normal && *normal > 0 ? std::optional<double>(*rain / *normal) : std::nullopt};
}

// Moisture up to and including 18.5 percent never gets a note. Above it, 2.4 in of rain against a
// normal of 1.5 in is a ratio of 1.6 and gives wetCuring, while 0.75 in is 0.5 and gives
// possibleEarlyPull.
HarvestCuringNote HarvestCuringRules::harvestCuringNote(const std::optional<HarvestCuringRunUp>& runUp,
                                                        double moisturePercent) {
    if (moisturePercent <= 18.5 || !runUp)
        return HarvestCuringNote::none;
    if (runUp->ratio) {
        if (*runUp->ratio >= 1.4)
            return HarvestCuringNote::wetCuring;
        return *runUp->ratio <= 0.6 ? HarvestCuringNote::possibleEarlyPull : HarvestCuringNote::none;
    }
    // Without a normal, little rain can't be told from a dry season, so only the wet note is
    // possible here.
    return runUp->rainIn > 1.0 ? HarvestCuringNote::wetCuring : HarvestCuringNote::none;
}

SeasonalNotes
ApiaryWeatherService::computeSeasonalNotes(const QDateTime& now, const std::optional<QDate>& firstFrost,
                                           const std::optional<MoistureReadout>& moisture,
                                           const std::vector<std::optional<double>>& recentMinsF,
                                           std::optional<double> latitude) {
    const QDateTime local = asPropertyTime(now);
    const QDate today = local.date();
    // The neutral ratio keeps missing rain or a missing normal from passing as dryness.
    double ratio = 1.0;
    if (moisture && moisture->rainIn && moisture->normalIn && *moisture->normalIn > 0)
        ratio = *moisture->rainIn / *moisture->normalIn;
    SeasonalNotes out;
    // June to September north, December to March south.
    if (ApiarySeason::inSummerDearthMonths(today, latitude)) {
        const DroughtLevel level = moisture ? moisture->drought : DroughtLevel::none;
        out.hotAndDry = level >= DroughtLevel::d1 || ratio < 0.6;
    }
    if (firstFrost && ApiarySeason::inFallStoresWindow(today, latitude)) {
        // Counts full 24-hour spans from property midnight of the frost date. For a frost on 1
        // October, late on 4 October gives 3 and midnight on 5 October gives 4, the first value to
        // pass the test below, barring a clock change. A frost date still ahead can't pass.
        const qint64 days = QDateTime(*firstFrost, QTime(0, 0), local.timeZone()).secsTo(local) / 86'400;
        bool frozen = false;
        // An absent minimum is no evidence of a freeze, while exactly 32.0 is.
        for (const auto& minimum : recentMinsF)
            frozen = frozen || (minimum && *minimum <= 32.0);
        if (days > 3 && !frozen) {
            out.warmPastFirstFrost = true;
            out.daysPastFirstFrost = int(days);
        }
    }
    return out;
}

} // namespace vd
