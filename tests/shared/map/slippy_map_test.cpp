#include "shared/map/polygon_overlay.h"
#include "shared/map/slippy_map.h"
#include "shared/map/tile_fetcher.h"
#include "shared/map/web_mercator.h"
#include "support/local_http_server.h"
#include "support/tile_server.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace vd {
namespace {

using test::closedPort;
using test::TileServer;

bool waitFor(const std::function<bool()>& done, int ms = 5000) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        QTest::qWait(10);
    return done();
}

const GeoPoint kLondon{51.5, -0.12};

TEST(WebMercatorTest, KnownTilesAndRoundTrip) {
    // London's tile at level 12 is column 2046, row 1362.
    const QPointF world = WebMercator::project(kLondon, 12);
    EXPECT_EQ(static_cast<int>(world.x() / 256), 2046);
    EXPECT_EQ(static_cast<int>(world.y() / 256), 1362);
    EXPECT_DOUBLE_EQ(WebMercator::project({0, 0}, 0).x(), 128);
    EXPECT_NEAR(WebMercator::project({0, 0}, 0).y(), 128, 1e-9);
    // Beyond the square's edge a latitude is held at the edge.
    EXPECT_NEAR(WebMercator::project({89.9, 0}, 3).y(), 0, 1e-6);
    for (const double zoom : {1.0, 12.0, 16.5, 20.0}) {
        const GeoPoint back = WebMercator::unproject(WebMercator::project(kLondon, zoom), zoom);
        EXPECT_NEAR(back.latitude, kLondon.latitude, 1e-9);
        EXPECT_NEAR(back.longitude, kLondon.longitude, 1e-9);
    }
    EXPECT_DOUBLE_EQ(WebMercator::wrapLongitude(190), -170);
    EXPECT_DOUBLE_EQ(WebMercator::wrapLongitude(-540), -180);
}

class SlippyMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        fetcher = std::make_unique<TileFetcher>(cacheDir.filePath(QStringLiteral("tiles")));
        map = std::make_unique<SlippyMap>(nullptr, fetcher.get());
        map->resize(400, 300);
        map->setTapDelay(0);
        map->setZoomLimits(12, 20);
    }
    QTemporaryDir cacheDir;
    std::unique_ptr<TileFetcher> fetcher;
    std::unique_ptr<SlippyMap> map;
};

TEST_F(SlippyMapTest, ClickMapsToTheRightPointAtEveryZoom) {
    struct Case {
        double zoom;
        QPoint offset; // from the view's centre
        GeoPoint expected;
    };
    const Case cases[] = {
        {12, {100, -50}, {51.510684919, -0.085667725}},  {12, {-180, 120}, {51.474345971, -0.181798096}},
        {15, {100, -50}, {51.501335752, -0.115708466}},  {15, {-180, 120}, {51.496794036, -0.127724762}},
        {17, {100, -50}, {51.500333942, -0.118927116}},  {19, {100, -50}, {51.500083486, -0.119731779}},
        {19, {-180, 120}, {51.499799634, -0.120482798}}, {20, {100, -50}, {51.500041743, -0.119865890}},
        {20, {-180, 120}, {51.499899817, -0.120241399}},
    };
    QSignalSpy taps(map.get(), &SlippyMap::tapped);
    for (const Case& c : cases) {
        map->setCamera(kLondon, c.zoom);
        QTest::mouseClick(map.get(), Qt::LeftButton, {}, QPoint(200, 150) + c.offset);
        ASSERT_EQ(taps.size(), 1) << "zoom " << c.zoom;
        const auto point = taps.takeFirst().at(0).value<GeoPoint>();
        EXPECT_NEAR(point.latitude, c.expected.latitude, 1e-8) << "zoom " << c.zoom;
        EXPECT_NEAR(point.longitude, c.expected.longitude, 1e-8) << "zoom " << c.zoom;
        // And the way back puts the point under the same pixel.
        const QPointF back = map->projection().toScreen(point);
        EXPECT_NEAR(back.x(), 200 + c.offset.x(), 1e-6);
        EXPECT_NEAR(back.y(), 150 + c.offset.y(), 1e-6);
    }
}

TEST_F(SlippyMapTest, DragPansWheelAndDoubleClickZoomAroundTheCursor) {
    map->setCamera(kLondon, 15);
    QSignalSpy taps(map.get(), &SlippyMap::tapped);
    // Dragging 100 px right moves the centre west by 100 px and taps nothing.
    QTest::mousePress(map.get(), Qt::LeftButton, {}, QPoint(200, 150));
    QMouseEvent move(QEvent::MouseMove, QPointF(300, 150), QPointF(300, 150), Qt::NoButton, Qt::LeftButton,
                     {});
    QCoreApplication::sendEvent(map.get(), &move);
    QTest::mouseRelease(map.get(), Qt::LeftButton, {}, QPoint(300, 150));
    EXPECT_EQ(taps.size(), 0);
    const QPointF expectedCentre = WebMercator::project(kLondon, 15) - QPointF(100, 0);
    EXPECT_NEAR(WebMercator::project(map->center(), 15).x(), expectedCentre.x(), 1e-6);

    // One wheel notch in: one level closer, the point under the cursor stays put.
    const QPointF cursor(320, 80);
    const GeoPoint under = map->projection().toGeo(cursor);
    QWheelEvent wheel(cursor, map->mapToGlobal(cursor), {}, QPoint(0, 120), Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(map.get(), &wheel);
    EXPECT_DOUBLE_EQ(map->zoom(), 16);
    const QPointF stays = map->projection().toScreen(under);
    EXPECT_NEAR(stays.x(), cursor.x(), 1e-6);
    EXPECT_NEAR(stays.y(), cursor.y(), 1e-6);

    QTest::mouseDClick(map.get(), Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_DOUBLE_EQ(map->zoom(), 17);
    // Held inside the limits.
    map->setZoom(25);
    EXPECT_DOUBLE_EQ(map->zoom(), 20);
    map->setZoom(3);
    EXPECT_DOUBLE_EQ(map->zoom(), 12);
}

TEST_F(SlippyMapTest, DoubleClickDoesNotTapWhileAClickWaitsForASecond) {
    map->setTapDelay(200);
    map->setCamera(kLondon, 15);
    QSignalSpy taps(map.get(), &SlippyMap::tapped);
    QTest::mouseClick(map.get(), Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mouseDClick(map.get(), Qt::LeftButton, {}, QPoint(50, 50));
    QTest::qWait(300);
    EXPECT_EQ(taps.size(), 0);
    QTest::mouseClick(map.get(), Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_TRUE(taps.wait(1000));
}

TEST_F(SlippyMapTest, DrawsTilesFromTheServerWithTheUserAgent) {
    TileServer server;
    ASSERT_NE(server.port, 0);
    map->setTileLayer(server.layer());
    map->setCamera(kLondon, 15);
    map->grab();
    ASSERT_TRUE(waitFor([&] { return fetcher->inFlight() == 0 && server.requests > 0; }));
    const QImage frame = map->grab().toImage();
    const QPointF world = WebMercator::project(kLondon, 15);
    const QColor expected =
        TileServer::colourFor(15, static_cast<int>(world.x() / 256), static_cast<int>(world.y() / 256));
    EXPECT_EQ(frame.pixelColor(200, 150), expected);
    EXPECT_FALSE(map->showsOfflineNotice());
    ASSERT_FALSE(server.agents.isEmpty());
    EXPECT_EQ(server.agents.front(), QStringLiteral("VerdamiraSlippyMap (com.brackenhollow.verdamira)"));
    // Beyond the deepest level the level-19 tiles are enlarged.
    const int before = server.requests;
    map->setCamera(kLondon, 20);
    map->grab();
    ASSERT_TRUE(waitFor([&] { return fetcher->inFlight() == 0 && server.requests > before; }));
    const QPointF world19 = WebMercator::project(kLondon, 19);
    EXPECT_EQ(
        map->grab().toImage().pixelColor(200, 150),
        TileServer::colourFor(19, static_cast<int>(world19.x() / 256), static_cast<int>(world19.y() / 256)));
}

TEST_F(SlippyMapTest, UnreachableServerDrawsTheGridAndStaysUsable) {
    TileLayer layer = satelliteTileLayer();
    layer.urlTemplate = QStringLiteral("http://127.0.0.1:%1/tile/{z}/{y}/{x}").arg(closedPort());
    layer.attribution.clear();
    map->setTileLayer(layer);
    map->setCamera(kLondon, 15);
    map->grab();
    ASSERT_TRUE(waitFor([&] { return fetcher->unreachable() && fetcher->inFlight() == 0; }));
    const QImage frame = map->grab().toImage();
    EXPECT_TRUE(map->showsOfflineNotice());
    // Plain background inside a tile, a grid line on a tile edge (away from the corner labels).
    const QPointF world = WebMercator::project(kLondon, 15);
    int edgeX = static_cast<int>(std::floor(200 - std::fmod(world.x(), 256.0)));
    if (edgeX < 1)
        edgeX += 256;
    int tileTop = static_cast<int>(std::floor(150 - std::fmod(world.y(), 256.0)));
    if (tileTop + 200 >= 300)
        tileTop -= 256;
    const int y = std::max(tileTop + 200, 20);
    const int insideX = edgeX >= 40 ? edgeX - 30 : edgeX + 200;
    EXPECT_EQ(frame.pixelColor(insideX, y), QColor(0xE0, 0xE0, 0xE0));
    EXPECT_EQ(frame.pixelColor(edgeX, y), QColor(0xBD, 0xBD, 0xBD));
    // Taps still give points.
    QSignalSpy taps(map.get(), &SlippyMap::tapped);
    QTest::mouseClick(map.get(), Qt::LeftButton, {}, QPoint(200, 150));
    ASSERT_EQ(taps.size(), 1);
    EXPECT_NEAR(taps.front().at(0).value<GeoPoint>().latitude, kLondon.latitude, 1e-9);
}

// Offline, each bare tile names its corner; a tile cut by the map's edge leaves its label out, so no
// label reaches into the rounded corners or over an edge, wherever the tiles fall.
TEST_F(SlippyMapTest, OfflineGridLabelsStayInsideTheMap) {
    TileLayer layer = satelliteTileLayer();
    layer.urlTemplate = QStringLiteral("http://127.0.0.1:%1/tile/{z}/{y}/{x}").arg(closedPort());
    layer.attribution.clear();
    map->setTileLayer(layer);
    constexpr int kRadius = 16;
    map->setCornerRadius(kRadius);
    const auto isText = [](const QImage& frame, int x, int y) { return qGray(frame.pixel(x, y)) < 0xA0; };
    // Tiles are 256 px: steps of 40 px move their corners past every edge of the 400 x 300 map.
    const QPointF home = WebMercator::project(kLondon, 15);
    int labelled = 0;
    for (int step = 0; step < 7; ++step) {
        const QPointF shift(step * 40.0, step * 37.0);
        map->setCamera(WebMercator::unproject(home + shift, 15), 15);
        map->grab();
        ASSERT_TRUE(waitFor([&] { return fetcher->unreachable() && fetcher->inFlight() == 0; }));
        const QImage frame = map->grab().toImage();
        const int w = frame.width();
        const int h = frame.height();
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const bool inCornerSquare =
                    (x < kRadius || x >= w - kRadius) && (y < kRadius || y >= h - kRadius);
                const bool nearSide = x < kRadius || x >= w - kRadius;
                const bool nearTopOrBottom = y < 4 || y >= h - 4;
                if (inCornerSquare || !(nearSide || nearTopOrBottom)) {
                    if (!inCornerSquare && isText(frame, x, y) && y > 48)
                        ++labelled;
                    continue;
                }
                // The offline notice sits at the top in the middle, away from the sides.
                ASSERT_FALSE(isText(frame, x, y)) << "step " << step << " at " << x << ", " << y;
            }
        }
    }
    EXPECT_GT(labelled, 0); // the labels are drawn at all
}

TEST_F(SlippyMapTest, TilesSeenOnceDrawFromTheDiskCacheWhenTheServerIsGone) {
    TileLayer layer;
    {
        TileServer server;
        layer = server.layer();
        map->setTileLayer(layer);
        map->setCamera(kLondon, 16);
        map->grab();
        ASSERT_TRUE(waitFor([&] { return fetcher->inFlight() == 0 && server.requests > 0; }));
    }
    // A new fetcher (nothing in memory) over the same cache folder, the server stopped.
    TileFetcher later(cacheDir.filePath(QStringLiteral("tiles")));
    SlippyMap again(nullptr, &later);
    again.resize(400, 300);
    again.setTileLayer(layer);
    again.setCamera(kLondon, 16);
    again.grab();
    ASSERT_TRUE(waitFor([&] { return later.inFlight() == 0; }));
    const QPointF world = WebMercator::project(kLondon, 16);
    EXPECT_EQ(
        again.grab().toImage().pixelColor(200, 150),
        TileServer::colourFor(16, static_cast<int>(world.x() / 256), static_cast<int>(world.y() / 256)));
}

TEST_F(SlippyMapTest, PolygonCornersDragWithinTheHitRadiusAndOtherwiseTheMapPans) {
    map->setCamera(kLondon, 18);
    PolygonOverlay outline(map.get());
    outline.setDraggable(true);
    const MapProjection proj = map->projection();
    outline.setCorners({proj.toGeo({100, 100}), proj.toGeo({300, 100}), proj.toGeo({300, 220})});
    EXPECT_EQ(outline.cornerAt({120, 118}, proj), 0);            // 26.9 px away
    EXPECT_EQ(outline.cornerAt({121, 120}, proj), std::nullopt); // 29 px away
    QSignalSpy moved(&outline, &PolygonOverlay::cornerMoved);
    QTest::mousePress(map.get(), Qt::LeftButton, {}, QPoint(310, 110));
    QMouseEvent move(QEvent::MouseMove, QPointF(340, 140), QPointF(340, 140), Qt::NoButton, Qt::LeftButton,
                     {});
    QCoreApplication::sendEvent(map.get(), &move);
    QTest::mouseRelease(map.get(), Qt::LeftButton, {}, QPoint(340, 140));
    ASSERT_EQ(moved.size(), 1);
    EXPECT_EQ(moved.front().at(0).toInt(), 1);
    EXPECT_EQ(map->center(), kLondon);
    const QPointF corner = map->projection().toScreen(outline.corners()[1]);
    EXPECT_NEAR(corner.x(), 340, 1e-6);
    EXPECT_NEAR(corner.y(), 140, 1e-6);
}

TEST_F(SlippyMapTest, AnOutlineGoesWithItsMap) {
    // The outline is the map's child: the map deletes it after its own members are gone, and the
    // outline must not reach back into the map then (use after destruction; shows under valgrind).
    auto* owner = new SlippyMap(nullptr, fetcher.get());
    QPointer<PolygonOverlay> outline = new PolygonOverlay(owner);
    outline->setCorners({kLondon});
    delete owner;
    EXPECT_TRUE(outline.isNull());
}

} // namespace
} // namespace vd

namespace vd {

// A tile server that never stops sending (one byte at a time) does not hold a tile for ever:
// the overall limit ends it, though the silence limit never fires.
TEST(TileFetcherTest, ATileThatTricklesIsGivenUpAtTheDeadline) {
    test::LocalHttpServer server;
    server.on(QStringLiteral("/tile/1/0/0"),
              {.body = QByteArray(400, 'x'), .contentType = "image/png", .trickleMs = 20});
    QTemporaryDir cacheDir;
    TileFetcher fetcher(cacheDir.filePath(QStringLiteral("tiles")));
    fetcher.setRequestTimeout(5000);
    fetcher.setRequestDeadline(300);
    QSignalSpy failed(&fetcher, &TileFetcher::tileFailed);
    QElapsedTimer clock;
    clock.start();
    const QUrl url = server.url(QStringLiteral("/tile/1/0/0"));
    fetcher.want({url}, "VerdamiraTest");
    ASSERT_TRUE(QTest::qWaitFor([&] { return failed.count() == 1; }, 5000));
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_EQ(fetcher.state(url), TileFetcher::State::failed);
    EXPECT_EQ(fetcher.inFlight(), 0);
}

} // namespace vd
