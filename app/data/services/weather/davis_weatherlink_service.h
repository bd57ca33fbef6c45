#pragma once

#include "data/services/weather/public/current_weather.h"
#include "platform/http_client.h"

#include <optional>

namespace vd {

// The user's Davis WeatherLink station (base address a setting, path "/v2"): the key in the
// query, the secret in the "X-Api-Secret" header, so a base address that is not https is refused.
// Reads the account's first station; each reading comes from the first sensor that carries it.
// Blocking; transport failures propagate as HttpError, malformed answers as HttpError::badBody or
// WeatherDataError.
class DavisWeatherLinkService {
public:
    static constexpr const char* kService = "davisWeatherLink";

    DavisWeatherLinkService();
    explicit DavisWeatherLinkService(HttpClient client);

    // Empty when the service answers nothing usable or the newest sensor reading is over 2 hours
    // old; otherwise a reading, possibly with every value empty.
    std::optional<CurrentWeather> latest(const QString& apiKey, const QString& apiSecret) const;

    static HttpClientOptions defaultOptions();

private:
    HttpClient m_client;
};

} // namespace vd
