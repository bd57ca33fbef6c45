#include "shared/setup/polygon_step.h"

#include "shared/setup/outline_overlay.h"
#include "shared/setup/wizard_controller.h"
#include "support/place_screen_fixture.h"

#include <QLabel>

namespace vd {
namespace {

class PolygonStepTest : public test::PlaceScreenTest {
protected:
    PolygonStep* open() {
        auto* host = new Page();
        m_step = new PolygonStep({[this] { ++m_nexts; }, {}}, *m_container, host);
        keepTilesLocal(m_step->map());
        host->setBody(m_step);
        showRoot(host);
        return m_step;
    }
    WizardController& controller() { return m_container->notifier(wizardControllerProvider); }
    // Taps at a view position.
    void tapAt(const QPointF& at) { m_step->handleTap(m_step->map()->projection().toGeo(at), at); }
    QPointF centre() const { return {m_step->map()->width() / 2.0, m_step->map()->height() / 2.0}; }
    QPointF screenOf(int corner) const {
        const OutlineCorner& c = m_step->corners().at(static_cast<std::size_t>(corner));
        return m_step->map()->projection().toScreen(GeoPoint{c.latitude, c.longitude});
    }

    PolygonStep* m_step = nullptr;
    int m_nexts = 0;
};

TEST(OutlineHitTest, TheNearestCornerCloserThan28PixelsWins) {
    const MapProjection projection(GeoPoint{40, -100}, 18, QSizeF(400, 300));
    auto cornerAt = [&](QPointF pos) {
        const GeoPoint g = projection.toGeo(pos);
        return OutlineCorner{g.latitude, g.longitude};
    };
    const std::vector<OutlineCorner> corners{cornerAt({100, 100}), cornerAt({140, 100}),
                                             cornerAt({120, 100})};
    struct Case {
        QPointF tap;
        std::optional<int> hit;
    };
    const Case cases[] = {
        {{100, 127}, 0},              // 27 px away
        {{100, 128.5}, std::nullopt}, // farther than 28
        {{130, 100}, 1},              // as near to corner 1 as to corner 2: the one placed first
        {{121, 100}, 2},              // nearest is corner 2
        {{300, 300}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tap.x() << ", " << c.tap.y());
        EXPECT_EQ(OutlineOverlay::findVertexNearPixel(corners, c.tap, projection), c.hit);
    }
    EXPECT_EQ(OutlineOverlay::findVertexNearPixel({}, {1, 1}, projection), std::nullopt);
}

TEST(OutlineHitTest, ExactlyTwentyEightPixelsIsAMiss) {
    const MapProjection projection(GeoPoint{0, 0}, 18, QSizeF(400, 300));
    const GeoPoint g = projection.toGeo({200, 150});
    const std::vector<OutlineCorner> corners{{g.latitude, g.longitude}};
    const QPointF corner = projection.toScreen(g);
    EXPECT_EQ(OutlineOverlay::findVertexNearPixel(corners, corner + QPointF(27.9, 0), projection), 0);
    EXPECT_EQ(OutlineOverlay::findVertexNearPixel(corners, corner + QPointF(28.0, 0), projection),
              std::nullopt);
}

TEST_F(PolygonStepTest, ThreeCornersMakeAnOutlineAndATapOnACornerRemovesIt) {
    open();
    EXPECT_EQ(m_step->map()->center(), (GeoPoint{39.5, -98.35})); // no place yet: the middle of the US
    EXPECT_EQ(m_step->map()->zoom(), 18);
    auto* finish = find(m_step, "finishButton");
    auto* count = find<QLabel>(m_step, "cornerCount");
    EXPECT_EQ(count->text(), QStringLiteral("0 corners"));
    EXPECT_TRUE(find(m_step, "clearCornersButton")->isHidden());
    const QPointF c = centre();
    tapAt(c + QPointF(-100, -60));
    EXPECT_EQ(count->text(), QStringLiteral("1 corner"));
    tapAt(c + QPointF(100, -60));
    EXPECT_EQ(count->text(), QStringLiteral("2 corners"));
    EXPECT_FALSE(finish->isEnabled());
    tapAt(c + QPointF(100, 60));
    tapAt(c + QPointF(-100, 60));
    EXPECT_TRUE(finish->isEnabled());

    // Removing corner 2 of 4 moves the later ones up.
    const OutlineCorner third = m_step->corners()[2];
    tapAt(screenOf(1) + QPointF(5, 5));
    ASSERT_EQ(m_step->corners().size(), 3u);
    EXPECT_EQ(m_step->corners()[1], third);

    click(m_step, "finishButton");
    EXPECT_EQ(m_nexts, 1);
    ASSERT_TRUE(m_container->read(wizardControllerProvider).polygon);
    EXPECT_EQ(*m_container->read(wizardControllerProvider).polygon, m_step->corners());

    click(m_step, "clearCornersButton");
    EXPECT_TRUE(m_step->corners().empty());
    EXPECT_TRUE(m_container->read(wizardControllerProvider).polygon.has_value()); // Clear leaves the record
}

TEST_F(PolygonStepTest, AStoredOutlineComesBackAndSkipDropsIt) {
    controller().setLocation(QStringLiteral("Denver"), QStringLiteral("US"), std::nullopt, std::nullopt,
                             39.74, -104.99);
    controller().setPolygon(
        std::vector<OutlineCorner>{{39.7401, -104.9901}, {39.7402, -104.9899}, {39.7399, -104.9898}});
    open();
    EXPECT_EQ(m_step->map()->center(), (GeoPoint{39.74, -104.99}));
    EXPECT_EQ(m_step->corners().size(), 3u);
    EXPECT_EQ(find<QLabel>(m_step, "cornerCount")->text(), QStringLiteral("3 corners"));
    click(m_step, "skipButton");
    EXPECT_EQ(m_nexts, 1);
    EXPECT_FALSE(m_container->read(wizardControllerProvider).polygon.has_value());
}

TEST_F(PolygonStepTest, APlaceChosenAfterThePageWasBuiltCentresItOnTheNextVisit) {
    open();
    EXPECT_EQ(m_step->map()->center(), (GeoPoint{39.5, -98.35})); // no place yet: the middle of the US
    tapAt(centre());
    m_step->hide();
    controller().setLocation(QStringLiteral("Paris"), QStringLiteral("FR"), -8.0, std::nullopt, 48.85, 2.35);
    m_step->show();
    EXPECT_EQ(m_step->map()->center(), (GeoPoint{48.85, 2.35}));
    EXPECT_TRUE(m_step->corners().empty()); // unsaved corners do not survive leaving the page
}

} // namespace
} // namespace vd
