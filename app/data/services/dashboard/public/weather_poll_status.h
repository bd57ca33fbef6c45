#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace vd {

// What the last weather poll of the periodic cycle recorded.
struct WeatherPollStatus {
    // The poll's short error message, secrets removed; none when it succeeded.
    std::optional<QString> error;
    // When the poll ran, and the time of the reading it brought (none: it brought nothing).
    QDateTime at;
    std::optional<QDateTime> sampledAt;

    static constexpr const char* kCacheKey = "weather_last_poll";

    // The status a stored text records; none when the text is not the cycle's JSON
    // ({"at": ISO 8601 text, "provider": text or null, "error": text or null, "sampledAt": ...}).
    static std::optional<WeatherPollStatus> decode(const QString& storedText);
};

} // namespace vd
