#include "data/services/weather/weatherflow_service.h"

#include "data/services/weather/weather_data_error.h"
#include "weather_server.h"

namespace vd {
namespace {

using test::kWeatherNow;

const QString kTempestToken = QStringLiteral("tempest-token-77");

class WeatherFlow : public ::testing::Test {
protected:
    std::optional<CurrentWeather> latest() { return WeatherFlowService().latest(kTempestToken); }
    void stations(QByteArray body, int status = 200) {
        m_server.on(QStringLiteral("/stations"), {.status = status, .body = std::move(body)});
    }
    void observations(const QString& station, QByteArray body, int status = 200) {
        m_server.on(QStringLiteral("/observations/station/") + station,
                    {.status = status, .body = std::move(body)});
    }

    ScopedClock m_clock{kWeatherNow};
    test::WeatherServer m_server{WeatherFlowService::kService, QStringLiteral("/swd/rest")};
};

TEST_F(WeatherFlow, ReadsTheFirstStationInUsCustomaryUnits) {
    stations(R"({"stations":[{"station_id":101},{"station_id":202}]})");
    observations(QStringLiteral("101"), R"({"obs":[{"air_temperature":0,"relative_humidity":55,"wind_avg":1,
        "wind_gust":2,"precip_accum_local_day":25.4,"station_pressure":1000}]})");
    observations(QStringLiteral("202"), R"({"obs":[{"air_temperature":30}]})");
    const auto reading = latest();
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->sampledAt, kWeatherNow);
    EXPECT_DOUBLE_EQ(*reading->tempF, 32.0);
    EXPECT_DOUBLE_EQ(*reading->humidity, 55.0);
    EXPECT_DOUBLE_EQ(*reading->windMph, 2.23694);
    EXPECT_DOUBLE_EQ(*reading->windGustMph, 4.47388);
    EXPECT_DOUBLE_EQ(*reading->precipTodayIn, 1.0);
    EXPECT_DOUBLE_EQ(*reading->pressureIn, 29.53);
    EXPECT_FALSE(reading->precipPast24hIn);
    EXPECT_EQ(m_server.count(QStringLiteral("/observations/station/202")), 0);
    EXPECT_EQ(m_server.last()->query.queryItemValue(QStringLiteral("token")), kTempestToken);
}

TEST_F(WeatherFlow, AMissingReadingStaysEmpty) {
    stations(R"({"stations":[{"station_id":"7"}]})");
    observations(QStringLiteral("7"), R"({"obs":[{"air_temperature":null,"wind_avg":"1.5"}]})");
    const auto reading = latest();
    ASSERT_TRUE(reading);
    EXPECT_FALSE(reading->tempF);
    EXPECT_FALSE(reading->humidity);
    EXPECT_DOUBLE_EQ(*reading->windMph, 1.5 * 2.23694);
}

TEST_F(WeatherFlow, AnswersNothingWithoutAUsableStationOrObservation) {
    const struct {
        const char* name;
        QByteArray stations;
        int stationsStatus;
        QByteArray obs;
        int obsStatus;
    } cases[] = {
        {"no stations", R"({"stations":[]})", 200, "", 200},
        {"not an object", "[]", 200, "", 200},
        {"no station id", R"({"stations":[{"name":"yard"}]})", 200, "", 200},
        {"stations 401", "{}", 401, "", 200},
        {"stations 429", "{}", 429, "", 200},
        {"stations 500", "{}", 500, "", 200},
        {"observations 500", R"({"stations":[{"station_id":1}]})", 200, "{}", 500},
        {"no observation", R"({"stations":[{"station_id":1}]})", 200, R"({"obs":[]})", 200},
        {"observation not an object", R"({"stations":[{"station_id":1}]})", 200, R"({"obs":[1]})", 200},
    };
    for (const auto& c : cases) {
        stations(c.stations, c.stationsStatus);
        observations(QStringLiteral("1"), c.obs, c.obsStatus);
        EXPECT_FALSE(latest()) << c.name;
    }
}

TEST_F(WeatherFlow, MalformedAnswersFailTheCall) {
    stations(R"({"stations":["first"]})");
    EXPECT_THROW(latest(), WeatherDataError);
    stations("");
    EXPECT_EQ(test::httpErrorOf([&] { latest(); })->kind(), HttpError::Kind::badBody);
    stations(R"({"stations":[{"station_id":1}]})");
    observations(QStringLiteral("1"), R"({"obs":[{"air_temperature":"hot"}]})");
    EXPECT_THROW(latest(), WeatherDataError);
}

TEST_F(WeatherFlow, AnObservationOverTwoHoursOldIsNoReading) {
    stations(R"({"stations":[{"station_id":1}]})");
    for (const auto& [age, expected] : {std::pair{7201, false}, std::pair{600, true}}) {
        observations(QStringLiteral("1"), QStringLiteral(R"({"obs":[{"timestamp":%1,"air_temperature":20}]})")
                                              .arg(kWeatherNow.toSecsSinceEpoch() - age)
                                              .toUtf8());
        EXPECT_EQ(latest().has_value(), expected) << age;
    }
}

TEST_F(WeatherFlow, TheStationIdIsEncodedIntoThePath) {
    stations(R"({"stations":[{"station_id":"a/b c"}]})");
    observations(QStringLiteral("a/b c"), R"({"obs":[{"air_temperature":10}]})");
    EXPECT_TRUE(latest());
    EXPECT_EQ(m_server.last()->rawPath, QByteArray("/swd/rest/observations/station/a%2Fb%20c"));
}

} // namespace
} // namespace vd
