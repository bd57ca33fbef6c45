#pragma once

#include "data/services/alerts/public/normalized_alert.h"

#include <QString>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;
class NotificationService;

// What the alert source of a region answered: the alerts, or none when `source` could not be
// reached or read (stored alerts must then stay as they are).
struct AlertRegionFetch {
    QString source; // "MeteoAlarm", …
    std::optional<std::vector<NormalizedAlert>> alerts;
};

// The alert source by region, US boxes first, then Canada, then Europe (by the country's
// MeteoAlarm feed: a country without one gets no alerts at all), else the forecast.
AlertRegionFetch _fetchAlertsForRegion(const std::optional<QString>& countryCode, double latitude,
                                       double longitude);

// Stores one fetch for a property (none: the rows without a property) and announces new frost,
// freeze and heat alerts once each. The fetch is de-duplicated by event, then by id (the first in
// severity order wins). In one transaction: the property's stored alerts (its own and the legacy
// ones) that the fetch no longer reports are deleted, the fetched ones written with their
// notification time carried over. An alert id another property already stores gets
// a row of this property's own ("<id>@<property>"), so no sync takes over another's row.
// Throws when the write fails (nothing is then changed). A notification failure is logged per
// alert; only a shown notification stamps notified_at.
void _syncAlerts(GardenDatabase& database, const std::vector<NormalizedAlert>& alerts,
                 const std::optional<QString>& propertyId, NotificationService& notifier);
void _syncAlerts(GardenDatabase& database, const std::vector<NormalizedAlert>& alerts,
                 const std::optional<QString>& propertyId);

struct WeatherAlertSyncResult {
    bool stored = false;
    // The source that could not be reached or read, when that was the reason.
    std::optional<QString> failedSource{};
    explicit operator bool() const { return stored; }
};

// The manual refresh: the active location's alerts fetched and stored. False without a location
// with coordinates, when the source failed (naming it; stored alerts stay) or on any error.
WeatherAlertSyncResult syncWeatherAlertsNow();
WeatherAlertSyncResult syncWeatherAlertsNow(GardenDatabase& database);
// The same for a caller that already holds off the periodic cycles.
WeatherAlertSyncResult _syncWeatherAlertsHeld(GardenDatabase& database);

} // namespace vd
