/*
 * Turns service answers into numbers, JSON documents and times, and checks the base address before
 * a client sends its keys. Absent values come back empty, while values of a wrong kind raise an
 * error, so callers can tell a missing reading from a malformed one. Times without an offset are
 * placed in the property's zone, not the computer's.
 */
#include "data/services/weather/weather_json.h"

#include "data/helpers/property_time_zone.h"
#include "data/services/weather/weather_data_error.h"

#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace vd {

std::optional<double> _asDouble(const QJsonValue& value) {
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (value.isDouble())
        return value.toDouble();
    // Every other kind is reduced to text and goes through one parse: " 12.5 " gives 12.5, while
    // true or a list fails there and raises the error. The parse expects a decimal point whatever
    // the system's locale, so "12,5" fails too.
    QString text;
    if (value.isString())
        text = value.toString();
    else if (value.isBool())
        text = value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    else
        text = QString::fromUtf8(value.isArray()
                                     ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                                     : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    bool ok = false;
    const double number = text.trimmed().toDouble(&ok);
    if (!ok)
        throw WeatherDataError("a station reading is not a number");
    return number;
}

std::optional<double> numberOrNull(const QJsonValue& value, const char* field) {
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isDouble())
        throw WeatherDataError(std::string("the value of \"") + field + "\" is not a number");
    return value.toDouble();
}

QJsonDocument decodeBody(const HttpResponse& response) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(response.body, &error);
    if (error.error != QJsonParseError::NoError)
        throw HttpError(HttpError::Kind::badBody,
                        QStringLiteral("the answer is not valid JSON (%1)").arg(error.errorString()),
                        response.status);
    return doc;
}

QDateTime parseServiceTime(const QString& text) {
    const QDateTime parsed = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
    // Qt marks text without an offset as local time. "2026-06-15T08:00:00" is rebuilt as 08:00 in
    // the property's zone; the same text ending in "Z" is returned as parsed.
    if (!parsed.isValid() || parsed.timeSpec() != Qt::LocalTime)
        return parsed;
    return propertyDateTime(parsed.date(), parsed.time());
}

std::optional<QDateTime> parseServiceDay(const QString& text) {
    const QString trimmed = text.trimmed();
    QDate date = QDate::fromString(trimmed.left(10), Qt::ISODate);
    // Longer text must parse as a whole date-time, so a valid date followed by stray characters is
    // refused. The day is taken as written, without conversion: "2026-06-15T23:30:00Z" gives
    // midnight of 15 June.
    if (trimmed.size() > 10) {
        const QDateTime full = QDateTime::fromString(trimmed, Qt::ISODateWithMs);
        date = full.isValid() ? full.date() : QDate();
    }
    if (!date.isValid())
        return std::nullopt;
    return propertyDateTime(date, QTime(0, 0));
}

void requireSecureBase(const HttpClient& client) {
    const QUrl base = client.baseUrl();
    const QString host = base.host();
    // Stays null for a host name, which is not resolved here; among names, just "localhost" counts
    // as this machine.
    const QHostAddress address(host);
    const bool thisMachine = host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 ||
                             (!address.isNull() && address.isLoopback());
    if (base.scheme() == QLatin1String("https") || (thisMachine && base.scheme() == QLatin1String("http")))
        return;
    throw HttpError(HttpError::Kind::connectionError,
                    QStringLiteral("%1: refused, the address of %2 is not https")
                        .arg(base.toDisplayString(QUrl::RemoveQuery | QUrl::RemoveUserInfo |
                                                  QUrl::RemoveFragment | QUrl::RemovePath),
                             client.options().service));
}

} // namespace vd
