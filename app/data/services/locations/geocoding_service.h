#pragma once

#include "data/services/locations/public/geocode_result.h"
#include "platform/http_client.h"

#include <QJsonObject>
#include <QString>
#include <optional>

namespace vd {

// Forward and reverse lookups on the Nominatim geocoder. Blocking: run it off the UI thread.
// Failures are not caught: a network failure, a time-out (12 s), a status outside 200 to 299, a
// body that is not JSON or a hit without numeric coordinates raise HttpError. An empty body, no
// hit or an answer of another shape give none.
class GeocodingService {
public:
    static constexpr const char* kService = "nominatim";

    GeocodingService();
    explicit GeocodingService(HttpClient client);

    // The first hit for an address; a blank address gives none without a request.
    std::optional<GeocodeResult> geocode(const QString& address) const;
    std::optional<GeocodeResult> reverseGeocode(double latitude, double longitude) const;

    // The first non-blank of city, town, village, municipality, suburb, hamlet, county, state.
    static std::optional<QString> locality(const std::optional<QJsonObject>& details);
    static GeocodeResult parse(const QJsonObject& hit);

    static HttpClient defaultClient();

private:
    HttpClient m_client;
};

} // namespace vd
