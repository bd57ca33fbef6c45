#include "data/services/weather/nws_forecast_service.h"

#include "data/helpers/property_time_zone.h"
#include "data/services/weather/weather_data_error.h"
#include "weather_server.h"

#include <QJsonDocument>

namespace vd {
namespace {

QJsonArray periods(const char* json) {
    return QJsonDocument::fromJson(json).array();
}

QDateTime forecastMidnight(int month, int day) {
    return propertyDateTime(QDate(2026, month, day), QTime(0, 0));
}

class NwsForecast : public ::testing::Test {
protected:
    std::vector<DailyForecast> forecast() { return NwsForecastService().forecast(40.123456, -75.5); }
    // The points answer naming `address` as the forecast.
    void points(const QString& address) {
        m_server.on(QStringLiteral("/points/40.1235,-75.5000"),
                    {.body = QStringLiteral(R"({"properties":{"forecast":"%1"}})").arg(address).toUtf8()});
    }
    QString own(const QString& path) const {
        return m_server.server().url(QStringLiteral("/nws") + path).toString();
    }

    test::WeatherServer m_server{NwsForecastService::kService, QStringLiteral("/nws")};
};

TEST_F(NwsForecast, FollowsThePointsAnswerToItsForecastAndFoldsThePeriods) {
    points(own(QStringLiteral("/gridpoints/PHI/40,60/forecast")));
    m_server.on(QStringLiteral("/gridpoints/PHI/40,60/forecast"), {.body = R"({"properties":{"periods":[
        {"startTime":"2026-06-15T06:00:00-04:00","isDaytime":true,"temperature":80,
         "probabilityOfPrecipitation":{"value":20},"shortForecast":"Sunny"},
        {"startTime":"2026-06-15T18:00:00-04:00","isDaytime":false,"temperature":60,
         "probabilityOfPrecipitation":{"value":40},"shortForecast":"Clear"}]}})"});
    const auto days = forecast();
    ASSERT_EQ(days.size(), 1u);
    EXPECT_EQ(days[0], (DailyForecast{.date = forecastMidnight(6, 15),
                                      .lowF = 60,
                                      .highF = 80,
                                      .precipProbability = 40,
                                      .summary = QStringLiteral("Sunny")}));
    EXPECT_EQ(m_server.server().requests().front().path, QStringLiteral("/nws/points/40.1235,-75.5000"));
    EXPECT_EQ(m_server.last()->header("accept"), QByteArray("application/geo+json"));
    EXPECT_EQ(m_server.last()->header("user-agent"), HttpClient::userAgent());
}

TEST_F(NwsForecast, PeriodsFoldByTheDateInTheirOwnOffset) {
    const auto days = NwsForecastService::foldPeriods(periods(R"([
        {"startTime":"2026-06-16T18:00:00-07:00","isDaytime":false,"temperature":55},
        {"startTime":"2026-06-17T06:00:00-07:00","isDaytime":true,"temperature":85,"shortForecast":"Hot"},
        {"startTime":"2026-06-17T12:00:00-07:00","isDaytime":true,"temperature":88,"shortForecast":"Hotter",
         "probabilityOfPrecipitation":{"value":10}},
        {"startTime":"2026-06-17T18:00:00-07:00","isDaytime":false,"temperature":58,
         "probabilityOfPrecipitation":{"value":null}},
        "not a period",
        {"startTime":"soon","temperature":1},
        {"isDaytime":true,"temperature":2}])"));
    ASSERT_EQ(days.size(), 2u);
    // A night first: its date has a low and no high; an evening at −07:00 stays on its own date.
    EXPECT_EQ(days[0], (DailyForecast{.date = forecastMidnight(6, 16), .lowF = 55}));
    // A later day period replaces the high but not the text; a null chance keeps the earlier one.
    EXPECT_EQ(days[1], (DailyForecast{.date = forecastMidnight(6, 17),
                                      .lowF = 58,
                                      .highF = 88,
                                      .precipProbability = 10,
                                      .summary = QStringLiteral("Hot")}));
}

TEST_F(NwsForecast, AForecastAddressOnAnotherHostIsNotFetched) {
    test::LocalHttpServer elsewhere;
    elsewhere.on(QStringLiteral("/forecast"), {.body = R"({"properties":{"periods":[]}})"});
    for (const QString& address :
         {elsewhere.url(QStringLiteral("/forecast")).toString(),
          QStringLiteral("https://127.0.0.1:%1/nws/forecast").arg(m_server.server().port()),
          QStringLiteral("not an address")}) {
        points(address);
        EXPECT_TRUE(forecast().empty()) << address.toStdString();
    }
    EXPECT_EQ(elsewhere.count(), 0);
}

TEST_F(NwsForecast, UnexpectedShapesGiveNoDaysAndRefusedStatusesRaise) {
    for (const QByteArray& body :
         {QByteArray(R"({"properties":{}})"), QByteArray(R"({"properties":{"forecast":null}})"),
          QByteArray("[]"), QByteArray()}) {
        m_server.on(QStringLiteral("/points/40.1235,-75.5000"), {.body = body});
        EXPECT_TRUE(forecast().empty()) << body.constData();
    }
    points(own(QStringLiteral("/f")));
    m_server.on(QStringLiteral("/f"), {.body = R"({"properties":{"periods":{}}})"});
    EXPECT_TRUE(forecast().empty());
    for (const int status : {401, 429, 500}) {
        m_server.on(QStringLiteral("/f"), {.status = status, .body = "{}"});
        const auto error = test::httpErrorOf([&] { forecast(); });
        ASSERT_TRUE(error) << status;
        EXPECT_EQ(error->status(), status);
    }
    m_server.on(QStringLiteral("/f"), {.body = "{"});
    EXPECT_EQ(test::httpErrorOf([&] { forecast(); })->kind(), HttpError::Kind::badBody);
    m_server.on(QStringLiteral("/f"), {.body = R"({"properties":{"periods":[
        {"startTime":"2026-06-17T06:00:00-04:00","isDaytime":true,"temperature":"80"}]}})"});
    EXPECT_THROW(forecast(), WeatherDataError);
}

} // namespace
} // namespace vd
