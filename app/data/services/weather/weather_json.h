#pragma once

// Reading the weather services' JSON answers.

#include "platform/http_client.h"

#include <QDateTime>
#include <QJsonValue>
#include <optional>

namespace vd {

// Null and absent stay empty; a number is taken as it is; anything else is read as text and
// parsed, and text that is no number raises WeatherDataError (stations send "12.5" at times).
std::optional<double> _asDouble(const QJsonValue& value);

// A number or nothing: absent and null are empty, any other kind raises WeatherDataError naming
// `field`.
std::optional<double> numberOrNull(const QJsonValue& value, const char* field);

// The answer's body as JSON: broken JSON (an empty body too) raises HttpError::badBody.
QJsonDocument decodeBody(const HttpResponse& response);

// A station keeps answering its last reading after it stops sending: a live reading whose own
// time stamp is older than this is no reading of now.
inline constexpr qint64 kStationReadingMaxAgeSeconds = 2 * 3600;
inline bool isStaleStationTime(const QDateTime& stationTime, const QDateTime& now) {
    return stationTime.isValid() && stationTime.secsTo(now) > kStationReadingMaxAgeSeconds;
}

// An ISO-8601 date-time; one without an offset is a wall-clock time of the property's zone.
// Invalid when the text is no date-time.
QDateTime parseServiceTime(const QString& text);
// Local midnight (the property's zone) of an ISO-8601 date ("2026-06-15"); empty when the text
// is no date.
std::optional<QDateTime> parseServiceDay(const QString& text);

// Raises HttpError::connectionError, before anything is sent, unless the client's base address
// is https or this machine (127.0.0.1, ::1, localhost): the weather stations' keys ride in the
// query and headers and must not cross a network in the clear.
void requireSecureBase(const HttpClient& client);

} // namespace vd
