#pragma once

#include "data/services/weather/public/current_weather.h"
#include "platform/http_client.h"

#include <optional>

namespace vd {

// The user's Netatmo station (base address a setting, path "/api"), with the access token as a
// bearer header, so a base address that is not https is refused. The account's first device is
// the base station; its first outdoor module gives temperature and humidity (else the base
// station's own), its first rain gauge the rain of the last 24 hours. Blocking; transport
// failures propagate as HttpError, malformed answers as HttpError::badBody or WeatherDataError.
class NetatmoService {
public:
    static constexpr const char* kService = "netatmo";

    NetatmoService();
    explicit NetatmoService(HttpClient client);

    // Empty when the service answers nothing usable or the base station's reading is over 2
    // hours old.
    std::optional<CurrentWeather> latest(const QString& accessToken) const;

    static HttpClientOptions defaultOptions();

private:
    HttpClient m_client;
};

} // namespace vd
