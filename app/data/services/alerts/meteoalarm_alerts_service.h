#pragma once

#include "data/services/alerts/cap_document.h"
#include "data/services/alerts/meteoalarm_area_boxes.h"
#include "data/services/alerts/public/normalized_alert.h"
#include "platform/http_client.h"

#include <QDateTime>
#include <optional>
#include <vector>

namespace vd {

// The official warnings of one European country from its MeteoAlarm Atom feed (CAP fields in
// each entry), kept when they matter to the garden and their area covers the point. Blocking.
class MeteoAlarmAlertsService {
public:
    static constexpr const char* kService = "meteoalarmFeeds";

    MeteoAlarmAlertsService();
    explicit MeteoAlarmAlertsService(HttpClient client);

    // None when the feed could not be fetched or read (logged).
    std::optional<std::vector<NormalizedAlert>> activeAlertsForCountry(const QString& slug, double latitude,
                                                                       double longitude) const;

    // One Atom document; none when it is not well-formed XML (logged). Entries without an id or a
    // future expiry, of kinds the garden ignores, or outside their area box are left out.
    static std::optional<std::vector<NormalizedAlert>>
    parseFeed(const QString& feed, const MeteoAlarmAreaBoxes& boxes, double latitude, double longitude);

    static HttpClient defaultClient();

private:
    friend struct MeteoAlarmAlertsServiceTestAccess; // the tests check the title parsing directly

    // One Atom entry as an alert; none when parseFeed leaves it out.
    static std::optional<NormalizedAlert> parseEntry(const CapDocument::Element& entry,
                                                     const MeteoAlarmAreaBoxes& boxes, double latitude,
                                                     double longitude, const QDateTime& now);

    static std::optional<QString> _eventFromTitle(const std::optional<QString>& title);
    static std::optional<QString> _severityFromLevel(const std::optional<QString>& level);

    HttpClient m_client;
};

// The feed name of a country code (any case); none for a country without a feed.
std::optional<QString> meteoAlarmCountrySlug(const std::optional<QString>& countryCode);
// The kind by the awareness type code, else by words in the event and type.
GardenAlertKind gardenAlertKindForMeteoAlarm(const std::optional<QString>& awarenessType,
                                             const QString& event);

} // namespace vd
