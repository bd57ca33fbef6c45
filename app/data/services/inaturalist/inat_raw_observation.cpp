/*
 * Converts one JSON entry of the observations list into an InatRawObservation, field by field. The
 * helpers split bad input in two: wrongShape throws and so rejects the entry, while
 * lenientDateTime and the inat_json readers give none and let the entry through with a gap.
 * Missing or null parts are not errors, apart from the id.
 */
#include "data/services/inaturalist/inat_raw_observation.h"

#include "data/helpers/property_time_zone.h"
#include "data/services/inaturalist/inat_json.h"
#include "platform/http_error.h"

#include <QJsonArray>

namespace vd {

namespace {

// Marked noreturn because callers carry on as if the check had passed, for example by
// dereferencing the id right after it.
[[noreturn]] void wrongShape(const char* what) {
    throw HttpError(HttpError::Kind::badBody,
                    QStringLiteral("observation entry: %1").arg(QString::fromLatin1(what)));
}

// Present and not null, but not of the expected type.
bool wrongType(const QJsonValue& value, QJsonValue::Type expected) {
    return !value.isUndefined() && !value.isNull() && value.type() != expected;
}

// The plain date is tried first: "2024-05-03" becomes midnight as propertyDateTime defines it,
// whereas QDateTime would also accept that text and place it in the system's local time. A text
// that fits no format gives none, so an unreadable date never rejects the entry.
std::optional<QDateTime> lenientDateTime(const QJsonValue& value) {
    if (!value.isString())
        return std::nullopt;
    const QString text = value.toString().trimmed();
    if (const QDate date = QDate::fromString(text, Qt::ISODate); date.isValid())
        return propertyDateTime(date, QTime(0, 0));
    for (const auto format : {Qt::ISODateWithMs, Qt::ISODate, Qt::RFC2822Date}) {
        const QDateTime time = QDateTime::fromString(text, format);
        if (time.isValid())
            return time;
    }
    return std::nullopt;
}

// An empty part fails too, so a location of "45.5," throws instead of giving half a position.
double coordinatePart(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok)
        wrongShape("\"location\" holds a part that is not a number");
    return value;
}

// Null is tolerated here and leaves that coordinate unset; other values that are not numbers
// throw.
std::optional<double> coordinateNumber(const QJsonValue& value) {
    if (value.isNull())
        return std::nullopt;
    if (!value.isDouble())
        wrongShape("\"geojson\" coordinates are not numbers");
    return value.toDouble();
}

} // namespace

InatRawObservation InatRawObservation::fromJson(const QJsonObject& entry) {
    InatRawObservation o;
    const auto id = inatNumberInt(entry.value(QLatin1String("id")));
    if (!id)
        wrongShape("\"id\" is not a number");
    o.observationId = *id;

    const QJsonValue taxonValue = entry.value(QLatin1String("taxon"));
    if (wrongType(taxonValue, QJsonValue::Object))
        wrongShape("\"taxon\" is not an object");
    // A missing or null taxon becomes an empty object, so the reads below fall through to their
    // defaults of 0 and "(unknown)".
    const QJsonObject taxon = taxonValue.toObject();
    o.taxonId = inatNumberInt(taxon.value(QLatin1String("id"))).value_or(0);
    o.scientificName = inatText(taxon.value(QLatin1String("name"))).value_or(QStringLiteral("(unknown)"));
    o.preferredCommonName = inatText(taxon.value(QLatin1String("preferred_common_name")));
    o.iconicTaxonName = inatText(taxon.value(QLatin1String("iconic_taxon_name")));

    o.observedOn = lenientDateTime(entry.value(QLatin1String("observed_on")));

    const QJsonValue location = entry.value(QLatin1String("location"));
    const QJsonValue geojson = entry.value(QLatin1String("geojson"));
    if (wrongType(geojson, QJsonValue::Object))
        wrongShape("\"geojson\" is not an object");
    // The two sources order their numbers differently. The location text "45.5,-122.6" has
    // latitude first, while GeoJSON writes the same point as [-122.6, 45.5], longitude first.
    // GeoJSON is used only when the location is not a text with a comma, and a list of fewer than
    // two numbers leaves both coordinates unset.
    if (location.isString() && location.toString().contains(QLatin1Char(','))) {
        const QStringList parts = location.toString().split(QLatin1Char(','));
        o.latitude = coordinatePart(parts.at(0));
        o.longitude = coordinatePart(parts.at(1));
    } else if (geojson.isObject()) {
        const QJsonValue coordinates = geojson.toObject().value(QLatin1String("coordinates"));
        if (wrongType(coordinates, QJsonValue::Array))
            wrongShape("\"geojson\" coordinates are not a list");
        const QJsonArray pair = coordinates.toArray();
        if (pair.size() > 1) {
            o.longitude = coordinateNumber(pair.at(0));
            o.latitude = coordinateNumber(pair.at(1));
        }
    }

    const auto obscured = [&](const char* key) {
        // A missing or non-text value reads as an empty string here, so it does not count as
        // obscured.
        return entry.value(QLatin1String(key)).toString() == QLatin1String("obscured");
    };
    o.obscured = obscured("geoprivacy") || obscured("taxon_geoprivacy");
    o.captive =
        entry.value(QLatin1String("captive")).isBool() && entry.value(QLatin1String("captive")).toBool();

    const QJsonValue photos = entry.value(QLatin1String("photos"));
    if (wrongType(photos, QJsonValue::Array))
        wrongShape("\"photos\" is not a list");
    const QJsonArray photoList = photos.toArray();
    // Only the first photo is used; if it is not an object or has no text url, the observation
    // simply has no photo.
    if (!photoList.isEmpty() && photoList.first().isObject())
        o.photoUrl = inatText(photoList.first().toObject().value(QLatin1String("url")));
    return o;
}

} // namespace vd
