/*
 * Fetches the account's stations in one blocking request and reduces the first device to a single
 * reading. The base station's own timestamp decides first whether the data is recent enough. The
 * loop over the modules then collects temperature, humidity and rain, and the base station's
 * values fill the gaps in the first two afterwards. Metric values are held until the end and
 * converted when the result is built.
 */
#include "data/services/weather/netatmo_service.h"

#include "data/services/weather/weather_data_error.h"
#include "data/services/weather/weather_json.h"
#include "data/services/weather/weather_units.h"
#include "platform/clock.h"

#include <QJsonArray>
#include <QJsonObject>

namespace vd {

NetatmoService::NetatmoService()
    : NetatmoService(HttpClient(defaultOptions())) {}
NetatmoService::NetatmoService(HttpClient client)
    : m_client(std::move(client)) {}

HttpClientOptions NetatmoService::defaultOptions() {
    // latest() judges the status itself, so an answer such as 401 has to come back as a response
    // and not as an error.
    return {.service = QString::fromLatin1(kService),
            .defaultBaseUrl = QStringLiteral("https://api.netatmo.com/api"),
            .connectTimeoutMs = 10000,
            .receiveTimeoutMs = 10000,
            .accept = {},
            .statuses = StatusPolicy::anyBelow600()};
}

std::optional<CurrentWeather> NetatmoService::latest(const QString& accessToken) const {
    // Has to run before the send, which carries the access token.
    requireSecureBase(m_client);
    const HttpResponse response =
        m_client.send(HttpRequest{.path = QStringLiteral("/getstationsdata"),
                                  .headers = {{"Authorization", "Bearer " + accessToken.toUtf8()}}});
    if (response.status != 200)
        return std::nullopt;
    const QJsonDocument doc = decodeBody(response);
    if (!doc.isObject())
        return std::nullopt;
    const QJsonValue body = doc.object().value(QLatin1String("body"));
    // A `body` that is not an object gives a null value here, which the array check below turns
    // into an empty result.
    const QJsonValue devices =
        body.isObject() ? body.toObject().value(QLatin1String("devices")) : QJsonValue();
    if (!devices.isArray() || devices.toArray().isEmpty())
        return std::nullopt;
    if (!devices.toArray().first().isObject())
        throw WeatherDataError("the first of \"devices\" is not an object");
    const QJsonObject station = devices.toArray().first().toObject();
    const QJsonValue dashboardValue = station.value(QLatin1String("dashboard_data"));
    if (!dashboardValue.isObject())
        return std::nullopt;
    const QJsonObject dashboard = dashboardValue.toObject();

    const QDateTime now = Clock::now();
    // Without a numeric `time_utc` the age is unknown and the reading is kept. Only this stamp is
    // checked; the modules' own times are not read.
    if (const QJsonValue stamp = dashboard.value(QLatin1String("time_utc"));
        stamp.isDouble() &&
        isStaleStationTime(QDateTime::fromSecsSinceEpoch(static_cast<qint64>(stamp.toDouble())), now))
        return std::nullopt;

    std::optional<double> temperatureC;
    std::optional<double> humidity;
    std::optional<double> rainMm;
    bool rainGaugeRead = false;
    const QJsonValue modules = station.value(QLatin1String("modules"));
    // A station without modules is still usable: the loop runs over an empty array and the base
    // station's values remain.
    for (const QJsonValue& module : modules.isArray() ? modules.toArray() : QJsonArray()) {
        if (!module.isObject() || !module.toObject().value(QLatin1String("dashboard_data")).isObject())
            continue;
        const QJsonObject moduleObject = module.toObject();
        const QJsonObject data = moduleObject.value(QLatin1String("dashboard_data")).toObject();
        const QString type = moduleObject.value(QLatin1String("type")).toString();
        if (type == QLatin1String("NAModule1")) {
            // Temperature and humidity are filled separately, so a second outdoor module can
            // supply the one the first lacks.
            if (!temperatureC)
                temperatureC = _asDouble(data.value(QLatin1String("Temperature")));
            if (!humidity)
                humidity = _asDouble(data.value(QLatin1String("Humidity")));
        } else if (type == QLatin1String("NAModule3") && !rainGaugeRead) {
            const QJsonValue sum = data.value(QLatin1String("sum_rain_24"));
            if (!sum.isUndefined() && !sum.isNull()) {
                rainMm = _asDouble(sum);
                // A flag of its own, because `rainMm` can still be empty after a gauge was read.
                // The first gauge with a non-null sum settles the matter, and one without leaves
                // it open for the next.
                rainGaugeRead = true;
            }
        }
    }
    // Has to follow the loop, so that an outdoor value wins over the base station's wherever its
    // module stands in the list.
    if (!temperatureC)
        temperatureC = _asDouble(dashboard.value(QLatin1String("Temperature")));
    if (!humidity)
        humidity = _asDouble(dashboard.value(QLatin1String("Humidity")));

    return CurrentWeather{.sampledAt = now,
                          .tempF = WeatherUnits::fahrenheitFromCelsius(temperatureC),
                          .humidity = humidity,
                          .precipPast24hIn = WeatherUnits::inchesFromMillimetres(rainMm),
                          .pressureIn = WeatherUnits::inHgFromHectopascals(
                              _asDouble(dashboard.value(QLatin1String("Pressure"))))};
}

} // namespace vd
