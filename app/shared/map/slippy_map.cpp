/*
 * Draws a tiled map around a centre and a zoom, and turns mouse, wheel, keys and pinch into camera
 * changes or taps. setCamera() brings the camera into range, repaints and signals the change. A
 * paint draws tiles, overlays, pin and notices in that order and also asks the fetcher for the
 * tiles it lacked; the fetcher's signals then cause the next paint. A left press is offered to the
 * overlays first and otherwise becomes a pan or a tap, and the tap may wait to see whether a
 * double click follows.
 */
#include "shared/map/slippy_map.h"

#include "l10n/app_localizations.h"
#include "l10n/localization_scope.h"
#include "shared/map/map_overlay.h"
#include "shared/map/tile_fetcher.h"
#include "shared/map/web_mercator.h"
#include "shared/ui_metrics.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleHints>
#include <QTextOption>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace vd {

namespace {
constexpr QRgb kBackground = 0xFFE0E0E0; // where no tile is drawn
constexpr QRgb kGridLine = 0xFFBDBDBD;
constexpr QRgb kGridText = 0xFF616161;
constexpr QRgb kPinRed = 0xFFD32F2F;
constexpr int kAncestorLevels = 4; // how far up a missing tile borrows a coarser one
constexpr double kKeyPanPixels = 64;

// The tangents touch the circle at the angle beta on either side of the direction to the tip, with
// cos(beta) = r / d. For a height of 40, r is 14.4 and d is 25.6, so beta is about 56 degrees: the
// arc starts at -34 and runs 248 degrees counterclockwise over the top. arcTo() draws the first
// tangent and closeSubpath() the second.
QPainterPath pinPath(const QPointF& tip, double height) {
    // A drop: a circle on top, two tangents down to the tip.
    const double r = height * 0.36;
    const QPointF centre(tip.x(), tip.y() - height + r);
    const double d = height - r;
    const double beta = std::acos(r / d) * 180.0 / std::numbers::pi;
    QPainterPath path;
    path.moveTo(tip);
    const QRectF circle(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
    path.arcTo(circle, beta - 90.0, 360.0 - 2.0 * beta);
    path.closeSubpath();
    return path;
}

// Enough decimals to tell neighbouring tiles apart: at zoom 17 a tile spans about 0.0027 degrees
// of longitude, at zoom 9 about 0.7.
int coordinateDecimals(int z) {
    return z >= 17 ? 5 : z >= 13 ? 4 : z >= 9 ? 3 : 2;
}
} // namespace

SlippyMap::SlippyMap(QWidget* parent, TileFetcher* fetcher)
    : QWidget(parent)
    , m_layer(satelliteTileLayer())
    , m_fetcher(fetcher ? fetcher : &TileFetcher::shared()) {
    // East stays on the right whatever the language.
    setLayoutDirection(Qt::LeftToRight);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::OpenHandCursor);
    // Promises Qt that each paint covers the whole widget, which the background fill in
    // paintEvent() does. setCornerRadius() withdraws the promise for a rounded map.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setObjectName(QStringLiteral("slippyMap"));
    // The signals carry no picture into the map; they only trigger a paint, which looks the tiles
    // up again. Several updates before the next paint merge into one.
    connect(m_fetcher, &TileFetcher::tileReady, this, [this] { update(); });
    connect(m_fetcher, &TileFetcher::tileFailed, this, [this] { update(); });
    connect(m_fetcher, &TileFetcher::reachabilityChanged, this, [this] { update(); });
    m_tapTimer.setSingleShot(true);
    // The tap is sent from the stored position, taken at the release, not from where the pointer
    // is when the timer ends.
    connect(&m_tapTimer, &QTimer::timeout, this, [this] { Q_EMIT tapped(m_pendingTap, m_pendingTapPos); });
}

SlippyMap::~SlippyMap() = default;

void SlippyMap::setTileLayer(const TileLayer& layer) {
    m_layer = layer;
    update();
}

void SlippyMap::setCamera(const GeoPoint& center, double zoom) {
    // Mercator grows without bound towards the poles, hence the latitude limit. Longitude wraps
    // instead, so panning east past 180 goes on from -180.
    const GeoPoint c{std::clamp(center.latitude, -WebMercator::kMaxLatitude, WebMercator::kMaxLatitude),
                     WebMercator::wrapLongitude(center.longitude)};
    const double z = std::clamp(zoom, m_minZoom, m_maxZoom);
    // The comparison uses the adjusted values, so pushing against a zoom limit sends no signal,
    // and a slot of cameraChanged that sets the same camera again does not loop.
    if (c == m_center && z == m_zoom)
        return;
    m_center = c;
    m_zoom = z;
    update();
    Q_EMIT cameraChanged();
}

void SlippyMap::zoomAround(const QPointF& viewPos, double zoom) {
    // The zoom is limited before the centre is worked out; with an unlimited value the centre
    // would shift although the zoom stayed at its limit.
    const double z = std::clamp(zoom, m_minZoom, m_maxZoom);
    const GeoPoint anchor = projection().toGeo(viewPos);
    const QPointF offset = viewPos - QPointF(width() / 2.0, height() / 2.0);
    // Keeps the point under viewPos in place: for a position 100 pixels right of the middle, the
    // new centre lies 100 pixels left of the anchor, measured at the new zoom.
    setCamera(WebMercator::unproject(WebMercator::project(anchor, z) - offset, z), z);
}

void SlippyMap::setZoomLimits(double minZoom, double maxZoom) {
    // Limits given in the wrong order are swapped, since std::clamp needs the lower one first.
    // Setting the camera again then pulls the current zoom into the new range.
    m_minZoom = std::min(minZoom, maxZoom);
    m_maxZoom = std::max(minZoom, maxZoom);
    setCamera(m_center, m_zoom);
}

MapProjection SlippyMap::projection() const {
    return MapProjection(m_center, m_zoom, QSizeF(size()));
}

void SlippyMap::setPin(const std::optional<GeoPoint>& pin) {
    if (pin == m_pin)
        return;
    m_pin = pin;
    update();
}

void SlippyMap::addOverlay(MapOverlay* overlay) {
    // Null and repeated overlays are ignored. The order of adding is the order of painting, so the
    // last one lies on top. The map does not delete overlays; each must be removed before it is
    // destroyed.
    if (overlay && std::find(m_overlays.begin(), m_overlays.end(), overlay) == m_overlays.end())
        m_overlays.push_back(overlay);
    update();
}

void SlippyMap::removeOverlay(MapOverlay* overlay) {
    std::erase(m_overlays, overlay);
    // If the overlay goes in the middle of a drag, the following moves and the release must not
    // reach it.
    if (m_grabbedBy == overlay)
        m_grabbedBy = nullptr;
    update();
}

void SlippyMap::setCornerRadius(int radius) {
    m_cornerRadius = radius;
    // With rounded corners the clip leaves pixels unpainted, so Qt has to fill in what lies behind
    // them.
    setAttribute(Qt::WA_OpaquePaintEvent, radius == 0);
    update();
}

void SlippyMap::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_cornerRadius > 0) {
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), m_cornerRadius, m_cornerRadius);
        painter.setClipPath(clip);
    }
    painter.fillRect(rect(), QColor::fromRgba(kBackground));
    const MapProjection proj = projection();
    paintTiles(painter, proj);
    for (MapOverlay* overlay : m_overlays) {
        // Saving and restoring keeps an overlay's pen, brush or transform from leaking into the
        // next overlay and the pin.
        painter.save();
        overlay->paint(painter, proj);
        painter.restore();
    }
    paintPin(painter, proj);
    paintNotices(painter);
}

void SlippyMap::paintTiles(QPainter& painter, const MapProjection& proj) {
    // Tiles exist for whole levels only, so the nearest is taken and scaled. With tiles of
    // kTileSize, zoom 15.5 uses level 16 at a scale of about 0.71; a zoom two levels beyond
    // maxNativeZoom draws its tiles four times as wide.
    const int z = std::clamp(static_cast<int>(std::lround(m_zoom)), 0, std::max(0, m_layer.maxNativeZoom));
    const double scale = std::exp2(m_zoom - z) * WebMercator::kTileSize / m_layer.tileSize;
    const double tileOnScreen = m_layer.tileSize * scale;
    // From here on positions are in the layer's own tile pixels, which differ from WebMercator's
    // when tileSize is not kTileSize. Screen lengths are therefore divided by scale before they
    // are added.
    const QPointF centreWorld =
        WebMercator::project(m_center, z) / (WebMercator::kTileSize / m_layer.tileSize);
    const QPointF topLeft = centreWorld - QPointF(width() / 2.0, height() / 2.0) / scale;
    const int count = 1 << z;
    // Columns are not limited because the world repeats sideways; rows are, as there is nothing
    // above row 0 or below the last one.
    const int x0 = static_cast<int>(std::floor(topLeft.x() / m_layer.tileSize));
    const int y0 = std::max(0, static_cast<int>(std::floor(topLeft.y() / m_layer.tileSize)));
    const int x1 = static_cast<int>(std::floor((topLeft.x() + width() / scale) / m_layer.tileSize));
    const int y1 = std::min(
        count - 1, static_cast<int>(std::floor((topLeft.y() + height() / scale) / m_layer.tileSize)));

    struct Wanted {
        double distance;
        QUrl url;
    };
    std::vector<Wanted> wanted;
    std::vector<QRectF> bare;
    bool anyFailed = false;
    painter.setRenderHint(QPainter::SmoothPixmapTransform, std::abs(scale - 1.0) > 1e-6);
    for (int ty = y0; ty <= y1; ++ty) {
        for (int tx = x0; tx <= x1; ++tx) {
            // The remainder of a negative number is negative in C++, hence the second step: with 8
            // columns, -1 becomes 7. The target keeps the unwrapped tx, so repeated worlds lie
            // side by side.
            const int wrappedX = ((tx % count) + count) % count;
            const QRectF target((tx * m_layer.tileSize - topLeft.x()) * scale,
                                (ty * m_layer.tileSize - topLeft.y()) * scale, tileOnScreen, tileOnScreen);
            const QUrl url = m_layer.tileUrl(z, wrappedX, ty);
            if (const QImage* image = m_fetcher->image(url)) {
                painter.drawImage(target, *image);
                continue;
            }
            const auto state = m_fetcher->state(url);
            if (state == TileFetcher::State::failed)
                anyFailed = true;
            const QPointF mid = target.center() - QPointF(width() / 2.0, height() / 2.0);
            // Failed tiles are listed as well, so they are asked for again on the next paint.
            wanted.push_back({std::hypot(mid.x(), mid.y()), url});
            // A tile counts as bare only when no coarser one could stand in for it; only bare
            // tiles get the grid.
            if (!drawFromAncestor(painter, z, wrappedX, ty, target))
                bare.push_back(target);
        }
    }
    // Tiles nearest the middle of the view come first in the request.
    std::sort(wanted.begin(), wanted.end(),
              [](const Wanted& a, const Wanted& b) { return a.distance < b.distance; });
    std::vector<QUrl> urls;
    urls.reserve(wanted.size());
    for (auto& w : wanted)
        urls.push_back(std::move(w.url));
    m_fetcher->want(urls, m_layer.userAgent);
    paintGrid(painter, proj, z, bare);
    // Takes both a failed tile in view and an unreachable fetcher, so a single missing tile raises
    // no notice. paintNotices() reads this flag, so the tiles have to be painted before it.
    m_offlineNotice = anyFailed && m_fetcher->unreachable();
}

bool SlippyMap::drawFromAncestor(QPainter& painter, int z, int x, int y, const QRectF& target) {
    // Level 0 is the last one there is, so level 2 tries two ancestors at most.
    for (int k = 1; k <= kAncestorLevels && k <= z; ++k) {
        const QImage* image = m_fetcher->image(m_layer.tileUrl(z - k, x >> k, y >> k));
        if (!image)
            continue;
        // Each level up halves the part of the image that is needed. For x 5, y 6 and k = 2 the
        // ancestor is (1, 1); in an image 256 wide the part is 64, taken from (64, 128). The width
        // serves both directions, so tiles are taken to be square.
        const double part = static_cast<double>(image->width()) / (1 << k);
        const int mask = (1 << k) - 1;
        painter.drawImage(target, *image, QRectF((x & mask) * part, (y & mask) * part, part, part));
        return true;
    }
    return false;
}

void SlippyMap::paintGrid(QPainter& painter, const MapProjection& proj, int z,
                          const std::vector<QRectF>& bare) {
    if (bare.empty())
        return;
    painter.save();
    // Without antialiasing the thin lines stay crisp instead of blurring over two pixels.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor::fromRgba(kGridLine), 1));
    QFont font = typeFont(TypeRole::labelSmall);
    painter.setFont(font);
    const int decimals = coordinateDecimals(z);
    for (const QRectF& r : bare) {
        painter.setPen(QPen(QColor::fromRgba(kGridLine), 1));
        // Only the top and left edges are drawn; the neighbours to the right and below bring the
        // others.
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        const GeoPoint corner = proj.toGeo(r.topLeft());
        painter.setPen(QColor::fromRgba(kGridText));
        // QString::number() writes a decimal point whatever the language, so the comma between the
        // two numbers stays unambiguous.
        const QString label = QString::number(corner.latitude, 'f', decimals) + QStringLiteral(", ") +
                              QString::number(corner.longitude, 'f', decimals);
        // Only whole labels, inside the map and their own tile: a tile cut by the map's edge
        // would put its label over the edge (or under the rounded corner).
        const QRectF labelRect(r.topLeft() + QPointF(spacing::xs, spacing::xs),
                               QFontMetricsF(font).size(Qt::TextSingleLine, label));
        const QRectF inside =
            QRectF(rect()).adjusted(m_cornerRadius, spacing::xs, -m_cornerRadius, -spacing::xs);
        if (!inside.contains(labelRect) || labelRect.width() > r.width() - spacing::s)
            continue;
        // Coordinates read left to right in every language.
        QTextOption option(Qt::AlignLeft | Qt::AlignTop);
        option.setTextDirection(Qt::LeftToRight);
        painter.drawText(labelRect, label, option);
    }
    painter.restore();
}

void SlippyMap::paintPin(QPainter& painter, const MapProjection& proj) {
    if (!m_pin)
        return;
    const QPointF tip = proj.toScreen(*m_pin);
    painter.save();
    painter.setPen(Qt::NoPen);
    // White under red, so the pin stands out on imagery.
    painter.setBrush(Qt::white);
    // Both drops have nearly the same circle centre, about 28 pixels above the tip. The radii are
    // 15.8 and 14.4, which leaves a white rim of about 1.4 pixels; the lift of 2.5 makes the rim
    // at the tip.
    painter.drawPath(pinPath(tip, 44));
    painter.setBrush(QColor::fromRgba(kPinRed));
    const QPointF redTip = tip - QPointF(0, 2.5);
    painter.drawPath(pinPath(redTip, 40));
    // Repeats the circle's share of the height from pinPath(); if one changes, the other must too,
    // or the white dot leaves the circle's centre.
    const double r = 40 * 0.36;
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(redTip.x(), redTip.y() - 40 + r), r * 0.42, r * 0.42);
    painter.restore();
}

void SlippyMap::paintNotices(QPainter& painter) {
    painter.save();
    QFont small = typeFont(TypeRole::labelSmall);
    painter.setFont(small);
    const QFontMetrics fm(small);
    if (!m_layer.attribution.isEmpty()) {
        const QRect text = fm.boundingRect(m_layer.attribution);
        // Half the corner radius moves the box away from the rounded corner.
        QRectF box(width() - text.width() - 2 * spacing::xs - (m_cornerRadius > 0 ? m_cornerRadius / 2 : 0),
                   height() - fm.height() - spacing::xs, text.width() + 2 * spacing::xs, fm.height());
        painter.fillRect(box, QColor(255, 255, 255, 170));
        painter.setPen(QColor(0x42, 0x42, 0x42));
        painter.drawText(box, Qt::AlignCenter, m_layer.attribution);
    }
    if (m_offlineNotice) {
        const AppLocalizations* texts = LocalizationScope::current();
        // Outside a localization scope the notice falls back to English.
        const QString notice =
            (texts ? *texts : lookupAppLocalizations(QStringLiteral("en"))).mapImageryUnreachable();
        // The lower limit keeps the wrapping width usable on a very narrow map.
        const int maxWidth = std::max(80, width() - 2 * spacing::s);
        QRect text = fm.boundingRect(QRect(0, 0, maxWidth - 2 * spacing::s, 1000), Qt::TextWordWrap, notice);
        QRectF box((width() - text.width()) / 2.0 - spacing::s, spacing::s, text.width() + 2 * spacing::s,
                   text.height() + spacing::s);
        QPainterPath chip;
        chip.addRoundedRect(box, radius::small, radius::small);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(chip, QColor(0x30, 0x30, 0x30, 210));
        painter.setPen(Qt::white);
        // The sentence keeps its own order (its full stop at its end) in either interface direction.
        painter.setLayoutDirection(notice.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
        painter.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, notice);
    }
    painter.restore();
}

// The delta moves the camera, so the imagery moves the other way: a positive x shows more of the
// east.
void SlippyMap::panBy(const QPointF& viewDelta) {
    const QPointF world = WebMercator::project(m_center, m_zoom) + viewDelta;
    setCenter(WebMercator::unproject(world, m_zoom));
}

void SlippyMap::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const MapProjection proj = projection();
    // The reverse of the painting order, so the overlay seen on top is asked first.
    for (auto it = m_overlays.rbegin(); it != m_overlays.rend(); ++it) {
        if ((*it)->mousePress(event->position(), proj)) {
            m_grabbedBy = *it;
            event->accept();
            return;
        }
    }
    m_pressed = true;
    m_dragging = false;
    m_pressPos = event->position();
    // The drag is measured from the press and not from the last move, so rounding does not add up
    // and the grabbed spot stays under the pointer, also after the latitude limit was hit.
    m_pressCenterWorld = WebMercator::project(m_center, m_zoom);
    event->accept();
}

void SlippyMap::mouseMoveEvent(QMouseEvent* event) {
    // Comes before the test of m_dragEnabled, so overlays can be dragged on a map that does not
    // pan.
    if (m_grabbedBy) {
        m_grabbedBy->mouseMove(event->position(), projection());
        return;
    }
    if (!m_pressed || !m_dragEnabled)
        return;
    const QPointF delta = event->position() - m_pressPos;
    // Small movements of the hand still count as a tap. Once the drag has begun the threshold no
    // longer applies, so moving back to the start does not stop it.
    if (!m_dragging && delta.manhattanLength() < QApplication::startDragDistance())
        return;
    if (!m_dragging) {
        m_dragging = true;
        setCursor(Qt::ClosedHandCursor);
    }
    setCenter(WebMercator::unproject(m_pressCenterWorld - delta, m_zoom));
}

void SlippyMap::mouseReleaseEvent(QMouseEvent* event) {
    if (m_grabbedBy) {
        MapOverlay* overlay = m_grabbedBy;
        // Cleared before the call, so the map is out of the drag whatever the overlay does in its
        // release.
        m_grabbedBy = nullptr;
        overlay->mouseRelease(event->position(), projection());
        return;
    }
    if (!m_pressed || event->button() != Qt::LeftButton)
        return;
    m_pressed = false;
    // The end of a pan must not be reported as a tap.
    if (m_dragging) {
        m_dragging = false;
        setCursor(Qt::OpenHandCursor);
        return;
    }
    m_pendingTap = projection().toGeo(event->position());
    m_pendingTapPos = event->position();
    // The first click of a double click looks like a tap, so with double-click zoom on the tap
    // waits for the interval. A set delay of 0 or more replaces the system's value, and 0 sends
    // the tap at once.
    const int delay = !m_doubleClickZoom  ? 0
                      : m_tapDelayMs >= 0 ? m_tapDelayMs
                                          : QGuiApplication::styleHints()->mouseDoubleClickInterval();
    if (delay == 0)
        Q_EMIT tapped(m_pendingTap, m_pendingTapPos);
    else
        m_tapTimer.start(delay);
}

void SlippyMap::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!m_doubleClickZoom || event->button() != Qt::LeftButton) {
        // Qt sends this event in place of the second press; without passing it on, the second of
        // two quick taps would be lost.
        mousePressEvent(event);
        return;
    }
    // Drops the waiting tap of the first click. Clearing m_pressed keeps the release that follows
    // from starting another.
    m_tapTimer.stop();
    m_pressed = false;
    // Goes to the next whole level: 15.4 and 15 both become 16. The tiny addition lets a zoom just
    // short of 15 through rounding count as 15.
    zoomAround(event->position(), std::floor(m_zoom + 1e-9) + 1);
    event->accept();
}

void SlippyMap::wheelEvent(QWheelEvent* event) {
    if (!m_wheelZoom) {
        // An ignored wheel event goes on to the parent, so a scrolling page around the map still
        // scrolls.
        event->ignore();
        return;
    }
    // One notch (120) is one zoom level; touchpads send small steps that add up to whole levels.
    m_wheelRemainder += event->angleDelta().y() / 120.0;
    // Cutting towards zero works in both directions: a turn of 180 gives one step and keeps 0.5,
    // and -180 gives one step back and keeps -0.5.
    const double steps = std::trunc(m_wheelRemainder);
    if (steps != 0) {
        m_wheelRemainder -= steps;
        // Rounding first brings a fractional zoom from a pinch back to whole levels: one notch up
        // from 15.4 gives 16.
        zoomAround(event->position(), std::round(m_zoom) + steps);
    }
    event->accept();
}

void SlippyMap::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Plus:
    // On many keyboards plus shares its key with the equals sign, so zooming in works without
    // Shift.
    case Qt::Key_Equal:
        setZoom(std::round(m_zoom) + 1);
        break;
    case Qt::Key_Minus:
        setZoom(std::round(m_zoom) - 1);
        break;
    case Qt::Key_Left:
        panBy({-kKeyPanPixels, 0});
        break;
    case Qt::Key_Right:
        panBy({kKeyPanPixels, 0});
        break;
    case Qt::Key_Up:
        panBy({0, -kKeyPanPixels});
        break;
    case Qt::Key_Down:
        panBy({0, kKeyPanPixels});
        break;
    default:
        QWidget::keyPressEvent(event);
        // Returns before accept(), so keys the map does not use can still reach the parent.
        return;
    }
    event->accept();
}

bool SlippyMap::event(QEvent* event) {
    // Touchpad pinch, where the platform reports it.
    if (event->type() == QEvent::NativeGesture) {
        auto* gesture = static_cast<QNativeGestureEvent*>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            // The gesture's small changes are added without rounding, so a pinch can stop between
            // levels, for instance at 15.3.
            zoomAround(gesture->position(), m_zoom + gesture->value());
            return true;
        }
    }
    return QWidget::event(event);
}

} // namespace vd
