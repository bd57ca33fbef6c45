/*
 * Combines the geocoder, the ZIP look-up and the climate archive into one ResolvedLocation. Both
 * entry points first gather name, country, locality and postcode, then meet in resolve(), which
 * settles the zone and adds the extreme minimum. They differ in how they treat failures: the
 * address path passes those of the main geocoder request and the ZIP look-up on, while the
 * coordinate path carries on with what it has.
 */
#include "data/services/locations/location_resolver.h"

#include "data/helpers/region_rules.h"

#include <QRegularExpression>

namespace vd {

namespace {
std::optional<QString> upper(const std::optional<QString>& code) {
    return code ? std::optional<QString>(code->toUpper()) : std::nullopt;
}
} // namespace

LocationResolver::LocationResolver() = default;

LocationResolver::LocationResolver(GeocodingService geocoder, ZoneService zones, FrostDateService frost)
    : m_geocoder(std::move(geocoder))
    , m_zones(std::move(zones))
    , m_frost(std::move(frost)) {}

// An unknown country counts as the United States inside the boxes, so a point still gets a zone
// when the geocoder gave no answer. For the same point, no code or "us" gives true and "CA" gives
// false.
bool LocationResolver::takesUsZone(double latitude, double longitude,
                                   const std::optional<QString>& countryCode) {
    if (hardinessScaleFor(latitude, longitude) != HardinessScale::usda)
        return false;
    return !countryCode || countryCode->isEmpty() ||
           countryCode->compare(QLatin1String("US"), Qt::CaseInsensitive) == 0;
}

bool LocationResolver::isUsZip(const std::optional<QString>& postcode) {
    static const QRegularExpression kZip(QStringLiteral("^\\d{5}(-\\d{4})?$"));
    return postcode && kZip.match(postcode->trimmed()).hasMatch();
}

std::optional<ResolvedLocation> LocationResolver::fromAddress(const QString& address) const {
    const auto hit = m_geocoder.geocode(address);
    if (!hit)
        return std::nullopt;
    const auto country = upper(hit->countryCode);
    // A copy, so that the reverse look-up below can fill the gap. Only the postcode is taken from
    // that second answer; name, country and locality stay those of the address hit.
    std::optional<QString> postcode = hit->postcode;
    // A town or city hit has no postcode: the point's own one gives the ZIP zone, where one counts.
    if (!postcode && takesUsZone(hit->latitude, hit->longitude, country)) {
        try {
            if (const auto nearby = m_geocoder.reverseGeocode(hit->latitude, hit->longitude))
                postcode = nearby->postcode;
        } catch (const std::exception&) {
            // The zone then comes from the archive.
        }
    }
    return resolve(hit->displayName, country, hit->locality, postcode, hit->latitude, hit->longitude,
                   ZipFailure::raise);
}

ResolvedLocation LocationResolver::fromCoordinates(double latitude, double longitude,
                                                   const std::optional<QString>& knownAddress) const {
    std::optional<GeocodeResult> hit;
    try {
        hit = m_geocoder.reverseGeocode(latitude, longitude);
    } catch (const std::exception&) {
        hit.reset(); // offline or a bad answer: the coordinates stand in
    }
    // A known address wins over the geocoder's name, yet the geocoder is asked anyway for country,
    // locality and postcode. With neither, 48.1 and 11.5 become "48.10000, 11.50000".
    QString displayName;
    if (knownAddress)
        displayName = *knownAddress;
    else if (hit)
        displayName = hit->displayName;
    else
        displayName =
            QString::number(latitude, 'f', 5) + QStringLiteral(", ") + QString::number(longitude, 'f', 5);
    return resolve(displayName, hit ? upper(hit->countryCode) : std::nullopt,
                   hit ? hit->locality : std::nullopt, hit ? hit->postcode : std::nullopt, latitude,
                   longitude, ZipFailure::fallBack);
}

ResolvedLocation LocationResolver::resolve(const QString& displayName,
                                           const std::optional<QString>& countryCode,
                                           const std::optional<QString>& locality,
                                           const std::optional<QString>& postcode, double latitude,
                                           double longitude, ZipFailure onZipFailure) const {
    std::optional<QString> zone;
    if (takesUsZone(latitude, longitude, countryCode)) {
        // isUsZip() is true only for a postcode that is present, so it can be dereferenced. It
        // ignores surrounding blanks, hence the trim before the request.
        try {
            // Only a United States ZIP code goes to the ZIP service, never some other five digits.
            if (isUsZip(postcode))
                zone = m_zones.lookupByZip(postcode->trimmed());
        } catch (const std::exception&) {
            // The bare throw passes the original exception on. For fallBack the zone simply stays
            // empty and the archive is asked next.
            if (onZipFailure == ZipFailure::raise)
                throw;
        }
        // Reached without a usable ZIP code, after a tolerated failure, or when the ZIP look-up
        // gave no zone.
        if (!zone)
            zone = m_frost.forCoordinatesZone(latitude, longitude);
    }
    // The values are matched to the fields by position, so their order must follow the struct;
    // swapped coordinates would still compile. Outside the United States rule the zone is empty,
    // but the extreme minimum is still requested.
    return ResolvedLocation{displayName,
                            latitude,
                            longitude,
                            locality,
                            countryCode,
                            zone,
                            m_frost.forCoordinatesMinTempC(latitude, longitude)};
}

} // namespace vd
