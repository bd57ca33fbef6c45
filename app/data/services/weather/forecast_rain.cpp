/*
 * Sums and fills in rain amounts by calendar date. Every time goes through the same conversion to
 * the property's time zone first, so two instants of one local day match.
 */
#include "data/services/weather/forecast_rain.h"

#include "data/helpers/property_time_zone.h"

#include <map>

namespace vd {

namespace {
QDate forecastRainDate(const QDateTime& time) {
    return asPropertyTime(time).date();
}
} // namespace

std::optional<double> ForecastRain::within(const std::vector<Day>& days, int hours) {
    const QDate today = propertyNow().date();
    // `end` is exclusive: 25 hours give (25 + 23) / 24 = 2 days, and 0 hours give 0, raised to 1
    // so that today still counts.
    const QDate end = today.addDays(std::max(1, (hours + 23) / 24));
    std::optional<double> sum;
    for (const Day& day : days) {
        const QDate date = forecastRainDate(day.date);
        if (date < today || date >= end || !day.amountIn)
            continue;
        sum = sum.value_or(0) + *day.amountIn;
    }
    return sum;
}

std::optional<double> ForecastRain::within(const std::vector<DailyForecast>& days, int hours) {
    std::vector<Day> rain;
    rain.reserve(days.size());
    for (const DailyForecast& day : days)
        rain.push_back({day.date, day.precipAmountIn});
    return within(rain, hours);
}

void ForecastRain::fillFromSeries(std::vector<DailyForecast>& days, const std::vector<EtPrecipDay>& series) {
    std::map<QDate, double> byDate;
    // `emplace` keeps the first entry when the series repeats a date.
    for (const EtPrecipDay& day : series)
        byDate.emplace(forecastRainDate(day.date), day.precipIn);
    for (DailyForecast& day : days)
        if (!day.precipAmountIn)
            if (const auto found = byDate.find(forecastRainDate(day.date)); found != byDate.end())
                day.precipAmountIn = found->second;
}

} // namespace vd
