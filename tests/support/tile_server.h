#pragma once

#include "platform/service_settings.h"
#include "shared/map/tile_layer.h"

#include <QBuffer>
#include <QColor>
#include <QHttpServer>
#include <QHttpServerResponse>
#include <QImage>
#include <QStringList>
#include <QTcpServer>
#include <memory>

namespace vd::test {

// A map tile server on 127.0.0.1 at the satellite imagery's path: every tile is one flat colour
// chosen from its column, and it records the User-Agent of each request. Use `layer()` for a map
// of your own, or `serveSatellite()` to point the application's satellite layer here.
class TileServer {
public:
    TileServer() {
        m_server.route(QStringLiteral("/ArcGIS/rest/services/World_Imagery/MapServer/tile/<arg>/<arg>/<arg>"),
                       [this](int z, int y, int x, const QHttpServerRequest& request) {
                           agents << QString::fromUtf8(request.value("User-Agent"));
                           ++requests;
                           QImage image(256, 256, QImage::Format_RGB32);
                           image.fill(colourFor(z, x, y));
                           QByteArray png;
                           QBuffer buffer(&png);
                           buffer.open(QIODevice::WriteOnly);
                           image.save(&buffer, "PNG");
                           QHttpServerResponse response("image/png", png);
                           response.setHeader("Cache-Control", "max-age=86400");
                           return response;
                       });
        port = m_server.listen(QHostAddress::LocalHost, 0);
    }
    static QColor colourFor(int z, int x, int y) {
        return (x + y + z) % 2 ? QColor(200, 30, 30) : QColor(30, 30, 200);
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(port); }
    TileLayer layer() const {
        const auto here = serveSatellite();
        TileLayer l = satelliteTileLayer();
        l.attribution.clear();
        return l;
    }
    std::unique_ptr<ScopedServiceOverride> serveSatellite() const {
        return std::make_unique<ScopedServiceOverride>(QStringLiteral("satelliteTiles"), QUrl(base()));
    }

    QHttpServer m_server;
    quint16 port = 0;
    int requests = 0;
    QStringList agents;
};

// A port on 127.0.0.1 that nothing listens on: a connection to it is refused at once.
inline quint16 closedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

} // namespace vd::test
