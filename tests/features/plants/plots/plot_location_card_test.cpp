/*
 * Shows a pinned plot's map card with a local tile server and again with a port that refuses
 * connections. Tiles are requested when the preview is first painted, so the service address must
 * be redirected before the card opens. Each test then waits for the fetcher to finish, grabs the
 * map as an image and checks its pixels along with the coordinates label.
 */
#include "features/plants/plots/plot_location_card.h"

#include "shared/map/slippy_map.h"
#include "shared/map/tile_fetcher.h"
#include "shared/map/web_mercator.h"
#include "support/plant_screen_fixture.h"
#include "support/tile_server.h"
#include "support/wait_until.h"

#include <QImage>
#include <QLabel>
#include <QTemporaryDir>

namespace vd {
namespace {

using namespace vd::test;

// The pinned plot's card over its own tile cache, so nothing another test fetched is drawn.
class PlotLocationCardTest : public PlantScreenTest {
protected:
    void SetUp() override {
        PlantScreenTest::SetUp();
        addPlace(db(), QStringLiteral("home"));
        addPlot(db(), QStringLiteral("b1"), QStringLiteral("home"), QStringLiteral("Bed 1"));
        // Gives the plot its pin. Without a centre the card would have no position to draw.
        db().execute(QStringLiteral("UPDATE zones SET center_lat = 48.2, center_lng = 11.6 WHERE id = 'b1'"));
    }
    Zone plot() { return *db().zones().findById(QStringLiteral("b1")); }
    // The card gets a fixed width and its own suggested height, so the preview has a real size to
    // paint. It uses the fixture's fetcher, which lets a test watch the requests.
    std::unique_ptr<PlotLocationCard> openCard() {
        auto card = std::make_unique<PlotLocationCard>(plot(), *container, nullptr, &fetcher);
        card->resize(400, card->sizeHint().height());
        card->show();
        pump();
        card->preview()->grab(); // the first paint asks for the tiles
        return card;
    }
    // Returns the share of pixels in the area that match, from 0 to 1. QRect's bottom and right
    // are the last pixels inside it, so both loops include them and the count agrees with width
    // times height. The area must not be empty, or this divides by zero, and it has to lie within
    // the frame.
    static double shareOf(const QImage& frame, const QRect& area, const std::function<bool(QColor)>& is) {
        int hits = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                hits += is(frame.pixelColor(x, y)) ? 1 : 0;
        return double(hits) / (area.width() * area.height());
    }
    // Declared before the fetcher, which needs the path when it is built. Members are destroyed in
    // reverse order, so the fetcher is gone before the directory is removed.
    QTemporaryDir cacheDir;
    TileFetcher fetcher{cacheDir.filePath(QStringLiteral("tiles"))};
};

TEST_F(PlotLocationCardTest, TheSatellitePreviewDrawsTheServersTilesAroundThePin) {
    TileServer server;
    ASSERT_NE(server.port, 0);
    // Comes before openCard, which already asks for tiles. The result is held in a variable so
    // that it lives until the test ends.
    const auto serving = server.serveSatellite();
    const auto card = openCard();
    SlippyMap* map = card->preview();
    ASSERT_TRUE(map->isVisible());
    // An idle fetcher alone proves nothing, since it is also idle before the first request; the
    // server must have been asked as well.
    ASSERT_TRUE(waitUntil([&] { return fetcher.inFlight() == 0 && server.requests > 0; }, 5000));
    const QImage frame = map->grab().toImage();

    // A spot away from the pin, the corners and the notices shows the colour of its tile at level 19.
    const QPointF spot(map->width() / 4.0, map->height() / 2.0);
    // Projects the spot to world pixels at level 19. Tiles are 256 pixels wide, so dividing by 256
    // and dropping the fraction gives the tile's column and row, from which the server derives its
    // colour.
    const QPointF world = WebMercator::project(map->projection().toGeo(spot), 19);
    EXPECT_EQ(frame.pixelColor(spot.toPoint()),
              TileServer::colourFor(19, int(world.x() / 256), int(world.y() / 256)));
    EXPECT_FALSE(map->showsOfflineNotice());
    EXPECT_EQ(map->pin(), (std::optional<GeoPoint>(GeoPoint{48.2, 11.6})));
    ASSERT_FALSE(server.agents.isEmpty());
    EXPECT_EQ(server.agents.front(), QStringLiteral("VerdamiraSlippyMap (com.brackenhollow.verdamira)"));
    EXPECT_EQ(card->findChild<QLabel*>(QStringLiteral("pinCoordinates"))->text(),
              QStringLiteral("48.20000, 11.60000"));
}

TEST_F(PlotLocationCardTest, ARefusingServerGivesTheGridTheNoticeAndTheCoordinates) {
    // A closed local port refuses at once, so the failure comes quickly and without leaving the
    // machine.
    const ScopedServiceOverride refusing(QStringLiteral("satelliteTiles"),
                                         QUrl(QStringLiteral("http://127.0.0.1:%1").arg(closedPort())));
    const auto card = openCard();
    SlippyMap* map = card->preview();
    // Waits for the last request as well, so that no late result can change the picture after it
    // is grabbed.
    ASSERT_TRUE(waitUntil([&] { return fetcher.unreachable() && fetcher.inFlight() == 0; }, 5000));
    const QImage frame = map->grab().toImage();
    EXPECT_TRUE(map->showsOfflineNotice());
    // The light grid fills the lower half (its lines in a darker grey) ...
    const QRect lower(0, map->height() / 2, map->width(), map->height() / 2 - 1);
    // The threshold of 80 percent leaves room for the grid lines and for the part of the pin that
    // reaches into this half.
    EXPECT_GT(shareOf(frame, lower, [](QColor c) { return c == QColor(0xE0, 0xE0, 0xE0); }), 0.8);
    EXPECT_GT(shareOf(frame, frame.rect(), [](QColor c) { return c == QColor(0xBD, 0xBD, 0xBD); }), 0.0);
    // ... and the dark notice chip with the sentence sits across the top.
    const QRect top(map->width() / 4, 12, map->width() / 2, 8);
    // A share of 40 percent is enough because the light letters of the notice cover part of the
    // dark chip.
    EXPECT_GT(shareOf(frame, top, [](QColor c) { return c.lightness() < 110; }), 0.4);
    EXPECT_TRUE(card->findChild<QLabel*>(QStringLiteral("pinCoordinates"))->isVisible());
    EXPECT_EQ(card->findChild<QLabel*>(QStringLiteral("pinCoordinates"))->text(),
              QStringLiteral("48.20000, 11.60000"));
    // The missing tiles must not be mistaken for a missing pin: the plot still has its
    // coordinates.
    EXPECT_FALSE(card->findChild<QLabel*>(QStringLiteral("noPinText"))->isVisible());
}

} // namespace
} // namespace vd
