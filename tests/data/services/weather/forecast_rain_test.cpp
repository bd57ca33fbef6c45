#include "data/services/weather/forecast_rain.h"

#include "data/helpers/property_time_zone.h"
#include "platform/clock.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

QDateTime rainDay(int dayOfMonth) {
    return QDateTime(QDate(2026, 7, dayOfMonth), QTime(0, 0));
}

TEST(ForecastRainTest, TheWindowIsWholeDaysFromTodayAndAnUnknownAmountIsNoFigure) {
    ScopedClock clock(QDateTime(QDate(2026, 7, 10), QTime(18, 0)));
    PropertyTimeZone::clear();
    struct Case {
        const char* what;
        std::vector<ForecastRain::Day> days;
        int hours;
        std::optional<double> rain;
    };
    const Case cases[] = {
        {"no days", {}, 48, std::nullopt},
        {"days without amounts", {{rainDay(10), {}}, {rainDay(11), {}}}, 48, std::nullopt},
        {"today and tomorrow", {{rainDay(10), 0.2}, {rainDay(11), 0.3}, {rainDay(12), 5.0}}, 48, 0.5},
        {"yesterday is past", {{rainDay(9), 4.0}, {rainDay(10), 0.1}}, 48, 0.1},
        {"24 h is today", {{rainDay(10), 0.2}, {rainDay(11), 0.3}}, 24, 0.2},
        {"a part day rounds up", {{rainDay(10), 0.2}, {rainDay(11), 0.3}}, 30, 0.5},
        {"a known 0", {{rainDay(10), 0.0}, {rainDay(11), {}}}, 48, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ForecastRain::within(c.days, c.hours), c.rain) << c.what;
}

TEST(ForecastRainTest, TheSeriesFillsOnlyMissingAmountsOfItsDates) {
    std::vector<DailyForecast> days{
        {.date = rainDay(10)}, {.date = rainDay(11), .precipAmountIn = 0.9}, {.date = rainDay(12)}};
    ForecastRain::fillFromSeries(
        days, {{.date = rainDay(10), .precipIn = 0.4}, {.date = rainDay(11), .precipIn = 0.1}});
    EXPECT_EQ(days[0].precipAmountIn, 0.4);
    EXPECT_EQ(days[1].precipAmountIn, 0.9) << "a stated amount stays";
    EXPECT_FALSE(days[2].precipAmountIn) << "no series day: still unknown";
}

} // namespace
} // namespace vd
