#include "data/services/weather/ambient_weather_service.h"

#include "data/services/weather/weather_data_error.h"
#include "weather_server.h"

namespace vd {
namespace {

using test::kWeatherNow;

const QString kUserKey = QStringLiteral("user-key-5f3a");
const QString kApplicationKey = QStringLiteral("app-key-9c1d");

class AmbientWeather : public ::testing::Test {
protected:
    std::optional<CurrentWeather> latest() {
        return AmbientWeatherService().latest(kUserKey, kApplicationKey);
    }
    std::vector<CurrentWeather> history(const QDateTime& end = kWeatherNow) {
        return AmbientWeatherService().history(kUserKey, kApplicationKey, end,
                                               QStringLiteral("AA:BB:CC:00:11:22"));
    }
    void devices(test::LocalHttpServer::Route route) {
        m_server.on(QStringLiteral("/devices"), std::move(route));
    }

    ScopedClock m_clock{kWeatherNow};
    test::WeatherServer m_server{AmbientWeatherService::kService, QStringLiteral("/v1")};
};

TEST_F(AmbientWeather, LatestReadsTheFirstDeviceAsItIsAndSendsBothKeys) {
    devices({.body = R"([{"macAddress":"AA","lastData":{"tempf":71.6,"humidity":40,"windspeedmph":3.4,
        "windgustmph":8.1,"dailyrainin":0.12,"eventrainin":0.3,"baromrelin":29.9}},
        {"macAddress":"BB","lastData":{"tempf":10}}])"});
    const auto reading = latest();
    ASSERT_TRUE(reading);
    EXPECT_EQ(*reading, (CurrentWeather{.sampledAt = kWeatherNow,
                                        .tempF = 71.6,
                                        .humidity = 40,
                                        .windMph = 3.4,
                                        .windGustMph = 8.1,
                                        .precipTodayIn = 0.12,
                                        .precipPast24hIn = 0.3,
                                        .pressureIn = 29.9}));
    const auto request = m_server.last();
    EXPECT_EQ(request->query.queryItemValue(QStringLiteral("apiKey")), kUserKey);
    EXPECT_EQ(request->query.queryItemValue(QStringLiteral("applicationKey")), kApplicationKey);
}

TEST_F(AmbientWeather, AMissingReadingStaysEmptyAndATextNumberIsRead) {
    devices({.body = R"([{"lastData":{"tempf":"12.5","humidity":null}}])"});
    const auto reading = latest();
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->tempF, 12.5);
    EXPECT_FALSE(reading->humidity);
    EXPECT_FALSE(reading->windMph);
    EXPECT_FALSE(reading->pressureIn);
}

TEST_F(AmbientWeather, LatestAnswersNothingForAnAnswerWithoutAUsableDevice) {
    const struct {
        const char* name;
        QByteArray body;
    } cases[] = {
        {"empty list", "[]"},
        {"empty body", ""},
        {"not a list", R"({"error":"none"})"},
        {"first device not an object", R"([3,{"lastData":{}}])"},
        {"no live data", R"([{"macAddress":"AA"}])"},
    };
    for (const auto& c : cases) {
        devices({.body = c.body});
        EXPECT_FALSE(latest()) << c.name;
    }
}

TEST_F(AmbientWeather, ALiveReadingOverTwoHoursOldIsNoReading) {
    const qint64 nowMs = kWeatherNow.toMSecsSinceEpoch();
    for (const auto& [ageSeconds, expected] :
         {std::pair{3 * 3600, false}, std::pair{7201, false}, std::pair{7200, true}, std::pair{300, true}}) {
        devices({.body = QStringLiteral(R"([{"lastData":{"dateutc":%1,"tempf":50}}])")
                             .arg(nowMs - ageSeconds * 1000LL)
                             .toUtf8()});
        EXPECT_EQ(latest().has_value(), expected) << ageSeconds << " s old";
    }
}

TEST_F(AmbientWeather, LatestRaisesTheStatusOfARefusedCallButTheOthersAnswerNothing) {
    for (const int status : {401, 429, 500}) {
        devices({.status = status, .body = R"({"error":"unauthorized"})"});
        const auto error = test::httpErrorOf([&] { latest(); });
        ASSERT_TRUE(error) << status;
        EXPECT_EQ(error->kind(), HttpError::Kind::badResponse);
        EXPECT_EQ(error->status(), status);
        EXPECT_FALSE(AmbientWeatherService().firstStationMac(kUserKey, kApplicationKey)) << status;
        m_server.on(QStringLiteral("/devices/AA:BB:CC:00:11:22"), {.status = status, .body = "[]"});
        EXPECT_TRUE(history().empty()) << status;
    }
}

TEST_F(AmbientWeather, BrokenJsonAndATextThatIsNoNumberFailTheCall) {
    devices({.body = "[{not json"});
    const auto broken = test::httpErrorOf([&] { latest(); });
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->kind(), HttpError::Kind::badBody);
    devices({.body = R"([{"lastData":{"tempf":"warm"}}])"});
    EXPECT_THROW(latest(), WeatherDataError);
}

TEST_F(AmbientWeather, FirstStationMacIsTheFirstDevicesNonEmptyAddress) {
    const struct {
        QByteArray body;
        std::optional<QString> mac;
    } cases[] = {
        {R"([{"macAddress":"AA:BB"},{"macAddress":"CC:DD"}])", QStringLiteral("AA:BB")},
        {"[]", std::nullopt},
        {R"([{"macAddress":""}])", std::nullopt},
        {R"([{"macAddress":42}])", std::nullopt},
        {R"(["AA:BB"])", std::nullopt},
    };
    for (const auto& c : cases) {
        devices({.body = c.body});
        EXPECT_EQ(AmbientWeatherService().firstStationMac(kUserKey, kApplicationKey), c.mac)
            << c.body.constData();
    }
}

TEST_F(AmbientWeather, HistoryAsksForOnePageEndingAtTheGivenTimeUnderTheEncodedAddress) {
    m_server.on(QStringLiteral("/devices/AA:BB:CC:00:11:22"), {.body = "[]"});
    EXPECT_TRUE(history(kWeatherNow.addSecs(-60)).empty());
    const auto request = m_server.last();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->rawPath, QByteArray("/v1/devices/AA%3ABB%3ACC%3A00%3A11%3A22"));
    EXPECT_EQ(request->query.queryItemValue(QStringLiteral("limit")), QStringLiteral("288"));
    EXPECT_EQ(request->query.queryItemValue(QStringLiteral("endDate")),
              QString::number(kWeatherNow.addSecs(-60).toMSecsSinceEpoch()));
    EXPECT_EQ(request->query.queryItemValue(QStringLiteral("apiKey")), kUserKey);
}

TEST_F(AmbientWeather, HistoryReadsEachReadingsOwnTimeAndDropsThoseWithout) {
    const qint64 ms = kWeatherNow.addSecs(-3600).toMSecsSinceEpoch();
    m_server.on(QStringLiteral("/devices/AA:BB:CC:00:11:22"),
                {.body = QStringLiteral(R"([{"dateutc":%1,"tempf":60,"24hourrainin":0.4,"eventrainin":9},
                    {"date":"2026-06-09T08:15:00.000Z","tempf":"58.5"},
                    {"tempf":57},
                    "not a reading",
                    {"date":"yesterday","tempf":56}])")
                             .arg(ms)
                             .toUtf8()});
    const auto readings = history();
    ASSERT_EQ(readings.size(), 2u);
    EXPECT_EQ(readings[0].sampledAt.toMSecsSinceEpoch(), ms);
    EXPECT_EQ(readings[0].tempF, 60);
    EXPECT_EQ(readings[0].precipPast24hIn, 0.4);
    EXPECT_EQ(readings[1].sampledAt, QDateTime(QDate(2026, 6, 9), QTime(8, 15), QTimeZone::utc()));
    EXPECT_EQ(readings[1].tempF, 58.5);
    EXPECT_FALSE(readings[1].precipPast24hIn);
}

TEST_F(AmbientWeather, AnAddressThatIsNotHttpsIsRefusedBeforeAnyKeyIsSent) {
    devices({.body = "[]"});
    ScopedServiceOverride plain(QString::fromLatin1(AmbientWeatherService::kService),
                                QUrl(QStringLiteral("http://weather.example/v1")));
    const auto error = test::httpErrorOf([&] { latest(); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), HttpError::Kind::connectionError);
    EXPECT_TRUE(QString::fromUtf8(error->what()).contains(QStringLiteral("not https")));
    EXPECT_FALSE(QString::fromUtf8(error->what()).contains(kUserKey));
    EXPECT_EQ(m_server.count(), 0);
}

} // namespace
} // namespace vd
