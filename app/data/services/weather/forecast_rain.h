#pragma once

#include "data/services/weather/public/daily_forecast.h"
#include "data/services/weather/public/et_precip_day.h"

#include <QDateTime>
#include <optional>
#include <vector>

namespace vd {

// The one "rain expected" figure the dashboard, the weather reminders and the irrigation advisor
// share, and the amounts a forecast without any takes from the advisor's daily series.
class ForecastRain {
public:
    struct Day {
        QDateTime date;
        std::optional<double> amountIn;
    };

    // The rain of the property's calendar days from today on, `hours` rounded up to whole days
    // (48 h: today and tomorrow, as the advisor counts). None when no day of the window carries
    // an amount: an unknown amount is not "no rain".
    static std::optional<double> within(const std::vector<Day>& days, int hours);
    static std::optional<double> within(const std::vector<DailyForecast>& days, int hours);

    // Each day without an amount takes the series' rain of the same calendar date, if any.
    static void fillFromSeries(std::vector<DailyForecast>& days, const std::vector<EtPrecipDay>& series);
};

} // namespace vd
