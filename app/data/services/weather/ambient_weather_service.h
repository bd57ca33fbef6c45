#pragma once

#include "data/services/weather/public/current_weather.h"
#include "platform/http_client.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace vd {

// The user's Ambient Weather station, through its maker's REST service (base address a setting,
// path "/v1"). Both keys go in the query; the client refuses a base address that is not https.
// Blocking: call it off the UI thread. Transport failures propagate as HttpError; a malformed
// answer as HttpError::badBody or WeatherDataError.
class AmbientWeatherService {
public:
    static constexpr const char* kService = "ambientWeather";
    static constexpr int kHistoryPageSize = 288;

    AmbientWeatherService();
    explicit AmbientWeatherService(HttpClient client);

    // The first device's live reading; empty when the service answers nothing usable. A status
    // outside 200-299 raises HttpError::badResponse with the status.
    std::optional<CurrentWeather> latest(const QString& apiKey, const QString& applicationKey) const;
    // Up to 288 stored readings ending at `end`, in the service's order; empty unless the service
    // answers 200 with a list.
    std::vector<CurrentWeather> history(const QString& apiKey, const QString& applicationKey,
                                        const QDateTime& end, const QString& macAddress) const;
    // The first device's MAC address; empty unless the service answers 200 with a device.
    std::optional<QString> firstStationMac(const QString& apiKey, const QString& applicationKey) const;

    static HttpClientOptions defaultOptions();

private:
    HttpResponse devices(const QString& apiKey, const QString& applicationKey, StatusPolicy statuses) const;

    HttpClient m_client;
};

} // namespace vd
