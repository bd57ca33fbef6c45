#include "shared/map/tile_layer.h"

#include "platform/service_settings.h"

namespace vd {

namespace {
// Esri World Imagery.
constexpr const char* kSatelliteTileHost = "https://server.arcgisonline.com";
} // namespace

QUrl TileLayer::tileUrl(int z, int x, int y) const {
    QString text = urlTemplate;
    text.replace(QLatin1String("{z}"), QString::number(z));
    text.replace(QLatin1String("{y}"), QString::number(y));
    text.replace(QLatin1String("{x}"), QString::number(x));
    return QUrl(text);
}

TileLayer satelliteTileLayer() {
    TileLayer layer;
    QString base =
        ServiceSettings::baseUrl(QStringLiteral("satelliteTiles"), QString::fromLatin1(kSatelliteTileHost))
            .toString();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    layer.urlTemplate =
        base + QStringLiteral("/ArcGIS/rest/services/World_Imagery/MapServer/tile/{z}/{y}/{x}");
    layer.tileSize = 256;
    layer.maxNativeZoom = 19;
    layer.userAgent = QByteArray(kMapComponentName) + " (" + kApplicationId + ")";
    layer.attribution = QStringLiteral("Imagery © Esri");
    return layer;
}

} // namespace vd
