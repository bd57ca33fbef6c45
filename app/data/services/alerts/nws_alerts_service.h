#pragma once

#include "data/services/alerts/nws_alert.h"
#include "platform/http_client.h"

#include <QJsonObject>
#include <optional>
#include <vector>

namespace vd {

// The active warnings of the US National Weather Service for one point (GeoJSON alerts API).
// Blocking: run it off the UI thread.
class NwsAlertsService {
public:
    static constexpr const char* kService = "nwsApi";

    NwsAlertsService();
    explicit NwsAlertsService(HttpClient client);

    // The warnings in feed order; none when the service could not be reached or its answer could
    // not be read (logged as "NWS alerts fetch failed: …"). A single malformed feature is skipped.
    std::optional<std::vector<NwsAlert>> activeAlertsAt(double latitude, double longitude) const;

    // Reads one answer. Throws alert_json::UnreadableAnswer when it has no list of features or a
    // property of the wrong type. With a point, a feature whose polygon leaves it out is dropped
    // (one without a polygon, named by its zones only, stays).
    static std::vector<NwsAlert> parseFeatures(const QJsonObject& body);
    static std::vector<NwsAlert> parseFeatures(const QJsonObject& body, double latitude, double longitude);

    static HttpClient defaultClient();

private:
    HttpClient m_client;
};

} // namespace vd
