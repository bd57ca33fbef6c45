/*
 * Reads the current weather of an account's first station in two requests: the station list gives
 * an id, and that id selects the observations. Each step returns empty when the answer lacks what
 * the next one needs, so a missing station ends the call before the second request. The metric
 * values are then converted to the units CurrentWeather carries. Other statuses than 200 reach
 * this code as ordinary answers, because the client options accept them.
 */
#include "data/services/weather/weatherflow_service.h"

#include "data/services/weather/weather_data_error.h"
#include "data/services/weather/weather_json.h"
#include "data/services/weather/weather_units.h"
#include "platform/clock.h"

#include <QJsonArray>
#include <QJsonObject>

namespace vd {

namespace {

// The first element of the non-empty list under `key`, which must be an object.
std::optional<QJsonObject> firstOf(const QJsonDocument& doc, const char* key) {
    // A missing or empty list is an ordinary "nothing there"; a first element of the wrong kind is
    // an error.
    if (!doc.isObject())
        return std::nullopt;
    const QJsonValue list = doc.object().value(QLatin1String(key));
    if (!list.isArray() || list.toArray().isEmpty())
        return std::nullopt;
    const QJsonValue first = list.toArray().first();
    if (!first.isObject())
        throw WeatherDataError(std::string("the first of \"") + key + "\" is not an object");
    return first.toObject();
}

} // namespace

WeatherFlowService::WeatherFlowService()
    : WeatherFlowService(HttpClient(defaultOptions())) {}
WeatherFlowService::WeatherFlowService(HttpClient client)
    : m_client(std::move(client)) {}

HttpClientOptions WeatherFlowService::defaultOptions() {
    return {.service = QString::fromLatin1(kService),
            .defaultBaseUrl = QStringLiteral("https://swd.weatherflow.com/swd/rest"),
            .connectTimeoutMs = 10000,
            .receiveTimeoutMs = 10000,
            .accept = {},
            .statuses = StatusPolicy::anyBelow600()};
}

std::optional<CurrentWeather> WeatherFlowService::latest(const QString& token) const {
    // Must come before the first request, since the token is part of the query.
    requireSecureBase(m_client);
    const HttpQuery query{{QStringLiteral("token"), token}};
    const HttpResponse stations = m_client.get(QStringLiteral("/stations"), query);
    if (stations.status != 200)
        return std::nullopt;
    const auto station = firstOf(decodeBody(stations), "stations");
    if (!station)
        return std::nullopt;
    const QJsonValue id = station->value(QLatin1String("station_id"));
    if (id.isNull() || id.isUndefined())
        return std::nullopt;
    // A numeric id is written as a plain whole number for the path; an id sent as text is used as
    // it stands.
    const QString idText = id.isDouble() ? QString::number(id.toInteger()) : id.toVariant().toString();

    const HttpResponse observations =
        m_client.get(QStringLiteral("/observations/station/") + HttpClient::segment(idText), query);
    if (observations.status != 200)
        return std::nullopt;
    const QJsonDocument doc = decodeBody(observations);
    if (!doc.isObject())
        return std::nullopt;
    const QJsonValue obsList = doc.object().value(QLatin1String("obs"));
    // Unlike in firstOf(), a first element that is not an object gives an empty result here, not
    // an error.
    if (!obsList.isArray() || obsList.toArray().isEmpty() || !obsList.toArray().first().isObject())
        return std::nullopt;
    const QJsonObject obs = obsList.toArray().first().toObject();

    const QDateTime now = Clock::now();
    const QJsonValue stamp = obs.value(QLatin1String("timestamp")); // seconds since the epoch
    // The age is checked just when the station sends a numeric time. An observation 7200 seconds
    // old still passes, one of 7201 does not.
    if (stamp.isDouble() &&
        isStaleStationTime(QDateTime::fromSecsSinceEpoch(static_cast<qint64>(stamp.toDouble())), now))
        return std::nullopt;

    // The sample carries the time of this call, not the station's own stamp. Missing fields stay
    // empty through the conversions, and a field that cannot be read as a number raises
    // WeatherDataError. For example, 10 m/s becomes 22.3694 mph and 1000 hPa becomes 29.53 inHg.
    return CurrentWeather{
        .sampledAt = now,
        .tempF = WeatherUnits::fahrenheitFromCelsius(_asDouble(obs.value(QLatin1String("air_temperature")))),
        .humidity = _asDouble(obs.value(QLatin1String("relative_humidity"))),
        .windMph = WeatherUnits::mphFromMetresPerSecond(_asDouble(obs.value(QLatin1String("wind_avg")))),
        .windGustMph = WeatherUnits::mphFromMetresPerSecond(_asDouble(obs.value(QLatin1String("wind_gust")))),
        .precipTodayIn = WeatherUnits::inchesFromMillimetres(
            _asDouble(obs.value(QLatin1String("precip_accum_local_day")))),
        .pressureIn =
            WeatherUnits::inHgFromHectopascals(_asDouble(obs.value(QLatin1String("station_pressure"))))};
}

} // namespace vd
