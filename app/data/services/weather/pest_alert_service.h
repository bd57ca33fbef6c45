#pragma once

#include "data/services/advisories/public/pest_profile.h"
#include "data/services/weather/public/pest_alert_result.h"
#include "platform/latching_http_client.h"

#include <vector>

namespace vd {

class GardenDatabase;

// Which catalogue pests are active near the property now: the pests of the crops grown, with
// their iNaturalist observations in the county during the last 30 days (cached 12 hours), and the
// pests the household recorded in its own yard. Blocking; requests one after another, and none
// after the first unanswered one. Never fails for a network reason.
class PestAlertService {
public:
    static constexpr const char* kService = "inaturalist";
    static constexpr const char* kCacheKey = "pest_obs_counts";
    static constexpr qint64 kFreshSeconds = 12 * 3600;
    static constexpr int kWindowDays = 30;

    // On the built-in pest profiles.
    explicit PestAlertService(GardenDatabase& db);
    // `catalogue` must outlive the service.
    PestAlertService(GardenDatabase& db, const std::vector<PestProfile>& catalogue);
    PestAlertService(GardenDatabase& db, const std::vector<PestProfile>& catalogue, HttpClient client);

    static HttpClientOptions defaultOptions();

    PestAlertResult alerts();
    // The alerts the weekly digest shows: none until the user has stored an iNaturalist user name
    // and a sync has found the county.
    static std::vector<PestAlert> digestAlerts(GardenDatabase& db);
    // Drops the current county's cached counts (and the old unsuffixed entry).
    static void invalidateCountyCache(GardenDatabase& db);

private:
    friend struct PestAlertServiceTestAccess; // the tests check the name match directly

    // The species itself, or any species of a one-word (genus) name.
    static bool _obsMatchesPest(const QString& scientificName, const PestProfile& profile);

    GardenDatabase& m_db;
    const std::vector<PestProfile>& m_catalogue;
    LatchingHttpClient m_client;
};

} // namespace vd
