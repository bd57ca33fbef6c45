/*
 * Asks the US weather service for the active warnings at a point and turns its GeoJSON answer into
 * NwsAlert values. A request runs from activeAlertsAt through the HTTP client to parseFeatures,
 * which drops features drawn elsewhere and reads the rest one by one. Failures come in two sizes:
 * a feature lacking a required value is skipped, while an exception ends the whole fetch with no
 * result.
 */
#include "data/services/alerts/nws_alerts_service.h"

#include "data/helpers/decimal_text.h"
#include "data/helpers/exception_text.h"
#include "data/services/alerts/alert_json.h"
#include "data/services/alerts/cap_alert.h"
#include "data/services/alerts/geo_json_area.h"

#include <QDebug>
#include <QJsonArray>

namespace vd {

namespace {

// Only a JSON string that parses counts; any other value is no date.
std::optional<QDateTime> parseDate(const QJsonObject& properties, const char* key) {
    // A missing key gives an undefined value, which is not a string either, so it too ends as no
    // date.
    const QJsonValue value = properties.value(QLatin1String(key));
    if (!value.isString())
        return std::nullopt;
    return parseIsoDateTime(value.toString());
}

// Required are a properties object, an event, an id and two readable dates; without one of them
// the feature is skipped. The other fields may be missing.
std::optional<NwsAlert> readFeature(const QJsonValue& value) {
    const auto feature = alert_json::object(value);
    if (!feature)
        return std::nullopt;
    const auto properties = alert_json::object(feature->value(QLatin1String("properties")));
    // The id of the feature itself goes first, and the one inside its properties stands in when
    // the feature has none.
    auto id = alert_json::textOrNumber(*feature, "id");
    if (!id && properties)
        id = alert_json::textOrNumber(*properties, "id");
    if (!properties)
        return std::nullopt;
    const auto event = alert_json::text(*properties, "event");
    if (!event || event->isEmpty() || !id || id->isEmpty())
        return std::nullopt;
    // Both times are plain fields of NwsAlert, so a feature without them cannot be represented. An
    // unreadable onset, in contrast, just leaves that optional field absent.
    const auto effective = parseDate(*properties, "effective");
    const auto expires = parseDate(*properties, "expires");
    if (!effective || !expires)
        return std::nullopt;
    return NwsAlert{.id = *id,
                    .event = *event,
                    .severity = alert_json::text(*properties, "severity").value_or(QStringLiteral("Unknown")),
                    .urgency = alert_json::text(*properties, "urgency").value_or(QStringLiteral("Unknown")),
                    .headline = alert_json::text(*properties, "headline"),
                    .description = alert_json::text(*properties, "description"),
                    .effective = *effective,
                    .expires = *expires,
                    .onset = parseDate(*properties, "onset"),
                    .areaDesc = alert_json::text(*properties, "areaDesc")};
}

} // namespace

NwsAlertsService::NwsAlertsService()
    : NwsAlertsService(defaultClient()) {}
NwsAlertsService::NwsAlertsService(HttpClient client)
    : m_client(std::move(client)) {}

// The overall deadline of 45 s equals the 15 s for connecting plus the 30 s for receiving.
HttpClient NwsAlertsService::defaultClient() {
    return HttpClient({.service = QString::fromLatin1(kService),
                       .defaultBaseUrl = QStringLiteral("https://api.weather.gov"),
                       .connectTimeoutMs = 15000,
                       .receiveTimeoutMs = 30000,
                       .deadlineMs = 45000,
                       .accept = "application/geo+json",
                       .maxJsonValues = 1000000}); // alert areas come as polygons of many points
}

namespace {
// An empty features array gives an empty list, meaning no warnings, while a missing one throws.
// The difference matters to the sync, which deletes stored alerts after an empty answer but keeps
// them after a failed one.
std::vector<NwsAlert> nwsFeaturesAt(const QJsonObject& body, std::optional<std::pair<double, double>> point) {
    const QJsonValue features = body.value(QLatin1String("features"));
    if (!features.isArray())
        throw alert_json::UnreadableAnswer("the answer has no list of features");
    std::vector<NwsAlert> alerts;
    for (const QJsonValue& feature : features.toArray()) {
        // A warning drawn for somewhere else is not this garden's, whatever the feed sent.
        if (point && feature.isObject()) {
            // Tested before the properties are read, so a feature drawn elsewhere is dropped
            // whatever else it holds.
            const QJsonValue geometry = feature.toObject().value(QLatin1String("geometry"));
            if (isGeoJsonArea(geometry) && !geoJsonContainsPoint(geometry, point->first, point->second))
                continue;
        }
        if (auto alert = readFeature(feature))
            alerts.push_back(std::move(*alert));
    }
    return alerts;
}
} // namespace

// Without a point the geometry is ignored and each readable feature is returned.
std::vector<NwsAlert> NwsAlertsService::parseFeatures(const QJsonObject& body) {
    return nwsFeaturesAt(body, std::nullopt);
}

std::vector<NwsAlert> NwsAlertsService::parseFeatures(const QJsonObject& body, double latitude,
                                                      double longitude) {
    return nwsFeaturesAt(body, std::pair(latitude, longitude));
}

std::optional<std::vector<NwsAlert>> NwsAlertsService::activeAlertsAt(double latitude,
                                                                      double longitude) const {
    try {
        // The query gives latitude first and longitude second, the reverse of the coordinate order
        // inside GeoJSON.
        const HttpResponse response = m_client.send(HttpRequest{
            .path = QStringLiteral("/alerts/active"),
            .query = {{QStringLiteral("point"), DecimalText::shortest(latitude) + QLatin1Char(',') +
                                                    DecimalText::shortest(longitude)}},
            .statuses = StatusPolicy::successOnly()});
        // A JSON array is a valid document too, so the check for an object comes before the
        // features are looked up.
        const QJsonDocument doc = response.json();
        if (!doc.isObject())
            throw alert_json::UnreadableAnswer("the answer is not a JSON object");
        return parseFeatures(doc.object(), latitude, longitude);
    } catch (...) {
        // Reached from the request, the JSON reading and the feature parsing alike. The empty
        // optional lets the caller tell a failed fetch from a point without warnings.
        qInfo().noquote() << QStringLiteral("NWS alerts fetch failed: ") +
                                 exceptionText(std::current_exception());
        return std::nullopt;
    }
}

} // namespace vd
