#pragma once

#include "data/services/climate/frost_date_service.h"
#include "data/services/climate/zone_service.h"
#include "data/services/locations/geocoding_service.h"
#include "data/services/locations/public/resolved_location.h"

#include <QString>
#include <optional>

namespace vd {

// Turns an address or coordinates into a ResolvedLocation: the geocoder, the ZIP-to-zone lookup
// inside the United States and the climate archive for the zone and extreme minimum. Blocking.
class LocationResolver {
public:
    LocationResolver();
    LocationResolver(GeocodingService geocoder, ZoneService zones, FrostDateService frost);

    // None when nothing is found; geocoder and ZIP failures reach the caller. A United States hit
    // without a postcode costs one reverse look-up for the point's ZIP code.
    std::optional<ResolvedLocation> fromAddress(const QString& address) const;
    // Never fails: an unreachable geocoder leaves the coordinates as the name, and a failing ZIP
    // lookup falls back to the zone computed from the archive.
    ResolvedLocation fromCoordinates(double latitude, double longitude,
                                     const std::optional<QString>& knownAddress = std::nullopt) const;

    // The point gets a USDA-style zone: inside the United States boxes, unless the geocoder
    // placed it in another country (southern Canada and northern Mexico lie inside the boxes).
    static bool takesUsZone(double latitude, double longitude, const std::optional<QString>& countryCode);
    // Five digits, or ZIP+4.
    static bool isUsZip(const std::optional<QString>& postcode);

private:
    enum class ZipFailure { raise, fallBack };
    ResolvedLocation resolve(const QString& displayName, const std::optional<QString>& countryCode,
                             const std::optional<QString>& locality, const std::optional<QString>& postcode,
                             double latitude, double longitude, ZipFailure onZipFailure) const;

    GeocodingService m_geocoder;
    ZoneService m_zones;
    FrostDateService m_frost;
};

} // namespace vd
