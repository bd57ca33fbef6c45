// Every outside service's client against a server that floods it: the request ends at the
// service's byte cap, and the server cannot push much past it however it sends.
#include "data/services/alerts/env_canada_alerts_service.h"
#include "data/services/alerts/forecast_derived_alerts_service.h"
#include "data/services/alerts/meteoalarm_alerts_service.h"
#include "data/services/alerts/nws_alerts_service.h"
#include "data/services/assistant/llm_service.h"
#include "data/services/care/perenual_client.h"
#include "data/services/climate/frost_date_service.h"
#include "data/services/climate/zone_service.h"
#include "data/services/drought/canada_drought_service.h"
#include "data/services/drought/drought_service.h"
#include "data/services/drought/europe_drought_service.h"
#include "data/services/inaturalist/inaturalist_service.h"
#include "data/services/locations/geocoding_service.h"
#include "data/services/natives/flora_discovery_service.h"
#include "data/services/natives/native_classifier.h"
#include "data/services/plant_names/name_resolution_service.h"
#include "data/services/plant_names/plantnet_service.h"
#include "data/services/updates/update_check_service.h"
#include "data/services/weather/ambient_weather_service.h"
#include "data/services/weather/davis_weatherlink_service.h"
#include "data/services/weather/netatmo_service.h"
#include "data/services/weather/nws_forecast_service.h"
#include "data/services/weather/open_meteo_current_service.h"
#include "data/services/weather/pest_alert_service.h"
#include "data/services/weather/weatherflow_service.h"
#include "platform/http_client.h"
#include "support/local_http_server.h"

#include <QElapsedTimer>
#include <functional>
#include <gtest/gtest.h>

namespace vd {
namespace {

using test::LocalHttpServer;

struct ServiceClient {
    const char* what;
    std::function<HttpClient()> make;
};

const std::vector<ServiceClient>& everyServiceClient() {
    static const std::vector<ServiceClient> clients{
        {"US weather alerts", [] { return NwsAlertsService::defaultClient(); }},
        {"MeteoAlarm", [] { return MeteoAlarmAlertsService::defaultClient(); }},
        {"Environment Canada alerts", [] { return EnvCanadaAlertsService::defaultClient(); }},
        {"forecast-derived alerts", [] { return ForecastDerivedAlertsService::defaultClient(); }},
        {"assistant (Groq)", [] { return LlmService::clientFor(LlmProvider::groq); }},
        {"assistant (OpenAI)", [] { return LlmService::clientFor(LlmProvider::openai); }},
        {"Perenual", [] { return PerenualClient::defaultClient(); }},
        {"climate archive", [] { return FrostDateService::defaultArchiveClient(); }},
        {"climate forecast", [] { return FrostDateService::defaultForecastClient(); }},
        {"ZIP zones", [] { return ZoneService::defaultClient(); }},
        {"Canadian drought", [] { return CanadaDroughtService::defaultClient(); }},
        {"census geocoder", [] { return DroughtService::defaultCensusClient(); }},
        {"US drought monitor", [] { return DroughtService::defaultUsdmClient(); }},
        {"European drought", [] { return EuropeDroughtService::defaultClient(); }},
        {"iNaturalist observations", [] { return HttpClient(INaturalistService::defaultOptions()); }},
        {"geocoder", [] { return GeocodingService::defaultClient(); }},
        {"native flora", [] { return HttpClient(FloraDiscoveryService::clientOptions()); }},
        {"native classifier (iNaturalist)", [] { return HttpClient(NativeClassifier::inatOptions()); }},
        {"native classifier (Trefle)", [] { return HttpClient(NativeClassifier::trefleOptions()); }},
        {"native classifier (flora)", [] { return HttpClient(NativeClassifier::floraOptions()); }},
        {"name resolution", [] { return HttpClient(NameResolutionService::defaultOptions()); }},
        {"Pl@ntNet", [] { return PlantNetService::defaultClient(); }},
        {"update check", [] { return UpdateCheckService::defaultClient(); }},
        {"Ambient Weather", [] { return HttpClient(AmbientWeatherService::defaultOptions()); }},
        {"Davis WeatherLink", [] { return HttpClient(DavisWeatherLinkService::defaultOptions()); }},
        {"Netatmo", [] { return HttpClient(NetatmoService::defaultOptions()); }},
        {"US forecast", [] { return HttpClient(NwsForecastService::defaultOptions()); }},
        {"current conditions", [] { return HttpClient(OpenMeteoCurrentService::defaultOptions()); }},
        {"pest alerts", [] { return HttpClient(PestAlertService::defaultOptions()); }},
        {"WeatherFlow", [] { return HttpClient(WeatherFlowService::defaultOptions()); }},
    };
    return clients;
}

// What the kernel buffers between the two ends of a loopback connection, on top of the cap and
// Qt's bounded read buffer. Without the bound the server pushed gigabytes.
constexpr qint64 kSocketSlack = 16 * 1024 * 1024;

// The flood begins a moment after the request, as from a server across a network. Qt's network
// thread hears of the read bound only once the request has started; a loopback flood answered
// within that instant, while a busy machine holds the caller back, runs unbounded until it does.
constexpr int kFloodAfterMs = 100;

TEST(ServiceAnswerCaps, AChunkedFloodEndsAtEachServicesCap) {
    LocalHttpServer server;
    server.on(QStringLiteral("/flood"),
              {.body = QByteArray(1024 * 1024, 'x'), .delayMs = kFloodAfterMs, .endless = true});
    for (const ServiceClient& entry : everyServiceClient()) {
        const HttpClient client = entry.make();
        const qint64 cap = client.options().maxBodyBytes;
        const auto scope = server.serve(client.options().service, QStringLiteral("/flood"));
        // The flood never falls silent, so only the cap (or, on a starved machine, the deadline) ends it.
        const ScopedServiceLimits limits(client.options().service, {.deadlineMs = 20000});
        server.resetBytesSent();
        QElapsedTimer timer;
        timer.start();
        try {
            client.send({.method = "GET", .statuses = StatusPolicy::anyBelow600()});
            ADD_FAILURE() << entry.what << ": a flood was taken as an answer";
        } catch (const HttpError& e) {
            EXPECT_EQ(e.kind(), HttpError::Kind::badBody) << entry.what << ": " << e.what();
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("larger than"))) << entry.what;
        }
        EXPECT_LT(server.bytesSent(), cap + kSocketSlack)
            << entry.what << ": the server wrote " << server.bytesSent() << " bytes against a cap of " << cap;
        EXPECT_LT(timer.elapsed(), 15000) << entry.what;
    }
}

// Ten years of hourly and daily values, the size of the archive's real answer.
QByteArray archiveSizedAnswer() {
    QByteArray times;
    QByteArray temperatures;
    for (int hour = 0; hour < 87660; ++hour) {
        times += (hour ? ",\"" : "\"") + QByteArray("2016-01-01T00:00") + '"';
        temperatures += (hour ? "," : "") + QByteArray::number(hour % 40 - 10) + ".5";
    }
    return R"({"latitude":52.5,"hourly":{"time":[)" + times + R"(],"temperature_2m":[)" + temperatures +
           "]}}";
}

QByteArray nested(int depth) {
    return QByteArray(depth, '[') + QByteArray(depth, ']');
}

QByteArray manyEmptyArrays(qint64 count) {
    QByteArray out = "[";
    for (qint64 i = 0; i < count; ++i)
        out += i ? ",[]" : "[]";
    return out + ']';
}

// A body within the byte cap can still unfold into a huge parsed value: nested arrays are held to
// a depth and a number of values, near what the climate archive really sends.
TEST(ServiceAnswerCaps, JsonBodiesAreHeldToADepthAndANumberOfValues) {
    LocalHttpServer server;
    const HttpClient client = FrostDateService::defaultArchiveClient();
    const auto scope = server.serve(client.options().service);
    struct Case {
        const char* what;
        QByteArray body;
        ServiceLimits limits;
        const char* fault; // empty: an answer
    };
    const QByteArray real = archiveSizedAnswer();
    const std::vector<Case> cases{
        {"the archive's real answer", real, {}, ""},
        {"arrays nested 100,000 deep", nested(100000), {}, "nests deeper than 32 levels"},
        {"arrays nested 33 deep", nested(33), {}, "nests deeper than 32 levels"},
        {"arrays nested 32 deep", nested(32), {}, ""},
        {"1.5 million empty arrays in 4.5 MB", manyEmptyArrays(1500000), {}, "more than 400000 values"},
        {"brackets inside a string", R"(["[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[\"[[["])", {}, ""},
        {"a byte cap from the settings", real, {.maxBodyBytes = 1024 * 1024}, "larger than 1048576 bytes"},
        {"a depth from the settings", real, {.maxJsonDepth = 1}, "nests deeper than 1 levels"},
        {"a number of values from the settings", real, {.maxJsonValues = 1000}, "more than 1000 values"},
        {"a larger cap from the settings", manyEmptyArrays(1500000), {.maxJsonValues = 4000000}, ""},
    };
    for (const Case& c : cases) {
        server.on(QStringLiteral("/archive"), {.body = c.body});
        const ScopedServiceLimits limits(client.options().service, c.limits);
        try {
            const HttpResponse response = client.get(QStringLiteral("/archive"));
            EXPECT_STREQ(c.fault, "") << c.what << ": taken as an answer";
            EXPECT_EQ(response.body.size(), c.body.size()) << c.what;
        } catch (const HttpError& e) {
            EXPECT_EQ(e.kind(), HttpError::Kind::badBody) << c.what;
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QLatin1String(c.fault)) && *c.fault)
                << c.what << ": " << e.what();
        }
    }
}

} // namespace
} // namespace vd
