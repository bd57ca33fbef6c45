#pragma once

#include "data/services/alerts/forecast_alert_day.h"
#include "data/services/alerts/public/normalized_alert.h"
#include "platform/http_client.h"

#include <optional>
#include <vector>

namespace vd {

// Heat and blowing-dust advisories worked out from the Open-Meteo daily forecast, for places no
// official warning feed covers. Blocking.
class ForecastDerivedAlertsService {
public:
    static constexpr const char* kService = "openMeteoForecast";
    static constexpr double kHeatMaxTempC = 40.0;
    static constexpr double kDustWindKmh = 40.0;
    static constexpr double kDustMaxHumidityPct = 30.0;

    ForecastDerivedAlertsService();
    explicit ForecastDerivedAlertsService(HttpClient client);

    // None when the forecast could not be fetched or read.
    std::optional<std::vector<NormalizedAlert>> activeAlertsAt(double latitude, double longitude) const;

    static HttpClient defaultClient();

private:
    HttpClient m_client;
};

// Per day in order: the heat alert, then the dust alert. Ids depend only on the day and the place,
// so the same day's alert keeps its stored row from one run to the next.
std::vector<NormalizedAlert> deriveForecastAlerts(const std::vector<ForecastAlertDay>& days, double latitude,
                                                  double longitude);

} // namespace vd
