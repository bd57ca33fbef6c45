#pragma once

#include "data/services/climate/frost_date_service.h"
#include "data/services/climate/zone_service.h"
#include "data/services/locations/geocoding_service.h"

#include <QString>
#include <optional>

namespace vd {

// Where the first-run wizard places the household.
struct FoundPlace {
    QString addressText{}; // the geocoder's name, or the coordinates as text
    double latitude = 0;
    double longitude = 0;
    std::optional<QString> countryCode{}; // upper case
    std::optional<QString> hardinessZone{};
    std::optional<double> extremeMinTempC{};
};

// The first-run wizard's look-ups: the geocoder for the place, the United States ZIP service for
// the zone (only for a five-digit ZIP code of a place in the United States), and the climate
// archive for the zone when the ZIP gave none and for the extreme minimum. Blocking.
class OnboardingPlaceLookup {
public:
    OnboardingPlaceLookup();
    OnboardingPlaceLookup(GeocodingService geocoder, ZoneService zones, FrostDateService frost);

    // None when the geocoder knows no such place. Geocoder and ZIP failures reach the caller.
    std::optional<FoundPlace> fromAddress(const QString& address) const;
    // A captured or typed position. The geocoder and the ZIP service may fail (offline): the
    // place is then named by its coordinates, with no country and the archive's zone, if any.
    FoundPlace fromPosition(double latitude, double longitude) const;

    // The postcode goes to the US ZIP service: a place in the United States boxes (and not
    // placed in another country by the geocoder) with five digits, or ZIP+4.
    static bool asksZipService(const std::optional<QString>& postcode, double latitude, double longitude,
                               const std::optional<QString>& countryCode);

private:
    std::optional<QString> zipZone(const std::optional<QString>& postcode, double latitude, double longitude,
                                   const std::optional<QString>& countryCode) const;
    void addClimate(FoundPlace& place) const;

    GeocodingService m_geocoder;
    ZoneService m_zones;
    FrostDateService m_frost;
};

} // namespace vd
