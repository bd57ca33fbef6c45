/*
 * Asks for current values and hourly rain in one blocking request and builds a single reading from
 * both parts. The `current` object is required, while missing hourly data only leaves the summed
 * rain empty. Most units are chosen in the query, so the reading takes those numbers unchanged.
 */
#include "data/services/weather/open_meteo_current_service.h"

#include "data/helpers/decimal_text.h"
#include "data/services/weather/weather_json.h"
#include "data/services/weather/weather_units.h"
#include "platform/clock.h"

#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>

namespace vd {

namespace {

// The sum of the hourly values from `cutOff` on, over the shorter of the two lists; empty when
// no hour has a value.
std::optional<double> rainSince(const QJsonValue& hourly, const QDateTime& cutOff) {
    if (!hourly.isObject())
        return std::nullopt;
    const QJsonValue times = hourly.toObject().value(QLatin1String("time"));
    const QJsonValue values = hourly.toObject().value(QLatin1String("precipitation"));
    if (!times.isArray() || !values.isArray())
        return std::nullopt;
    const QJsonArray timeList = times.toArray();
    const QJsonArray valueList = values.toArray();
    std::optional<double> sum;
    for (qsizetype i = 0; i < std::min(timeList.size(), valueList.size()); ++i) {
        const QDateTime at = parseServiceTime(timeList.at(i).toVariant().toString());
        // The cut-off itself counts. With a cut-off of 15:30, the 15:00 entry of that day is left
        // out and the 16:00 entry is in.
        if (!at.isValid() || at < cutOff)
            continue;
        // A null hour adds nothing and leaves the sum empty, while a 0 makes it 0. The caller can
        // so tell "unknown" from "dry": null, 0.1, 0.2 give 0.3.
        if (const auto value = numberOrNull(valueList.at(i), "precipitation"))
            sum = sum.value_or(0.0) + *value;
    }
    return sum;
}

} // namespace

OpenMeteoCurrentService::OpenMeteoCurrentService()
    : OpenMeteoCurrentService(HttpClient(defaultOptions())) {}
OpenMeteoCurrentService::OpenMeteoCurrentService(HttpClient client)
    : m_client(std::move(client)) {}

HttpClientOptions OpenMeteoCurrentService::defaultOptions() {
    // These options also serve OpenMeteoEtService, so a change here affects both. Any status below
    // 600 comes back as a response, because both services check for 200 themselves.
    return {.service = QString::fromLatin1(kService),
            .defaultBaseUrl = QStringLiteral("https://api.open-meteo.com/v1"),
            .connectTimeoutMs = 10000,
            .receiveTimeoutMs = 15000,
            .accept = {},
            .statuses = StatusPolicy::anyBelow600()};
}

std::optional<CurrentWeather> OpenMeteoCurrentService::latest(double latitude, double longitude) const {
    // `past_days` is needed for the rain sum: today's hours alone start at midnight and would not
    // reach back 24 hours. The precipitation unit applies to the hourly list as well, so its
    // values are already inches.
    const HttpResponse response = m_client.get(
        QStringLiteral("/forecast"),
        {{QStringLiteral("latitude"), DecimalText::shortest(latitude)},
         {QStringLiteral("longitude"), DecimalText::shortest(longitude)},
         {QStringLiteral("current"), QStringLiteral("temperature_2m,relative_humidity_2m,wind_speed_10m,wind_"
                                                    "gusts_10m,precipitation,pressure_msl")},
         {QStringLiteral("hourly"), QStringLiteral("precipitation")},
         {QStringLiteral("past_days"), QStringLiteral("1")},
         {QStringLiteral("forecast_days"), QStringLiteral("1")},
         {QStringLiteral("timezone"), QStringLiteral("auto")},
         {QStringLiteral("temperature_unit"), QStringLiteral("fahrenheit")},
         {QStringLiteral("wind_speed_unit"), QStringLiteral("mph")},
         {QStringLiteral("precipitation_unit"), QStringLiteral("inch")}});
    if (response.status != 200)
        return std::nullopt;
    const QJsonDocument doc = decodeBody(response);
    if (!doc.isObject() || !doc.object().value(QLatin1String("current")).isObject())
        return std::nullopt;
    const QJsonObject current = doc.object().value(QLatin1String("current")).toObject();
    const QDateTime now = Clock::now();
    // The key serves both to look the value up and to name it for numberOrNull().
    const auto number = [&](const char* key) { return numberOrNull(current.value(QLatin1String(key)), key); };
    // `sampledAt` is the local clock's time, not the one in the answer. Pressure is the one value
    // converted here, because the query has no unit setting for it; it arrives in hectopascals.
    return CurrentWeather{
        .sampledAt = now,
        .tempF = number("temperature_2m"),
        .humidity = number("relative_humidity_2m"),
        .windMph = number("wind_speed_10m"),
        .windGustMph = number("wind_gusts_10m"),
        .precipTodayIn = number("precipitation"),
        .precipPast24hIn = rainSince(doc.object().value(QLatin1String("hourly")), now.addSecs(-86'400)),
        .pressureIn = WeatherUnits::inHgFromHectopascals(number("pressure_msl")),
    };
}

} // namespace vd
