#pragma once

#include "data/services/weather/public/current_weather.h"
#include "platform/http_client.h"

#include <optional>

namespace vd {

// The current conditions at a pair of coordinates from the Open-Meteo forecast service (base
// address a setting, path "/v1"; no key): the reading the cycle stores when no station answers.
// Blocking; transport failures and broken JSON propagate, a value of the wrong kind raises
// WeatherDataError.
class OpenMeteoCurrentService {
public:
    static constexpr const char* kService = "openMeteoForecast";

    OpenMeteoCurrentService();
    explicit OpenMeteoCurrentService(HttpClient client);

    // Empty for any answer but a usable 200 one. The rain of the last 24 hours sums the hourly
    // values from 24 hours ago on; it stays empty when no hour has a value.
    std::optional<CurrentWeather> latest(double latitude, double longitude) const;

    // The forecast service's client settings, shared with the evapotranspiration series.
    static HttpClientOptions defaultOptions();

private:
    HttpClient m_client;
};

} // namespace vd
