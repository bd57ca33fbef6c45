#include "data/services/weather/open_meteo_current_service.h"

#include "data/helpers/property_time_zone.h"
#include "data/services/weather/weather_data_error.h"
#include "weather_server.h"

namespace vd {
namespace {

class OpenMeteoCurrent : public ::testing::Test {
protected:
    void SetUp() override { PropertyTimeZone::set(QStringLiteral("America/New_York")); }
    void TearDown() override { PropertyTimeZone::clear(); }

    std::optional<CurrentWeather> latest() { return OpenMeteoCurrentService().latest(40.7128, -74.006); }
    void answer(QByteArray body, int status = 200) {
        m_server.on(QStringLiteral("/forecast"), {.status = status, .body = std::move(body)});
    }
    // Hourly rain over `times` (New York wall-clock texts) and `values`.
    void hourly(const QString& times, const QString& values) {
        answer(
            QStringLiteral(R"({"current":{"temperature_2m":70},"hourly":{"time":[%1],"precipitation":[%2]}})")
                .arg(times, values)
                .toUtf8());
    }

    // 12:00 in New York on 15 June 2026.
    ScopedClock m_clock{QDateTime(QDate(2026, 6, 15), QTime(12, 0), QTimeZone("America/New_York"))};
    test::WeatherServer m_server{OpenMeteoCurrentService::kService, QStringLiteral("/v1")};
};

TEST_F(OpenMeteoCurrent, AsksForTheCurrentValuesInUsUnitsAndReadsThem) {
    answer(R"({"current":{"temperature_2m":71.2,"relative_humidity_2m":44,"wind_speed_10m":5.5,
        "wind_gusts_10m":12,"precipitation":0.01,"pressure_msl":1000}})");
    const auto reading = latest();
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->tempF, 71.2);
    EXPECT_EQ(reading->humidity, 44);
    EXPECT_EQ(reading->windMph, 5.5);
    EXPECT_EQ(reading->windGustMph, 12);
    EXPECT_EQ(reading->precipTodayIn, 0.01);
    EXPECT_DOUBLE_EQ(*reading->pressureIn, 29.53);
    EXPECT_FALSE(reading->precipPast24hIn);
    const auto q = m_server.last()->query;
    EXPECT_EQ(q.queryItemValue(QStringLiteral("latitude")), QStringLiteral("40.7128"));
    EXPECT_EQ(q.queryItemValue(QStringLiteral("longitude")), QStringLiteral("-74.006"));
    EXPECT_EQ(
        q.queryItemValue(QStringLiteral("current"), QUrl::FullyDecoded),
        QStringLiteral(
            "temperature_2m,relative_humidity_2m,wind_speed_10m,wind_gusts_10m,precipitation,pressure_msl"));
    for (const auto& [key, value] :
         {std::pair{"hourly", "precipitation"}, std::pair{"past_days", "1"}, std::pair{"forecast_days", "1"},
          std::pair{"timezone", "auto"}, std::pair{"temperature_unit", "fahrenheit"},
          std::pair{"wind_speed_unit", "mph"}, std::pair{"precipitation_unit", "inch"}})
        EXPECT_EQ(q.queryItemValue(QString::fromLatin1(key)), QString::fromLatin1(value)) << key;
}

TEST_F(OpenMeteoCurrent, RainOfTheLast24HoursSumsTheHoursFromTheCutOffOn) {
    const struct {
        const char* name;
        QString times;
        QString values;
        std::optional<double> rain;
    } cases[] = {
        {"before the cut-off left out", R"("2026-06-14T11:00","2026-06-14T12:00","2026-06-15T18:00")",
         "1,0.25,0.5", 0.75},
        {"every value null", R"("2026-06-15T08:00","2026-06-15T09:00")", "null,null", std::nullopt},
        {"shorter list decides", R"("2026-06-15T08:00","2026-06-15T09:00","2026-06-15T10:00")", "0.1,0.2",
         0.1 + 0.2},
        {"unreadable time skipped", R"("soon","2026-06-15T09:00")", "5,0.3", 0.3},
        {"a zero is rain", R"("2026-06-15T09:00")", "0", 0.0},
    };
    for (const auto& c : cases) {
        hourly(c.times, c.values);
        const auto reading = latest();
        ASSERT_TRUE(reading) << c.name;
        if (c.rain)
            EXPECT_NEAR(reading->precipPast24hIn.value_or(-1), *c.rain, 1e-12) << c.name;
        else
            EXPECT_FALSE(reading->precipPast24hIn) << c.name;
    }
}

TEST_F(OpenMeteoCurrent, AnythingButAUsable200AnswerIsNoReading) {
    for (const int status : {401, 429, 500}) {
        answer(R"({"current":{"temperature_2m":1}})", status);
        EXPECT_FALSE(latest()) << status;
    }
    answer(R"({"daily":{}})");
    EXPECT_FALSE(latest());
    answer(R"([1,2])");
    EXPECT_FALSE(latest());
}

TEST_F(OpenMeteoCurrent, BrokenJsonAndAValueOfTheWrongKindFailTheCall) {
    answer("{");
    EXPECT_EQ(test::httpErrorOf([&] { latest(); })->kind(), HttpError::Kind::badBody);
    answer(R"({"current":{"temperature_2m":"71"}})");
    EXPECT_THROW(latest(), WeatherDataError);
}

} // namespace
} // namespace vd
