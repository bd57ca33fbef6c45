/*
 * Runs the irrigation card, the drought pill and the dashboard column against a test database and
 * weather set by each test. A card test seeds zones or plantings through a WaterGarden and sets
 * the weather before it opens the card, since the card loads asynchronously and can be checked
 * only after a wait. Later database writes must reach the open card on their own, so the tests
 * wait for a changed text or block count instead of opening it again. The database, weather and
 * container come from the shared fixture, so one change is seen by both the test and its card.
 */
#include "features/home/irrigation_card.h"
#include "features/home/pest_alerts_card.h"

#include "data/helpers/cache_store.h"
#include "data/services/dashboard/irrigation_reconcile_throttle.h"
#include "features/home/dashboard_screen.h"
#include "features/home/drought_pill.h"
#include "features/home/fertigation_card.h"
#include "features/home/irrigation_unit_block.h"
#include "features/home/rainfed_card.h"
#include "features/home/water_cards_fixture.h"
#include "shared/page.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace vd {
namespace {

using Showing = AsyncCardGate::Showing;

// Searches depth first for the layout that holds the widget directly, because QLayout::indexOf
// looks only at a layout's own items. An item that is a widget or a spacer gives a null layout(),
// which the first check turns into "not found here".
QLayout* layoutHolding(QLayout* root, QWidget* widget) {
    if (!root)
        return nullptr;
    if (root->indexOf(widget) >= 0)
        return root;
    for (int i = 0; i < root->count(); ++i)
        if (QLayout* found = layoutHolding(root->itemAt(i)->layout(), widget))
            return found;
    return nullptr;
}

class IrrigationCardTest : public test::WaterCardsFixture {
protected:
    // Returns once the card shows something, be it content or an error, so callers still check
    // which one. The expectation does not stop the test: a card that never settles is returned
    // anyway. A test that expects no card cannot use this.
    std::unique_ptr<IrrigationCard> openCard() {
        auto card = open<IrrigationCard>();
        EXPECT_TRUE(settleUntil([&] { return card->showing() != Showing::nothing; }));
        return card;
    }
    // Lists the header texts in child order, leaving out hidden ones. isVisibleTo asks whether a
    // label would show if the card did, so the result does not depend on the card being on screen.
    static QStringList headers(const QWidget& card) {
        QStringList out;
        for (auto* label : card.findChildren<QLabel*>(QStringLiteral("unitHeader")))
            if (label->isVisibleTo(&card))
                out << label->text();
        return out;
    }
    // Counts visible blocks only; a block that is kept but hidden adds zero, because the bool from
    // isVisibleTo is summed as 0 or 1.
    static int blocks(const QWidget& card) {
        int n = 0;
        for (auto* block : card.findChildren<IrrigationUnitBlock*>())
            n += block->isVisibleTo(&card);
        return n;
    }
};

TEST_F(IrrigationCardTest, OnTrackLinesForOneUnitAndForMany) {
    test::WaterGarden garden(db());
    garden.addZone(QStringLiteral("z1"), QStringLiteral("Front beds"));
    // 0.19 keeps the zone on track, while 0.5 without rain gives the same zone a block in the
    // tests below.
    test::weekOfEt(m_weather, 0.19);
    auto card = openCard();
    ASSERT_EQ(card->showing(), Showing::card);
    EXPECT_EQ(labelText(*card, QStringLiteral("irrigationOnTrack")),
              QStringLiteral("On track — no watering needed today. Recent rain or your current schedule is "
                             "keeping up."));
    EXPECT_EQ(blocks(*card), 0);

    garden.addZone(QStringLiteral("z2"), QStringLiteral("Back beds"));
    garden.addZone(QStringLiteral("z3"), QStringLiteral("Orchard"));
    // The line for one unit starts with "On track", so the prefix "All" can only come from the
    // wording for several units.
    ASSERT_TRUE(settleUntil([&] {
        return labelText(*card, QStringLiteral("irrigationOnTrack")).startsWith("All");
    })) << "the card follows the zones table";
    EXPECT_EQ(labelText(*card, QStringLiteral("irrigationOnTrack")),
              QStringLiteral("All 3 zones on track — no watering needed today. Recent rain or your current "
                             "schedules are keeping up."));
}

TEST_F(IrrigationCardTest, HalfAnInchWithRainComingIsOnTrack) {
    test::WaterGarden garden(db());
    garden.addZone(QStringLiteral("z1"), QStringLiteral("Front beds"));
    // 0.5 alone would call for a block; the 8 mm of rain set against 4 mm of evapotranspiration is
    // what keeps the zone on track.
    test::weekOfEt(m_weather, 0.5, {.etMm = 4, .rainMm = 8});
    auto card = openCard();
    EXPECT_EQ(blocks(*card), 0);
    EXPECT_TRUE(card->findChild<QLabel*>(QStringLiteral("irrigationOnTrack"))->isVisibleTo(card.get()));
}

TEST_F(IrrigationCardTest, HeadersOnlyWithTwoUnitsAndBannerAndPillFollowTheFirst) {
    test::WaterGarden garden(db());
    garden.addZone(QStringLiteral("z1"), QStringLiteral("Front beds"));
    garden.setDrought(QStringLiteral("d2"));
    garden.addPlanting({.id = QStringLiteral("t"),
                        .varietyId = QStringLiteral("tomato-v"),
                        .irrigationType = QStringLiteral("drip"),
                        .location = QStringLiteral("Patio")});
    // The zone (no crops) at 0.18 in is on track; the tomatoes at 0.207 in need water.
    test::weekOfEt(m_weather, 0.18, {.etMm = 6, .highF = 101});
    auto card = openCard();
    EXPECT_EQ(blocks(*card), 1);
    // The zone has no visible block, yet the tomato block still carries its header: the number of
    // units decides, here two, not the number of blocks shown.
    EXPECT_EQ(headers(*card), QStringList{QStringLiteral("Tomato variety · Patio")});
    EXPECT_TRUE(card->findChild<QWidget*>(QStringLiteral("heatBanner"))->isVisibleTo(card.get()));
    EXPECT_TRUE(
        labelText(*card, QStringLiteral("heatBannerText")).startsWith(QStringLiteral("Extreme heat")));
    EXPECT_EQ(labelText(*card, QStringLiteral("droughtPillText")),
              QStringLiteral("D2 · Severe drought  ·  +15% applied"));

    // One unit that needs water: its block alone, no header.
    db().customStatement(QStringLiteral("DELETE FROM plantings"));
    // Waiting for zero blocks first matters: otherwise the later wait for one block could be met
    // by the old tomato block before the new data arrives.
    ASSERT_TRUE(settleUntil([&] { return blocks(*card) == 0; }));
    db().customStatement(QStringLiteral("UPDATE irrigation_zones SET name = 'Only'"));
    // Cached series hold the week at 0.18. They are removed and the new week is set before the
    // drought write below, so a reading made after that write finds 0.5.
    db().execute(QStringLiteral("DELETE FROM kv_cache WHERE key LIKE 'et_series_%'"));
    test::weekOfEt(m_weather, 0.5);
    db().customStatement(QStringLiteral("UPDATE drought_sync_state SET drought_level = 'none'"));
    ASSERT_TRUE(settleUntil([&] { return blocks(*card) == 1; }));
    EXPECT_TRUE(headers(*card).isEmpty());
    EXPECT_FALSE(card->findChild<DroughtPill*>()->isVisibleTo(card.get())) << "no drought, no pill";
    // The second week was set without the 101 °F high, so the banner has to disappear from a card
    // that already showed it.
    EXPECT_FALSE(card->findChild<QWidget*>(QStringLiteral("heatBanner"))->isVisibleTo(card.get()));
}

TEST_F(IrrigationCardTest, BlocksStayOpenAcrossUpdates) {
    test::WaterGarden garden(db());
    garden.addZone(QStringLiteral("z1"), QStringLiteral("Front beds"));
    test::weekOfEt(m_weather, 0.5);
    auto card = openCard();
    auto* block = card->findChild<IrrigationUnitBlock*>();
    ASSERT_TRUE(block);
    EXPECT_FALSE(card->findChild<QWidget*>(QStringLiteral("unitCadenceNote"))->isVisibleTo(card.get()));
    auto* toggle = block->findChild<QPushButton*>(QStringLiteral("unitShowMore"));
    EXPECT_EQ(toggle->text(), QStringLiteral("Show more"));
    toggle->click();
    EXPECT_EQ(toggle->text(), QStringLiteral("Show less"));
    EXPECT_TRUE(card->findChild<QWidget*>(QStringLiteral("unitCadenceNote"))->isVisibleTo(card.get()));

    garden.addZone(QStringLiteral("z2"), QStringLiteral("Back beds"));
    ASSERT_TRUE(settleUntil([&] { return blocks(*card) == 2; }));
    // Comparing pointers proves that the same widget survived. A rebuilt block would start
    // collapsed and lose what the user had opened.
    EXPECT_EQ(card->findChildren<IrrigationUnitBlock*>().first(), block) << "updated in place, not rebuilt";
    EXPECT_TRUE(block->isExpanded());
    // The extra parentheses are needed because the preprocessor would take the comma inside the
    // braces as a separator between macro arguments.
    EXPECT_EQ(headers(*card), (QStringList{QStringLiteral("Front beds"), QStringLiteral("Back beds")}));
}

TEST_F(IrrigationCardTest, SaysInOneLineWhenTheForecastCannotBeReached) {
    test::WaterGarden garden(db());
    garden.addZone(QStringLiteral("z1"), QStringLiteral("Front beds"));
    m_weather.forecastDown();
    auto card = openCard();
    // An unreachable forecast is a normal card with one line of text, not the error state that a
    // failed database read gives.
    ASSERT_EQ(card->showing(), Showing::card);
    auto* line = card->findChild<QLabel*>(QStringLiteral("irrigationOffline"));
    EXPECT_TRUE(line->isVisibleTo(card.get()));
    EXPECT_TRUE(line->text().startsWith(QStringLiteral("Could not reach the forecast")));
    EXPECT_EQ(blocks(*card), 0);
}

TEST_F(IrrigationCardTest, NoUnitsOrNoCoordinatesNoCard) {
    // The false leaves the garden without coordinates. The zone and a dry week are both present,
    // so nothing else can explain the missing card.
    test::WaterGarden garden(db(), false);
    garden.addZone(QStringLiteral("z1"), QStringLiteral("Front beds"));
    test::weekOfEt(m_weather, 0.5);
    auto card = open<IrrigationCard>();
    // Absence cannot be waited for, so the test lets the loading run for a while and then checks
    // that nothing appeared.
    settle(20);
    EXPECT_EQ(card->showing(), Showing::nothing);
    EXPECT_FALSE(card->isVisibleTo(card.get()));
}

TEST_F(IrrigationCardTest, RetryKeepsTheErrorUntilTheNewValueComes) {
    test::WaterGarden garden(db());
    garden.addZone(QStringLiteral("z1"), QStringLiteral("Front beds"));
    test::weekOfEt(m_weather, 0.5);
    // With its table renamed away, the zones query fails, which puts the card into its error
    // state.
    db().execute(QStringLiteral("ALTER TABLE irrigation_zones RENAME TO irrigation_zones_away"));
    auto card = openCard();
    ASSERT_EQ(card->showing(), Showing::error);
    EXPECT_EQ(labelText(*card, QStringLiteral("cardLoadErrorText")),
              QStringLiteral("Couldn't load this — pull to refresh or retry."));
    EXPECT_EQ(labelText(*card, QStringLiteral("sectionCardTitle")), QStringLiteral("IRRIGATION"));

    db().execute(QStringLiteral("ALTER TABLE irrigation_zones_away RENAME TO irrigation_zones"));
    card->findChild<QPushButton*>(QStringLiteral("cardRetry"))->click();
    // The table is back and the retry has started, but its result has not arrived yet. The old
    // error must stay up in between instead of the card going blank.
    container().flush();
    EXPECT_EQ(card->showing(), Showing::error) << "the error stays while the retry runs";
    ASSERT_TRUE(settleTo(*card, Showing::card));
    EXPECT_EQ(blocks(*card), 1);
}

TEST_F(IrrigationCardTest, UpdateScheduleOpensTheIrrigationSettings) {
    int opened = 0;
    // The page factory counts its calls, so a count of one after the click shows that the button
    // led to this page exactly once. It has to be mounted before the click.
    HomeTabPages::mountPage(ShellPage::irrigationSettings, [&opened] {
        ++opened;
        return new Page(QStringLiteral("Irrigation"));
    });
    test::WaterGarden garden(db());
    garden.addZone(QStringLiteral("z1"), QStringLiteral("Front beds"));
    // At 0.1 no watering is needed, and the button must be there all the same.
    test::weekOfEt(m_weather, 0.1);
    auto card = openCard();
    auto* update = card->findChild<QPushButton*>(QStringLiteral("updateSchedule"));
    ASSERT_TRUE(update && update->isVisibleTo(card.get()));
    update->click();
    EXPECT_EQ(opened, 1);
}

TEST(DroughtPillTest, TextsAndColoursByLevel) {
    const struct {
        DroughtLevel level;
        const char* text;
    } cases[] = {
        {DroughtLevel::none, "None · No drought"},
        {DroughtLevel::d0, "D0 · Abnormally dry  ·  +5% applied"},
        {DroughtLevel::d2, "D2 · Severe drought  ·  +15% applied"},
        {DroughtLevel::d4, "D4 · Exceptional drought  ·  +25% applied"},
    };
    // The expected texts hold a middle dot outside ASCII, hence fromUtf8. Only the level "none"
    // has no "applied" part.
    for (const auto& c : cases)
        EXPECT_EQ(DroughtPill::text(c.level), QString::fromUtf8(c.text));
    EXPECT_EQ(DroughtPill::fill(DroughtLevel::d2), QColor(0xFF, 0xAA, 0x00));
    EXPECT_EQ(DroughtPill::textColor(DroughtLevel::d2, false), QColor(0x8A, 0x4B, 0x00));
    EXPECT_EQ(DroughtPill::textColor(DroughtLevel::d2, true), QColor(0xFF, 0xB7, 0x4D));
}

// The dashboard: the water cards after the season banner, irrigation, fertigation, rain-fed; the
// throttled reconcile runs once the data shows.
TEST_F(IrrigationCardTest, TheDashboardStacksTheCardsAndRunsTheReconcile) {
    std::atomic<int> runs{0};
    // A counter stands in for the real reconcile, so the test sees how often it is started without
    // changing any schedule.
    setIrrigationReconcileForTests([&runs](GardenDatabase&, const UserProfileData&) { ++runs; });
    test::WaterGarden garden(db());
    garden.addZone(QStringLiteral("z1"), QStringLiteral("Front beds"));
    test::weekOfEt(m_weather, 0.5);
    DashboardScreen screen(nullptr, &container());
    screen.resize(1280, 800);
    screen.show();
    ASSERT_TRUE(settleUntil([&] { return screen.state() == QStringLiteral("data"); }));
    auto* irrigation = screen.findChild<IrrigationCard*>();
    auto* fertigation = screen.findChild<FertigationCard*>();
    auto* rainfed = screen.findChild<RainfedCard*>();
    ASSERT_TRUE(irrigation && fertigation && rainfed);
    // The cards may sit in a layout nested inside the parent's own, so the column is looked up
    // before positions are compared.
    QLayout* cards = layoutHolding(irrigation->parentWidget()->layout(), irrigation);
    ASSERT_TRUE(cards);
    EXPECT_LT(cards->indexOf(screen.findChild<QWidget*>(QStringLiteral("DashboardCard"))),
              cards->indexOf(irrigation))
        << "after the cards above it";
    EXPECT_LT(cards->indexOf(irrigation), cards->indexOf(fertigation));
    EXPECT_LT(cards->indexOf(fertigation), cards->indexOf(rainfed));
    // The pest alerts close the column; the water cards come just before them.
    EXPECT_EQ(cards->indexOf(rainfed), cards->count() - 2);
    // count() includes spacers too, so these two checks also rule out a stretch at the end of the
    // column.
    EXPECT_EQ(cards->indexOf(screen.findChild<PestAlertsCard*>()), cards->count() - 1);
    EXPECT_TRUE(settleTo(*irrigation, Showing::card));
    EXPECT_TRUE(settleUntil([&] { return runs == 1; }));
    EXPECT_TRUE(CacheStore(db()).read(IrrigationReconcileThrottle::kStampKey));
    db().customStatement(QStringLiteral("UPDATE irrigation_zones SET name = 'Renamed'"));
    // The rename gives the screen new data, which could start a second run; the stamp written by
    // the first one holds it back. The 20 here is the argument of settle, not the 20 minutes of
    // the throttle.
    settle(20);
    EXPECT_EQ(runs, 1) << "a refresh within 20 minutes runs nothing";
}

} // namespace
} // namespace vd
