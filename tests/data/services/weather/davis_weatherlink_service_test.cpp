#include "data/services/weather/davis_weatherlink_service.h"

#include "data/services/weather/weather_data_error.h"
#include "weather_server.h"

namespace vd {
namespace {

using test::kWeatherNow;

const QString kKey = QStringLiteral("davis-key-1");
const QString kSecret = QStringLiteral("davis-secret-2");

class DavisWeatherLink : public ::testing::Test {
protected:
    std::optional<CurrentWeather> latest() { return DavisWeatherLinkService().latest(kKey, kSecret); }
    void stations(QByteArray body, int status = 200) {
        m_server.on(QStringLiteral("/stations"), {.status = status, .body = std::move(body)});
    }
    void current(QByteArray body, int status = 200) {
        m_server.on(QStringLiteral("/current/11"), {.status = status, .body = std::move(body)});
    }

    ScopedClock m_clock{kWeatherNow};
    test::WeatherServer m_server{DavisWeatherLinkService::kService, QStringLiteral("/v2")};
};

TEST_F(DavisWeatherLink, EachReadingComesFromTheFirstSensorThatHasIt) {
    stations(R"({"stations":[{"station_id":11},{"station_id":12}]})");
    // barometer, outdoor ISS, a second ISS
    current(R"({"sensors":[
        {"data":[{"bar_sea_level":30.1}]},
        {"data":[{"temp":68.2,"hum":51,"wind_speed_avg_last_2_min":4,"wind_speed_hi_last_2_min":9,
                  "rainfall_daily_in":0.05,"rainfall_last_24_hr_in":0.2,"bar_sea_level":null}]},
        {"data":[{"temp":99,"hum":1,"rainfall_daily_in":5}]}]})");
    const auto reading = latest();
    ASSERT_TRUE(reading);
    EXPECT_EQ(*reading, (CurrentWeather{.sampledAt = kWeatherNow,
                                        .tempF = 68.2,
                                        .humidity = 51,
                                        .windMph = 4,
                                        .windGustMph = 9,
                                        .precipTodayIn = 0.05,
                                        .precipPast24hIn = 0.2,
                                        .pressureIn = 30.1}));
    const auto request = m_server.last();
    EXPECT_EQ(request->path, QStringLiteral("/v2/current/11"));
    EXPECT_EQ(request->query.queryItemValue(QStringLiteral("api-key")), kKey);
    EXPECT_EQ(request->header("x-api-secret"), kSecret.toUtf8());
}

TEST_F(DavisWeatherLink, SensorsWithoutDataAreSkippedAndAnEmptyReadingIsStillAReading) {
    stations(R"({"stations":[{"station_id":11}]})");
    current(R"({"sensors":["x",{"data":[]},{"lsid":3}]})");
    const auto reading = latest();
    ASSERT_TRUE(reading);
    EXPECT_EQ(*reading, CurrentWeather{.sampledAt = kWeatherNow});
}

TEST_F(DavisWeatherLink, AnswersNothingWithoutAStationOrSensors) {
    const struct {
        const char* name;
        QByteArray stations;
        int status;
        QByteArray current;
    } cases[] = {
        {"no stations", R"({"stations":[]})", 200, ""},
        {"no station id", R"({"stations":[{"station_id":null}]})", 200, ""},
        {"401", "{}", 401, ""},
        {"429", "{}", 429, ""},
        {"500", "{}", 500, ""},
        {"no sensors", R"({"stations":[{"station_id":11}]})", 200, R"({"sensors":[]})"},
    };
    for (const auto& c : cases) {
        stations(c.stations, c.status);
        current(c.current);
        EXPECT_FALSE(latest()) << c.name;
    }
}

TEST_F(DavisWeatherLink, MalformedAnswersFailTheCall) {
    stations(R"({"stations":[7]})");
    EXPECT_THROW(latest(), WeatherDataError);
    stations(R"({"stations":[{"station_id":11}]})");
    current(R"({"sensors":[{"data":["x"]}]})");
    EXPECT_THROW(latest(), WeatherDataError);
    current("{broken");
    EXPECT_EQ(test::httpErrorOf([&] { latest(); })->kind(), HttpError::Kind::badBody);
}

TEST_F(DavisWeatherLink, SensorDataOverTwoHoursOldIsNoReading) {
    stations(R"({"stations":[{"station_id":11}]})");
    current(QStringLiteral(R"({"sensors":[{"data":[{"ts":%1,"temp":50}]}]})")
                .arg(kWeatherNow.toSecsSinceEpoch() - 3 * 3600)
                .toUtf8());
    EXPECT_FALSE(latest());
}

} // namespace
} // namespace vd
