#include "data/services/weather/public/ambient_daily_aggregate.h"

#include "data/tables/weather_samples_table.h"

#include <QHash>
#include <algorithm>

namespace vd {

namespace {
std::optional<double> higher(std::optional<double> a, std::optional<double> b) {
    if (!a)
        return b;
    if (!b)
        return a;
    return std::max(*a, *b);
}
std::optional<double> lower(std::optional<double> a, std::optional<double> b) {
    if (!a)
        return b;
    if (!b)
        return a;
    return std::min(*a, *b);
}
} // namespace

std::vector<AmbientDailyAggregate> aggregateAmbientDaily(const std::vector<WeatherSample>& samples) {
    std::vector<AmbientDailyAggregate> days;
    QHash<QDate, std::size_t> slotOf;
    for (const WeatherSample& s : samples) {
        if (s.source == WeatherSource::openMeteo)
            continue;
        const QDate date = s.sampledAt.toLocalTime().date();
        auto it = slotOf.constFind(date);
        if (it == slotOf.constEnd()) {
            it = slotOf.insert(date, days.size());
            days.push_back({QDateTime(date, QTime(0, 0)), std::nullopt, std::nullopt, std::nullopt});
        }
        AmbientDailyAggregate& day = days[*it];
        day.dailyRainIn = higher(day.dailyRainIn, s.precipTodayIn);
        day.highF = higher(day.highF, s.tempF);
        day.lowF = lower(day.lowF, s.tempF);
    }
    return days;
}

} // namespace vd
