/*
 * Drives the climate service against a local HTTP server and a temporary database, with the clock
 * set by hand. Figures go from a canned JSON reply through the service's parsers into a cache in
 * the database, and later calls are checked by counting the requests the server saw. Moving the
 * clock makes cached figures old, and replacing a route makes the refresh fail or answer
 * differently. Some checks call the parsers and JSON readers directly, without a request.
 */
#include "data/services/apiary/weather/apiary_climate_service.h"

#include "data/services/climate/frost_date_service.h"
#include "platform/clock.h"
#include "support/local_http_server.h"
#include "support/temp_database.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

// A daily reply from `from` to `to`: 70 °F and dry on odd days, 40 °F and wet on even ones.
QByteArray dailyReply(QDate from, QDate to) {
    QJsonArray time, maxes, rain;
    for (QDate d = from; d <= to; d = d.addDays(1)) {
        time.append(d.toString(Qt::ISODate));
        // Goes by the day of the month, so a 31st and the 1st after it are both dry. A 31-day
        // month has 16 odd days, which adds up to 186 in an ordinary year and 187 in a leap year.
        maxes.append(d.day() % 2 ? 70.0 : 40.0);
        rain.append(d.day() % 2 ? 0.0 : 0.2);
    }
    return QJsonDocument(QJsonObject{{"daily", QJsonObject{{"time", time},
                                                           {"temperature_2m_max", maxes},
                                                           {"precipitation_sum", rain}}}})
        .toJson(QJsonDocument::Compact);
}

QStringList keysOf(const LocalHttpServer::Request& request) {
    QStringList keys;
    // Keeps the keys in the order they were sent, so the comparisons also fix the order of the
    // parameters.
    for (const auto& item : request.query.queryItems())
        keys << item.first;
    return keys;
}

class ApiaryClimateServiceTest : public ::testing::Test {
protected:
    ApiaryClimateServiceTest() {
        server.on(QStringLiteral("/v1/archive"), {.body = dailyReply({2010, 1, 1}, {2024, 12, 31})});
    }

    HttpClient client(const char* service) const {
        // The default address has to be replaced by the overrides below for a request to reach the
        // test server. The receive timeout of 400 ms is shorter than the 1200 ms the stalled route
        // waits, so that route ends as a failure.
        return HttpClient({.service = QString::fromLatin1(service),
                           .defaultBaseUrl = QStringLiteral("http://127.0.0.1:9/v1"),
                           .connectTimeoutMs = 1500,
                           .receiveTimeoutMs = 400,
                           .deadlineMs = 1500,
                           .accept = {},
                           .maxBodyBytes = ApiaryClimateService::kMaxArchiveBytes});
    }
    ApiaryClimateService service() {
        return ApiaryClimateService(ClimateCache::over(database.db()),
                                    client(FrostDateService::kArchiveService),
                                    client(FrostDateService::kForecastService));
    }
    void setNow(const QDateTime& at) { Clock::setFixed(at); }
    // The fixed time is set through a static call and is not tied to this fixture, so without the
    // reset it would still hold in the next test.
    ~ApiaryClimateServiceTest() override { Clock::reset(); }

    const QDateTime t0{QDate(2025, 6, 14), QTime(12, 0)};
    TempDatabase database;
    LocalHttpServer server;
    // Declared after the server, so both overrides are destroyed before it and do not outlive the
    // server they point at.
    std::unique_ptr<ScopedServiceOverride> archiveScope =
        server.serve(FrostDateService::kArchiveService, "/v1");
    std::unique_ptr<ScopedServiceOverride> forecastScope =
        server.serve(FrostDateService::kForecastService, "/v1");
};

TEST_F(ApiaryClimateServiceTest, NormalsRequestKeyAndAge) {
    setNow(t0);
    const auto normals = service().normals(45.5249, -122.6831);
    ASSERT_TRUE(normals);
    // The fifteen years 2010 to 2024 are averaged by month: each May has 16 odd days, and each
    // June 15 even days of 0.2.
    EXPECT_EQ(normals->years, 15);
    EXPECT_EQ(normals->flyable.at(5), 16);              // odd days of May
    EXPECT_NEAR(normals->precip.at(6), 15 * 0.2, 1e-9); // even days of June
    const auto request = server.lastRequest();
    ASSERT_TRUE(request);
    EXPECT_EQ(keysOf(*request), (QStringList{"latitude", "longitude", "start_date", "end_date", "daily",
                                             "timezone", "temperature_unit", "precipitation_unit"}));
    EXPECT_EQ(request->query.queryItemValue("latitude"), "45.5249");
    EXPECT_EQ(request->query.queryItemValue("longitude"), "-122.6831");
    EXPECT_EQ(request->query.queryItemValue("start_date"), "2010-01-01");
    EXPECT_EQ(request->query.queryItemValue("end_date"), "2024-12-31");
    EXPECT_EQ(request->query.queryItemValue("timezone"), "auto");
    // The request carries four decimals but the key two, so places that round to the same
    // hundredths share one entry.
    ASSERT_TRUE(CacheStore(database.db()).read("apiary_normals_45.52_-122.68"));

    // Figures are still fresh at 119 days and old at 120. At 120 one request goes out, meets the
    // 500 and is not tried again, and the old figures are returned.
    setNow(t0.addDays(119));
    EXPECT_EQ(service().normals(45.5249, -122.6831), normals);
    EXPECT_EQ(server.count("/v1/archive"), 1);
    setNow(t0.addDays(120));
    server.on("/v1/archive", {.status = 500});
    EXPECT_EQ(service().normals(45.5249, -122.6831), normals);
    EXPECT_EQ(server.count("/v1/archive"), 2);
}

TEST_F(ApiaryClimateServiceTest, AFailedFetchServesTheStaleFigures) {
    setNow(t0);
    const auto normals = service().normals(45.5, -122.6);
    const auto yearly = service().yearlyFlyableDays(45.5, -122.6);
    ASSERT_TRUE(normals);
    ASSERT_EQ(yearly.size(), 15u);
    EXPECT_EQ(yearly.front(), std::make_pair(2010, 186));
    // This is 31 December 2025: past the 120 days, yet in the same year, so the last fifteen full
    // years are still 2010 to 2024.
    setNow(t0.addDays(200));
    const std::pair<const char*, LocalHttpServer::Route> failures[] = {
        {"404", {.status = 404, .body = "{}"}},
        {"500", {.status = 500, .body = "{}"}},
        {"array", {.body = "[1,2]"}},
        {"broken", {.body = "{\"daily\":"}},
        {"dropped", {.drop = true}},
        {"stalled", {.body = "{}", .delayMs = 1200}},
        {"not a list", {.body = R"({"daily":{"time":["2024-01-01"],"precipitation_sum":1}})"}}};
    for (const auto& [name, route] : failures) {
        server.on("/v1/archive", route);
        QElapsedTimer timer;
        timer.start();
        EXPECT_EQ(service().normals(45.5, -122.6), normals) << name;
        EXPECT_EQ(service().yearlyFlyableDays(45.5, -122.6), yearly) << name;
        // Covers both calls. The stalled route costs about 400 ms for each, so the limit leaves
        // room for a slow machine but not for long retries.
        EXPECT_LT(timer.elapsed(), 4000) << name;
    }
    // Nothing cached and nothing fetched: no figure, no throw.
    EXPECT_FALSE(service().normals(10.0, 10.0));
    EXPECT_TRUE(service().yearlyFlyableDays(10.0, 10.0).empty());
}

TEST_F(ApiaryClimateServiceTest, CacheHitsAskTheServerNothing) {
    setNow(t0);
    const ApiaryClimateService s = service();
    ASSERT_TRUE(s.normals(45.5, -122.6));
    s.yearlyFlyableDays(45.5, -122.6);
    // The default reply ends in 2024, so the season needs one of its own. 1 January to 14 June is
    // 31+28+31+30+31+14 = 165 days.
    server.on("/v1/archive", {.body = dailyReply({2025, 1, 1}, {2025, 6, 14})});
    ASSERT_TRUE(s.seasonToDate(45.5, -122.6));
    const int requests = server.count();
    s.normals(45.5, -122.6);
    s.yearlyFlyableDays(45.5, -122.6);
    EXPECT_EQ(s.seasonToDate(45.5, -122.6)->size(), 165u);
    EXPECT_EQ(server.count(), requests);
}

TEST_F(ApiaryClimateServiceTest, RainWindows) {
    setNow(t0);
    // The window is cut from the reply by date: 30 April to 25 May takes 0.5 and 0.25, and leaves
    // out the 1.0 of 5 June.
    server.on("/v1/archive", {.body = R"({"daily":{"time":["2025-05-01","2025-05-02","2025-06-05"],
        "precipitation_sum":[0.5,0.25,1.0]}})"});
    server.on("/v1/forecast", {.body = R"({"daily":{"time":["2025-06-05","2025-06-13","2025-06-14"],
        "precipitation_sum":[2.0,0.125,null]}})"});
    // Ended more than ten days ago: archive only.
    EXPECT_EQ(service().precipInWindow(t0.addDays(-45), t0.addDays(-20), 1.0, 2.0), 0.75);
    EXPECT_EQ(server.count("/v1/forecast"), 0);
    // Starts within five days: forecast only.
    EXPECT_EQ(service().precipInWindow(t0.addDays(-2), t0, 1.0, 2.0), 0.125);
    EXPECT_EQ(server.count("/v1/archive"), 1);
    // Both: the forecast's value wins for a date in both.
    EXPECT_EQ(service().precipInWindow(t0.addDays(-14), t0, 1.0, 2.0), 2.125);
    EXPECT_EQ(keysOf(*server.lastRequest()),
              (QStringList{"latitude", "longitude", "daily", "past_days", "forecast_days", "timezone",
                           "precipitation_unit"}));
    // Young cache: no request; offline and old: the stored number.
    const int requests = server.count();
    EXPECT_EQ(service().precipInWindow(t0.addDays(-14), t0, 1.0, 2.0), 2.125);
    EXPECT_EQ(server.count(), requests);
    setNow(t0.addDays(1));
    // The archive route still answers, and on its own would give 1.0. The stored 2.125 must win
    // over such a half answer.
    server.on("/v1/forecast", {.drop = true});
    EXPECT_EQ(service().precipInWindow(t0.addDays(-14), t0, 1.0, 2.0), 2.125);
}

QByteArray dayReply(const QString& date, double code) {
    QJsonArray hours, pressure;
    for (int h = 0; h < 24; ++h) {
        hours.append(QStringLiteral("%1T%2:00").arg(date).arg(h, 2, 10, QLatin1Char('0')));
        pressure.append(1015.0 - h * 0.7);
    }
    return QJsonDocument(
               QJsonObject{{"daily", QJsonObject{{"time", QJsonArray{date}},
                                                 {"temperature_2m_max", QJsonArray{88.5}},
                                                 {"wind_speed_10m_max", QJsonArray{12.0}},
                                                 {"weather_code", QJsonArray{code}}}},
                           {"hourly", QJsonObject{{"time", hours}, {"surface_pressure", pressure}}}})
        .toJson(QJsonDocument::Compact);
}

TEST_F(ApiaryClimateServiceTest, DayWeatherByHour) {
    setNow(t0);
    const QDate day = t0.date().addDays(-20);
    // 2.6 counts as overcast and the 2.4 below does not; cutting both to a whole number would make
    // them the same 2.
    server.on("/v1/archive", {.body = dayReply(day.toString(Qt::ISODate), 2.6)});
    const auto early = service().dayWeather(QDateTime(day, QTime(2, 30)), 1.0, 2.0);
    ASSERT_TRUE(early);
    // The trend needs the reading three hours back, and hour 2 has none. At 15:10 it is hour 15
    // less hour 12: 1004.5 - 1006.6 = -2.1.
    EXPECT_FALSE(early->pTrend); // index 2
    EXPECT_TRUE(early->overcast);
    EXPECT_EQ(early->tempF, 88.5);
    EXPECT_EQ(keysOf(*server.lastRequest()),
              (QStringList{"latitude", "longitude", "start_date", "end_date", "daily", "hourly", "timezone",
                           "temperature_unit", "wind_speed_unit"}));
    // A later visit the same day has its own trend, not the morning's.
    const auto later = service().dayWeather(QDateTime(day, QTime(15, 10)), 1.0, 2.0);
    ASSERT_TRUE(later && later->pTrend);
    EXPECT_NEAR(*later->pTrend, -2.1, 1e-9);
    EXPECT_EQ(server.count("/v1/archive"), 2);

    const QJsonObject reply = QJsonDocument::fromJson(dayReply("2025-06-01", 2.4)).object();
    EXPECT_FALSE(
        ApiaryClimateService::parseDayWeather(reply, QDate(2025, 6, 1), "2025-06-01T10:00")->overcast);
    // No hour of that text: no trend (not the last hour's).
    EXPECT_FALSE(ApiaryClimateService::parseDayWeather(reply, QDate(2025, 6, 1), "2025-06-02T10:00")->pTrend);

    // Recent days go to the forecast.
    server.on("/v1/forecast", {.body = dayReply(t0.date().toString(Qt::ISODate), 1)});
    EXPECT_TRUE(service().dayWeather(t0, 1.0, 2.0));
    EXPECT_EQ(server.count("/v1/forecast"), 1);
}

TEST_F(ApiaryClimateServiceTest, MoistureSnapshot) {
    setNow(t0);
    QJsonArray rain;
    // The 1.0 values are the oldest six of 36. The last 14 values sum to 1.4 and the last 30 to
    // 3.0; counting 30 from the front would give 8.4.
    for (int i = 0; i < 36; ++i)
        rain.append(i < 6 ? 1.0 : 0.1);
    server.on(
        "/v1/archive",
        {.body = QJsonDocument(
                     QJsonObject{{"daily", QJsonObject{{"precipitation_sum", rain}}},
                                 {"hourly", QJsonObject{{"soil_moisture_0_to_7cm", QJsonArray{0.2, 0.4, {}}},
                                                        {"soil_moisture_7_to_28cm", QJsonArray{0.3}}}}})
                     .toJson()});
    server.on("/v1/forecast", {.body = R"({"daily":{"precipitation_sum":[0.5,null,0.25]}})"});
    const auto m = service().moisture(1.0, 2.0);
    ASSERT_TRUE(m);
    EXPECT_NEAR(*m->rain14, 1.4, 1e-9);
    EXPECT_NEAR(*m->rain30, 3.0, 1e-9);
    EXPECT_EQ(m->forecastRain7, 0.75);
    // Each layer gives its last reading that is not null, 0.4 and 0.3, weighted by its thickness:
    // 7 cm and 21 cm of 28, so 0.325.
    EXPECT_NEAR(*m->soilMoisture, (0.4 * 7 + 0.3 * 21) / 28, 1e-12);
    EXPECT_EQ(MoistureSnapshot::tryFromJson(m->toJson()), m);
    EXPECT_FALSE(ApiaryClimateService::parseMoisture(std::nullopt, std::nullopt));
}

TEST(ApiaryClimateJson, TolerantReaders) {
    // Day counts are rounded, 12.5 to 13, while years is cut, 14.9 to 14. A key that is not a
    // number is dropped, and a null value becomes 0.
    const auto n = ClimateNormals::tryFromJson(nlohmann::ordered_json::parse(
        R"({"flyable":{"1":12.5,"x":3,"2":null},"precip":{"3":1.5,"4":null},"years":14.9})"));
    ASSERT_TRUE(n);
    EXPECT_EQ(n->flyable, (std::map<int, int>{{1, 13}, {2, 0}}));
    EXPECT_EQ(n->precip, (std::map<int, double>{{3, 1.5}, {4, 0.0}}));
    EXPECT_EQ(n->years, 14);
    EXPECT_EQ(ClimateNormals::tryFromJson(n->toJson()), n);
    EXPECT_FALSE(ClimateNormals::tryFromJson(nlohmann::ordered_json::array()));
    // The number 1 is not taken for true, so the result equals a default one.
    EXPECT_EQ(DayWeather::tryFromJson(nlohmann::ordered_json::parse(R"({"overcast":1})")), DayWeather{});
    const DayWeather d{80.0, std::nullopt, -2.5, true};
    // The empty second field is left out rather than written as null. The ordered JSON type keeps
    // insertion order, so the exact text can be compared.
    EXPECT_EQ(d.toJson().dump(), R"({"tempF":80.0,"pTrend":-2.5,"overcast":true})");
    EXPECT_EQ(DayWeather::tryFromJson(d.toJson()), d);
}

} // namespace
} // namespace vd
