/*
 * Drives the hive screens and season cards as live widgets in a test window and reads back what
 * they show, finding the parts by object name. The winter card is mostly handed its states through
 * showOutlook and showFallCheck, while the detail screen and the dearth card get database rows and
 * are waited on until they change. The fixture pins the clock to mid-July and seeds one place with
 * two hives before a test body runs. The last test takes pictures when a folder is set and makes
 * no checks.
 */
#include "data/tables/apiaries_table.h"
#include "data/tables/hive_inspections_table.h"
#include "data/tables/hives_table.h"
#include "data/tables/season_windows_table.h"
#include "features/apiary/add_hive_screen.h"
#include "features/apiary/feeding_guidance_card.h"
#include "features/apiary/hive_dearth_card.h"
#include "features/apiary/hive_detail_screen.h"
#include "features/apiary/hive_list_screen.h"
#include "features/apiary/hive_winter_card.h"
#include "l10n/localization_scope.h"
#include "platform/clock.h"
#include "shared/choice_drop_down.h"
#include "shared/info/info_dot.h"
#include "shared/source_links.h"
#include "support/garden_rows.h"
#include "support/modal_sequence.h"
#include "support/screen_window_test.h"
#include "support/screenshot_looks.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

namespace vd {
namespace {

using namespace vd::test;

// Mid-July: inside a heat-based season's summer gap (closed on day 180, reopening on day 250).
const QDateTime kSummer(QDate(2026, 7, 15), QTime(10, 0));

class HiveSeasonCardsTest : public ScreenWindowTest {
protected:
    // Runs after the fixture's members are built, so the clock is already pinned here. The place
    // goes in before the hives that name it. The second hive is there to show that putting off a
    // nudge for one hive leaves the other alone.
    void SetUp() override {
        ScreenWindowTest::SetUp();
        addGardenProfile(db());
        addProperty(db(), QStringLiteral("home"));
        addHive(db(), QStringLiteral("h1"), QStringLiteral("Blue"), QStringLiteral("home"));
        addHive(db(), QStringLiteral("h2"), QStringLiteral("Green"), QStringLiteral("home"));
        showRoot(new Page(QStringLiteral("Home")));
    }
    // Searches the whole subtree, hidden widgets included, and gives null when nothing of that
    // type and name is there. Callers that dereference the result at once rely on the widget
    // existing.
    template <class W = QWidget> static W* named(QWidget* in, const char* name) {
        return in->findChild<W*>(QString::fromLatin1(name));
    }
    // Asks whether the widget would be visible if its container were, so a hidden parent in
    // between counts and the container's own state does not. A widget that does not exist reads as
    // not shown.
    static bool shown(QWidget* in, const char* name) {
        auto* w = named(in, name);
        return w && w->isVisibleTo(in);
    }
    // Writes for h1. An empty honeyFrames records a visit at which no frames were counted, which
    // differs from a count of zero.
    void inspect(const char* id, const QDateTime& at, std::optional<int> honeyFrames) {
        db().hiveInspections().insert(HiveInspectionsCompanion{.id = QString::fromLatin1(id),
                                                               .hiveId = QStringLiteral("h1"),
                                                               .inspectedAt = at,
                                                               .framesOfHoney = honeyFrames});
    }
    // Gives h1 one deep brood box of ten frames, which is enough for its equipment to count as
    // set.
    void deepBoxes() {
        db().hives().update(
            HivesCompanion{
                .equipmentJson = QStringLiteral(
                    "{\"unit\":\"frame\",\"boxes\":[{\"size\":\"deep\",\"frames\":10,\"role\":\"brood\"}]}")},
            QStringLiteral("\"id\" = 'h1'"));
    }
    // The close comes before the reopening in the same year, so the closed span is the stretch
    // between them. 15 July 2026 is day 196, which falls between 180 and 250.
    void heatBasedSeason() {
        db().seasonWindows().insert(SeasonWindowsCompanion{.id = QStringLiteral("home"),
                                                           .propertyId = QStringLiteral("home"),
                                                           .latitude = 33.0,
                                                           .longitude = -97.0,
                                                           .model = QStringLiteral("heatBased"),
                                                           .detectedModel = QStringLiteral("heatBased"),
                                                           .seasonOpenDoy = 250,
                                                           .seasonCloseDoy = 180});
    }
    // A card that has read what it reads, so what a test shows it stays.
    template <class C> C* settled(C* card) {
        // The predicate is never true, so this spends the full 300 ms letting events through. A
        // card's own reads must land before a test hands it a state, or a late answer could
        // overwrite what the test has just set.
        card->resize(700, 400);
        card->show();
        waitFor([] { return false; }, 300);
        drainData(8);
        return card;
    }
    // In season with a verdict that still needs a check: the state in which the winter card and
    // the fall nudge could both want to speak.
    static HiveWinterOutlook unsetWinter() {
        HiveWinterReadiness r;
        r.verdict = WinterReadinessVerdict::needsCheck;
        return {.inSeason = true, .showStoresLine = false, .readiness = r};
    }
    // Out of season, with the stores line asked for. At 6 lb a frame, 4 frames make the 24 lb that
    // the title is expected to show.
    static HiveWinterOutlook storesLine(std::optional<int> frames, double fedLb) {
        HiveWinterReadiness r;
        r.stores.honeyFrames = frames;
        r.stores.lbPerFrame = 6;
        r.stores.fedLb = fedLb;
        r.stores.capacityLb = 54;
        return {.inSeason = false, .showStoresLine = true, .readiness = r};
    }

    // A member, so it takes hold before SetUp and lasts until the fixture is destroyed, covering
    // the rows, the screens and their late reads.
    ScopedClock m_clock{kSummer};
};

TEST_F(HiveSeasonCardsTest, TheSetUpNudgeWaitsForAnInspectionAndGoesOnceEquipmentIsSet) {
    auto* page = new HiveDetailScreen(QStringLiteral("h1"), m_container.get());
    m_navigator->push(page);
    // The nudge widget exists before it is wanted, so the test first waits for it to be built and
    // then checks that it is hidden.
    ASSERT_TRUE(waitFor([&] { return named(page, "hiveEquipmentNudge"); }));
    drainData(8);
    EXPECT_FALSE(shown(page, "hiveEquipmentNudge"));
    // A visit without a honey count is enough to bring the nudge up.
    inspect("i1", kSummer.addDays(-2), std::nullopt);
    ASSERT_TRUE(waitFor([&] { return shown(page, "hiveEquipmentNudge"); }));
    EXPECT_EQ(named(page, "hiveEquipmentNudge")->findChild<QLabel*>(QStringLiteral("tileTitle"))->text(),
              QStringLiteral("Set up this hive's equipment"));
    // The tile opens the equipment sheet.
    bool sheetOpened = false;
    {
        // The steps are in place before the click, because a modal sheet may hold click() until it
        // is closed. The step notes whether the equipment sheet is inside the modal, then cancels
        // it so that control comes back.
        ModalSequence steps({[&](QWidget* modal) {
            sheetOpened = modal->findChild<QWidget*>(QStringLiteral("hiveEquipmentSheet"));
            ModalSequence::click("equipmentCancel")(modal);
        }});
        named<QPushButton>(page, "hiveEquipmentNudgeTile")->click();
        waitFor([&] { return steps.finished(); });
    }
    EXPECT_TRUE(sheetOpened);
    // The sheet was cancelled, so the equipment is written straight to the row. The open page has
    // to notice the change by itself.
    deepBoxes();
    ASSERT_TRUE(waitFor([&] { return !shown(page, "hiveEquipmentNudge"); }));
}

TEST_F(HiveSeasonCardsTest, NotNowPutsOffTheFallNudgeForOneHiveAndItStillSpeaksForTheUnsetVerdict) {
    auto* blue = settled(new HiveWinterCard(QStringLiteral("h1"), &m_window, m_container.get()));
    auto* green = settled(new HiveWinterCard(QStringLiteral("h2"), &m_window, m_container.get()));
    // Both cards get the same two states, so a later difference between them can come only from
    // the click. While the fall nudge speaks, the card for the unset verdict stays hidden.
    for (HiveWinterCard* card : {blue, green}) {
        card->showOutlook(unsetWinter(), UnitSystem{});
        card->showFallCheck({.due = true, .hasWinter = true});
        EXPECT_TRUE(shown(card, "fallStoresNudge"));
        EXPECT_FALSE(shown(card, "winterReadinessCard"));
    }
    named<QPushButton>(blue, "fallNudgeNotNow")->click();
    // Putting the nudge off must not let the unset verdict take its place: the check is still due,
    // so h1's card shows neither.
    ASSERT_TRUE(waitFor([&] { return !shown(blue, "fallStoresNudge"); }));
    EXPECT_FALSE(shown(blue, "winterReadinessCard"));
    EXPECT_TRUE(shown(green, "fallStoresNudge"));
    // Another page of the same hive in the same run keeps it put off.
    auto* again = settled(new HiveWinterCard(QStringLiteral("h1"), &m_window, m_container.get()));
    // This is a new widget on the same container, so the put-off has to be kept outside the card
    // that was clicked.
    again->showFallCheck({.due = true, .hasWinter = true});
    EXPECT_FALSE(shown(again, "fallStoresNudge"));
    // Once the check is no longer due the unset verdict asks for itself.
    blue->showFallCheck({.due = false, .hasWinter = true});
    EXPECT_TRUE(shown(blue, "winterReadinessCard"));
    EXPECT_EQ(named<QLabel>(blue, "winterVerdictTitle")->text(), QStringLiteral("Set up for winter?"));
    // The cards go while the container they were given is still there.
    delete blue;
    delete green;
    delete again;
}

TEST_F(HiveSeasonCardsTest, TheWinterStoresLineCitesItsSourceOnlyWithAFrameCount) {
    auto* card = settled(new HiveWinterCard(QStringLiteral("h1"), &m_window, m_container.get()));
    // The flag line says whether the stores line shows, and source whether its citation does. The
    // title is compared only where a line is expected.
    struct Case {
        std::optional<int> frames;
        double fedLb;
        bool hasWinter;
        bool line;
        bool source;
        const char* title;
    } cases[] = {
        {4, 0, true, true, true, "Winter stores: ~24 lb"},
        {std::nullopt, 9, true, true, false, "Fed so far this winter: ~9 lb sugar-equivalent"},
        {std::nullopt, 0, true, false, false, ""},
        // Where the climate has no winter the line stays away.
        {4, 0, false, false, false, ""},
    };
    // One card serves all the cases in turn, so each state must also clear what the one before it
    // left. The second case, for example, has to hide the source that the first one showed.
    for (const Case& c : cases) {
        card->showFallCheck({.due = false, .hasWinter = c.hasWinter});
        card->showOutlook(storesLine(c.frames, c.fedLb), UnitSystem{});
        EXPECT_EQ(shown(card, "winterStoresLine"), c.line) << c.title;
        EXPECT_EQ(shown(card, "winterStoresSource"), c.source) << c.title;
        if (c.line) {
            EXPECT_EQ(named<QLabel>(card, "winterStoresTitle")->text(), QString::fromUtf8(c.title));
        }
    }
    // After the last case the card has nothing to say, so the whole card is hidden and not just
    // its line.
    EXPECT_FALSE(card->isVisibleTo(&m_window));
    // The links can be read although the widget is hidden, since the search by name does not look
    // at visibility.
    const auto& sources = named<SourceLinks>(card, "winterStoresSource")->sources();
    ASSERT_EQ(sources.size(), 1u);
    EXPECT_EQ(sources.front().label, QStringLiteral("Betterbee"));
    EXPECT_EQ(sources.front().url, QString::fromLatin1(HiveWinterCard::kStoresSourceUrl));
    delete card;
}

TEST_F(HiveSeasonCardsTest, TheDearthCardJudgesStoresInTheSummerGapOnly) {
    heatBasedSeason();
    deepBoxes();
    auto* card = settled(new HiveDearthCard(QStringLiteral("h1"), &m_window, m_container.get()));
    // Nothing counted since the season shut.
    ASSERT_TRUE(waitFor([&] { return card->isVisibleTo(&m_window); }));
    EXPECT_EQ(named<QLabel>(card, "dearthTitle")->text(), QStringLiteral("Set up for the summer dearth?"));
    EXPECT_FALSE(shown(card, "dearthFigure"));
    EXPECT_FALSE(shown(card, "dearthInfo"));

    // A count from before the dearth does not count; one frame since is below two frames' worth.
    inspect("before", QDateTime(QDate(2026, 6, 1), QTime(10, 0)), 8);
    // The season closed on day 180, 29 June, so the 8 frames of 1 June are left out and the 1
    // frame of 12 July stands. At 6 lb a frame that is 6 lb against a minimum of two frames, 12
    // lb.
    inspect("since", kSummer.addDays(-3), 1);
    auto* title = named<QLabel>(card, "dearthTitle");
    ASSERT_TRUE(waitFor([&] {
        return title->text() == QStringLiteral("May not make it through the dearth");
    })) << title->text().toStdString();
    EXPECT_EQ(named<QLabel>(card, "dearthFigure")->text(), QStringLiteral("~6 lb of ~12 lb"));
    EXPECT_EQ(named<QLabel>(card, "dearthText")->text(), QStringLiteral("below the dearth-season minimum"));
    auto* info = named<InfoDot>(card, "dearthInfo");
    ASSERT_TRUE(info->isVisibleTo(card));
    ASSERT_EQ(info->sources().size(), 2u);
    // The first source carries no link, so its url is an empty optional, not an empty string.
    EXPECT_FALSE(info->sources().front().url.has_value());

    // Four frames: ready, no reasons.
    inspect("later", kSummer.addDays(-1), 4);
    // The count of 14 July is newer than the one of 12 July and replaces it: 4 frames are 24 lb,
    // above the 12 lb minimum.
    ASSERT_TRUE(waitFor([&] { return title->text() == QStringLiteral("Looks set for the dearth"); }));
    EXPECT_FALSE(shown(card, "dearthText"));

    // Once the season has reopened there is no dearth to judge.
    db().customStatement(QStringLiteral("UPDATE season_windows SET season_open_doy = 190"));
    // With the reopening moved to day 190, day 196 lies past the closed span, and the open card
    // hides itself.
    ASSERT_TRUE(waitFor([&] { return !card->isVisibleTo(&m_window); }));
    delete card;
}

TEST_F(HiveSeasonCardsTest, TheFeedingGuideUnfoldsToItsReasonsAndItsThreeExtensionPages) {
    auto* card = settled(new FeedingGuidanceCard(&m_window, m_container.get()));
    ASSERT_TRUE(waitFor([&] { return card->isVisibleTo(&m_window); }));
    EXPECT_FALSE(named<QLabel>(card, "feedGuideHeadline")->text().isEmpty());
    EXPECT_FALSE(shown(card, "feedGuideSources"));
    // The guide starts folded with its headline showing. One click on the header brings out the
    // sources, the warning and the reasons together.
    named<QToolButton>(card, "feedGuideHeader")->click();
    EXPECT_TRUE(shown(card, "feedGuideSources"));
    EXPECT_TRUE(shown(card, "feedGuideWarning"));
    EXPECT_FALSE(card->findChildren<QLabel*>(QStringLiteral("feedGuideReason")).isEmpty());
    QStringList labels;
    for (const SourceRef& s : named<SourceLinks>(card, "feedGuideSources")->sources()) {
        labels << s.label;
        EXPECT_TRUE(s.url.startsWith(QStringLiteral("https://"))) << s.url.toStdString();
    }
    // Comparing lists checks the order of the links as well as their names.
    EXPECT_EQ(labels, (QStringList{"Alabama Extension", "Penn State Extension", "MSU Extension"}));
    delete card;
}

// Pictures to look at (VD_SCREENSHOTS): each view at 1280 and 700 wide, in English and Arabic.
TEST_F(HiveSeasonCardsTest, Screenshots) {
    ScreenshotLooks looks{.folder = screenshotFolder(), .window = &m_window, .navigator = m_navigator};
    // Without a folder the test is reported as skipped, not passed.
    if (looks.folder.isEmpty())
        GTEST_SKIP() << "set VD_SCREENSHOTS to a folder to take the pictures";
    looks.settle = [this] { waitFor([] { return false; }, 200); };
    heatBasedSeason();
    inspect("since", kSummer.addDays(-3), 1);
    db().apiaries().insert(ApiariesCompanion{.id = QStringLiteral("north"),
                                             .name = QStringLiteral("North"),
                                             .latitude = 33.0,
                                             .longitude = -97.0});
    db().customStatement(QStringLiteral("UPDATE hives SET apiary_id = 'north' WHERE id = 'h1'"));
    // The first pass runs in English. The switch to Arabic comes at its end, so the second pass
    // builds its screens anew in that language.
    for (int pass = 0; pass < 2; ++pass) {
        auto* page = new HiveDetailScreen(QStringLiteral("h1"), m_container.get());
        m_navigator->push(page);
        waitFor([] { return false; }, 400);
        // The clock stands in July, so the winter card is given its fall and stores states by hand
        // to have something to picture.
        if (auto* winter = page->findChild<HiveWinterCard*>()) {
            winter->showFallCheck({.due = true, .hasWinter = true});
            winter->showOutlook(storesLine(4, 0), UnitSystem{});
        }
        looks.shoot(&m_window, QStringLiteral("hive-season-cards"));
        looks.each(QStringLiteral("hive-move-sheet"), [&](const QString& path) {
            auto* move = page->findChild<QPushButton*>(QStringLiteral("hiveMoveButton"));
            if (!move)
                return;
            // Two modals follow each other: the first step picks the move to a yard, the second
            // fills in the sheet that comes up next.
            ModalSequence steps({ModalSequence::click("moveToYard"), [&](QWidget* sheet) {
                                     auto* where =
                                         sheet->findChild<ChoiceDropDown*>(QStringLiteral("moveWhereTo"));
                                     const int i = where->findData(QStringLiteral("__elsewhere__"));
                                     where->setCurrentIndex(i);
                                     // The index is set from code, so chosen is emitted by hand to
                                     // let the sheet react as it would to a user's pick.
                                     Q_EMIT where->chosen(i);
                                     sheet->findChild<QToolButton*>(QStringLiteral("moveModeAway"))->click();
                                     waitFor([] { return false; }, 200);
                                     m_window.grab().save(path + QStringLiteral(".png"));
                                     // Closing the sheet ends the sequence and lets the click that
                                     // opened it return.
                                     qobject_cast<QDialog*>(sheet)->reject();
                                 }});
            move->click();
        });
        m_navigator->pop();

        auto* add = new AddHiveScreen(m_container.get());
        m_navigator->push(add);
        named<QToolButton>(named(add, "deepBoxes"), "countPlus")->click();
        named<QToolButton>(named(add, "deepBoxes"), "countPlus")->click();
        looks.each(QStringLiteral("add-hive-equipment"), [&](const QString& path) {
            // Scrolls the editor into view with 200 pixels to spare above and below. The pending
            // events must run before the grab for the scroll to appear in the picture.
            add->findChild<QScrollArea*>()->ensureWidgetVisible(named(add, "hiveEquipmentEditor"), 0, 200);
            QApplication::processEvents();
            m_window.grab().save(path + QStringLiteral(".png"));
        });
        m_navigator->pop();

        auto* list = new HiveListScreen(nullptr, m_container.get());
        auto* tab = new Page(QString());
        tab->setBody(list);
        m_navigator->push(tab);
        waitFor([&] { return shown(list, "feedingGuidanceCard"); });
        if (auto* guide = list->findChild<FeedingGuidanceCard*>())
            guide->setExpanded(true);
        looks.shoot(&m_window, QStringLiteral("hive-list-feeding-guide"));
        m_navigator->pop();
        if (pass == 0)
            looks.inArabic();
    }
    // Puts back English and left-to-right after the Arabic pass, so that the change does not
    // outlast this test.
    LocalizationScope::install(QStringLiteral("en"));
    m_window.setLayoutDirection(Qt::LeftToRight);
}

} // namespace
} // namespace vd
