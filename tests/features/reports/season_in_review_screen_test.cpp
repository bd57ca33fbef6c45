/*
 * Checks the year-end review from its calculations up to the whole screen. The heatmap and arc
 * tests call plain functions with hand-worked dates. The screen tests write rows straight into the
 * fixture's database, open the screen for a year, wait until its state reads "content" and compare
 * card titles and texts. Reads finish later than the calls that start them, so assertions on a new
 * year or answer come after a wait. A year already shown has to be left and its provider released
 * before later rows can appear in it.
 */
#include "features/reports/season_in_review_screen.h"

#include "data/helpers/property_time_zone.h"
#include "data/services/reports/season_in_review_service.h"
#include "data/tables/all_tables.h"
#include "features/home/home_tab_pages.h"
#include "features/reports/season_review_views.h"
#include "l10n/app_localizations.h"
#include "l10n/localization_scope.h"
#include "platform/clock.h"
#include "platform/standard_folders.h"
#include "shared/report_frame.h"

#include "support/captured_crash_log.h"
#include "support/fake_plugins.h"
#include "support/garden_rows.h"
#include "support/livestock_rows.h"
#include "support/plant_rows.h"
#include "support/poultry_rows.h"
#include "support/recorded_shares.h"
#include "support/screen_window_test.h"
#include "support/screenshot_looks.h"

#include <QDir>
#include <QPointer>
#include <QPromise>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <map>

namespace vd {
namespace {

// Used only to fix the clock in the fixture. The rows' dates go through propertyDateTime instead,
// so they follow the property's own zone.
const QTimeZone kReviewBerlin("Europe/Berlin");

// The grid is 53 full weeks of seven cells, Monday first, so the first cell may lie in the year
// before. The expected dates are worked by hand: 1 January 2023 is a Sunday, six days after Monday
// 26 December 2022.
TEST(SeasonReviewHeatmap, TheGridStartsOnTheMondayOnOrBeforeNewYear) {
    const struct {
        int year;
        QDate first;
    } cases[] = {
        {2024, QDate(2024, 1, 1)},   // a Monday
        {2023, QDate(2022, 12, 26)}, // a Sunday: six days of the year before
        {2025, QDate(2024, 12, 30)}, // a Wednesday
    };
    for (const auto& c : cases)
        EXPECT_EQ(heatmapFirstDay(c.year), c.first) << c.year;

    // The busiest day has two entries, so the scaling maximum is 2 and 1 January reaches full
    // strength.
    const QMap<QString, int> entries{{QStringLiteral("2023-01-01"), 2}, {QStringLiteral("2023-06-15"), 1}};
    const auto cells = heatmapCells(entries, heatmapMaxPerDay(entries), heatmapFirstDay(2023), 10, 2);
    // Stops the test on a wrong size, because the lines below index into the cells. The order is
    // day by day down each column, 371 cells in all.
    ASSERT_EQ(cells.size(), 53u * 7);
    // 1 January 2023 is the first column's Sunday, at full strength.
    EXPECT_EQ(cells[6].day, QDate(2023, 1, 1));
    EXPECT_EQ(cells[6].alpha, 255);
    // Cells are 10 wide with a gap of 2, so each step is 12. Sunday is row 6, and 6 × 12 = 72 from
    // the top.
    EXPECT_EQ(cells[6].rect, QRectF(0, 72, 10, 10));
    // Cell 0 is 26 December 2022, a day with no entries, so it is fully transparent.
    EXPECT_EQ(cells[0].alpha, 0);
    // The 53rd column reaches into the next January, drawn empty.
    EXPECT_EQ(cells.back().day, QDate(2023, 12, 31));
    // The grid's full width is 53 × 10 + 52 × 2 = 634, and its height is 7 × 10 + 6 × 2 = 82.
    EXPECT_EQ(cells.back().rect.right(), 634);
    EXPECT_EQ(cells.back().rect.bottom(), 82);
    // In 2024 (1 January a Monday) the 53rd column reaches into the next January, drawn empty.
    const auto leap = heatmapCells(entries, 2, heatmapFirstDay(2024), 10, 2);
    EXPECT_EQ(leap.front().day, QDate(2024, 1, 1));
    // The last cell lies 370 days after the first. From 1 January 2024 that passes 31 December,
    // which is 365 days on, and ends on 5 January 2025.
    EXPECT_EQ(leap.back().day, QDate(2025, 1, 5));
    EXPECT_EQ(leap.back().alpha, 0);
    // Right to left the first week is at the right edge.
    const auto rtl = heatmapCells(entries, 2, heatmapFirstDay(2023), 10, 2, true, 634);
    // The mirrored grid needs the total width, 634 here, to measure from. Only the columns swap
    // sides, so the first cell is still the first Monday.
    EXPECT_EQ(rtl[0].rect.right(), 634);
}

// A day without entries is invisible, while a single entry already gets a visible quarter. The
// expected values fit 64 + 192 × count / max, held at 255: 1 of 4 gives 64 + 48 = 112, 2 of 4
// gives 64 + 96 = 160, and 4 of 4 would give 256 and is cut to 255.
TEST(SeasonReviewHeatmap, AlphaRisesFromAQuarterToFull) {
    const struct {
        // The last case has a maximum of 0. It must give the faintest visible value, 64, and not
        // divide by zero.
        int count, max, alpha;
    } cases[] = {{0, 5, 0}, {1, 1, 255}, {1, 4, 112}, {2, 4, 160}, {4, 4, 255}, {3, 0, 64}};
    for (const auto& c : cases)
        EXPECT_EQ(heatmapAlpha(c.count, c.max), c.alpha) << c.count << "/" << c.max;
    // With no entries the maximum is 1 and not 0, so it can serve as a divisor.
    EXPECT_EQ(heatmapMaxPerDay({}), 1);
}

// A span counts in every month it touches, even for one day, and a span with no end runs on
// through the whole year.
TEST(SeasonReviewArc, MonthsCountTheSpansInTheGround) {
    const auto at = [](int y, int m, int d) { return propertyDateTime(QDate(y, m, d), QTime(12, 0)); };
    // Garlic started in November 2024 and has no end, so it adds 1 to all twelve months of 2025.
    // Peas run from 31 March to 1 May and add 1 to March, April and May, although they cover a
    // single day of both March and May.
    const std::vector<SeasonSpan> spans{
        {at(2024, 11, 1), std::nullopt, QStringLiteral("garlic"), true},
        {at(2025, 3, 31), at(2025, 5, 1), QStringLiteral("peas"), true},
    };
    const auto counts = seasonArcCounts(spans, 2025);
    EXPECT_EQ(counts, (std::array<int, 12>{1, 1, 2, 2, 2, 1, 1, 1, 1, 1, 1, 1}));
    // A span that ended before the year began adds nothing, so all twelve counts stay zero.
    const std::vector<SeasonSpan> outside{{at(2019, 1, 1), at(2019, 5, 1), QStringLiteral("old"), true}};
    EXPECT_EQ(seasonArcCounts(outside, 2025), (std::array<int, 12>{}));
}

// Gives each screen test a fixed present, a temporary folder in place of the standard ones, a
// garden profile with one property, and a share sheet that records what it is handed. The clock
// and the folders are global state, so whatever SetUp replaces, TearDown has to put back.
class SeasonInReviewScreenTest : public test::ScreenWindowTest {
protected:
    void SetUp() override {
        // Makes 2026 the current year for every screen test. The default year and the disabled
        // next button both rest on it, and rows dated 2026 have to be read against 15 March.
        Clock::setFixed(QDateTime(QDate(2026, 3, 15), QTime(10, 0), kReviewBerlin));
        // The clock and folders are replaced before the base class sets itself up, so nothing it
        // starts can see the real time or the user's folders. The rows below need db() and so come
        // after it.
        StandardFolders::overrideTemporary(m_temp.path());
        StandardFolders::overrideRuntime(m_temp.path());
        ScreenWindowTest::SetUp();
        test::addGardenProfile(db());
        test::addProperty(db(), QStringLiteral("home"));
        m_platform.registry.add<ShareSheet>(m_shares);
    }
    void TearDown() override {
        // The reverse of SetUp: the window and data go first, while the temporary folders and the
        // fixed clock are still in force.
        ScreenWindowTest::TearDown();
        StandardFolders::clearOverrides();
        Clock::reset();
    }
    // Shows the screen as the root page and waits for its first content. No year means the current
    // one. A wait that runs out records a failure but still returns the screen, so the test goes
    // on.
    SeasonInReviewScreen* open(std::optional<int> year = std::nullopt) {
        auto* screen = showRoot(new SeasonInReviewScreen(year, m_container.get()));
        EXPECT_TRUE(waitFor([&] { return screen->state() == QStringLiteral("content"); }));
        return screen;
    }
    // Lists the card titles in the order the screen gives them. Asking the screen for its cards
    // also builds those still waiting to be painted, so a test of lazy building must not call this
    // too early.
    static QStringList titles(SeasonInReviewScreen* screen) {
        QStringList out;
        for (auto* c : screen->cards())
            out << c->title();
        return out;
    }
    // Lets the left year's provider go, so coming back reads again.
    static void settleDisposal() {
        // Several rounds, because handling events can start data work and finished data work can
        // post new events. One pass could stop halfway through that chain.
        for (int i = 0; i < 4; ++i) {
            QCoreApplication::processEvents();
            test::drainData();
        }
    }
    // Midday leaves twelve hours on either side, so a conversion by a few hours does not move the
    // row to another day, month or year.
    static QDateTime noon(int y, int m, int d) { return propertyDateTime(QDate(y, m, d), QTime(12, 0)); }

    QTemporaryDir m_temp;
    test::FakePlatform m_platform;
    // Held both here and by the platform registry, so a test can read the recorded requests, or
    // order a failure, on the same object the screen shares through.
    std::shared_ptr<test::RecordedShares> m_shares = std::make_shared<test::RecordedShares>();
};

// Covers both ways in: without a year the screen takes it from the clock, and the factory used by
// the home banner passes one on. Stepping forward stops at the current year, so the next button is
// off in 2026 and on in 2024.
TEST_F(SeasonInReviewScreenTest, TheHubOpensTheCurrentYearAndTheBannerItsOwn) {
    auto* screen = open();
    EXPECT_EQ(screen->shownYear(), 2026);
    EXPECT_EQ(screen->title(), QStringLiteral("2026 Season in Review"));
    EXPECT_FALSE(screen->yearStepper()->nextButton()->isEnabled());
    EXPECT_TRUE(screen->yearStepper()->previousButton()->isEnabled());

    const auto& make = HomeServices::instance().makeSeasonInReviewScreen;
    ASSERT_TRUE(make);
    auto* banner = qobject_cast<SeasonInReviewScreen*>(make(2024));
    ASSERT_TRUE(banner);
    showRoot(banner);
    ASSERT_TRUE(waitFor([&] { return banner->state() == QStringLiteral("content"); }));
    EXPECT_EQ(banner->shownYear(), 2024);
    EXPECT_TRUE(banner->yearStepper()->nextButton()->isEnabled());
    banner->yearStepper()->nextButton()->click();
    // Waits on the title because it carries the year. The state may still be the "content" of 2024
    // just after the click.
    ASSERT_TRUE(waitFor([&] { return banner->title() == QStringLiteral("2025 Season in Review"); }));
}

// Weather and the counts at a glance are shown even with no data, while the other cards need
// something to tell. The second half adds rows for the same year and checks that they appear after
// the year is left and opened again.
TEST_F(SeasonInReviewScreenTest, AnEmptyYearShowsTheWeatherAndTheCountsOnly) {
    auto* screen = open(2019);
    const auto& t = AppLocalizations::ofOrTemplate();
    EXPECT_EQ(titles(screen), (QStringList{t.seasonReviewWeather(), t.seasonReviewAtAGlance()}));
    EXPECT_EQ(screen->texts(t.seasonReviewWeather()), QStringList{t.seasonReviewNoWeather()});

    db().journalEntries().insert(JournalEntriesCompanion{
        .id = QStringLiteral("j"), .entryDate = noon(2019, 3, 1), .body = QStringLiteral("x")});
    test::addHive(db(), QStringLiteral("h"), QStringLiteral("North"), std::nullopt);
    // Leaving 2019 is what makes a second read possible. The new rows were written while 2019 was
    // on screen, and its provider may hold the earlier answer until it is released.
    screen->setShownYear(2018);
    ASSERT_TRUE(waitFor([&] { return screen->state() == QStringLiteral("content"); }));
    settleDisposal();
    screen->setShownYear(2019);
    ASSERT_TRUE(
        waitFor([&] { return screen->state() == QStringLiteral("content") && screen->cards().size() == 4; }));
    EXPECT_EQ(titles(screen), (QStringList{t.seasonReviewBees(), t.seasonReviewWeather(),
                                           t.seasonReviewJournal(), t.seasonReviewAtAGlance()}));
    // A hive with no harvest: no best-hive line, though a best hive may be named.
    EXPECT_FALSE(screen->texts(t.seasonReviewBees()).join(u'|').contains(QStringLiteral("Best hive")));
    // One journal entry in the year is enough for the heatmap to be drawn.
    EXPECT_TRUE(screen->findChild<ActivityHeatmap*>());
}

// Builds a year with a single planting, treatment and broody event to catch plurals used for a
// count of one. The same page also checks number grouping, units and which lines are left out when
// their count is zero.
TEST_F(SeasonInReviewScreenTest, OneOfAKindTakesTheSingularTexts) {
    const auto& t = AppLocalizations::ofOrTemplate();
    test::addHive(db(), QStringLiteral("h"), QStringLiteral("North"), std::nullopt);
    // The test adds no treatment type with the id "ox", so foreign key checks are switched off for
    // this one insert and back on straight after it.
    db().execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    db().treatments().insert(TreatmentsCompanion{.id = QStringLiteral("t"),
                                                 .targetType = EntityType::hive,
                                                 .targetId = QStringLiteral("h"),
                                                 .treatmentTypeId = QStringLiteral("ox"),
                                                 .appliedAt = noon(2025, 5, 1)});
    db().execute(QStringLiteral("PRAGMA foreign_keys = ON"));
    test::addFlock(db(), QStringLiteral("f"), QStringLiteral("Layers"), std::nullopt);
    test::addBird(db(), QStringLiteral("hen"), QStringLiteral("f"));
    // A count above 999 shows the thousands separator in "1,200". As the only eggs of the year
    // they also make April the best month.
    test::addEggs(db(), {.id = QStringLiteral("e"),
                         .flockId = QStringLiteral("f"),
                         .day = QDate(2025, 4, 2),
                         .count = 1200,
                         .birdId = QStringLiteral("hen")});
    test::addBirdEventOn(db(), QStringLiteral("b"), QStringLiteral("hen"), BirdEventType::broody,
                         QDate(2025, 5, 1));
    // One animal row can stand for a group: with a size of 2 the card must say "2 goats", counting
    // heads and not rows.
    test::addAnimal(db(), {.id = "g", .kind = LivestockKind::goat, .groupSize = 2});
    test::addAnimalEvent(db(), {.id = "m",
                                .animal = "g",
                                .type = LivestockEventType::milkLogged,
                                .at = noon(2025, 5, 1),
                                .value = 1.0});
    test::addPlantCrop(db(), {.id = QStringLiteral("tomato"), .name = QStringLiteral("Tomato")});
    db().plantings().insert(PlantingsCompanion{.id = QStringLiteral("p"),
                                               .varietyId = QStringLiteral("tomato-unspec"),
                                               .startedMethod = StartedMethod::directSow,
                                               .startedDate = noon(2025, 4, 1)});
    auto* screen = open(2025);
    EXPECT_EQ(titles(screen).first(), t.seasonReviewGarden());
    const QStringList garden = screen->texts(t.seasonReviewGarden());
    EXPECT_TRUE(garden.contains(QStringLiteral("1 Started"))) << garden.join(u'|').toStdString();
    // With nothing lost the line is left out altogether and not shown as "0 Lost".
    EXPECT_FALSE(garden.join(u'|').contains(QStringLiteral("Lost")));
    EXPECT_TRUE(screen->texts(t.seasonReviewBees()).contains(QStringLiteral("1 treatment event")));
    const QStringList flock = screen->texts(t.seasonReviewFlock());
    EXPECT_TRUE(flock.contains(QStringLiteral("1 broody event — may explain production dips")))
        << flock.join(u'|').toStdString();
    EXPECT_TRUE(flock.contains(QStringLiteral("1,200 Total eggs")));
    EXPECT_TRUE(flock.contains(QStringLiteral("Best month: Apr")));
    const QStringList livestock = screen->texts(t.seasonReviewLivestock());
    EXPECT_TRUE(livestock.contains(QStringLiteral("2 goats")));
    EXPECT_TRUE(livestock.contains(QStringLiteral("1.0 gal Milk")));
    // Unbuilt reports: no arrow and nothing to open.
    for (auto* card : screen->cards())
        EXPECT_EQ(card->hasArrow(), card->isTappable());
}

// On a short window the lower cards come once the page is painted: scrolled to its end, the page
// holds every card in order with the same texts the review lists.
TEST_F(SeasonInReviewScreenTest, AShortWindowScrolledToItsEndShowsEveryCard) {
    const auto& t = AppLocalizations::ofOrTemplate();
    test::addPlantCrop(db(), {.id = QStringLiteral("tomato"), .name = QStringLiteral("Tomato")});
    db().plantings().insert(PlantingsCompanion{.id = QStringLiteral("p"),
                                               .varietyId = QStringLiteral("tomato-unspec"),
                                               .startedMethod = StartedMethod::directSow,
                                               .startedDate = noon(2025, 4, 1)});
    test::addHive(db(), QStringLiteral("h"), QStringLiteral("North"), std::nullopt);
    test::addFlock(db(), QStringLiteral("f"), QStringLiteral("Layers"), std::nullopt);
    test::addEggs(
        db(),
        {.id = QStringLiteral("e"), .flockId = QStringLiteral("f"), .day = QDate(2025, 4, 2), .count = 12});
    test::addAnimal(db(), {.id = "g", .kind = LivestockKind::goat, .groupSize = 2});
    db().journalEntries().insert(JournalEntriesCompanion{
        .id = QStringLiteral("j"), .entryDate = noon(2025, 3, 1), .body = QStringLiteral("First sowing")});
    db().weatherSamples().insert(WeatherSamplesCompanion{
        .id = QStringLiteral("w"), .sampledAt = noon(2025, 7, 14), .tempF = 97.0, .precipTodayIn = 1.2});
    // Too low for the seven cards, so the lower ones are still waiting when the page first
    // appears.
    m_window.resize(700, 360);
    m_navigator->resize(m_window.size());
    auto* screen = showRoot(new SeasonInReviewScreen(2025, m_container.get()));
    auto* scroll = screen->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    // The full order of the cards. The rows above give every domain something to show, so none of
    // the seven may be missing.
    const QStringList all{t.seasonReviewGarden(),    t.seasonReviewBees(),    t.seasonReviewFlock(),
                          t.seasonReviewLivestock(), t.seasonReviewWeather(), t.seasonReviewJournal(),
                          t.seasonReviewAtAGlance()};
    // The page's own cards, as painted: not asked through the screen, which builds what waits.
    const auto shown = [&] {
        QStringList out;
        for (auto* card : scroll->widget()->findChildren<SeasonDomainCard*>())
            out << card->title();
        return out;
    };
    // The scroll range grows as cards are added, so every try scrolls to the maximum of that
    // moment. Scrolling once would stop at an end that then moves further down. Comparing whole
    // lists checks the order as well as the presence of the cards.
    ASSERT_TRUE(waitFor([&] {
        if (screen->state() != QStringLiteral("content"))
            return false;
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        return shown() == all;
    })) << shown().join(u'|').toStdString();
    // The last card as painted, found without asking the screen: that would build what still waits
    // at once and move the card after the page was scrolled.
    const auto lastInView = [&] {
        for (auto* card : scroll->widget()->findChildren<SeasonDomainCard*>())
            if (card->title() == t.seasonReviewAtAGlance())
                return scroll->viewport()->rect().intersects(
                    QRect(card->mapTo(scroll->viewport(), QPoint(0, 0)), card->size()));
        return false;
    };
    // The cards can exist before the layout has given them their final place, so this waits again
    // for the position. Requiring a maximum above 0 proves that the page really is longer than the
    // window; without it, a page that fits would pass with 0 equal to 0.
    EXPECT_TRUE(waitFor([&] {
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        return scroll->verticalScrollBar()->value() == scroll->verticalScrollBar()->maximum() &&
               scroll->verticalScrollBar()->maximum() > 0 && lastInView();
    }));
    // Only now is the screen itself asked for its cards, since that call builds whatever is still
    // waiting and would have hidden a card that painting failed to bring.
    EXPECT_EQ(titles(screen), all);
    EXPECT_TRUE(screen->texts(t.seasonReviewGarden()).contains(QStringLiteral("1 Started")));
    EXPECT_TRUE(screen->texts(t.seasonReviewFlock()).contains(QStringLiteral("12 Total eggs")));
    EXPECT_TRUE(screen->texts(t.seasonReviewAtAGlance()).contains(t.seasonReviewJournalEntries()));
    EXPECT_TRUE(screen->findChild<ActivityHeatmap*>());
}

// A planting counts as started only in the year of its start date. One begun earlier and still in
// the ground is carried over, and one that ended before the year counts as neither.
TEST_F(SeasonInReviewScreenTest, PlantingsOfEarlierYearsAreCarriedOverNotStarted) {
    const auto& t = AppLocalizations::ofOrTemplate();
    test::addPlantCrop(db(), {.id = QStringLiteral("tomato"), .name = QStringLiteral("Tomato")});
    // The optional end date decides the status, the archive date and the reason together, so a row
    // cannot be archived in one column and active in another.
    const auto plant = [&](const char* id, const QDateTime& start, std::optional<QDateTime> archived) {
        db().plantings().insert(PlantingsCompanion{
            .id = QString::fromLatin1(id),
            .varietyId = QStringLiteral("tomato-unspec"),
            .startedMethod = StartedMethod::directSow,
            .startedDate = start,
            .status = archived ? PlantingStatus::archived : PlantingStatus::active,
            .archivedAt = archived,
            .archivedReason = archived ? std::optional(ArchivedReason::harvestedOut) : std::nullopt});
    };
    plant("a", noon(2025, 4, 1), std::nullopt);
    plant("b", noon(2025, 5, 1), std::nullopt);
    // Ends in September 2025, so it counts among the three started in 2025 but is gone by 2026,
    // where only the first two remain.
    plant("c", noon(2025, 6, 1), noon(2025, 9, 1));
    // Nothing started this year: the two still growing are carried over.
    auto* screen = open(2026);
    QStringList garden = screen->texts(t.seasonReviewGarden());
    EXPECT_TRUE(garden.contains(QStringLiteral("0 Started"))) << garden.join(u'|').toStdString();
    EXPECT_TRUE(garden.contains(QStringLiteral("2 Active")));
    EXPECT_TRUE(garden.contains(QStringLiteral("2 plantings carried over from earlier years")))
        << garden.join(u'|').toStdString();
    settleDisposal();
    screen->setShownYear(2025);
    // Waits for the text of 2025, because the state alone may still describe 2026. The state is
    // tested first, so texts are read only from a page with content.
    ASSERT_TRUE(waitFor([&] {
        return screen->state() == QStringLiteral("content") &&
               screen->texts(t.seasonReviewGarden()).contains(QStringLiteral("3 Started"));
    }));
    garden = screen->texts(t.seasonReviewGarden());
    EXPECT_FALSE(garden.join(u'|').contains(QStringLiteral("carried over")))
        << garden.join(u'|').toStdString();
}

// Three years of plantings of every kind: the garden card shows them as it did when the review
// read every planting whole.
TEST_F(SeasonInReviewScreenTest, TheGardensFiguresAreThoseTheReviewShowedBefore) {
    const auto& t = AppLocalizations::ofOrTemplate();
    test::addPlantCrop(db(), {.id = QStringLiteral("tomato"), .name = QStringLiteral("Tomato")});
    test::addPlantCrop(db(), {.id = QStringLiteral("bean"), .name = QStringLiteral("Bean")});
    test::addPlantVariety(db(), QStringLiteral("cherokee"), QStringLiteral("tomato"),
                          QStringLiteral("Cherokee Purple"));
    // The last id has no variety row, which makes every fourth planting show as "Unknown". The two
    // ids ending in "unspec" show the bare crop name.
    const QString varieties[] = {QStringLiteral("cherokee"), QStringLiteral("bean-unspec"),
                                 QStringLiteral("tomato-unspec"), QStringLiteral("gone")};
    // Indexed by i % 8, side by side with the kind worked out below. Entry 0 belongs to plantings
    // that are not archived, and entry 4 to archived ones with neither reason nor date. Pests
    // appear twice, which makes them the most common pressure.
    const std::optional<ArchivedReason> reasons[] = {std::nullopt,
                                                     ArchivedReason::harvestedOut,
                                                     ArchivedReason::killedByPests,
                                                     ArchivedReason::died,
                                                     std::nullopt,
                                                     ArchivedReason::killedByCold,
                                                     ArchivedReason::removed,
                                                     ArchivedReason::killedByPests};
    db().execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    db().transaction([&] {
        for (int i = 0; i < 45; ++i) {
            // One start every 17 days from 1 February 2024 to 18 February 2026. Plantings 0 to 19
            // fall in 2024, 20 to 41 in 2025 and 42 to 44 in 2026, which gives the 20, 22 and 3
            // started below.
            const QDateTime start = noon(2024, 2, 1).addDays(i * 17);
            const int kind = i % 8;
            const bool archived = kind != 0;
            // Dated ends come 30 to 85 days after the start, so some plantings cross New Year:
            // number 18 starts on 3 December 2024 and ends on 2 January 2025. Kind 4 is archived
            // without a date and so has no known end.
            const std::optional<QDateTime> end =
                archived && kind != 4 ? std::optional(start.addDays(30 + 11 * (i % 6))) : std::nullopt;
            const QString id = QStringLiteral("s%1").arg(i, 2, 10, QChar(u'0'));
            db().plantings().insert(PlantingsCompanion{
                .id = id,
                .varietyId = varieties[i % 4],
                .startedMethod = StartedMethod::directSow,
                .startedDate = start,
                .status = archived ? PlantingStatus::archived
                                   : (i % 3 ? PlantingStatus::active : PlantingStatus::planned),
                .archivedAt = end,
                .archivedReason = reasons[kind],
                .performanceRating = i % 3 == 1 ? std::optional(PerformanceRating(i % 5)) : std::nullopt});
            // Rates every fifth planting by year, for 2024 and 2025 alike, whether or not it was
            // in the ground then. These ratings overlap with the planting's own, so both sources
            // are exercised.
            if (i % 5 == 2)
                for (int year : {2024, 2025})
                    db().plantingYearRatings().insert(
                        PlantingYearRatingsCompanion{.id = QStringLiteral("r%1-%2").arg(i).arg(year),
                                                     .plantingId = id,
                                                     .year = year,
                                                     .rating = PerformanceRating((i + year) % 5)});
        }
    });
    db().execute(QStringLiteral("PRAGMA foreign_keys = ON"));
    // As read from every planting whole, before its figures came from grouped reads.
    const std::map<int, QStringList> before{
        {2024,
         {QStringLiteral("20 Started"), QStringLiteral("3 Active"), QStringLiteral("10 Lost"),
          QStringLiteral("Top performers: Cherokee Purple Tomato, Unknown, Bean"),
          QStringLiteral("Most common pressure: Killed by pests"),
          QStringLiteral("0,2,4,5,6,6,7,7,9,10,8,9")}},
        {2025,
         {QStringLiteral("22 Started"), QStringLiteral("6 Active"), QStringLiteral("12 Lost"),
          QStringLiteral("8 plantings carried over from earlier years"),
          QStringLiteral("Top performers: Cherokee Purple Tomato, Unknown, Tomato"),
          QStringLiteral("Most common pressure: Killed by pests"),
          QStringLiteral("10,10,10,11,12,12,12,10,9,8,8,8")}},
        {2026,
         {QStringLiteral("3 Started"), QStringLiteral("6 Active"), QStringLiteral("3 Lost"),
          QStringLiteral("13 plantings carried over from earlier years"),
          QStringLiteral("Top performers: Cherokee Purple Tomato, Cherokee Purple Tomato, Unknown"),
          QStringLiteral("Most common pressure: Killed by pests"),
          QStringLiteral("14,15,14,12,12,12,12,12,12,12,12,12")}},
    };
    auto* screen = open(2024);
    for (const auto& [year, texts] : before) {
        settleDisposal();
        screen->setShownYear(year);
        // The year is captured by a named copy because a structured binding cannot be captured
        // directly in C++17. Checking the year and the first card keeps the previous year's page
        // from being read by mistake.
        ASSERT_TRUE(waitFor([&, year = year] {
            return screen->state() == QStringLiteral("content") && screen->shownYear() == year &&
                   !screen->cards().isEmpty() && screen->cards().first()->title() == t.seasonReviewGarden();
        }));
        QStringList got = screen->texts(t.seasonReviewGarden());
        // The arc is drawn and has no text, so its counts are joined into one string and added
        // last. If the chart were missing, the list would be one entry short and the comparison
        // would fail.
        if (auto* arc = screen->findChild<SeasonArcChart*>()) {
            QStringList counts;
            for (int n : arc->counts())
                counts << QString::number(n);
            got << counts.join(u',');
        }
        EXPECT_EQ(got, texts) << year;
    }
}

// The first page (the domains and the weather) shows while the journal and the counts are still
// to come; the whole answer adds them below it, the page's cards kept, and every card reads as on a
// screen given the whole answer alone.
TEST_F(SeasonInReviewScreenTest, TheFirstPageGoesOnWithTheJournalAndTheCounts) {
    const auto& t = AppLocalizations::ofOrTemplate();
    test::addPlantCrop(db(), {.id = QStringLiteral("tomato"), .name = QStringLiteral("Tomato")});
    for (int i = 0; i < 4; ++i)
        db().plantings().insert(PlantingsCompanion{.id = QStringLiteral("p%1").arg(i),
                                                   .varietyId = QStringLiteral("tomato-unspec"),
                                                   .startedMethod = StartedMethod::directSow,
                                                   .startedDate = noon(2025, 3 + i, 1),
                                                   .performanceRating = PerformanceRating::good});
    test::addHive(db(), QStringLiteral("h"), QStringLiteral("North"), std::nullopt);
    db().honeyHarvests().insert(HoneyHarvestsCompanion{.id = QStringLiteral("hh"),
                                                       .hiveId = QStringLiteral("h"),
                                                       .harvestedAt = noon(2025, 7, 1),
                                                       .weight = 40,
                                                       .unit = HoneyUnit::lb});
    test::addFlock(db(), QStringLiteral("f"), QStringLiteral("Layers"), std::nullopt);
    test::addEggs(
        db(),
        {.id = QStringLiteral("e"), .flockId = QStringLiteral("f"), .day = QDate(2025, 4, 2), .count = 12});
    test::addAnimal(db(), {.id = "g", .kind = LivestockKind::goat, .groupSize = 2});
    db().journalEntries().insert(JournalEntriesCompanion{.id = QStringLiteral("j"),
                                                         .entryDate = noon(2025, 3, 1),
                                                         .body = QStringLiteral("First sowing"),
                                                         .linkedEntityType = QStringLiteral("planting"),
                                                         .linkedEntityId = QStringLiteral("p0")});
    db().weatherSamples().insert(WeatherSamplesCompanion{
        .id = QStringLiteral("w"), .sampledAt = noon(2025, 7, 14), .tempF = 97.0, .precipTodayIn = 1.2});
    std::optional<SeasonInReviewData> page;
    // Builds the real answer once and keeps a copy of the first page the callback receives. Both
    // halves are then replayed to the screens by hand, so the test decides when each arrives.
    const SeasonInReviewData whole =
        SeasonInReviewService(db()).build(2025, [&](const SeasonInReviewData& first) { page = first; });
    ASSERT_TRUE(page);
    // A container whose read of 2025 answers as told: `first`, then the whole when let go.
    const QString path = m_db.path();
    // Builds a container whose two answers for 2025 are the given futures. It opens its own
    // connection to the same database file and replaces the boot tasks with a finished value, so
    // the review's answers are the only thing the screen waits for.
    const auto answering = [&](QFuture<Result<SeasonInReviewData>> first,
                               QFuture<Result<SeasonInReviewData>> rest) {
        return std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            databaseProvider.overrideWith([path](Ref&) { return std::make_shared<GardenDatabase>(path); }),
            bootTasksProvider.overrideWithValue(Unit{}),
            seasonReviewAnswersProvider(2025).overrideWithValue({std::move(first), std::move(rest)})});
    };
    // Keyed by title, so comparing two results checks the texts but not the order of the cards.
    // The order is checked through the titles.
    const auto cardTexts = [&](SeasonInReviewScreen* screen) {
        std::map<QString, QStringList> out;
        for (const QString& title : titles(screen))
            out[title] = screen->texts(title);
        return out;
    };
    const QStringList all{t.seasonReviewGarden(),    t.seasonReviewBees(),    t.seasonReviewFlock(),
                          t.seasonReviewLivestock(), t.seasonReviewWeather(), t.seasonReviewJournal(),
                          t.seasonReviewAtAGlance()};
    m_window.resize(700, 360);
    m_navigator->resize(m_window.size());

    // Each answer comes once the screen is shown, as from the data thread.
    QPromise<Result<SeasonInReviewData>> first, held;
    first.start();
    held.start();
    const auto inTwo = answering(first.future(), held.future());
    auto* screen = showRoot(new SeasonInReviewScreen(2025, inTwo.get()));
    first.addResult(Result<SeasonInReviewData>(*page));
    first.finish();
    ASSERT_TRUE(waitFor([&] { return screen->state() == QStringLiteral("content"); }));
    EXPECT_EQ(screen->title(), QStringLiteral("2025 Season in Review"));
    // The export is offered as soon as the first page shows, before the journal and the counts
    // have come.
    EXPECT_FALSE(screen->pdfAction()->isHidden());
    // The first five of the seven: the four domains and the weather.
    EXPECT_EQ(titles(screen), all.mid(0, 5));
    // Becomes null if the card is deleted. Comparing it with the garden card after the second
    // answer shows that the page was extended and not built anew.
    const QPointer<SeasonDomainCard> garden = screen->card(t.seasonReviewGarden());
    held.addResult(Result<SeasonInReviewData>(whole));
    held.finish();
    // Waits on the number of cards, since the state has been "content" from the first page on and
    // would not show that the rest has arrived.
    ASSERT_TRUE(waitFor([&] { return titles(screen).size() == all.size(); }));
    EXPECT_EQ(titles(screen), all);
    EXPECT_EQ(garden.data(), screen->card(t.seasonReviewGarden()));
    const auto shownInTwo = cardTexts(screen);

    // The whole answer alone: its first page never comes.
    QPromise<Result<SeasonInReviewData>> never, wholeAlone;
    never.start();
    wholeAlone.start();
    const auto alone = answering(never.future(), wholeAlone.future());
    auto* wholeScreen = showRoot(new SeasonInReviewScreen(2025, alone.get()));
    wholeAlone.addResult(Result<SeasonInReviewData>(whole));
    wholeAlone.finish();
    ASSERT_TRUE(waitFor([&] { return wholeScreen->state() == QStringLiteral("content"); }));
    EXPECT_EQ(titles(wholeScreen), all);
    EXPECT_EQ(cardTexts(wholeScreen), shownInTwo);
    EXPECT_TRUE(shownInTwo.at(t.seasonReviewGarden()).contains(QStringLiteral("4 Started")));
    EXPECT_TRUE(shownInTwo.at(t.seasonReviewJournal())
                    .contains(t.seasonReviewQuoted(QStringLiteral("First sowing"))));
    EXPECT_TRUE(shownInTwo.at(t.seasonReviewAtAGlance()).contains(t.seasonReviewJournalEntries()));
    // A whole answer that fails after the first page says so in place of the page.
    QPromise<Result<SeasonInReviewData>> shownFirst, failing;
    shownFirst.start();
    failing.start();
    const auto failed = answering(shownFirst.future(), failing.future());
    auto* failedScreen = showRoot(new SeasonInReviewScreen(2025, failed.get()));
    shownFirst.addResult(Result<SeasonInReviewData>(*page));
    shownFirst.finish();
    ASSERT_TRUE(waitFor([&] { return failedScreen->state() == QStringLiteral("content"); }));
    // The failure arrives inside a finished result and not as an exception, in the same way a
    // failed read would be reported.
    failing.addResult(Result<SeasonInReviewData>(Failure{FailureKind::locked, QStringLiteral("busy")}));
    failing.finish();
    ASSERT_TRUE(waitFor([&] { return failedScreen->state() == QStringLiteral("error"); }));
    EXPECT_FALSE(failedScreen->errorText().isEmpty());
    // With the page gone there is nothing to export, so the action is hidden again.
    EXPECT_TRUE(failedScreen->pdfAction()->isHidden());
    // The screens go before the containers they listen to.
    showRoot(new SeasonInReviewScreen(2025, m_container.get()));
    // Deletes the replaced screens now, as deleteLater only posts an event. The containers are
    // locals and go when the test body ends, before TearDown could clear a screen still listening
    // to one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(SeasonInReviewScreenTest, ADomainCardOpensItsReport) {
    test::addHive(db(), QStringLiteral("h"), QStringLiteral("North"), std::nullopt);
    HomeTabPages::ScopedForTesting pages;
    // A plain page with nothing but a title takes the report's place, which is enough to see where
    // the tap leads. It is mounted before the screen opens because the card's arrow goes with
    // having a report to open.
    HomeTabPages::mountPage(ShellPage::honeyYieldReport, [] { return new Page(QStringLiteral("Honey")); });
    auto* screen = open(2025);
    auto* bees = screen->card(AppLocalizations::ofOrTemplate().seasonReviewBees());
    ASSERT_TRUE(bees);
    EXPECT_TRUE(bees->hasArrow());
    bees->tap();
    // The navigation may take a few turns of the event loop, so the page is checked for null
    // before its title is read.
    ASSERT_TRUE(waitFor([&] { return topPage() && topPage()->title() == QStringLiteral("Honey"); }));
}

// Follows one export that succeeds and one whose share fails. In both cases the ring must end, and
// after the failure the review itself has to stay on screen.
TEST_F(SeasonInReviewScreenTest, ThePdfRingThenTheIconAndASnackBarAfterAFailure) {
    test::CapturedCrashLog crashes;
    auto* screen = open(2025);
    ReportPdfAction* pdf = screen->pdfAction();
    ASSERT_TRUE(pdf->isVisibleTo(screen));
    pdf->exportNow();
    EXPECT_TRUE(pdf->isExporting());
    pdf->exportNow(); // the ring: a second press does nothing
    ASSERT_TRUE(waitFor([&] { return !pdf->isExporting(); }, 20'000));
    // Exactly one request proves that the second press was ignored while the first export ran. It
    // also guards the indexing below.
    ASSERT_EQ(m_shares->requests.size(), 1u);
    EXPECT_EQ(m_shares->requests[0].subject, QStringLiteral("Verdamira — 2025 Season in Review"));
    // Taking the path with value(0) gives an empty string when no file was attached, so the check
    // fails instead of reading past the end.
    EXPECT_TRUE(m_shares->requests[0].filePaths.value(0).endsWith(
        QStringLiteral("verdamira-season-review-2025.pdf")));
    // PDF data begins with this marker, so the file's contents are checked as well as its name.
    EXPECT_TRUE(m_shares->contents[0].startsWith("%PDF"));

    // Makes the next share fail after the PDF has been requested, so the error comes from sharing,
    // as the expected snack bar text says.
    m_shares->fail = true;
    pdf->exportNow();
    ASSERT_TRUE(waitFor([&] { return !pdf->isExporting(); }, 20'000));
    EXPECT_TRUE(pdf->button()->isVisibleTo(pdf));
    EXPECT_TRUE(snackText().startsWith(QStringLiteral("The PDF could not be shared:")))
        << snackText().toStdString();
    EXPECT_EQ(screen->state(), QStringLiteral("content"));
}

// Produces pictures for viewing and asserts nothing about their look. It is skipped when no folder
// is given, and it fills the year densely enough to give every card and chart something to draw.
TEST_F(SeasonInReviewScreenTest, Screenshots) {
    const QString folder = test::screenshotFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "VD_SCREENSHOTS is not set";
    test::addPlantCrop(db(), {.id = QStringLiteral("tomato"), .name = QStringLiteral("Tomato")});
    // One planting on the third of each month from February to July. The third of them, started in
    // April, is archived in September as killed by cold, so the garden card has a loss to show.
    for (int i = 0; i < 6; ++i)
        db().plantings().insert(PlantingsCompanion{
            .id = QStringLiteral("p%1").arg(i),
            .varietyId = QStringLiteral("tomato-unspec"),
            .startedMethod = StartedMethod::directSow,
            .startedDate = noon(2025, 2 + i, 3),
            .status = i == 2 ? PlantingStatus::archived : PlantingStatus::active,
            .archivedAt = i == 2 ? std::optional(noon(2025, 9, 1)) : std::nullopt,
            .archivedReason = i == 2 ? std::optional(ArchivedReason::killedByCold) : std::nullopt,
            .performanceRating = PerformanceRating::good});
    // An Arabic name puts right-to-left text into the English pictures too.
    test::addHive(db(), QStringLiteral("h"), QStringLiteral("خلية الشمال"), std::nullopt);
    db().honeyHarvests().insert(HoneyHarvestsCompanion{.id = QStringLiteral("hh"),
                                                       .hiveId = QStringLiteral("h"),
                                                       .harvestedAt = noon(2025, 7, 1),
                                                       .weight = 40,
                                                       .unit = HoneyUnit::lb});
    test::addFlock(db(), QStringLiteral("f"), QStringLiteral("Layers"), std::nullopt);
    // addDays takes whole days, so the half is dropped and the steps alternate between one and two
    // days: 0, 1, 3, 4 and so on up to 298, which is 26 October. The counts cycle from 3 to 6.
    for (int d = 0; d < 200; ++d)
        test::addEggs(db(), {.id = QStringLiteral("e%1").arg(d),
                             .flockId = QStringLiteral("f"),
                             .day = QDate(2025, 1, 1).addDays(d * 1.5),
                             .count = 3 + d % 4});
    test::addAnimal(db(), {.id = "g", .kind = LivestockKind::goat, .groupSize = 3});
    // The day never passes 27, so it is valid in February as well. Month and day together repeat
    // only after 108 entries, so the 60 entries fall on 60 different dates.
    for (int d = 0; d < 60; ++d)
        db().journalEntries().insert(
            JournalEntriesCompanion{.id = QStringLiteral("j%1").arg(d),
                                    .entryDate = noon(2025, 1 + d % 12, 1 + d % 27),
                                    .body = QStringLiteral("Tomatoes looking strong after the rain"),
                                    .linkedEntityType = QStringLiteral("planting"),
                                    .linkedEntityId = QStringLiteral("p1")});
    db().weatherSamples().insert(WeatherSamplesCompanion{
        .id = QStringLiteral("w"), .sampledAt = noon(2025, 7, 14), .tempF = 97.0, .precipTodayIn = 1.2});
    for (const char* language : {"en", "ar"}) {
        // The language, the default locale for numbers and dates, and the layout direction are
        // separate settings. All three change before the screen is created, so it is built in the
        // right language from the start.
        LocalizationScope::install(QString::fromLatin1(language));
        QLocale::setDefault(QLocale(QString::fromLatin1(language)));
        m_window.setLayoutDirection(QLatin1String(language) == QLatin1String("ar") ? Qt::RightToLeft
                                                                                   : Qt::LeftToRight);
        test::ScreenshotLooks looks{folder, &m_window, m_navigator, [] { settleDisposal(); },
                                    QString::fromLatin1(language)};
        auto* screen = open(2025);
        looks.shoot(&m_window, QStringLiteral("season-review"));
        // Grabs the scrolled widget itself, which gives the whole column in one picture and not
        // just the part the window shows.
        if (auto* scroll = screen->findChild<QScrollArea*>())
            scroll->widget()->grab().save(
                QDir(folder).filePath(QStringLiteral("season-review-column-%1.png").arg(language)));
    }
    // The language and the default locale belong to the whole process, so later tests that compare
    // English texts would fail if the Arabic settings stayed.
    LocalizationScope::install(QStringLiteral("en"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    m_window.setLayoutDirection(Qt::LeftToRight);
}

} // namespace
} // namespace vd
