#pragma once

namespace vd {

// A point on the earth in decimal degrees (WGS 84, as GPS and geocoders give it).
struct GeoPoint {
    double latitude = 0;
    double longitude = 0;
    friend bool operator==(const GeoPoint&, const GeoPoint&) = default;
};

} // namespace vd
