#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace vd {

// Where a map's base imagery comes from: an address template with {z} (zoom level), {y} (tile
// row) and {x} (tile column), square tiles, and the deepest level the server has (the map
// enlarges that level's tiles when zoomed closer).
struct TileLayer {
    QString urlTemplate;
    int tileSize = 256;
    int maxNativeZoom = 19;
    // Sent with every tile request.
    QByteArray userAgent;
    // Drawn small in a corner of the map; empty for none.
    QString attribution;

    QUrl tileUrl(int z, int x, int y) const;
};

// The name the map sends in its User-Agent, before the application id in parentheses.
inline constexpr const char* kMapComponentName = "VerdamiraSlippyMap";
inline constexpr const char* kApplicationId = "com.brackenhollow.verdamira";

// The satellite imagery under every map of the application (its host is the setting
// "services/satelliteTiles/baseUrl").
TileLayer satelliteTileLayer();

} // namespace vd
