/*
 * Asks Nominatim for a place by text or by point and turns the JSON hit into a GeocodeResult. Both
 * look-ups take the same path: request, empty-body check, shape check, then parse(), which insists
 * on valid coordinates but tolerates gaps elsewhere. A search answers with an array and a reverse
 * look-up with one object, so their shape checks differ. An empty optional means no usable hit,
 * while an exception means a failed request or a bad answer.
 */
#include "data/services/locations/geocoding_service.h"

#include "data/helpers/decimal_text.h"
#include "data/services/climate/json_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <cmath>

namespace vd {

namespace {

// A coordinate as the geocoder sent it, held to the same range as a typed one: an answer of
// latitude 95 or "nan" would otherwise be stored as the place.
double coordinateOf(const QJsonObject& hit, const char* key, double limit) {
    // The value is read as text and then converted, so a coordinate sent as a JSON string is
    // accepted. An absent value leaves ok false and ends in the same error as text that is no
    // number.
    const QJsonValue value = hit.value(QLatin1String(key));
    const auto text = jsonText(value);
    bool ok = false;
    const double number = text ? text->trimmed().toDouble(&ok) : 0.0;
    if (!ok)
        throw HttpError(
            HttpError::Kind::badBody,
            QStringLiteral("the geocoder's answer has no numeric \"%1\"").arg(QLatin1String(key)));
    if (!std::isfinite(number))
        throw HttpError(HttpError::Kind::badBody,
                        QStringLiteral("the geocoder's answer has \"%1\" %2, not a finite number")
                            .arg(QLatin1String(key), text->trimmed().left(32)));
    // The limit itself is allowed: with 90, "-90" passes and "90.5" throws. The quoted text is cut
    // to 32 characters to keep the message short.
    if (std::fabs(number) > limit)
        throw HttpError(HttpError::Kind::badBody,
                        QStringLiteral("the geocoder's answer has \"%1\" %2, outside -%3 to %3")
                            .arg(QLatin1String(key), text->trimmed().left(32), QString::number(limit)));
    return number;
}

} // namespace

GeocodingService::GeocodingService()
    : GeocodingService(defaultClient()) {}
GeocodingService::GeocodingService(HttpClient client)
    : m_client(std::move(client)) {}

HttpClient GeocodingService::defaultClient() {
    return HttpClient({.service = QString::fromLatin1(kService),
                       .defaultBaseUrl = QStringLiteral("https://nominatim.openstreetmap.org"),
                       .connectTimeoutMs = 12000,
                       .receiveTimeoutMs = 12000,
                       .maxBodyBytes = 1024 * 1024, // one hit or one place: a few kilobytes
                       .statuses = StatusPolicy::successOnly()});
}

std::optional<QString> GeocodingService::locality(const std::optional<QJsonObject>& details) {
    if (!details)
        return std::nullopt;
    // The order is the preference, from the closest match for a town to the widest area. A hit
    // with a blank "city", a "town" and a "county" gives the town, since blank entries are passed
    // over.
    static const char* const kKeys[] = {"city",   "town",   "village", "municipality",
                                        "suburb", "hamlet", "county",  "state"};
    for (const char* key : kKeys) {
        const auto text = jsonText(details->value(QLatin1String(key)));
        if (text && !text->trimmed().isEmpty())
            return text->trimmed();
    }
    return std::nullopt;
}

GeocodeResult GeocodingService::parse(const QJsonObject& hit) {
    const QJsonValue address = hit.value(QLatin1String("address"));
    // A missing address, or one that is not an object, is no error: the hit keeps its coordinates
    // and name, and postcode, country code and locality stay empty.
    const std::optional<QJsonObject> details =
        address.isObject() ? std::optional<QJsonObject>(address.toObject()) : std::nullopt;
    GeocodeResult result;
    // Either call may throw, and then no partly filled result reaches the caller. A missing
    // display name only becomes an empty string.
    result.latitude = coordinateOf(hit, "lat", 90.0);
    result.longitude = coordinateOf(hit, "lon", 180.0);
    result.displayName = jsonText(hit.value(QLatin1String("display_name"))).value_or(QString());
    if (details) {
        result.postcode = jsonText(details->value(QLatin1String("postcode")));
        result.countryCode = jsonText(details->value(QLatin1String("country_code")));
    }
    result.locality = locality(details);
    return result;
}

std::optional<GeocodeResult> GeocodingService::geocode(const QString& address) const {
    if (address.trimmed().isEmpty())
        return std::nullopt;
    // Just one hit is requested because only the first is read. "addressdetails" asks for the
    // address object from which parse() takes postcode, country code and locality.
    const HttpResponse response =
        m_client.get(QStringLiteral("/search"), {{QStringLiteral("q"), address},
                                                 {QStringLiteral("format"), QStringLiteral("json")},
                                                 {QStringLiteral("limit"), QStringLiteral("1")},
                                                 {QStringLiteral("addressdetails"), QStringLiteral("1")}});
    // Checked before json(), which raises an error for a body that is not JSON; an empty one
    // counts as no hit instead.
    if (response.body.trimmed().isEmpty())
        return std::nullopt;
    const QJsonDocument doc = response.json();
    // An empty array is the ordinary answer for an unknown address and gives none, as does any
    // other unexpected shape.
    if (!doc.isArray() || doc.array().isEmpty() || !doc.array().first().isObject())
        return std::nullopt;
    return parse(doc.array().first().toObject());
}

std::optional<GeocodeResult> GeocodingService::reverseGeocode(double latitude, double longitude) const {
    const HttpResponse response =
        m_client.get(QStringLiteral("/reverse"), {{QStringLiteral("lat"), DecimalText::shortest(latitude)},
                                                  {QStringLiteral("lon"), DecimalText::shortest(longitude)},
                                                  {QStringLiteral("format"), QStringLiteral("json")},
                                                  {QStringLiteral("addressdetails"), QStringLiteral("1")}});
    if (response.body.trimmed().isEmpty())
        return std::nullopt;
    const QJsonDocument doc = response.json();
    // Only the shape is tested here. An object without numeric coordinates goes on to parse(),
    // which raises HttpError.
    if (!doc.isObject())
        return std::nullopt;
    return parse(doc.object());
}

} // namespace vd
