#pragma once

#include "data/services/weather/public/current_weather.h"
#include "platform/http_client.h"

#include <optional>

namespace vd {

// The user's WeatherFlow Tempest station (base address a setting, path "/swd/rest"); the token
// goes in the query, so a base address that is not https is refused. Reads the account's first
// station only. Blocking; transport failures propagate as HttpError, malformed answers as
// HttpError::badBody or WeatherDataError.
class WeatherFlowService {
public:
    static constexpr const char* kService = "weatherflow";

    WeatherFlowService();
    explicit WeatherFlowService(HttpClient client);

    // Empty when the service answers nothing usable or the observation is over 2 hours old.
    std::optional<CurrentWeather> latest(const QString& token) const;

    static HttpClientOptions defaultOptions();

private:
    HttpClient m_client;
};

} // namespace vd
