#include "data/services/alerts/env_canada_alerts_service.h"

#include "data/helpers/decimal_text.h"
#include "data/helpers/exception_text.h"
#include "data/services/alerts/alert_json.h"
#include "data/services/alerts/cap_alert.h"
#include "data/services/alerts/geo_json_area.h"
#include "platform/clock.h"

#include <QDebug>
#include <QJsonArray>

namespace vd {

namespace {

struct NameKind {
    const char* contains;
    GardenAlertKind kind;
};

// First match wins.
constexpr NameKind kNameKinds[] = {
    {"tornado", GardenAlertKind::tornado},
    {"thunderstorm", GardenAlertKind::thunderstorm},
    {"frost", GardenAlertKind::frost},
    {"flash freeze", GardenAlertKind::freeze},
    {"freeze", GardenAlertKind::freeze},
    {"extreme cold", GardenAlertKind::freeze},
    {"wind chill", GardenAlertKind::freeze},
    {"arctic outflow", GardenAlertKind::freeze},
    {"cold", GardenAlertKind::freeze},
    {"heat", GardenAlertKind::heat},
    {"fire", GardenAlertKind::fire},
    {"wind", GardenAlertKind::wind},
    {"freezing rain", GardenAlertKind::snowIce},
    {"freezing drizzle", GardenAlertKind::snowIce},
    {"blizzard", GardenAlertKind::snowIce},
    {"snow", GardenAlertKind::snowIce},
    {"winter storm", GardenAlertKind::snowIce},
    {"rain", GardenAlertKind::rain},
};

std::optional<QDateTime> parsedText(const QJsonObject& properties, const char* key) {
    const auto text = alert_json::text(properties, key);
    if (!text || text->isEmpty())
        return std::nullopt;
    return parseIsoDateTime(*text);
}

} // namespace

std::optional<NormalizedAlert> EnvCanadaAlertsService::readFeature(const QJsonValue& value, double latitude,
                                                                   double longitude, const QDateTime& now) {
    const auto feature = alert_json::object(value);
    if (!feature)
        return std::nullopt;
    const auto properties = alert_json::object(feature->value(QLatin1String("properties")));
    if (!properties)
        return std::nullopt;
    const auto status = alert_json::text(*properties, "status_en");
    if (status &&
        (status->toLower() == QLatin1String("ended") || status->toLower() == QLatin1String("expired")))
        return std::nullopt;
    const auto expires = parsedText(*properties, "expiration_datetime");
    if (!expires || *expires < now)
        return std::nullopt;
    const auto name = alert_json::text(*properties, "alert_name_en");
    if (!name || name->isEmpty())
        return std::nullopt;
    const GardenAlertKind kind = gardenAlertKindForEnvCanadaEvent(*name);
    if (!isGardenRelevantAlertKind(kind))
        return std::nullopt;
    if (!EnvCanadaAlertsService::_geoJsonContainsPoint(feature->value(QLatin1String("geometry")), latitude,
                                                       longitude))
        return std::nullopt;

    const auto alertCode = alert_json::textOrNumber(*properties, "alert_code");
    const auto featureId = alert_json::textOrNumber(*properties, "feature_id");
    QString key;
    if (alertCode && featureId)
        key = *alertCode + QLatin1Char(':') + *featureId;
    else
        key = alert_json::textOrNumber(*feature, "id")
                  .value_or(alert_json::textOrNumber(*properties, "id").value_or(*name));
    auto effective = parsedText(*properties, "validity_datetime");
    if (!effective)
        effective = parsedText(*properties, "publication_datetime");
    const auto area = alert_json::text(*properties, "feature_name_en");
    return NormalizedAlert{
        .id = QStringLiteral("eccc:") + key,
        .event = EnvCanadaAlertsService::_titleCase(*name),
        .kind = kind,
        .severity =
            EnvCanadaAlertsService::_severityForAlertType(alert_json::text(*properties, "alert_type")),
        .urgency = QStringLiteral("Expected"),
        .headline = area,
        .description = alert_json::text(*properties, "alert_text_en"),
        .effective = effective.value_or(now),
        .expires = *expires,
        .onset = std::nullopt,
        .areaDescription = area,
        .suggestedAction = optionalAction(suggestedActionForKind(kind)),
    };
}

EnvCanadaAlertsService::EnvCanadaAlertsService()
    : EnvCanadaAlertsService(defaultClient()) {}
EnvCanadaAlertsService::EnvCanadaAlertsService(HttpClient client)
    : m_client(std::move(client)) {}

HttpClient EnvCanadaAlertsService::defaultClient() {
    return HttpClient({.service = QString::fromLatin1(kService),
                       .defaultBaseUrl = QStringLiteral("https://api.weather.gc.ca"),
                       .connectTimeoutMs = 15000,
                       .receiveTimeoutMs = 30000,
                       .deadlineMs = 45000,
                       .accept = "application/json",
                       .maxJsonValues = 1000000}); // alert areas come as polygons of many points
}

QString EnvCanadaAlertsService::boxText(double latitude, double longitude) {
    return QStringList{DecimalText::shortest(longitude - 0.05), DecimalText::shortest(latitude - 0.05),
                       DecimalText::shortest(longitude + 0.05), DecimalText::shortest(latitude + 0.05)}
        .join(QLatin1Char(','));
}

std::optional<std::vector<NormalizedAlert>> EnvCanadaAlertsService::activeAlertsAt(double latitude,
                                                                                   double longitude) const {
    try {
        const HttpResponse response =
            m_client.send(HttpRequest{.path = QStringLiteral("/collections/weather-alerts/items"),
                                      .query = {{QStringLiteral("bbox"), boxText(latitude, longitude)},
                                                {QStringLiteral("f"), QStringLiteral("json")},
                                                {QStringLiteral("limit"), QStringLiteral("100")}},
                                      .statuses = StatusPolicy::successOnly()});
        const QJsonDocument doc = response.json();
        if (!doc.isObject())
            throw alert_json::UnreadableAnswer("the answer is not a JSON object");
        return parseGeoMetAlerts(doc.object(), latitude, longitude);
    } catch (...) {
        qInfo().noquote() << QStringLiteral("EnvCanada GeoMet fetch failed: ") +
                                 exceptionText(std::current_exception());
        return std::nullopt;
    }
}

std::vector<NormalizedAlert> EnvCanadaAlertsService::parseGeoMetAlerts(const QJsonObject& body,
                                                                       double latitude, double longitude) {
    const QJsonValue features = body.value(QLatin1String("features"));
    if (!features.isArray())
        throw alert_json::UnreadableAnswer("the answer has no list of features");
    const QDateTime now = Clock::now();
    std::vector<NormalizedAlert> alerts;
    for (const QJsonValue& feature : features.toArray())
        if (auto alert = readFeature(feature, latitude, longitude, now))
            alerts.push_back(std::move(*alert));
    return alerts;
}

bool EnvCanadaAlertsService::_geoJsonContainsPoint(const QJsonValue& geometry, double latitude,
                                                   double longitude) {
    return geoJsonContainsPoint(geometry, latitude, longitude);
}

QString EnvCanadaAlertsService::_severityForAlertType(const std::optional<QString>& alertType) {
    const QString type = alertType.value_or(QString()).toLower();
    if (type == QLatin1String("warning"))
        return QStringLiteral("Severe");
    if (type == QLatin1String("watch"))
        return QStringLiteral("Moderate");
    if (type == QLatin1String("advisory") || type == QLatin1String("statement"))
        return QStringLiteral("Minor");
    return QStringLiteral("Moderate");
}

QString EnvCanadaAlertsService::_titleCase(const QString& name) {
    QStringList words = name.split(QLatin1Char(' '));
    for (QString& word : words)
        if (!word.isEmpty())
            word[0] = word[0].toUpper();
    return words.join(QLatin1Char(' '));
}

GardenAlertKind gardenAlertKindForEnvCanadaEvent(const QString& alertName) {
    const QString name = alertName.toLower();
    for (const NameKind& rule : kNameKinds)
        if (name.contains(QLatin1String(rule.contains)))
            return rule.kind;
    return GardenAlertKind::other;
}

} // namespace vd
