// What every weather client shares: its time limits, that a late answer fails it, and that no
// error it raises carries a key.
#include "data/services/climate/frost_date_service.h"
#include "data/services/weather/ambient_weather_service.h"
#include "data/services/weather/climate_normals_service.h"
#include "data/services/weather/davis_weatherlink_service.h"
#include "data/services/weather/netatmo_service.h"
#include "data/services/weather/nws_forecast_service.h"
#include "data/services/weather/open_meteo_current_service.h"
#include "data/services/weather/open_meteo_et_service.h"
#include "data/services/weather/weatherflow_service.h"
#include "weather_server.h"

namespace vd {
namespace {

using test::kWeatherNow;

// Pins the options of seven clients in one table, so a changed default has to be changed here too.
// Six wait 10 seconds to connect and the archive 12; the receive limit is 10 seconds except for
// open-meteo with 15 and the archive with 30. Only nws accepts nothing but success statuses.
TEST(WeatherClientLimits, EachClientHasItsOwnTimeLimitsAndStatusRule) {
    const struct {
        const char* name;
        HttpClientOptions options;
        int connectMs, receiveMs;
        StatusPolicy statuses;
        QByteArray accept;
    } cases[] = {
        {"ambient", AmbientWeatherService::defaultOptions(), 10000, 10000, StatusPolicy::anyBelow600(), {}},
        {"weatherflow", WeatherFlowService::defaultOptions(), 10000, 10000, StatusPolicy::anyBelow600(), {}},
        {"davis", DavisWeatherLinkService::defaultOptions(), 10000, 10000, StatusPolicy::anyBelow600(), {}},
        {"netatmo", NetatmoService::defaultOptions(), 10000, 10000, StatusPolicy::anyBelow600(), {}},
        {"open-meteo",
         OpenMeteoCurrentService::defaultOptions(),
         10000,
         15000,
         StatusPolicy::anyBelow600(),
         {}},
        {"nws", NwsForecastService::defaultOptions(), 10000, 10000, StatusPolicy::successOnly(),
         "application/geo+json"},
        {"archive", FrostDateService::defaultArchiveClient().options(), 12000, 30000,
         StatusPolicy::anyBelow600(), "application/json"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.options.connectTimeoutMs, c.connectMs) << c.name;
        EXPECT_EQ(c.options.receiveTimeoutMs, c.receiveMs) << c.name;
        // A deadline shorter than the receive limit would cut a call off first, and the receive
        // limit could not take effect.
        EXPECT_GE(c.options.deadlineMs, c.receiveMs) << c.name;
        EXPECT_EQ(c.options.statuses.lowest, c.statuses.lowest) << c.name;
        EXPECT_EQ(c.options.statuses.highest, c.statuses.highest) << c.name;
        EXPECT_EQ(c.options.accept, c.accept) << c.name;
        EXPECT_TRUE(c.options.sendUserAgent) << c.name;
        EXPECT_TRUE(HttpClient(c.options).baseUrl().scheme() == QLatin1String("https")) << c.name;
    }
}

// One call of a client at the local server, each route answering `route`.
struct ClientCall {
    const char* name;
    const char* service;
    QString basePath;
    QStringList paths;
    // Takes options and not a finished client, so a test can choose the limits. The result is
    // dropped, since the tests look at errors and requests.
    std::function<void(HttpClientOptions)> call;
};

// Key and secret are distinctive strings, so finding one in an error text cannot be chance.
const QString kLimitsKey = QStringLiteral("key-4f1e9a");
const QString kLimitsSecret = QStringLiteral("secret-77b2c0");

std::vector<ClientCall> stationCalls() {
    return {
        {"ambient latest",
         AmbientWeatherService::kService,
         QStringLiteral("/v1"),
         {QStringLiteral("/devices")},
         [](HttpClientOptions o) {
             AmbientWeatherService(HttpClient(std::move(o))).latest(kLimitsKey, kLimitsSecret);
         }},
        {"ambient mac",
         AmbientWeatherService::kService,
         QStringLiteral("/v1"),
         {QStringLiteral("/devices")},
         [](HttpClientOptions o) {
             AmbientWeatherService(HttpClient(std::move(o))).firstStationMac(kLimitsKey, kLimitsSecret);
         }},
        {"ambient history",
         AmbientWeatherService::kService,
         QStringLiteral("/v1"),
         {QStringLiteral("/devices/m")},
         [](HttpClientOptions o) {
             AmbientWeatherService(HttpClient(std::move(o)))
                 .history(kLimitsKey, kLimitsSecret, kWeatherNow, QStringLiteral("m"));
         }},
        {"weatherflow",
         WeatherFlowService::kService,
         QStringLiteral("/swd/rest"),
         {QStringLiteral("/stations")},
         [](HttpClientOptions o) { WeatherFlowService(HttpClient(std::move(o))).latest(kLimitsKey); }},
        {"davis",
         DavisWeatherLinkService::kService,
         QStringLiteral("/v2"),
         {QStringLiteral("/stations")},
         [](HttpClientOptions o) {
             DavisWeatherLinkService(HttpClient(std::move(o))).latest(kLimitsKey, kLimitsSecret);
         }},
        {"netatmo",
         NetatmoService::kService,
         QStringLiteral("/api"),
         {QStringLiteral("/getstationsdata")},
         [](HttpClientOptions o) { NetatmoService(HttpClient(std::move(o))).latest(kLimitsKey); }},
    };
}

// These clients are called with coordinates and no key, so they are kept apart from the station
// calls, which the tests on keys and https go through alone. The nws path has its coordinates
// written with four decimals: 1 and 2 become 1.0000,2.0000.
std::vector<ClientCall> publicCalls() {
    return {
        {"open-meteo current",
         OpenMeteoCurrentService::kService,
         QStringLiteral("/v1"),
         {QStringLiteral("/forecast")},
         [](HttpClientOptions o) { OpenMeteoCurrentService(HttpClient(std::move(o))).latest(1, 2); }},
        {"nws",
         NwsForecastService::kService,
         QString(),
         {QStringLiteral("/points/1.0000,2.0000")},
         [](HttpClientOptions o) { NwsForecastService(HttpClient(std::move(o))).forecast(1, 2); }},
    };
}

// Finds a client's default options by its service name; the three ambient calls share one entry. A
// client added to the call lists must be added here as well. Otherwise the failure is recorded and
// empty options are returned, because a fatal assertion cannot be used in a function that returns
// a value.
HttpClientOptions defaultsOf(const ClientCall& c) {
    const QString service = QString::fromLatin1(c.service);
    for (const auto& options :
         {AmbientWeatherService::defaultOptions(), WeatherFlowService::defaultOptions(),
          DavisWeatherLinkService::defaultOptions(), NetatmoService::defaultOptions(),
          OpenMeteoCurrentService::defaultOptions(), NwsForecastService::defaultOptions()})
        if (options.service == service)
            return options;
    ADD_FAILURE() << "no client named " << c.service;
    return {};
}

// The answer is held back for 900 ms, so shortLimits has to set a receive limit below that. If it
// were raised above, the answers would arrive in time and the test would fail. With the defaults
// of 10 seconds and more, no time-out would occur at all.
TEST(WeatherClientLimits, AnAnswerLaterThanTheReceiveLimitFailsTheCallAsATimeOut) {
    ScopedClock clock(kWeatherNow);
    auto calls = stationCalls();
    for (auto& c : publicCalls())
        calls.push_back(c);
    for (const ClientCall& c : calls) {
        // Made anew for each client and before the call, since the server must be registered under
        // that client's service name when the request is sent.
        test::WeatherServer server(c.service, c.basePath);
        for (const QString& path : c.paths)
            server.on(path, {.body = "[]", .delayMs = 900});
        const auto error = test::httpErrorOf([&] { c.call(test::shortLimits(defaultsOf(c))); });
        // Has to be fatal, as the next line reads the error.
        ASSERT_TRUE(error) << c.name;
        EXPECT_EQ(error->kind(), HttpError::Kind::receiveTimeout) << c.name;
    }
}

// Unlike the clients above, these two swallow the time-out: the series comes back empty and the
// normals come back without a value, so their callers have no exception to handle.
TEST(WeatherClientLimits, TheSeriesAndTheNormalsAnswerNothingInsteadOfATimeOut) {
    test::WeatherServer forecast(OpenMeteoCurrentService::kService, QStringLiteral("/v1"));
    forecast.on(QStringLiteral("/forecast"), {.body = "{}", .delayMs = 900});
    EXPECT_TRUE(OpenMeteoEtService(HttpClient(test::shortLimits(OpenMeteoCurrentService::defaultOptions())))
                    .dailySeries(1, 2)
                    .empty());
    // The cache is shared by the whole process. Normals kept from an earlier test for the same
    // place could be returned without asking the server, and the time-out would not be tested.
    ClimateNormalsService::clearCache();
    test::WeatherServer archive(FrostDateService::kArchiveService, QStringLiteral("/v1"));
    archive.on(QStringLiteral("/archive"), {.body = "{}", .delayMs = 900});
    EXPECT_FALSE(ClimateNormalsService(
                     HttpClient(test::shortLimits(FrostDateService::defaultArchiveClient().options())))
                     .weeklyEtByMonth(1, 2));
}

// Runs six station calls against five bad answers, thirty pairs in all, because a refused status,
// a late answer, unreadable JSON, a wrong value type and a dropped connection can fail at
// different points, each with its own text. The key and secret go out with the request, so a text
// that quoted it in full would show them.
TEST(WeatherClientLimits, NoErrorOfAStationClientCarriesAKeyOrSecret) {
    ScopedClock clock(kWeatherNow);
    const struct {
        const char* name;
        test::LocalHttpServer::Route route;
    } answers[] = {
        {"401", {.status = 401, .body = "{}"}},
        {"late", {.body = "[]", .delayMs = 900}},
        {"broken JSON", {.body = "[{"}},
        {"no number", {.body = R"([{"lastData":{"tempf":"x"}}])"}},
        {"dropped", {.drop = true}},
    };
    for (const ClientCall& c : stationCalls())
        for (const auto& answer : answers) {
            test::WeatherServer server(c.service, c.basePath);
            for (const QString& path : c.paths)
                server.on(path, answer.route);
            const QString text = test::errorTextOf([&] { c.call(test::shortLimits(defaultsOf(c))); });
            EXPECT_FALSE(text.contains(kLimitsKey))
                << c.name << " / " << answer.name << ": " << text.toStdString();
            EXPECT_FALSE(text.contains(kLimitsSecret))
                << c.name << " / " << answer.name << ": " << text.toStdString();
        }
}

// The two addresses test separate halves of the rule: plain http to another host is refused, and
// so is another scheme even to this machine. The error must come from the address check itself,
// which its "not https" text shows.
TEST(WeatherClientLimits, StationClientsRefuseAnAddressThatIsNotHttpsBeforeSending) {
    for (const ClientCall& c : stationCalls()) {
        test::LocalHttpServer server;
        // This server is used directly, without the WeatherServer wrapper, so the route needs the
        // base path in front.
        server.on(c.basePath + c.paths.front(), {.body = "[]"});
        for (const QString& address : {QStringLiteral("http://weather.example") + c.basePath,
                                       QStringLiteral("ftp://127.0.0.1") + c.basePath}) {
            // Ends with the loop's body, so no refused address is still in force when the local
            // one is set below.
            ScopedServiceOverride plain(QString::fromLatin1(c.service), QUrl(address));
            const auto error = test::httpErrorOf([&] { c.call(defaultsOf(c)); });
            ASSERT_TRUE(error) << c.name;
            EXPECT_EQ(error->kind(), HttpError::Kind::connectionError) << c.name;
            EXPECT_TRUE(QString::fromUtf8(error->what()).contains(QStringLiteral("not https"))) << c.name;
        }
        // This machine over plain http is how the tests reach their servers.
        ScopedServiceOverride local(QString::fromLatin1(c.service), server.url(c.basePath));
        EXPECT_FALSE(test::httpErrorOf([&] { c.call(defaultsOf(c)); })) << c.name;
        // One request in total: the refused calls sent nothing here, and the last call stopped
        // after its first request.
        EXPECT_EQ(server.count(), 1) << c.name;
    }
}

} // namespace
} // namespace vd
