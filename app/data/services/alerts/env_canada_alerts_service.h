#pragma once

#include "data/services/alerts/public/normalized_alert.h"
#include "platform/http_client.h"

#include <QJsonObject>
#include <optional>
#include <vector>

namespace vd {

// Canada's public weather alerts around a point, from Environment Canada's GeoMet OGC API, kept
// when they matter to the garden and their polygon holds the point. Blocking.
class EnvCanadaAlertsService {
public:
    static constexpr const char* kService = "geometOgcApi";

    EnvCanadaAlertsService();
    explicit EnvCanadaAlertsService(HttpClient client);

    // None when the service could not be reached or its answer could not be read (logged).
    std::optional<std::vector<NormalizedAlert>> activeAlertsAt(double latitude, double longitude) const;

    // Throws alert_json::UnreadableAnswer when the body has no list of features, a property of
    // the wrong type or a coordinate that is not a number.
    static std::vector<NormalizedAlert> parseGeoMetAlerts(const QJsonObject& body, double latitude,
                                                          double longitude);

    // The "bbox" query text around the point.
    static QString boxText(double latitude, double longitude);

    static HttpClient defaultClient();

private:
    friend struct EnvCanadaAlertsServiceTestAccess; // the tests check geometry and wording directly

    // One feature as an alert; none when it has ended, lies elsewhere or does not matter to the garden.
    static std::optional<NormalizedAlert> readFeature(const QJsonValue& value, double latitude,
                                                      double longitude, const QDateTime& now);

    // Outer rings only: a hole holding the point still counts as holding it.
    static bool _geoJsonContainsPoint(const QJsonValue& geometry, double latitude, double longitude);
    static QString _severityForAlertType(const std::optional<QString>& alertType);
    static QString _titleCase(const QString& name);

    HttpClient m_client;
};

GardenAlertKind gardenAlertKindForEnvCanadaEvent(const QString& alertName);

} // namespace vd
