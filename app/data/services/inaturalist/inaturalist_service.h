#pragma once

#include "data/services/inaturalist/inat_place_lookup.h"
#include "data/services/inaturalist/inat_raw_observation.h"
#include "platform/latching_http_client.h"

#include <QDate>
#include <vector>

namespace vd {

// Read-only client of the iNaturalist API (v1; base address a setting). Blocking: run it off the
// UI thread. Requests are strictly one after another. After the first request that got no answer
// the service asks nothing more for the rest of its life (one object serves one run).
class INaturalistService {
public:
    static constexpr const char* kService = "inaturalist";
    static constexpr int kObservationsPerPage = 200;
    static constexpr int kMaxObservationPages = 30;
    static constexpr int kObserversPerPage = 100;
    static constexpr int kMaxObserverPages = 3;

    INaturalistService();
    explicit INaturalistService(HttpClient client);

    static HttpClientOptions defaultOptions();

    // The user's observations inside the box since `earliest`, newest first; wild or captive as
    // asked. Any failing page raises (HttpError) and nothing of earlier pages is returned.
    std::vector<InatRawObservation> userObservations(bool captive, const QDate& earliest,
                                                     const QString& login, double neLat, double neLng,
                                                     double swLat, double swLng) const;
    // Research-grade species at the place; none on any failure.
    std::optional<std::int64_t> placeSpeciesCount(std::int64_t placeId) const;
    // The species count of each of the place's top observers, highest first; a failing page ends
    // the list with what was gathered.
    std::vector<std::int64_t> topObserverSpeciesCounts(std::int64_t placeId) const;
    // The county and state around the point, tried at half-widths 0.05, 0.5 and 2 degrees.
    std::optional<InatPlaceLookup> resolvePlaces(double latitude, double longitude) const;
    // The taxon's establishment means at the place ("native", "introduced", ...); none on failure.
    std::optional<QString> taxonEstablishment(std::int64_t taxonId, std::int64_t placeId) const;

    // The first request that went unanswered, when one did.
    std::optional<HttpError> unreachable() const { return m_client.unreachable(); }

private:
    std::optional<InatPlaceLookup> _resolvePlacesAt(double latitude, double longitude,
                                                    double halfWidth) const;

    LatchingHttpClient m_client;
};

} // namespace vd
