#pragma once

// SlippyMap: the application's map view. Web-map tiles (satellite imagery by default) under one
// optional pin and any overlays the caller draws; drag to pan, wheel and double-click to zoom,
// +/- and the arrow keys from the keyboard. Tiles come over HTTP through the shared TileFetcher
// and are kept on disk, so places seen once draw again offline. Where a tile cannot be had, the
// map draws a light grid labelled with coordinates and says that the imagery service could not be
// reached; taps and overlays keep working.
//
//     auto* map = new SlippyMap(parent);            // satelliteTileLayer(), zoom limits 1..20
//     map->setZoomLimits(12, 20);
//     map->setCamera({51.5, -0.12}, 19);            // centre and zoom
//     map->setPin(GeoPoint{51.5, -0.12});           // one red pin; std::nullopt removes it
//     connect(map, &SlippyMap::tapped, this, [](GeoPoint point, QPointF viewPos) { ... });
//
// A click that is not a drag emits tapped() with the point under the cursor (delayed by the
// double-click interval while double-click zoom is on, so a double click zooms without tapping;
// setTapDelay(0) reports at once). To turn any view position into a point yourself, use
// map->projection().toGeo(pos); projection().toScreen(point) goes the other way.
//
// Own drawing (a plot outline, corner handles): implement MapOverlay and addOverlay() it. Its
// paint() runs after the tiles, in view pixels, with the projection of that frame:
//
//     void paint(QPainter& p, const MapProjection& proj) override {
//         QPolygonF shape;
//         for (const GeoPoint& c : corners) shape << proj.toScreen(c);
//         p.drawPolygon(shape);
//     }
//
// An overlay that returns true from mousePress() takes that press (the map then neither pans nor
// taps) and gets the moves and the release, e.g. to drag a corner found within 28 px:
// QLineF(proj.toScreen(corner), pos).length() <= 28. PolygonOverlay is a ready one. Call
// map->update() after changing what an overlay draws. Overlays are not owned by the map.
//
// The map is never mirrored for right-to-left languages: east stays on the right.

#include "shared/map/geo_point.h"
#include "shared/map/map_projection.h"
#include "shared/map/tile_layer.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <optional>
#include <vector>

namespace vd {

class MapOverlay;
class TileFetcher;

class SlippyMap : public QWidget {
    Q_OBJECT
public:
    explicit SlippyMap(QWidget* parent = nullptr, TileFetcher* fetcher = nullptr);
    ~SlippyMap() override;

    void setTileLayer(const TileLayer& layer);
    const TileLayer& tileLayer() const { return m_layer; }

    // Moves the camera; the zoom is held inside the limits.
    void setCamera(const GeoPoint& center, double zoom);
    void setCenter(const GeoPoint& center) { setCamera(center, m_zoom); }
    void setZoom(double zoom) { setCamera(m_center, zoom); }
    // Zooms keeping the point under a view position where it is.
    void zoomAround(const QPointF& viewPos, double zoom);
    GeoPoint center() const { return m_center; }
    double zoom() const { return m_zoom; }
    void setZoomLimits(double minZoom, double maxZoom);
    double minZoom() const { return m_minZoom; }
    double maxZoom() const { return m_maxZoom; }
    MapProjection projection() const;

    void setPin(const std::optional<GeoPoint>& pin);
    const std::optional<GeoPoint>& pin() const { return m_pin; }

    void addOverlay(MapOverlay* overlay);
    void removeOverlay(MapOverlay* overlay);

    void setDragEnabled(bool on) { m_dragEnabled = on; }
    void setWheelZoomEnabled(bool on) { m_wheelZoom = on; }
    void setDoubleClickZoomEnabled(bool on) { m_doubleClickZoom = on; }
    // How long a click waits for a second one before it counts as a tap (ms; 0 = at once).
    void setTapDelay(int ms) { m_tapDelayMs = ms; }
    void setCornerRadius(int radius);

    // True while some visible tile failed and the tile service could not be reached.
    bool showsOfflineNotice() const { return m_offlineNotice; }

    QSize sizeHint() const override { return {400, 280}; }
    QSize minimumSizeHint() const override { return {120, 120}; }

Q_SIGNALS:
    // A click (not a drag, not a double click) at a point.
    void tapped(const vd::GeoPoint& point, const QPointF& viewPos);
    // The centre or the zoom changed (by code or by the user).
    void cameraChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    void paintTiles(QPainter& painter, const MapProjection& proj);
    void paintGrid(QPainter& painter, const MapProjection& proj, int z, const std::vector<QRectF>& bare);
    void paintPin(QPainter& painter, const MapProjection& proj);
    void paintNotices(QPainter& painter);
    bool drawFromAncestor(QPainter& painter, int z, int x, int y, const QRectF& target);
    void panBy(const QPointF& viewDelta);

    TileLayer m_layer;
    QPointer<TileFetcher> m_fetcher;
    GeoPoint m_center;
    double m_zoom = 15;
    double m_minZoom = 1;
    double m_maxZoom = 20;
    std::optional<GeoPoint> m_pin;
    std::vector<MapOverlay*> m_overlays;
    MapOverlay* m_grabbedBy = nullptr;

    bool m_dragEnabled = true;
    bool m_wheelZoom = true;
    bool m_doubleClickZoom = true;
    int m_tapDelayMs = -1; // -1: the platform's double-click interval
    int m_cornerRadius = 0;

    bool m_pressed = false;
    bool m_dragging = false;
    QPointF m_pressPos;
    QPointF m_pressCenterWorld;
    double m_wheelRemainder = 0;
    QTimer m_tapTimer;
    GeoPoint m_pendingTap;
    QPointF m_pendingTapPos;
    bool m_offlineNotice = false;
};

} // namespace vd
