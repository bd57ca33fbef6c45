#include "data/services/onboarding/place_lookup.h"

#include "data/services/locations/location_resolver.h"

#include <QRegularExpression>

namespace vd {

namespace {
std::optional<QString> upper(const std::optional<QString>& code) {
    if (!code || code->trimmed().isEmpty())
        return std::nullopt;
    return code->trimmed().toUpper();
}

QString coordinatesText(double latitude, double longitude) {
    return QString::number(latitude, 'f', 5) + QStringLiteral(", ") + QString::number(longitude, 'f', 5);
}
} // namespace

OnboardingPlaceLookup::OnboardingPlaceLookup() = default;

OnboardingPlaceLookup::OnboardingPlaceLookup(GeocodingService geocoder, ZoneService zones, FrostDateService frost)
    : m_geocoder(std::move(geocoder)), m_zones(std::move(zones)), m_frost(std::move(frost)) {}

bool OnboardingPlaceLookup::asksZipService(const std::optional<QString>& postcode, double latitude, double longitude,
                                           const std::optional<QString>& countryCode) {
    static const QRegularExpression kZip(QStringLiteral("^\\d{5}(-\\d{4})?$"));
    return postcode && kZip.match(postcode->trimmed()).hasMatch() &&
           LocationResolver::takesUsZone(latitude, longitude, countryCode);
}

std::optional<QString> OnboardingPlaceLookup::zipZone(const std::optional<QString>& postcode, double latitude,
                                                      double longitude, const std::optional<QString>& countryCode) const {
    if (!asksZipService(postcode, latitude, longitude, countryCode))
        return std::nullopt;
    return m_zones.lookupByZip(postcode->trimmed());
}

void OnboardingPlaceLookup::addClimate(FoundPlace& place) const {
    if (!place.hardinessZone)
        place.hardinessZone = m_frost.forCoordinatesZone(place.latitude, place.longitude);
    place.extremeMinTempC = m_frost.forCoordinatesMinTempC(place.latitude, place.longitude);
}

std::optional<FoundPlace> OnboardingPlaceLookup::fromAddress(const QString& address) const {
    const auto hit = m_geocoder.geocode(address);
    if (!hit)
        return std::nullopt;
    FoundPlace place{hit->displayName, hit->latitude, hit->longitude, upper(hit->countryCode)};
    std::optional<QString> postcode = hit->postcode;
    // A hit without a postcode (a city, say) costs one reverse look-up, only where a ZIP counts.
    if (!postcode && LocationResolver::takesUsZone(place.latitude, place.longitude, place.countryCode))
        if (const auto nearby = m_geocoder.reverseGeocode(place.latitude, place.longitude))
            postcode = nearby->postcode;
    place.hardinessZone = zipZone(postcode, place.latitude, place.longitude, place.countryCode);
    addClimate(place);
    return place;
}

FoundPlace OnboardingPlaceLookup::fromPosition(double latitude, double longitude) const {
    FoundPlace place{coordinatesText(latitude, longitude), latitude, longitude};
    try {
        if (const auto answer = m_geocoder.reverseGeocode(latitude, longitude)) {
            const auto country = upper(answer->countryCode);
            const auto zone = zipZone(answer->postcode, latitude, longitude, country);
            if (!answer->displayName.trimmed().isEmpty())
                place.addressText = answer->displayName;
            place.countryCode = country;
            place.hardinessZone = zone;
        }
    } catch (const std::exception&) {
        // Offline, or a bad answer: the coordinates name the place.
        place = FoundPlace{coordinatesText(latitude, longitude), latitude, longitude};
    }
    addClimate(place);
    return place;
}

} // namespace vd
