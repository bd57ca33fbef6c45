/*
 * Gets a daily forecast in two blocking steps: the points answer for the coordinates names a
 * forecast address, and that address delivers the periods. The address comes from the network, so
 * it is compared with the configured base before a second client is built for it. foldPeriods()
 * then gathers the periods by calendar date in a sorted map and turns each entry into one day. An
 * answer of an unexpected shape gives an empty list.
 */
#include "data/services/weather/nws_forecast_service.h"

#include "data/helpers/decimal_text.h"
#include "data/helpers/property_time_zone.h"
#include "data/services/weather/weather_json.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QUrlQuery>
#include <map>

namespace vd {

namespace {

// One calendar date's values while the periods are read.
struct Acc {
    // Set by periods not marked as daytime, `high` by daytime ones; a date with only one kind
    // leaves the other empty.
    std::optional<double> low;
    std::optional<double> high;
    // Each later period of the date that has a number overwrites it: 20 by day and then 60 by
    // night leave 60.
    std::optional<double> probability;
    // Taken from the first daytime period that has a text; night periods never set it.
    std::optional<QString> shortForecast;
};

bool sameOrigin(const QUrl& a, const QUrl& b) {
    // A port left out counts as the scheme's default, so an https address without a port equals
    // the same one with port 443. Scheme and host compare without regard to case.
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           a.port(a.scheme() == QLatin1String("https") ? 443 : 80) ==
               b.port(b.scheme() == QLatin1String("https") ? 443 : 80);
}

QString textOf(const QJsonValue& value) {
    // Other kinds go through QVariant, so the number 5 becomes "5". Null or absent becomes an
    // empty string, which the date parsing in foldPeriods() rejects.
    return value.isString() ? value.toString() : value.toVariant().toString();
}

} // namespace

NwsForecastService::NwsForecastService()
    : NwsForecastService(HttpClient(defaultOptions())) {}
NwsForecastService::NwsForecastService(HttpClient client)
    : m_client(std::move(client)) {}

HttpClientOptions NwsForecastService::defaultOptions() {
    return {.service = QString::fromLatin1(kService),
            .defaultBaseUrl = QStringLiteral("https://api.weather.gov"),
            .connectTimeoutMs = 10000,
            .receiveTimeoutMs = 10000,
            .accept = "application/geo+json",
            .sendUserAgent = true, // the service asks every caller to name itself
            .statuses = StatusPolicy::successOnly()};
}

QString NwsForecastService::pointsPath(double latitude, double longitude) {
    return QStringLiteral("/points/") + DecimalText::fixed(latitude, 4) + QLatin1Char(',') +
           DecimalText::fixed(longitude, 4);
}

std::vector<DailyForecast> NwsForecastService::forecast(double latitude, double longitude) const {
    const HttpResponse points = m_client.get(pointsPath(latitude, longitude));
    // Checked before decoding, because an empty text is not valid JSON and here simply means no
    // forecast.
    if (points.body.trimmed().isEmpty())
        return {};
    const QJsonDocument pointsDoc = decodeBody(points);
    if (!pointsDoc.isObject())
        return {};
    const QJsonValue properties = pointsDoc.object().value(QLatin1String("properties"));
    if (!properties.isObject())
        return {};
    const QJsonValue address = properties.toObject().value(QLatin1String("forecast"));
    if (address.isNull() || address.isUndefined())
        return {};
    // The answer names the next address itself: follow it only to the service we were set to.
    const QUrl forecastUrl(textOf(address), QUrl::StrictMode);
    if (!forecastUrl.isValid() || !sameOrigin(forecastUrl, m_client.baseUrl()))
        return {};
    // A copy of the configured options, so the timeouts, the accept type, the user agent and the
    // status policy also hold for the second request.
    HttpClientOptions options = m_client.options();
    options.service.clear(); // the address is the answer's, not a setting
    // Reduced to scheme, host and port, because the path and the query are handed to the request
    // separately.
    options.defaultBaseUrl =
        forecastUrl
            .adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo)
            .toString();
    HttpQuery query;
    for (const auto& [key, value] : QUrlQuery(forecastUrl).queryItems(QUrl::FullyDecoded))
        query.append({key, value});
    const HttpResponse forecast =
        HttpClient(options).send(HttpRequest{.path = forecastUrl.path(QUrl::FullyEncoded), .query = query});
    if (forecast.body.trimmed().isEmpty())
        return {};
    const QJsonDocument doc = decodeBody(forecast);
    if (!doc.isObject())
        return {};
    const QJsonValue forecastProperties = doc.object().value(QLatin1String("properties"));
    if (!forecastProperties.isObject())
        return {};
    const QJsonValue periods = forecastProperties.toObject().value(QLatin1String("periods"));
    if (!periods.isArray())
        return {};
    return foldPeriods(periods.toArray());
}

std::vector<DailyForecast> NwsForecastService::foldPeriods(const QJsonArray& periods) {
    // Sorted by date, which gives the result its order, with one entry for all periods of a date.
    std::map<QDate, Acc> days;
    for (const QJsonValue& value : periods) {
        if (!value.isObject())
            continue;
        const QJsonObject period = value.toObject();
        const QDateTime start =
            QDateTime::fromString(textOf(period.value(QLatin1String("startTime"))), Qt::ISODateWithMs);
        if (!start.isValid())
            continue;
        // The date in the period's own offset: Qt keeps the offset it parsed.
        Acc& day = days[start.date()];
        // The date already has its entry here, so it appears in the result even when its periods
        // carry no temperature.
        const auto temperature = numberOrNull(period.value(QLatin1String("temperature")), "temperature");
        // A missing or non-boolean `isDaytime` counts as night.
        if (period.value(QLatin1String("isDaytime")).toBool(false)) {
            day.high = temperature;
            const QJsonValue text = period.value(QLatin1String("shortForecast"));
            if (!day.shortForecast && !text.isNull() && !text.isUndefined())
                day.shortForecast = textOf(text);
        } else {
            // The last night period of a date wins: 48 followed by 41 leaves 41, and a later null
            // empties the value again.
            day.low = temperature;
        }
        const QJsonValue probability = period.value(QLatin1String("probabilityOfPrecipitation"));
        if (probability.isObject() && probability.toObject().value(QLatin1String("value")).isDouble())
            day.probability = probability.toObject().value(QLatin1String("value")).toDouble();
    }
    std::vector<DailyForecast> out;
    out.reserve(days.size());
    // Midnight in the property's zone is attached to the date without converting it, so the
    // calendar date stays the period's own. No rain amount is set; ForecastRain::fillFromSeries()
    // can add it from another series.
    for (const auto& [date, day] : days)
        out.push_back(DailyForecast{.date = propertyDateTime(date, QTime(0, 0)),
                                    .lowF = day.low,
                                    .highF = day.high,
                                    .precipProbability = day.probability,
                                    .summary = day.shortForecast});
    return out;
}

} // namespace vd
