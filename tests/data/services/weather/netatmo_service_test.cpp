#include "data/services/weather/netatmo_service.h"

#include "data/services/weather/weather_data_error.h"
#include "weather_server.h"

namespace vd {
namespace {

using test::kWeatherNow;

const QString kToken = QStringLiteral("netatmo-access-3");

class Netatmo : public ::testing::Test {
protected:
    std::optional<CurrentWeather> latest() { return NetatmoService().latest(kToken); }
    void answer(QByteArray body, int status = 200) {
        m_server.on(QStringLiteral("/getstationsdata"), {.status = status, .body = std::move(body)});
    }

    ScopedClock m_clock{kWeatherNow};
    test::WeatherServer m_server{NetatmoService::kService, QStringLiteral("/api")};
};

TEST_F(Netatmo, TheOutdoorModuleAndTheFirstRainGaugeGiveTheReading) {
    answer(R"({"body":{"devices":[{"dashboard_data":{"Temperature":21,"Humidity":45,"Pressure":1000},
        "modules":[{"type":"NAModule3","dashboard_data":{"sum_rain_24":25.4}},
                   {"type":"NAModule1","dashboard_data":{"Temperature":10,"Humidity":80}},
                   {"type":"NAModule3","dashboard_data":{"sum_rain_24":50.8}},
                   {"type":"NAModule1","dashboard_data":{"Temperature":-5,"Humidity":20}}]}]}})");
    const auto reading = latest();
    ASSERT_TRUE(reading);
    EXPECT_DOUBLE_EQ(*reading->tempF, 50.0);
    EXPECT_DOUBLE_EQ(*reading->humidity, 80.0);
    EXPECT_DOUBLE_EQ(*reading->precipPast24hIn, 1.0);
    EXPECT_DOUBLE_EQ(*reading->pressureIn, 29.53);
    EXPECT_FALSE(reading->windMph);
    EXPECT_FALSE(reading->windGustMph);
    EXPECT_FALSE(reading->precipTodayIn);
    EXPECT_EQ(m_server.last()->header("authorization"), QByteArray("Bearer ") + kToken.toUtf8());
}

TEST_F(Netatmo, WithoutAnOutdoorModuleTheBaseStationsOwnValuesAreUsed) {
    answer(R"({"body":{"devices":[{"dashboard_data":{"Temperature":0,"Humidity":45},
        "modules":[{"type":"NAModule1"},{"type":"NAModule4","dashboard_data":{"Temperature":30}}]}]}})");
    const auto reading = latest();
    ASSERT_TRUE(reading);
    EXPECT_DOUBLE_EQ(*reading->tempF, 32.0);
    EXPECT_DOUBLE_EQ(*reading->humidity, 45.0);
    EXPECT_FALSE(reading->precipPast24hIn);
    EXPECT_FALSE(reading->pressureIn);
}

TEST_F(Netatmo, AnswersNothingWithoutABaseStationReading) {
    const struct {
        const char* name;
        QByteArray body;
        int status;
    } cases[] = {
        {"no devices", R"({"body":{"devices":[]}})", 200},
        {"no body", R"({"body":null})", 200},
        {"no dashboard", R"({"body":{"devices":[{"modules":[]}]}})", 200},
        {"401", "{}", 401},
        {"429", "{}", 429},
        {"500", "{}", 500},
        {"stale", R"({"body":{"devices":[{"dashboard_data":{"time_utc":1781000000,"Temperature":20}}]}})",
         200},
    };
    const ScopedClock later(QDateTime::fromSecsSinceEpoch(1'781'000'000 + 7201));
    for (const auto& c : cases) {
        answer(c.body, c.status);
        EXPECT_FALSE(latest()) << c.name;
    }
}

TEST_F(Netatmo, MalformedAnswersFailTheCall) {
    answer(R"({"body":{"devices":["base"]}})");
    EXPECT_THROW(latest(), WeatherDataError);
    answer(R"({"body":{"devices":[{"dashboard_data":{"Temperature":"cold"}}]}})");
    EXPECT_THROW(latest(), WeatherDataError);
    answer("[{");
    EXPECT_EQ(test::httpErrorOf([&] { latest(); })->kind(), HttpError::Kind::badBody);
}

} // namespace
} // namespace vd
