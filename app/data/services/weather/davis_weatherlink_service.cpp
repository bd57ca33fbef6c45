/*
 * Turns a WeatherLink account into one current reading with two blocking requests: the station
 * list supplies an id, and that id forms the path of the request for current conditions. Both
 * requests carry the same query and header. An answer without the expected list or id ends in an
 * empty result, while a list whose first entry is not an object throws. The sensor loop merges
 * values into one reading and tracks the newest timestamp, so the age check has to come after it.
 */
#include "data/services/weather/davis_weatherlink_service.h"

#include "data/services/weather/weather_data_error.h"
#include "data/services/weather/weather_json.h"
#include "platform/clock.h"

#include <QJsonArray>
#include <QJsonObject>

namespace vd {

namespace {

// Fills `field` from the sensor's value when it is still empty: the first sensor wins.
void fillFrom(std::optional<double>& field, const QJsonObject& data, const char* key) {
    // A key that yields no value leaves the field empty, so a later sensor can still supply it.
    if (!field)
        field = _asDouble(data.value(QLatin1String(key)));
}

} // namespace

DavisWeatherLinkService::DavisWeatherLinkService()
    : DavisWeatherLinkService(HttpClient(defaultOptions())) {}
DavisWeatherLinkService::DavisWeatherLinkService(HttpClient client)
    : m_client(std::move(client)) {}

HttpClientOptions DavisWeatherLinkService::defaultOptions() {
    return {.service = QString::fromLatin1(kService),
            .defaultBaseUrl = QStringLiteral("https://api.weatherlink.com/v2"),
            .connectTimeoutMs = 10000,
            .receiveTimeoutMs = 10000,
            .accept = {},
            .statuses = StatusPolicy::anyBelow600()};
}

std::optional<CurrentWeather> DavisWeatherLinkService::latest(const QString& apiKey,
                                                              const QString& apiSecret) const {
    // Must stay ahead of the first send, because both requests carry the key and the secret.
    requireSecureBase(m_client);
    const HttpQuery query{{QStringLiteral("api-key"), apiKey}};
    const HttpHeaders headers{{"X-Api-Secret", apiSecret.toUtf8()}};

    const HttpResponse stations =
        m_client.send(HttpRequest{.path = QStringLiteral("/stations"), .query = query, .headers = headers});
    if (stations.status != 200)
        return std::nullopt;
    const QJsonDocument stationsDoc = decodeBody(stations);
    if (!stationsDoc.isObject())
        return std::nullopt;
    const QJsonValue list = stationsDoc.object().value(QLatin1String("stations"));
    if (!list.isArray() || list.toArray().isEmpty())
        return std::nullopt;
    if (!list.toArray().first().isObject())
        throw WeatherDataError("the first of \"stations\" is not an object");
    const QJsonValue id = list.toArray().first().toObject().value(QLatin1String("station_id"));
    if (id.isNull() || id.isUndefined())
        return std::nullopt;
    // A numeric id goes through an integer to keep all its digits: 1234567 stays "1234567", while
    // formatting it as a double would give "1.23457e+06" and a wrong path.
    const QString idText = id.isDouble() ? QString::number(id.toInteger()) : id.toVariant().toString();

    const HttpResponse current =
        m_client.send(HttpRequest{.path = QStringLiteral("/current/") + HttpClient::segment(idText),
                                  .query = query,
                                  .headers = headers});
    if (current.status != 200)
        return std::nullopt;
    const QJsonDocument doc = decodeBody(current);
    if (!doc.isObject())
        return std::nullopt;
    const QJsonValue sensors = doc.object().value(QLatin1String("sensors"));
    if (!sensors.isArray() || sensors.toArray().isEmpty())
        return std::nullopt;

    // Taken once, so the age check and `sampledAt` use the same moment. `sampledAt` is therefore
    // the time of the fetch, not the sensors' own time.
    const QDateTime now = Clock::now();
    CurrentWeather reading{.sampledAt = now};
    std::optional<qint64> newestStamp; // seconds since the epoch, of the sensor data read
    for (const QJsonValue& sensor : sensors.toArray()) {
        if (!sensor.isObject())
            continue;
        const QJsonValue dataList = sensor.toObject().value(QLatin1String("data"));
        if (!dataList.isArray() || dataList.toArray().isEmpty())
            continue;
        if (!dataList.toArray().first().isObject())
            throw WeatherDataError("the first of a sensor's \"data\" is not an object");
        const QJsonObject data = dataList.toArray().first().toObject();
        // Keeps the maximum whatever the order of the sensors: stamps 500 and then 200 leave 500.
        // A sensor without a numeric stamp still contributes its values below.
        if (const QJsonValue ts = data.value(QLatin1String("ts")); ts.isDouble())
            newestStamp = std::max(newestStamp.value_or(0), static_cast<qint64>(ts.toDouble()));
        fillFrom(reading.tempF, data, "temp");
        fillFrom(reading.humidity, data, "hum");
        fillFrom(reading.windMph, data, "wind_speed_avg_last_2_min");
        fillFrom(reading.windGustMph, data, "wind_speed_hi_last_2_min");
        fillFrom(reading.precipTodayIn, data, "rainfall_daily_in");
        fillFrom(reading.precipPast24hIn, data, "rainfall_last_24_hr_in");
        fillFrom(reading.pressureIn, data, "bar_sea_level");
    }
    // With no stamp from any sensor the age is unknown, and the reading is kept.
    if (newestStamp && isStaleStationTime(QDateTime::fromSecsSinceEpoch(*newestStamp), now))
        return std::nullopt;
    return reading;
}

} // namespace vd
