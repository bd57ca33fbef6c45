#include "data/services/weather/ambient_weather_service.h"

#include "data/services/weather/weather_json.h"
#include "platform/clock.h"

#include <QJsonArray>
#include <QJsonObject>

namespace vd {

namespace {

HttpQuery keys(const QString& apiKey, const QString& applicationKey) {
    return {{QStringLiteral("applicationKey"), applicationKey}, {QStringLiteral("apiKey"), apiKey}};
}

// The first element of a non-empty list when it is an object.
std::optional<QJsonObject> firstObject(const QJsonDocument& doc) {
    if (!doc.isArray() || doc.array().isEmpty() || !doc.array().first().isObject())
        return std::nullopt;
    return doc.array().first().toObject();
}

// The readings both the live answer and the history share.
CurrentWeather commonReadings(const QJsonObject& data, const QDateTime& at) {
    return CurrentWeather{.sampledAt = at,
                          .tempF = _asDouble(data.value(QLatin1String("tempf"))),
                          .humidity = _asDouble(data.value(QLatin1String("humidity"))),
                          .windMph = _asDouble(data.value(QLatin1String("windspeedmph"))),
                          .windGustMph = _asDouble(data.value(QLatin1String("windgustmph"))),
                          .precipTodayIn = _asDouble(data.value(QLatin1String("dailyrainin"))),
                          .pressureIn = _asDouble(data.value(QLatin1String("baromrelin")))};
}

std::optional<QDateTime> readingTime(const QJsonObject& data) {
    const QJsonValue utc = data.value(QLatin1String("dateutc"));
    if (utc.isDouble())
        return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(utc.toDouble()));
    const QJsonValue date = data.value(QLatin1String("date"));
    const QString text = date.isString() ? date.toString() : date.toVariant().toString();
    const QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!parsed.isValid())
        return std::nullopt;
    return parsed;
}

} // namespace

AmbientWeatherService::AmbientWeatherService()
    : AmbientWeatherService(HttpClient(defaultOptions())) {}
AmbientWeatherService::AmbientWeatherService(HttpClient client)
    : m_client(std::move(client)) {}

HttpClientOptions AmbientWeatherService::defaultOptions() {
    return {.service = QString::fromLatin1(kService),
            .defaultBaseUrl = QStringLiteral("https://rt.ambientweather.net/v1"),
            .connectTimeoutMs = 10000,
            .receiveTimeoutMs = 10000,
            .accept = {},
            .sendUserAgent = true,
            .statuses = StatusPolicy::anyBelow600()};
}

HttpResponse AmbientWeatherService::devices(const QString& apiKey, const QString& applicationKey,
                                            StatusPolicy statuses) const {
    requireSecureBase(m_client);
    return m_client.send(HttpRequest{
        .path = QStringLiteral("/devices"), .query = keys(apiKey, applicationKey), .statuses = statuses});
}

std::optional<CurrentWeather> AmbientWeatherService::latest(const QString& apiKey,
                                                            const QString& applicationKey) const {
    const HttpResponse response = devices(apiKey, applicationKey, StatusPolicy::successOnly());
    if (response.body.trimmed().isEmpty())
        return std::nullopt;
    const auto device = firstObject(decodeBody(response));
    if (!device || !device->value(QLatin1String("lastData")).isObject())
        return std::nullopt;
    const QJsonObject data = device->value(QLatin1String("lastData")).toObject();
    const QDateTime now = Clock::now();
    const QJsonValue stamp = data.value(QLatin1String("dateutc"));
    if (stamp.isDouble() &&
        isStaleStationTime(QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(stamp.toDouble())), now))
        return std::nullopt;
    CurrentWeather reading = commonReadings(data, now);
    reading.precipPast24hIn = _asDouble(data.value(QLatin1String("eventrainin")));
    return reading;
}

std::optional<QString> AmbientWeatherService::firstStationMac(const QString& apiKey,
                                                              const QString& applicationKey) const {
    const HttpResponse response = devices(apiKey, applicationKey, StatusPolicy::anyBelow600());
    if (response.status != 200)
        return std::nullopt;
    const auto device = firstObject(decodeBody(response));
    if (!device)
        return std::nullopt;
    const QJsonValue mac = device->value(QLatin1String("macAddress"));
    if (!mac.isString() || mac.toString().isEmpty())
        return std::nullopt;
    return mac.toString();
}

std::vector<CurrentWeather> AmbientWeatherService::history(const QString& apiKey,
                                                           const QString& applicationKey,
                                                           const QDateTime& end,
                                                           const QString& macAddress) const {
    requireSecureBase(m_client);
    HttpQuery query = keys(apiKey, applicationKey);
    query.append({QStringLiteral("limit"), QString::number(kHistoryPageSize)});
    query.append({QStringLiteral("endDate"), QString::number(end.toMSecsSinceEpoch())});
    const HttpResponse response = m_client.send(
        HttpRequest{.path = QStringLiteral("/devices/") + HttpClient::segment(macAddress), .query = query});
    if (response.status != 200 || response.body.trimmed().isEmpty())
        return {};
    const QJsonDocument doc = decodeBody(response);
    if (!doc.isArray())
        return {};
    std::vector<CurrentWeather> readings;
    for (const QJsonValue& element : doc.array()) {
        if (!element.isObject())
            continue;
        const QJsonObject data = element.toObject();
        const auto at = readingTime(data);
        if (!at)
            continue;
        CurrentWeather reading = commonReadings(data, *at);
        reading.precipPast24hIn = _asDouble(data.value(QLatin1String("24hourrainin")));
        readings.push_back(reading);
    }
    return readings;
}

} // namespace vd
