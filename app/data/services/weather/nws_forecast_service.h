#pragma once

#include "data/services/weather/public/daily_forecast.h"
#include "platform/http_client.h"

#include <QJsonArray>
#include <vector>

namespace vd {

// The US National Weather Service's 7-day forecast for a pair of coordinates (base address a
// setting; no key), its day and night periods folded into one day each. Blocking; a status
// outside 200-299, transport failures and broken JSON propagate, a temperature of the wrong kind
// raises WeatherDataError.
class NwsForecastService {
public:
    static constexpr const char* kService = "nws";

    NwsForecastService();
    explicit NwsForecastService(HttpClient client);

    // Sorted by date; empty for an unexpected answer. The forecast address the points answer
    // names is fetched only when it has the scheme, host and port of the configured base address.
    std::vector<DailyForecast> forecast(double latitude, double longitude) const;

    static HttpClientOptions defaultOptions();
    // "/points/40.1235,-75.5000": each coordinate with exactly 4 decimals.
    static QString pointsPath(double latitude, double longitude);
    // The periods of a forecast answer folded into days: a period belongs to the calendar date of
    // its start in its own offset, so an evening period is part of its own day wherever it is.
    static std::vector<DailyForecast> foldPeriods(const QJsonArray& periods);

private:
    HttpClient m_client;
};

} // namespace vd
