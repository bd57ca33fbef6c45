/*
 * Asks Open-Meteo for three days of daily extremes at a point and turns them into heat and
 * blowing-dust alerts. activeAlertsAt sends the request and checks the shape of the answer,
 * readDays joins the parallel JSON arrays into one record per date, and deriveForecastAlerts
 * applies the limits with no network access, so it also works on days built by hand. A transport
 * error, a bad status or a malformed value ends as an empty optional, while a mild forecast gives
 * an empty list, and callers can tell the two apart.
 */
#include "data/services/alerts/forecast_derived_alerts_service.h"

#include "data/helpers/decimal_text.h"
#include "data/helpers/property_time_zone.h"

#include <QJsonArray>
#include <QJsonObject>
#include <cmath>
#include <stdexcept>

namespace vd {

namespace {

// English names kept here so the headlines do not vary with the system locale. QDate counts months
// from 1, so the index is the month minus one.
constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Each quantity comes as an array parallel to "time", so the index selects the day. A missing
// series, a series that is too short or a null entry gives none, which only keeps the rules
// needing that value from firing. An entry of another type throws, and activeAlertsAt then gives
// up the whole forecast.
std::optional<double> seriesValue(const QJsonObject& daily, const char* key, qsizetype index) {
    const QJsonValue series = daily.value(QLatin1String(key));
    if (!series.isArray())
        return std::nullopt;
    const QJsonArray values = series.toArray();
    if (index >= values.size())
        return std::nullopt;
    const QJsonValue value = values.at(index);
    if (value.isNull() || value.isUndefined())
        return std::nullopt;
    if (!value.isDouble())
        throw std::runtime_error("a forecast value is not a number");
    return value.toDouble();
}

std::vector<ForecastAlertDay> readDays(const QJsonObject& daily) {
    std::vector<ForecastAlertDay> days;
    const QJsonArray times = daily.value(QLatin1String("time")).toArray();
    for (qsizetype i = 0; i < times.size(); ++i) {
        const QDate day = QDate::fromString(times.at(i).toString(), Qt::ISODate);
        // Skipping a bad date does not shift the others, because i still counts positions in
        // "time": if the second of three dates is unreadable, the third still reads index 2 of
        // every series.
        if (!day.isValid())
            continue;
        // The time zone helper supplies midnight for the date, and this moment later becomes both
        // the onset and the effective time of the alert.
        days.push_back(ForecastAlertDay{.date = propertyDateTime(day, QTime(0, 0)),
                                        .maxTempC = seriesValue(daily, "temperature_2m_max", i),
                                        .windSpeedKmh = seriesValue(daily, "wind_speed_10m_max", i),
                                        .windGustKmh = seriesValue(daily, "wind_gusts_10m_max", i),
                                        .minHumidityPct = seriesValue(daily, "relative_humidity_2m_min", i)});
    }
    return days;
}

} // namespace

ForecastDerivedAlertsService::ForecastDerivedAlertsService()
    : ForecastDerivedAlertsService(defaultClient()) {}
ForecastDerivedAlertsService::ForecastDerivedAlertsService(HttpClient client)
    : m_client(std::move(client)) {}

HttpClient ForecastDerivedAlertsService::defaultClient() {
    // The wide status policy goes with activeAlertsAt, which looks at isOk itself.
    return HttpClient({.service = QString::fromLatin1(kService),
                       .defaultBaseUrl = QStringLiteral("https://api.open-meteo.com/v1"),
                       .connectTimeoutMs = 10000,
                       .receiveTimeoutMs = 15000,
                       .deadlineMs = 30000,
                       .accept = {},
                       .statuses = StatusPolicy::anyBelow600()});
}

std::optional<std::vector<NormalizedAlert>>
ForecastDerivedAlertsService::activeAlertsAt(double latitude, double longitude) const {
    // The try block also covers the parsing below, since seriesValue throws on a value that is not
    // a number.
    try {
        const HttpResponse response = m_client.send(HttpRequest{
            .path = QStringLiteral("/forecast"),
            .query = {
                {QStringLiteral("latitude"), DecimalText::shortest(latitude)},
                {QStringLiteral("longitude"), DecimalText::shortest(longitude)},
                {QStringLiteral("daily"),
                 QStringLiteral(
                     "temperature_2m_max,wind_speed_10m_max,wind_gusts_10m_max,relative_humidity_2m_min")},
                {QStringLiteral("forecast_days"), QStringLiteral("3")},
                {QStringLiteral("timezone"), QStringLiteral("auto")},
                {QStringLiteral("temperature_unit"), QStringLiteral("celsius")},
                {QStringLiteral("wind_speed_unit"), QStringLiteral("kmh")}}});
        if (!response.isOk())
            return std::nullopt;
        const QJsonDocument doc = response.json();
        // Safe to read before the isObject check: a document that is not an object yields an empty
        // object, and so an undefined value.
        const QJsonValue daily = doc.object().value(QLatin1String("daily"));
        // Without a "time" list the series cannot be tied to dates, so this counts as a failure
        // and not as a forecast without alerts. An empty list passes and gives no alerts.
        if (!doc.isObject() || !daily.isObject() || !daily.toObject().value(QLatin1String("time")).isArray())
            return std::nullopt;
        return deriveForecastAlerts(readDays(daily.toObject()), latitude, longitude);
    } catch (...) {
        // A forecast we could not read is reported as a failure, quietly: the caller names it.
        return std::nullopt;
    }
}

// The two rules are independent, so one day can give two alerts, one or none. A high of 41°C with
// gusts of 50 km/h and 20% humidity gives both.
std::vector<NormalizedAlert> deriveForecastAlerts(const std::vector<ForecastAlertDay>& days, double latitude,
                                                  double longitude) {
    // Two decimals keep the ids steady under tiny changes of position: 45.1234, -75.6789 becomes
    // "45.12,-75.68", and points that round alike share their ids.
    const QString place =
        DecimalText::fixed(latitude, 2) + QLatin1Char(',') + DecimalText::fixed(longitude, 2);
    std::vector<NormalizedAlert> alerts;
    for (const ForecastAlertDay& day : days) {
        const QDate date = day.date.date();
        const QString dateKey = date.toString(Qt::ISODate);
        const QDateTime end = day.date.addSecs(24 * 3600);
        const QString dayText =
            QString::fromLatin1(kMonths[date.month() - 1]) + QLatin1Char(' ') + QString::number(date.day());
        // The unrounded value is compared and only the headline is rounded. A high of 39.6 raises
        // nothing although it would round to 40, while 41.5 is shown as 42.
        if (day.maxTempC && *day.maxTempC >= ForecastDerivedAlertsService::kHeatMaxTempC) {
            alerts.push_back(NormalizedAlert{
                .id = QStringLiteral("forecast-heat-") + dateKey + QLatin1Char('-') + place,
                .event = QStringLiteral("Extreme Heat Advisory"),
                .kind = GardenAlertKind::heat,
                .severity = QStringLiteral("Moderate"),
                .urgency = QStringLiteral("Expected"),
                .headline =
                    QStringLiteral("Forecast high %1°C on %2")
                        .arg(QString::number(static_cast<qint64>(std::round(*day.maxTempC))), dayText),
                .description =
                    QStringLiteral("Warm-season vegetables largely stop growing above ~40°C (NC State "
                                   "Extension). Expect stress on anything not shaded or well watered."),
                .effective = day.date,
                .expires = end,
                .onset = day.date,
                .areaDescription = std::nullopt,
                .suggestedAction = suggestedActionForKind(GardenAlertKind::heat),
            });
        }
        // Sustained wind stands in only when the gust is missing; it is not the larger of the two
        // that counts. A gust of 38 with a sustained 41 is judged as 38 and raises nothing.
        const auto wind = day.windGustKmh ? day.windGustKmh : day.windSpeedKmh;
        // Both limits are inclusive, so 40 km/h at 30% humidity is enough. Without a humidity
        // value there is no dust alert, however strong the wind.
        if (wind && *wind >= ForecastDerivedAlertsService::kDustWindKmh && day.minHumidityPct &&
            *day.minHumidityPct <= ForecastDerivedAlertsService::kDustMaxHumidityPct) {
            alerts.push_back(NormalizedAlert{
                .id = QStringLiteral("forecast-dust-") + dateKey + QLatin1Char('-') + place,
                .event = QStringLiteral("Blowing Dust Advisory"),
                .kind = GardenAlertKind::dust,
                .severity = QStringLiteral("Minor"),
                .urgency = QStringLiteral("Expected"),
                .headline = QStringLiteral("Strong, dry winds forecast ") + dayText,
                .description =
                    QStringLiteral("Sustained winds and low humidity favor blowing dust (NWS Blowing Dust "
                                   "Advisory wind criteria: ≥25 mph / ~40 km/h)."),
                .effective = day.date,
                .expires = end,
                .onset = day.date,
                .areaDescription = std::nullopt,
                .suggestedAction = suggestedActionForKind(GardenAlertKind::dust),
            });
        }
    }
    return alerts;
}

} // namespace vd
