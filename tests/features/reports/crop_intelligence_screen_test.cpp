/*
 * Opens the crop report against a test database and checks what a user would read on its four
 * tabs: season, soil and inputs, weather, and crops. A few plain tests call helper functions
 * directly; the others run on a fixture that fixes the clock, fills the tables and then opens the
 * screen. Rows normally go in before open(), because an open report keeps its figures until its
 * provider is invalidated. Reads finish in the background, so a check follows one of the fixture's
 * waits. The two long lists are read window by window, so a test of a whole list scrolls to its
 * end first. The last fixture seeds a mixed year and compares a text dump of the screen with
 * literal figures.
 */
#include "features/reports/crop_intelligence_screen.h"

#include "features/home/home_tab_pages.h"

#include "data/helpers/property_time_zone.h"
#include "data/tables/all_tables.h"
#include "features/reports/crop_pressure_card.h"
#include "features/reports/crop_pressure_list.h"
#include "features/reports/crop_report_lists.h"
#include "features/reports/crop_report_rows_model.h"
#include "l10n/app_localizations.h"
#include "l10n/localization_scope.h"
#include "platform/clock.h"
#include "shared/charts/range_bar_strip.h"
#include "shared/charts/simple_line_chart.h"
#include "shared/charts/stacked_area_chart.h"
#include "shared/elided_label.h"
#include "shared/report_frame.h"
#include "shared/segmented_button.h"
#include "shared/theme.h"

#include "support/garden_rows.h"
#include "support/plant_rows.h"
#include "support/screen_window_test.h"
#include "support/screenshot_looks.h"

#include <QAbstractItemView>
#include <QElapsedTimer>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <limits>

namespace vd {
namespace {

// Noon leaves twelve hours on either side, so reading the moment in a nearby time zone does not
// move it to another date.
QDateTime cropNoon(int y, int m, int d) {
    return propertyDateTime(QDate(y, m, d), QTime(12, 0));
}

// A season that runs past New Year wraps: start 9 and end 5 give September to December plus
// January to May, nine months, listed from January up and not from the season's start. A season
// inside one year, 3 to 10, is a plain run, and 1 to 12 gives twelve entries.
TEST(CropReportLists, ASouthernSeasonChartsItsMonthsInCalendarOrder) {
    EXPECT_EQ(cropSeasonMonths(9, 5), (std::vector<int>{1, 2, 3, 4, 5, 9, 10, 11, 12}));
    EXPECT_EQ(cropSeasonMonths(3, 10), (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(cropSeasonMonths(1, 12).size(), 12u);
}

// The limit is on the sum over the months, not on one month. 899 samples in the first month are
// too few; one more in the sixth month makes 900, which is enough, although that month has a
// single sample.
TEST(CropReportLists, FewerThan900SamplesWarn) {
    CropIntelligenceData d;
    d.weatherByMonth[0].sampleCount = 899;
    EXPECT_TRUE(cropWeatherIsLimited(d));
    d.weatherByMonth[5].sampleCount = 1;
    EXPECT_FALSE(cropWeatherIsLimited(d));
}

// Changing both the dark flag and the primary colour shows that medium comes from neither: its
// orange stays the same. High and low do follow the scheme, through its error and outline colours.
TEST(CropPressureFindings, MediumIsOrangeInEveryTheme) {
    for (bool dark : {false, true}) {
        ColorScheme scheme = activeColorScheme();
        scheme.dark = dark;
        scheme.primary = dark ? QColor(0x90, 0xd0, 0x90) : QColor(0x30, 0x60, 0x30);
        EXPECT_EQ(cropFindingColor(PostmortemConfidence::medium, scheme).name(), QStringLiteral("#e67e22"));
        EXPECT_EQ(cropFindingColor(PostmortemConfidence::high, scheme), scheme.error);
        EXPECT_EQ(cropFindingColor(PostmortemConfidence::low, scheme), scheme.outline);
    }
}

// How a user reaches the end of a list: dragging its scroll bar to the bottom, or the End key.
enum class ScrollBy { bar, endKey };

// Gives each test one garden profile, one property and one variety, listed as "Cherokee · Tomato",
// so most tests add just their plantings. The tomato has no growth habit, which keeps its
// plantings out of the status chart; tests that need the chart add a herbaceous bean.
class CropIntelligenceScreenTest : public test::ScreenWindowTest {
protected:
    void SetUp() override {
        // Set before the base class sets up, so what is built there already sees this time. Many
        // expectations rest on the date: 2025 is the current year, so the year stepper cannot go
        // forward; the status chart stops at November; and a planting without an end lasts until
        // this moment.
        Clock::setFixed(QDateTime(QDate(2025, 11, 2), QTime(10, 0), QTimeZone("Europe/Berlin")));
        ScreenWindowTest::SetUp();
        test::addGardenProfile(db());
        test::addProperty(db(), QStringLiteral("home"));
        test::addPlantCrop(db(), {.id = QStringLiteral("tomato"), .name = QStringLiteral("Tomato")});
        test::addPlantVariety(db(), QStringLiteral("cherokee"), QStringLiteral("tomato"),
                              QStringLiteral("Cherokee"));
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: the clock stays fixed until the base class has
        // finished tearing down.
        ScreenWindowTest::TearDown();
        Clock::reset();
    }
    // Inserts a Cherokee planting straight into the table. Status, archive time and reason are
    // independent here, so a test can make an archived planting with no time or no reason, which
    // the report shows as "?" and "Unknown cause".
    void planting(const QString& id, const QDateTime& start, PlantingStatus status = PlantingStatus::active,
                  std::optional<QDateTime> archived = std::nullopt,
                  std::optional<ArchivedReason> reason = std::nullopt) {
        db().plantings().insert(PlantingsCompanion{.id = id,
                                                   .varietyId = QStringLiteral("cherokee"),
                                                   .startedMethod = StartedMethod::directSow,
                                                   .startedDate = start,
                                                   .status = status,
                                                   .archivedAt = archived,
                                                   .archivedReason = reason});
    }
    // Returns once both stages of loading are done, so a test can read the first three tabs at
    // once. EXPECT is used because ASSERT needs a function that returns void; on a timeout the
    // failure is recorded and the screen is still returned.
    CropIntelligenceScreen* open() {
        auto* screen = showRoot(new CropIntelligenceScreen(m_container.get()));
        // The Soil & Inputs and Weather tabs' figures are read after the Season tab's.
        EXPECT_TRUE(
            waitFor([&] { return screen->state() == QStringLiteral("content") && screen->detailsLoaded(); }));
        return screen;
    }
    // The Crops tab shown, its first window read.
    static bool showCrops(CropIntelligenceScreen* screen) {
        // The tab is shown before the wait, and the result is returned so that the caller can stop
        // its test with ASSERT_TRUE when the rows do not come.
        screen->showTab(3);
        return waitFor([&] { return screen->cropRowsLoaded(); });
    }
    // For use after a change of filter or sort. It relies on the screen dropping its loaded flag
    // as soon as the change is made; otherwise the wait would end at once on the old rows.
    static bool waitForCropRows(CropIntelligenceScreen* screen) {
        return waitFor([&] { return screen->cropRowsLoaded(); });
    }
    // The pressure portrait's first window read.
    static CropPressureList* portrait(CropIntelligenceScreen* screen) {
        // The list may not exist yet, so it is tested before its model is touched. A model that is
        // loaded but busy is still reading, and its rows could change under the test. After a
        // timeout the result may be null, which is why callers assert it.
        EXPECT_TRUE(waitFor([&] {
            return screen->pressureList() && screen->pressureList()->model()->isLoaded() &&
                   !screen->pressureList()->model()->isBusy();
        }));
        return screen->pressureList();
    }
    // Scrolls a list down until its last window is read; false when it never got there.
    static bool scrollToEnd(QAbstractItemView* view, CropReportRowsModel* model) {
        // One scroll is not enough: each window that arrives makes the list longer and moves its
        // bottom down. The scroll is therefore repeated on each poll, with the event loop run in
        // between so that the next read can start and deliver.
        return waitFor([&] {
            view->scrollToBottom();
            QCoreApplication::processEvents();
            return model->isLoaded() && model->isAtEnd() && !model->isBusy();
        });
    }
    // Scrolls a list as a user does until its last row is in sight, the model reading each next
    // window as the bottom is reached; false when it never got there.
    static bool scrollLikeAUser(QAbstractItemView* view, CropReportRowsModel* model, ScrollBy by) {
        // Stricter than scrollToEnd: the last row must also be visible. When the final window
        // arrives the view still stands at the old bottom, so having read everything is not proof
        // that the user sees the end; another pass has to scroll there. An empty list has no last
        // row to see and ends in false.
        return waitFor([&] {
            if (by == ScrollBy::bar) {
                // The maximum is read again on each pass because it grows as rows are added.
                view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
            } else {
                // End moves to the last row read so far, so it too has to be pressed again after
                // each window.
                view->setFocus();
                QTest::keyClick(view, Qt::Key_End);
            }
            QCoreApplication::processEvents();
            // visualRect is in viewport coordinates, so it is compared with the viewport's own
            // rectangle. Touching it is enough: the last row need not be wholly in view.
            return model->isLoaded() && model->isAtEnd() && !model->isBusy() &&
                   view->viewport()->rect().intersects(view->visualRect(model->index(model->rowCount() - 1)));
        });
    }
};

// Covers 2025 from both sides: p1 starts in 2024 and dies in March 2025, p2 starts in April 2025.
// Both belong to the year shown, and as they share a name they are listed by start.
TEST_F(CropIntelligenceScreenTest, TheTabsShowTheYearAndTheCropsOpenTheirPlanting) {
    planting(QStringLiteral("p1"), cropNoon(2024, 9, 1), PlantingStatus::archived, cropNoon(2025, 3, 1),
             ArchivedReason::killedByCold);
    planting(QStringLiteral("p2"), cropNoon(2025, 4, 1));
    auto* screen = open();
    const auto& t = AppLocalizations::ofOrTemplate();
    // 2025 is the fixed clock's year, so there is no later year to step to. After stepping back to
    // 2024 the same button must be enabled again.
    EXPECT_FALSE(screen->yearStepper()->nextButton()->isEnabled());
    const QString season = portrait(screen)->summaries().join(u'|');
    EXPECT_TRUE(season.contains(QStringLiteral("Killed by cold"))) << season.toStdString();
    // No samples: the weather tab says so alone.
    EXPECT_TRUE(screen->tabTexts(2).contains(t.reportsNoWeatherDataForYear(QStringLiteral("2025"))));
    ASSERT_TRUE(showCrops(screen));
    EXPECT_EQ(screen->cropRows(), (QStringList{"p1", "p2"}));
    // A start last year shows its year; the end this year does not.
    EXPECT_TRUE(screen->cropRowTexts().join(u'|').contains(QStringLiteral("Sep 1, 2024 → Mar 1")))
        << screen->cropRowTexts().join(u'|').toStdString();
    EXPECT_FALSE(screen->tabTexts(3).contains(t.cropReportNoMatch()));
    // Each filter change starts a new read, so the rows are waited for before they are compared.
    // Archived leaves p1 alone; planned leaves nothing, and then the tab shows its no-match text.
    screen->setCropFilter(PlantingStatus::archived);
    ASSERT_TRUE(waitForCropRows(screen));
    EXPECT_EQ(screen->cropRows(), QStringList{"p1"});
    screen->setCropFilter(PlantingStatus::planned);
    ASSERT_TRUE(waitForCropRows(screen));
    EXPECT_TRUE(screen->tabTexts(3).contains(t.cropReportNoMatch()));

    HomeTabPages::ScopedForTesting pages;
    QString opened;
    // Stands in for the planting page: it notes the id it was asked for and returns a plain page,
    // so the test learns which planting a row opens without building the real page.
    HomeTabPages::mountRecordPage(RecordPage::planting, [&](const QString& id, ProviderContainer*) {
        opened = id;
        return new Page(QStringLiteral("Planting"));
    });
    // The planned filter left no rows, so it is cleared and the list read again before a row is
    // opened. Row 1 is then p2, the later of the two starts.
    screen->setCropFilter(std::nullopt);
    ASSERT_TRUE(waitForCropRows(screen));
    screen->openCropRow(1);
    EXPECT_EQ(opened, QStringLiteral("p2"));

    screen->yearStepper()->previousButton()->click();
    // The content state alone would not do, since the screen was already in it for 2025. The shown
    // year is what tells the new report from the old one.
    ASSERT_TRUE(
        waitFor([&] { return screen->state() == QStringLiteral("content") && screen->shownYear() == 2024; }));
    EXPECT_TRUE(screen->yearStepper()->nextButton()->isEnabled());
}

TEST_F(CropIntelligenceScreenTest, TheSoilAndWeatherTabsShowTheYearShownOnceTheirFiguresAreIn) {
    planting(QStringLiteral("p2"), cropNoon(2025, 4, 1));
    auto* screen = open();
    const auto& t = AppLocalizations::ofOrTemplate();
    screen->showTab(2);
    EXPECT_TRUE(screen->tabTexts(2).contains(t.reportsNoWeatherDataForYear(QStringLiteral("2025"))));
    screen->yearStepper()->previousButton()->click();
    // Waits for the details as well as for the year. The soil and weather figures arrive after the
    // season's, so without that condition the tabs could be read before the 2024 figures are in.
    ASSERT_TRUE(waitFor([&] {
        return screen->state() == QStringLiteral("content") && screen->shownYear() == 2024 &&
               screen->detailsLoaded();
    }));
    EXPECT_TRUE(screen->tabTexts(2).contains(t.reportsNoWeatherDataForYear(QStringLiteral("2024"))));
    // Finding the 2024 message is not enough; no text of the year left behind may remain beside
    // it.
    EXPECT_FALSE(screen->tabTexts(2).join(u'|').contains(QStringLiteral("2025")));
    screen->showTab(1);
    EXPECT_TRUE(screen->tabTexts(1).contains(t.cropReportNoSoilTestsFor(QStringLiteral("2024"))));
}

// Two plantings start in 2024 and one in 2025, and none has ended. For 2025 that makes 1 started,
// 3 active and 2 carried over; for 2024 it makes 2 started and no carried-over note at all.
TEST_F(CropIntelligenceScreenTest, StartedCountsTheYearsOwnAndSaysHowManyWereCarriedOver) {
    planting(QStringLiteral("a"), cropNoon(2024, 5, 1));
    planting(QStringLiteral("b"), cropNoon(2024, 6, 1));
    planting(QStringLiteral("c"), cropNoon(2025, 4, 1));
    auto* screen = open();
    const auto& t = AppLocalizations::ofOrTemplate();
    // Finds a figure by its caption: it collects the label texts of each stat box and, in the box
    // that holds the caption, returns the first one, which is the number. The tab is searched
    // afresh on each call, so it can be used again after a change of year. An unknown caption
    // gives an empty string, which fails the comparison.
    const auto figure = [&](const QString& label) {
        for (QWidget* stat : screen->tabBody(0)->findChildren<QWidget*>(QStringLiteral("cropStat"))) {
            const auto labels = stat->findChildren<QLabel*>();
            QStringList texts;
            for (QLabel* l : labels) {
                // A label that shortens its text to fit may show less than it holds, so the full
                // text is taken where there is one. Otherwise the result would depend on the width
                // of the window.
                auto* elided = qobject_cast<ElidedLabel*>(l);
                texts << (elided ? elided->fullText() : l->text());
            }
            if (texts.contains(label))
                return texts.first();
        }
        return QString();
    };
    EXPECT_EQ(figure(t.cropReportStarted()), QStringLiteral("1"));
    EXPECT_EQ(figure(t.cropReportActive()), QStringLiteral("3"));
    EXPECT_TRUE(screen->tabTexts(0).contains(QStringLiteral("2 plantings carried over from earlier years")))
        << screen->tabTexts(0).join(u'|').toStdString();
    // The Crops tab still lists every planting in the ground that year.
    ASSERT_TRUE(showCrops(screen));
    EXPECT_EQ(screen->cropRows().size(), 3);

    screen->yearStepper()->previousButton()->click();
    ASSERT_TRUE(
        waitFor([&] { return screen->state() == QStringLiteral("content") && screen->shownYear() == 2024; }));
    EXPECT_EQ(figure(t.cropReportStarted()), QStringLiteral("2"));
    EXPECT_FALSE(screen->tabTexts(0).join(u'|').contains(QStringLiteral("carried over")));
}

// The start is at 23:30, half an hour before midnight, so a reading in a zone further east would
// show April 2. The expected "Apr 1" therefore checks that the property's own calendar is used.
TEST_F(CropIntelligenceScreenTest, APressureCardAsksOncePerOpeningAndSaysWhenItFailed) {
    planting(QStringLiteral("gone"), propertyDateTime(QDate(2025, 4, 1), QTime(23, 30)),
             PlantingStatus::archived, std::nullopt, std::nullopt);
    auto* screen = open();
    // Lets work that opening the screen has queued run to its end before the card is tested, so
    // that later waits concern the card's own read.
    for (int i = 0; i < 6; ++i) {
        QCoreApplication::processEvents();
        test::drainData();
    }
    ASSERT_TRUE(waitFor([&] { return screen->state() == QStringLiteral("content"); }));
    CropPressureList* list = portrait(screen);
    ASSERT_TRUE(list);
    // No archive time: "?"; no reason: "Unknown cause"; the start on the property's calendar.
    EXPECT_EQ(list->summaries(), QStringList{QStringLiteral("Apr 1, 2025 → ?  ·  Unknown cause")});
    // Held through a QPointer because the list may delete the card while events run. The pointer
    // then turns null and the test fails cleanly, where a plain pointer would be left dangling.
    QPointer<CropPressureCard> card = list->toggle(0);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->summary(), QStringLiteral("Apr 1, 2025 → ?  ·  Unknown cause"));
    // The read is started by the opening and has not finished when toggle returns, so the card
    // shows as running first.
    EXPECT_EQ(card->detailsState(), QStringLiteral("running"));
    // A deleted card also ends the wait; the assertion after it tells the two outcomes apart.
    ASSERT_TRUE(waitFor([&] { return !card || card->detailsState() != QStringLiteral("running"); }));
    ASSERT_TRUE(card);
    EXPECT_NE(card->detailsState(), QStringLiteral("failed")) << card->detailTexts().join(u'|').toStdString();
    // A tap on the open card closes it again.
    card->toggle();
    EXPECT_FALSE(card->isOpen());
    ASSERT_TRUE(waitFor([&] { return !list->openCard(0); }));

    // A failing read: the card says it failed and why, not that there was no data.
    db().execute(QStringLiteral("DROP TABLE watering_events"));
    // Opening the row again starts a new read, which now meets the missing table. Had the first
    // result been kept, the card would not have come out as failed.
    card = list->toggle(0);
    ASSERT_TRUE(card);
    ASSERT_TRUE(waitFor([&] { return !card || card->detailsState() != QStringLiteral("running"); }));
    ASSERT_TRUE(card);
    EXPECT_EQ(card->detailsState(), QStringLiteral("failed"));
    EXPECT_TRUE(card->detailTexts().join(u'|').contains(QStringLiteral("The analysis could not run:")))
        << card->detailTexts().join(u'|').toStdString();
}

// An open pressure card spans the portrait's list and none of it is cut, in either reading
// direction and at either window width. Right to left, a card opened after the list got
// its scroll bar was placed past the list's left edge, its start cut off.
TEST_F(CropIntelligenceScreenTest, ThePressureCardsFitThePortraitInEitherDirection) {
    for (int i = 0; i < 8; ++i)
        planting(QStringLiteral("d%1").arg(i), cropNoon(2024, 9, 1 + i), PlantingStatus::archived,
                 cropNoon(2025, 3, 1 + i), ArchivedReason::killedByCold);
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        SCOPED_TRACE(direction == Qt::RightToLeft ? "right to left" : "left to right");
        // Set before the screen is opened, so the list and its cards are built in this direction
        // and not turned round afterwards.
        m_window.setLayoutDirection(direction);
        // The navigator is resized together with the window so that the screen inside it takes the
        // new width at once.
        const auto resize = [&](int width) {
            m_window.resize(width, 800);
            m_navigator->resize(width, 800);
        };
        resize(1280);
        auto* screen = open();
        screen->showTab(0);
        CropPressureList* list = portrait(screen);
        ASSERT_TRUE(list);
        auto* view = list->findChild<QListView*>(QStringLiteral("cropPressureView"));
        ASSERT_TRUE(view);
        QPointer<CropPressureCard> card = list->toggle(0);
        ASSERT_TRUE(card);
        ASSERT_TRUE(waitFor([&] { return !card || card->detailsState() != QStringLiteral("running"); }));
        ASSERT_TRUE(card);
        // Opened narrow, then the window widened and narrowed again as a user drags its edge: each
        // first frame after a resize, before the list's delayed layout has run.
        resize(700);
        // Gives the list time to finish the layout for the first narrowing. The loop that follows
        // then measures just the effect of its own resizes.
        QTest::qWait(100);
        for (const int width : {1280, 700, 1280, 700}) {
            SCOPED_TRACE(width);
            resize(width);
            // Events are run once and without waiting, so the positions checked are those of the
            // first frame after the resize.
            QCoreApplication::processEvents();
            const QRect viewport = view->viewport()->rect();
            // A widget's geometry is relative to its parent, so these comparisons hold for a card
            // placed directly on the viewport. Checking both edges catches a card that is shifted
            // as well as one that is too narrow or too wide.
            EXPECT_EQ(card->geometry().left(), viewport.left());
            EXPECT_EQ(card->geometry().right(), viewport.right());
        }
    }
    m_window.setLayoutDirection(Qt::LeftToRight);
}

TEST_F(CropIntelligenceScreenTest, ThePressurePortraitKeepsItsRoomWhenItsCardsCome) {
    // The page above the portrait is not laid out again when its first cards are read.
    int dead = 0;
    // The dead carry over from pass to pass: the counter stays outside the loop, so the passes add
    // 1, 2 and 5 plantings, and ids k0 to k7 are inserted once each.
    for (const int deaths : {1, 3, 8}) {
        SCOPED_TRACE(deaths);
        for (; dead < deaths; ++dead)
            planting(QStringLiteral("k%1").arg(dead), cropNoon(2024, 9, 1 + dead), PlantingStatus::archived,
                     cropNoon(2025, 3, 1 + dead), ArchivedReason::killedByCold);
        auto* screen = open();
        // Taken before waiting for the cards, so the height noted next is what the list keeps free
        // on its own account.
        CropPressureList* built = screen->pressureList();
        ASSERT_TRUE(built);
        const int kept = built->view()->minimumHeight();
        CropPressureList* list = portrait(screen);
        // It must be the same widget as before; a list rebuilt when the cards arrive would make
        // the comparison of heights meaningless.
        ASSERT_EQ(list, built);
        EXPECT_EQ(list->model()->rowCount(), deaths);
        // With minimum and maximum both equal to the earlier height, the view can neither grow nor
        // shrink when its cards come, whether there is 1 or there are 8.
        EXPECT_EQ(list->view()->minimumHeight(), kept);
        EXPECT_EQ(list->view()->maximumHeight(), kept);
    }
}

TEST_F(CropIntelligenceScreenTest, TheCropsListAndThePortraitReadWindowsToTheirEnds) {
    // More than a window of each: two in three died.
    db().transaction([&] {
        // Starts lie one hour apart, so no two are equal and the expected order is simply w000 to
        // w149. The ids are padded to three digits so that they sort the same as text and as
        // numbers. The dead have neither time nor reason, which still counts as a death in the
        // portrait.
        for (int i = 0; i < 150; ++i)
            planting(QStringLiteral("w%1").arg(i, 3, 10, QChar(u'0')), cropNoon(2025, 1, 1).addSecs(i * 3600),
                     i % 3 ? PlantingStatus::archived : PlantingStatus::active);
    });
    auto* screen = open();
    CropPressureList* list = portrait(screen);
    ASSERT_TRUE(list);
    // One window and no more may be read on opening. The rest has to come from scrolling, after
    // which the 100 dead, those whose number is not a multiple of 3, are there in order.
    EXPECT_EQ(list->model()->rowCount(), CropReportRowsModel::kWindow);
    ASSERT_TRUE(scrollToEnd(list->view(), list->model()));
    const QStringList summaries = list->summaries();
    EXPECT_EQ(summaries.size(), 100);
    QStringList dead;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        dead << list->model()->plantingAt(row).planting.id;
    QStringList expectedDead;
    for (int i = 0; i < 150; ++i)
        if (i % 3)
            expectedDead << QStringLiteral("w%1").arg(i, 3, 10, QChar(u'0'));
    EXPECT_EQ(dead, expectedDead);

    ASSERT_TRUE(showCrops(screen));
    auto* model = static_cast<CropReportRowsModel*>(screen->cropList()->model());
    EXPECT_EQ(model->rowCount(), CropReportRowsModel::kWindow);
    ASSERT_TRUE(scrollToEnd(screen->cropList(), model));
    QStringList expected;
    for (int i = 0; i < 150; ++i)
        expected << QStringLiteral("w%1").arg(i, 3, 10, QChar(u'0'));
    // One name: oldest start first.
    EXPECT_EQ(screen->cropRows(), expected);
    // Another sort starts over from its first window.
    screen->setCropSort(CropSort::duration);
    ASSERT_TRUE(waitForCropRows(screen));
    // Back to one window after the whole list had been read shows that the earlier rows were
    // dropped. w000 comes first because it started earliest and is still growing, so it has lasted
    // longest.
    EXPECT_EQ(screen->cropRows().size(), CropReportRowsModel::kWindow);
    EXPECT_EQ(screen->cropRows().first(), QStringLiteral("w000"));
}

// A few hundred plantings of three names over the year: equal starts, the dead, the harvested and
// the growing, rated and unrated, so every order has ties to break across windows.
struct ScrollPlanting {
    QString id;
    // The variety's id, as stored in the row, while name is the text under which the screen lists
    // it. The name sort is checked against that text.
    QString variety;
    QString name;
    QDateTime start;
    PlantingStatus status;
    // Empty for a planting that still grows; its duration then runs to the clock's now.
    std::optional<QDateTime> archived;
    std::optional<ArchivedReason> reason;
    std::optional<PerformanceRating> rating;
};

// Builds the plantings from cycles of different lengths, so that names, starts, fates and ratings
// combine in many ways without randomness. For example, number 1 is a Bean started on January 2,
// harvested out on January 8 and rated one star. Number 0 died of cold on January 6 and is
// unrated. Nothing is inserted here; the callers do that and work out their expectations from the
// same vector.
std::vector<ScrollPlanting> scrollGarden(int count = 320) {
    const QStringList varieties{QStringLiteral("cherokee"), QStringLiteral("bean-unspec"),
                                QStringLiteral("sungold")};
    // In step with the varieties above. The unspecified bean is listed by its crop's name alone,
    // the other two as variety and crop.
    const QStringList names{QStringLiteral("Cherokee · Tomato"), QStringLiteral("Bean"),
                            QStringLiteral("Sungold · Tomato")};
    std::vector<ScrollPlanting> out;
    for (int i = 0; i < count; ++i) {
        // Starts repeat after 97 days, so c003, c100, c197 and c294 all start on January 4. Equal
        // starts are what force the lists to fall back on the id.
        ScrollPlanting p{.id = QStringLiteral("c%1").arg(i, 3, 10, QChar(u'0')),
                         .variety = varieties[i % 3],
                         .name = names[i % 3],
                         .start = cropNoon(2025, 1, 1).addDays(i % 97),
                         .status = PlantingStatus::active,
                         .archived = std::nullopt,
                         .reason = std::nullopt,
                         .rating = std::nullopt};
        // Half of the plantings are archived: a quarter killed by cold and a quarter harvested
        // out, which a list of deaths must leave aside. They end 5 to 17 days after their start.
        if (i % 4 == 0 || i % 4 == 1) {
            p.status = PlantingStatus::archived;
            p.archived = p.start.addDays(5 + i % 13);
            p.reason =
                i % 4 == 0 ? std::optional(ArchivedReason::killedByCold) : ArchivedReason::harvestedOut;
        }
        // Every fifth planting stays unrated. The others take the rating values 0 to 3, shown as
        // one to four stars.
        if (i % 5)
            p.rating = PerformanceRating(i % 5 - 1);
        out.push_back(p);
    }
    return out;
}

// Works out each order in memory with its own comparison and then demands the same ids from the
// screen. Since whole lists are compared, a row lost, repeated or misplaced at the border between
// two windows fails the test.
TEST_F(CropIntelligenceScreenTest, EveryOrderOfTheCropsListScrollsToItsLastRowOnceEach) {
    test::addPlantCrop(db(), {.id = QStringLiteral("bean"), .name = QStringLiteral("Bean")});
    test::addPlantVariety(db(), QStringLiteral("sungold"), QStringLiteral("tomato"),
                          QStringLiteral("Sungold"));
    const std::vector<ScrollPlanting> garden = scrollGarden();
    db().transaction([&] {
        for (const ScrollPlanting& p : garden)
            db().plantings().insert(PlantingsCompanion{.id = p.id,
                                                       .varietyId = p.variety,
                                                       .startedMethod = StartedMethod::directSow,
                                                       .startedDate = p.start,
                                                       .status = p.status,
                                                       .archivedAt = p.archived,
                                                       .archivedReason = p.reason,
                                                       .performanceRating = p.rating});
    });
    // Counts whole 24-hour days from the seconds between start and end, not calendar days. A span
    // in which the clocks go forward is an hour short and so gives one day less.
    const auto days = [&](const ScrollPlanting& p) {
        return (p.archived.value_or(Clock::now()).toSecsSinceEpoch() - p.start.toSecsSinceEpoch()) / 86400;
    };
    // Unrated counts as 0 and so comes after one star in the rating order. The stored values start
    // at 0, hence the added 1.
    const auto score = [](const ScrollPlanting& p) { return p.rating ? int(*p.rating) + 1 : 0; };
    // The last resort of each order: earlier start first, then the smaller id. As ids are unique,
    // no two plantings compare equal, so there is exactly one right order to check.
    const auto ties = [](const ScrollPlanting& a, const ScrollPlanting& b) {
        return std::pair(a.start, a.id) < std::pair(b.start, b.id);
    };
    struct Case {
        CropSort sort;
        std::optional<PlantingStatus> filter;
        ScrollBy by;
        std::function<bool(const ScrollPlanting&, const ScrollPlanting&)> before;
    };
    // The two ways of scrolling take turns, and the last case adds a filter, so that windows are
    // also tried on a part of the plantings. The comparisons refer to the helpers above by
    // reference, which is why those must outlive this list.
    const std::vector<Case> cases{
        {CropSort::name, std::nullopt, ScrollBy::bar,
         [&](const auto& a, const auto& b) { return a.name != b.name ? a.name < b.name : ties(a, b); }},
        {CropSort::startDate, std::nullopt, ScrollBy::endKey, ties},
        {CropSort::duration, std::nullopt, ScrollBy::bar,
         [&](const auto& a, const auto& b) { return days(a) != days(b) ? days(a) > days(b) : ties(a, b); }},
        {CropSort::rating, std::nullopt, ScrollBy::endKey,
         [&](const auto& a, const auto& b) {
             return score(a) != score(b) ? score(a) > score(b) : ties(a, b);
         }},
        {CropSort::name, PlantingStatus::archived, ScrollBy::endKey,
         [&](const auto& a, const auto& b) { return a.name != b.name ? a.name < b.name : ties(a, b); }},
    };
    auto* screen = open();
    ASSERT_TRUE(showCrops(screen));
    const auto& t = AppLocalizations::ofOrTemplate();
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.sort));
        // Filter and sort are both set before the single wait, so the rows read are those of the
        // complete case.
        screen->setCropFilter(c.filter);
        screen->setCropSort(c.sort);
        ASSERT_TRUE(waitForCropRows(screen));
        auto* model = static_cast<CropReportRowsModel*>(screen->cropList()->model());
        EXPECT_EQ(model->rowCount(), CropReportRowsModel::kWindow);
        ASSERT_TRUE(scrollLikeAUser(screen->cropList(), model, c.by));
        std::vector<ScrollPlanting> expected;
        // An empty filter lets everything through. With the archived filter, 160 of the 320
        // remain.
        std::copy_if(garden.begin(), garden.end(), std::back_inserter(expected),
                     [&](const ScrollPlanting& p) { return !c.filter || p.status == *c.filter; });
        std::stable_sort(expected.begin(), expected.end(), c.before);
        QStringList ids;
        for (const ScrollPlanting& p : expected)
            ids << p.id;
        // Every row reached, in its order, none twice.
        EXPECT_EQ(screen->cropRows(), ids);
        // The last row, in sight at the bottom, shows its own name, dates and stars.
        const ScrollPlanting& last = expected.back();
        // The garden lies wholly within the year shown, with its latest possible end on April 24,
        // so neither date carries a year.
        QString caption = QLocale(QLocale::English).toString(last.start.date(), QStringLiteral("MMM d"));
        if (last.archived)
            caption = t.cropReportSpan(
                caption, QLocale(QLocale::English).toString(last.archived->date(), QStringLiteral("MMM d")));
        // Filled stars for the score and hollow ones up to five, for instance ★★☆☆☆ for a score of
        // 2. An unrated planting gets no star text at all, not five hollow stars.
        if (last.rating)
            caption += QStringLiteral(" · ") + QString(QChar(0x2605)).repeated(score(last)) +
                       QString(QChar(0x2606)).repeated(5 - score(last));
        EXPECT_EQ(screen->cropRowTexts().last(), last.name + QStringLiteral(" / ") + caption);
    }
}

// Uses 640 plantings so that the quarter that died is still a long list. Every second one of those
// loses its reason, which must not drop it from the portrait.
TEST_F(CropIntelligenceScreenTest, ThePressurePortraitScrollsToItsLastDeathOnceEach) {
    test::addPlantCrop(db(), {.id = QStringLiteral("bean"), .name = QStringLiteral("Bean")});
    test::addPlantVariety(db(), QStringLiteral("sungold"), QStringLiteral("tomato"),
                          QStringLiteral("Sungold"));
    std::vector<ScrollPlanting> garden = scrollGarden(640);
    // Some dead for no reason given: the portrait shows them beside those the cold took.
    for (std::size_t i = 0; i < garden.size(); i += 8)
        garden[i].reason.reset();
    db().transaction([&] {
        for (const ScrollPlanting& p : garden)
            db().plantings().insert(PlantingsCompanion{.id = p.id,
                                                       .varietyId = p.variety,
                                                       .startedMethod = StartedMethod::directSow,
                                                       .startedDate = p.start,
                                                       .status = p.status,
                                                       .archivedAt = p.archived,
                                                       .archivedReason = p.reason,
                                                       .performanceRating = p.rating});
    });
    std::vector<ScrollPlanting> dead;
    // An empty reason differs from harvested out, so plantings archived without a reason pass this
    // test and count as dead, as they do on the screen.
    std::copy_if(garden.begin(), garden.end(), std::back_inserter(dead), [](const ScrollPlanting& p) {
        return p.status == PlantingStatus::archived && p.reason != ArchivedReason::harvestedOut;
    });
    std::stable_sort(dead.begin(), dead.end(), [](const auto& a, const auto& b) {
        return std::pair(a.start, a.id) < std::pair(b.start, b.id);
    });
    // Guards the test data itself: 640 / 4 is 160. If the garden changed, this would fail before
    // the screen is blamed.
    ASSERT_EQ(dead.size(), 160u);
    auto* screen = open();
    CropPressureList* list = portrait(screen);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->model()->rowCount(), CropReportRowsModel::kWindow);
    ASSERT_TRUE(scrollLikeAUser(list->view(), list->model(), ScrollBy::bar));
    QStringList ids;
    QStringList expected;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        ids << list->model()->plantingAt(row).planting.id;
    for (const ScrollPlanting& p : dead)
        expected << p.id;
    EXPECT_EQ(ids, expected);
    // The last card reads its own dates and cause, and opens on its planting.
    const ScrollPlanting& last = dead.back();
    // By the garden's rule the last death is c484: it starts on April 7, shares that day with c096
    // and comes after it by id. It ends 8 days later, on April 15, killed by cold.
    const QString summary = list->summaries().last();
    const QLocale english(QLocale::English);
    const auto& t = AppLocalizations::ofOrTemplate();
    EXPECT_TRUE(summary.contains(english.toString(last.start.date(), QStringLiteral("MMM d, yyyy"))))
        << summary.toStdString();
    EXPECT_TRUE(summary.contains(english.toString(last.archived->date(), QStringLiteral("MMM d, yyyy"))))
        << summary.toStdString();
    EXPECT_TRUE(
        summary.contains(last.reason ? QStringLiteral("Killed by cold") : t.archivedReasonUnknownCause()))
        << summary.toStdString();
    // Opening the last row checks that the card belongs to the row it was opened on even after
    // several windows have been added.
    CropPressureCard* card = list->toggle(list->model()->rowCount() - 1);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->summary(), summary);
}

// One sample below the limit. They lie ten minutes apart from May 1, so they all fall in May, and
// the message must give the total, 899.
TEST_F(CropIntelligenceScreenTest, LimitedWeatherWarnsBelow900Samples) {
    planting(QStringLiteral("p"), cropNoon(2025, 4, 1));
    db().transaction([&] {
        for (int i = 0; i < 899; ++i)
            db().weatherSamples().insert(
                WeatherSamplesCompanion{.id = QStringLiteral("w%1").arg(i),
                                        .sampledAt = cropNoon(2025, 5, 1).addSecs(i * 600),
                                        .tempF = 60.0});
    });
    auto* screen = open();
    EXPECT_TRUE(screen->tabTexts(2).contains(
        QStringLiteral("Limited weather data (899 samples) — charts may be incomplete.")));
}

// With nothing planted the tab holds its two messages and no section cards, not cards full of
// zeros.
TEST_F(CropIntelligenceScreenTest, AnEmptyYearShowsOnlyItsMessage) {
    auto* screen = open();
    const auto& t = AppLocalizations::ofOrTemplate();
    const QStringList texts = screen->tabTexts(0);
    EXPECT_TRUE(texts.contains(t.cropReportNoPlantingsIn(QStringLiteral("2025"))));
    EXPECT_TRUE(texts.contains(QStringLiteral("Add plantings to start tracking season performance.")));
    EXPECT_TRUE(screen->tabBody(0)->findChildren<ReportSectionCard*>().isEmpty());
}

// Separates three ideas that are easily mixed up: lost covers both archived plantings, the chart
// splits them into harvested and died, and the portrait shows just the one that died. The bean is
// herbaceous because the chart leaves out trees, shrubs and plants of unknown habit.
TEST_F(CropIntelligenceScreenTest, TheSeasonTabCountsChartsAndPortraysOnlyTheDead) {
    test::addPlantCrop(
        db(),
        {.id = QStringLiteral("bean"), .name = QStringLiteral("Bean"), .habit = GrowthHabit::herbaceous});
    const auto add = [&](const QString& id, const QDateTime& start, std::optional<QDateTime> archived,
                         std::optional<ArchivedReason> reason) {
        // The status follows from the other two values: an end or a reason makes the planting
        // archived, neither makes it active.
        db().plantings().insert(PlantingsCompanion{.id = id,
                                                   .varietyId = QStringLiteral("bean-unspec"),
                                                   .startedMethod = StartedMethod::directSow,
                                                   .startedDate = start,
                                                   .status = archived || reason ? PlantingStatus::archived
                                                                                : PlantingStatus::active,
                                                   .archivedAt = archived,
                                                   .archivedReason = reason});
    };
    add(QStringLiteral("harvested"), cropNoon(2025, 3, 1), cropNoon(2025, 7, 1),
        ArchivedReason::harvestedOut);
    add(QStringLiteral("gone"), cropNoon(2025, 4, 1), cropNoon(2025, 6, 1), std::nullopt);
    add(QStringLiteral("growing"), cropNoon(2025, 4, 2), std::nullopt, std::nullopt);
    auto* screen = open();
    const auto& t = AppLocalizations::ofOrTemplate();
    const QStringList texts = screen->tabTexts(0);
    for (const QString& expected :
         {t.cropReportStarted(), QStringLiteral("3"), t.cropReportLostStat(), QStringLiteral("2"),
          t.cropReportStatusOverSeason(), t.cropReportHarvestedRemoved(), t.cropReportPressurePortrait()})
        EXPECT_TRUE(texts.contains(expected)) << expected.toStdString();
    // Nothing rated: no leaderboard and no average.
    EXPECT_FALSE(texts.contains(t.cropReportPerformance()));
    EXPECT_FALSE(texts.contains(t.cropReportAvgRating()));
    // Harvested out counts as lost, but only the death is portrayed.
    CropPressureList* list = portrait(screen);
    ASSERT_TRUE(list);
    const QStringList cards = list->summaries();
    ASSERT_EQ(cards.size(), 1);
    EXPECT_TRUE(cards.front().contains(QStringLiteral("Unknown cause")));
    // January to the current month (November); the harvest and the death show by October.
    auto* chart = screen->tabBody(0)->findChild<StackedAreaChart*>();
    ASSERT_TRUE(chart);
    // The size is asserted before a point is read by index. Eleven points stand for January to
    // November, so index 9 is October.
    ASSERT_EQ(chart->points().size(), 11u);
    const StackedAreaPoint october = chart->points()[9];
    // By October one of the three grows, one is harvested and one is dead, so each band holds a
    // third. January comes before the first start and must be three zeros, not a division by zero.
    EXPECT_NEAR(october.bottom, 100.0 / 3, 1e-9);
    EXPECT_NEAR(october.middle, 100.0 / 3, 1e-9);
    EXPECT_NEAR(october.top, 100.0 / 3, 1e-9);
    EXPECT_EQ(chart->points()[0], (StackedAreaPoint{0, 0, 0}));
}

// The pressure portrait, below the Season tab's first page, follows that page's paint by itself,
// last on the tab.
TEST_F(CropIntelligenceScreenTest, ThePressurePortraitFollowsTheFirstPageByItself) {
    test::addPlantCrop(
        db(),
        {.id = QStringLiteral("bean"), .name = QStringLiteral("Bean"), .habit = GrowthHabit::herbaceous});
    db().plantings().insert(PlantingsCompanion{.id = QStringLiteral("gone"),
                                               .varietyId = QStringLiteral("bean-unspec"),
                                               .startedMethod = StartedMethod::directSow,
                                               .startedDate = cropNoon(2025, 4, 1),
                                               .status = PlantingStatus::archived,
                                               .archivedAt = cropNoon(2025, 6, 1)});
    // Shown directly and not through open(), which would also wait for the details. Here just the
    // arrival of the portrait matters.
    auto* screen = showRoot(new CropIntelligenceScreen(m_container.get()));
    // Shown once its layout takes it in, a turn of the event loop after it is built.
    ASSERT_TRUE(waitFor([&] {
        auto* built = screen->findChild<CropPressureList*>();
        return built && built->isVisible();
    }));
    auto* list = screen->findChild<CropPressureList*>();
    auto* status = screen->findChild<ReportSectionCard*>(QStringLiteral("cropStatusSection"));
    ASSERT_TRUE(status);
    // Both positions are mapped to the screen first, since each widget's own position is relative
    // to its parent.
    EXPECT_GT(list->mapTo(screen, QPoint()).y(), status->mapTo(screen, QPoint()).y());
}

TEST_F(CropIntelligenceScreenTest, TheLeaderboardShowsUnderperformersFromTheSixthRatedPlanting) {
    // Gives the plantings the ratings 4 down to 0, which are five stars down to one. Five of them
    // average (5 + 4 + 3 + 2 + 1) / 5, the 3.0 expected below.
    const auto rate = [&](int n) {
        for (int i = 0; i < n; ++i)
            db().plantings().insert(PlantingsCompanion{.id = QStringLiteral("r%1").arg(i),
                                                       .varietyId = QStringLiteral("cherokee"),
                                                       .startedMethod = StartedMethod::directSow,
                                                       .startedDate = cropNoon(2025, 4, 1 + i),
                                                       .status = PlantingStatus::active,
                                                       .performanceRating = PerformanceRating(4 - i % 5)});
    };
    const auto& t = AppLocalizations::ofOrTemplate();
    rate(5);
    auto* screen = open();
    EXPECT_TRUE(screen->tabTexts(0).contains(t.cropReportTopPerformers()));
    EXPECT_FALSE(screen->tabTexts(0).contains(t.cropReportUnderperformed()));
    EXPECT_TRUE(screen->tabTexts(0).contains(QStringLiteral("3.0")));
    // Only trees and shrubs (the tomato's habit is unknown): no chart, the counts stay.
    EXPECT_TRUE(screen->tabTexts(0).contains(t.cropReportNoAnnualPlantings(QStringLiteral("2025"))));
    db().plantings().insert(PlantingsCompanion{.id = QStringLiteral("sixth"),
                                               .varietyId = QStringLiteral("cherokee"),
                                               .startedMethod = StartedMethod::directSow,
                                               .startedDate = cropNoon(2025, 5, 1),
                                               .status = PlantingStatus::active,
                                               .performanceRating = PerformanceRating::thrived});
    // The report is fixed while open: read it again.
    m_container->invalidate(cropIntelligenceProvider(2025));
    // The old report stays readable until the new one arrives, so the test waits for the new
    // heading and not for a loading state.
    ASSERT_TRUE(waitFor([&] { return screen->tabTexts(0).contains(t.cropReportUnderperformed()); }));
    // Five rows although six plantings are rated: the section is limited in length.
    EXPECT_EQ(screen->tabBody(0)->findChildren<QWidget*>(QStringLiteral("cropBottomRow")).size(), 5);
}

// One test belongs to bed A and the other to no plot. The second must show when no plot is chosen
// and vanish as soon as one is, while the fertiliser stays whatever the choice.
TEST_F(CropIntelligenceScreenTest, SoilTestsFollowTheChosenPlot) {
    test::addGardenPlot(db(), QStringLiteral("bedA"), QStringLiteral("home"), QStringLiteral("Bed A"));
    test::addGardenPlot(db(), QStringLiteral("bedB"), QStringLiteral("home"), QStringLiteral("Bed B"));
    planting(QStringLiteral("p"), cropNoon(2025, 4, 1));
    const auto soilTest = [&](const QString& id, std::optional<QString> zone, std::optional<double> ph,
                              const QDateTime& done) {
        db().soilTests().insert(SoilTestsCompanion{.id = id,
                                                   .propertyId = QStringLiteral("home"),
                                                   .zoneId = zone,
                                                   .sampleLabel = id,
                                                   .completedAt = done,
                                                   .ph = ph});
    };
    soilTest(QStringLiteral("a"), QStringLiteral("bedA"), 6.4, cropNoon(2025, 5, 3));
    soilTest(QStringLiteral("loose"), std::nullopt, 5.5, cropNoon(2025, 6, 9));
    // Fertiliser applied, no nitrogen amount recorded.
    db().fertilizerApplications().insert(FertilizerApplicationsCompanion{.id = QStringLiteral("f"),
                                                                         .targetType = EntityType::planting,
                                                                         .targetId = QStringLiteral("p"),
                                                                         .appliedAt = cropNoon(2025, 5, 1)});
    auto* screen = open();
    const auto& t = AppLocalizations::ofOrTemplate();
    ASSERT_TRUE(screen->plotChips());
    // Two plots and, in front of them, the choice of all: segment 0 clears the plot and segment 1
    // is bed A.
    EXPECT_EQ(screen->plotChips()->count(), 3);
    // Looks the chart up on each use, because choosing a plot changes the tab's contents and a
    // plot without tests has no chart.
    const auto phChart = [&] { return screen->tabBody(1)->findChild<SimpleLineChart*>(); };
    ASSERT_TRUE(phChart());
    // In the order of completion, May 3 before June 9. Neither test has nutrient values, which is
    // why the tab also says so further down.
    EXPECT_EQ(phChart()->values(), (std::vector<double>{6.4, 5.5}));
    EXPECT_TRUE(screen->tabTexts(1).contains(t.cropReportNoAmounts()));
    EXPECT_TRUE(screen->tabTexts(1).contains(t.cropReportNoNutrients()));

    screen->plotChips()->segment(1)->click();
    EXPECT_EQ(screen->soilPlot(), QStringLiteral("bedA"));
    ASSERT_TRUE(phChart());
    EXPECT_EQ(phChart()->values(), std::vector<double>{6.4});
    // One test: its date at both ends.
    QStringList dates;
    for (QLabel* label : screen->tabBody(1)->findChildren<QLabel*>(QStringLiteral("cropPhDate")))
        dates << label->text();
    EXPECT_EQ(dates, (QStringList{"May 3", "May 3"}));

    screen->setSoilPlot(QStringLiteral("bedB"));
    // A plot without tests gets the message for the year in place of the chart, not an empty
    // chart.
    EXPECT_FALSE(phChart());
    EXPECT_TRUE(screen->tabTexts(1).contains(t.cropReportNoSoilTestsFor(QStringLiteral("2025"))));
    // The fertiliser is never filtered by plot.
    EXPECT_TRUE(screen->tabTexts(1).contains(t.cropReportNoAmounts()));
    screen->plotChips()->segment(0)->click();
    EXPECT_EQ(screen->soilPlot(), std::nullopt);
}

// One plot leaves nothing to choose between, so no chips are built and plotChips() gives null.
// Code that uses the chips must allow for that.
TEST_F(CropIntelligenceScreenTest, ASinglePlotHasNoChips) {
    test::addGardenPlot(db(), QStringLiteral("bedA"), QStringLiteral("home"), QStringLiteral("Bed A"));
    planting(QStringLiteral("p"), cropNoon(2025, 4, 1));
    auto* screen = open();
    EXPECT_FALSE(screen->plotChips());
    EXPECT_TRUE(screen->tabTexts(1).contains(
        AppLocalizations::ofOrTemplate().cropReportNoFertilizerFor(QStringLiteral("2025"))));
}

// A thousand samples clear the limit of 900. Temperatures run from 20 to 49°F, so there is frost
// but nothing near heat, and the heat row must be left out, not shown as zero.
TEST_F(CropIntelligenceScreenTest, WeatherChartsFrostWithoutHeatAndMetricLimits) {
    planting(QStringLiteral("p"), cropNoon(2025, 4, 1));
    db().transaction([&] {
        for (int i = 0; i < 1000; ++i)
            db().weatherSamples().insert(
                WeatherSamplesCompanion{.id = QStringLiteral("w%1").arg(i),
                                        .sampledAt = cropNoon(2025, 1, 1).addSecs(i * 3600),
                                        .tempF = 20.0 + (i % 30),
                                        .precipTodayIn = 0.0});
    });
    auto* screen = open();
    const auto& t = AppLocalizations::ofOrTemplate();
    QStringList texts = screen->tabTexts(2);
    // Rain was recorded, but as zero throughout. That counts as no rain and gives the message
    // where a chart would be flat.
    EXPECT_TRUE(texts.contains(t.cropReportNoPrecip()));
    EXPECT_TRUE(texts.contains(QStringLiteral("Frost days (≤32°F)"))) << texts.join(u'|').toStdString();
    EXPECT_FALSE(texts.join(u'|').contains(QStringLiteral("Heat days")));
    EXPECT_TRUE(screen->tabBody(2)->findChild<RangeBarStrip*>());

    // The empty condition updates the profile whatever its id. The screen learns of the new units
    // when the provider is invalidated; the limits are then written in Celsius, 32°F as 0°C.
    db().userProfile().update(UserProfileCompanion{.units = Units::metric}, {});
    m_container->invalidate(userProfileProvider);
    ASSERT_TRUE(waitFor([&] { return screen->tabTexts(2).contains(QStringLiteral("Frost days (≤0°C)")); }));
    EXPECT_TRUE(screen->tabTexts(2).contains(t.cropReportExtremeMetric()));
}

// A report without a portrait gives an empty list, so the dump can be made for any year. The
// summaries cover the rows read so far, as nothing is scrolled here.
QStringList pressureSummaries(CropIntelligenceScreen* screen) {
    if (!screen->pressureList())
        return {};
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen->pressureList()->model()->isLoaded(); }));
    return screen->pressureList()->summaries();
}
QStringList cropRowTexts(CropIntelligenceScreen* screen) {
    return screen->cropRowTexts();
}
// The Season tab's texts but the portrait's cards.
QStringList seasonTexts(CropIntelligenceScreen* screen) {
    return screen->tabTexts(0);
}

// A year of the garden's every kind of planting, the same figures shown as the report showed them
// when it read every planting whole.
class CropIntelligenceFiguresTest : public CropIntelligenceScreenTest {
protected:
    // Seeds 42 plantings, one every 11 days from 1 September 2024 to 26 November 2025. The last
    // ones start after the fixed clock's date. Varieties repeat every 4 and fates every 7, so each
    // of the 28 pairs occurs.
    void SetUp() override {
        CropIntelligenceScreenTest::SetUp();
        test::addPlantCrop(
            db(),
            {.id = QStringLiteral("bean"), .name = QStringLiteral("Bean"), .habit = GrowthHabit::herbaceous});
        test::addPlantCrop(db(), {.id = QStringLiteral("apple"),
                                  .name = QStringLiteral("Apple"),
                                  .perennial = true,
                                  .habit = GrowthHabit::tree});
        test::addPlantVariety(db(), QStringLiteral("bean-blue"), QStringLiteral("bean"),
                              QStringLiteral("Blue Lake"));
        const QString varieties[] = {QStringLiteral("cherokee"), QStringLiteral("bean-unspec"),
                                     QStringLiteral("bean-blue"), QStringLiteral("apple-unspec")};
        // Indexed by the planting's kind. The first two are the active and the planned, which have
        // no reason; the fifth is archived and has none either.
        const std::optional<ArchivedReason> reasons[] = {std::nullopt,
                                                         std::nullopt,
                                                         ArchivedReason::harvestedOut,
                                                         ArchivedReason::killedByPests,
                                                         std::nullopt,
                                                         ArchivedReason::removed,
                                                         ArchivedReason::sold};
        db().transaction([&] {
            for (int i = 0; i < 42; ++i) {
                const QDateTime start = cropNoon(2024, 9, 1).addDays(i * 11);
                const int kind = i % 7;
                // Kinds 2 to 6 are archived, and kind 4 has no end time. The others last 25 to 77
                // days: g09 starts on 9 December 2024 and, as 9 % 5 is 4, ends 77 days later on 24
                // February.
                const bool archived = kind >= 2;
                // Some archived with no time; the rest some weeks after their start.
                const std::optional<QDateTime> end =
                    archived && kind != 4 ? std::optional(start.addDays(25 + 13 * (i % 5))) : std::nullopt;
                db().plantings().insert(PlantingsCompanion{
                    .id = QStringLiteral("g%1").arg(i, 2, 10, QChar(u'0')),
                    .varietyId = varieties[i % 4],
                    .startedMethod = StartedMethod::directSow,
                    .startedDate = start,
                    .status = kind == 1  ? PlantingStatus::planned
                              : archived ? PlantingStatus::archived
                                         : PlantingStatus::active,
                    .archivedAt = end,
                    .archivedReason = reasons[kind],
                    .performanceRating =
                        i % 3 == 0 ? std::optional(PerformanceRating(i % 5)) : std::nullopt});
                // A rating for the year goes before the planting's own. g24 has five stars of its
                // own but two for 2025, and the list shows two. g10 has no rating of its own and
                // shows the year's three.
                if (i % 7 == 3)
                    db().plantingYearRatings().insert(PlantingYearRatingsCompanion{
                        .id = QStringLiteral("yr%1").arg(i),
                        .plantingId = QStringLiteral("g%1").arg(i, 2, 10, QChar(u'0')),
                        .year = 2025,
                        .rating = PerformanceRating((i + 2) % 5)});
                // Those whose number divides by 3 are applied without an amount, so the nitrogen
                // chart has to cope with known and unknown amounts side by side.
                if (i % 4 == 1)
                    db().fertilizerApplications().insert(FertilizerApplicationsCompanion{
                        .id = QStringLiteral("f%1").arg(i),
                        .targetType = EntityType::planting,
                        .targetId = QStringLiteral("g%1").arg(i, 2, 10, QChar(u'0')),
                        .appliedAt = start.addDays(6),
                        .lbN = i % 3 ? std::optional(0.05 * (i % 6)) : std::nullopt});
            }
            // Archived before the year: not in it.
            db().plantings().insert(PlantingsCompanion{.id = QStringLiteral("old"),
                                                       .varietyId = QStringLiteral("cherokee"),
                                                       .startedMethod = StartedMethod::directSow,
                                                       .startedDate = cropNoon(2024, 3, 1),
                                                       .status = PlantingStatus::archived,
                                                       .archivedAt = cropNoon(2024, 8, 1),
                                                       .archivedReason = ArchivedReason::harvestedOut});
        });
    }

    // Every figure of the report as the screen shows it: each tab's texts, the chart, the
    // portrait's cards and the list's order for every filter and sort.
    QStringList figures(CropIntelligenceScreen* screen) {
        // Each entry starts with a label that names its source, so a failed comparison tells at
        // once which part of the screen differs. There are 32 entries: 3 tabs, 11 chart points,
        // the portrait, 16 list orders and the row texts.
        QStringList out;
        for (int tab = 0; tab < 3; ++tab)
            out << QStringLiteral("tab%1: ").arg(tab) +
                       (tab == 0 ? seasonTexts(screen) : screen->tabTexts(tab)).join(u'|');
        if (auto* chart = screen->tabBody(0)->findChild<StackedAreaChart*>())
            for (const StackedAreaPoint& p : chart->points())
                out << QStringLiteral("chart: %1 %2 %3")
                           .arg(p.bottom, 0, 'f', 3)
                           .arg(p.middle, 0, 'f', 3)
                           .arg(p.top, 0, 'f', 3);
        out << QStringLiteral("portrait: ") + pressureSummaries(screen).join(u'|');
        screen->showTab(3);
        for (const auto& filter :
             {std::optional<PlantingStatus>(), std::optional(PlantingStatus::active),
              std::optional(PlantingStatus::archived), std::optional(PlantingStatus::planned)})
            for (CropSort sort :
                 {CropSort::name, CropSort::startDate, CropSort::duration, CropSort::rating}) {
                screen->setCropFilter(filter);
                screen->setCropSort(sort);
                EXPECT_TRUE(waitForCropRows(screen));
                out << QStringLiteral("crops %1 %2: ")
                               .arg(filter ? enumName(*filter) : QStringLiteral("all"))
                               .arg(int(sort)) +
                           screen->cropRows().join(u',');
            }
        // Filter and sort are put back before the row texts are taken, so these come in name order
        // with no planting filtered out.
        screen->setCropFilter(std::nullopt);
        screen->setCropSort(CropSort::name);
        EXPECT_TRUE(waitForCropRows(screen));
        out << QStringLiteral("rows: ") + cropRowTexts(screen).join(u'|');
        return out;
    }
};

// Traced from the seeding: g02, g03, g05 and g06 end before 2025, so 38 of the 42 remain. g12 to
// g41 start in 2025, which gives 30 started, and the other 8 are carried over. The 12 active are
// the growing and the planned together, the 26 lost are the archived. Sixteen ratings add up to 46
// stars, 2.875, shown as 2.9.
TEST_F(CropIntelligenceFiguresTest, TheYearsFiguresAreThoseTheReportShowedBefore) {
    // As read from every planting whole, before its figures came from grouped reads and its lists
    // from windows.
    const QStringList before{
        QStringLiteral(
            "tab0: 30|Started|12|Active|26|Lost|2.9|/5|Avg rating|8 plantings carried over from earlier "
            "years|Performance|Top performers|Bean|Bean|Apple|Blue Lake · Bean|Apple|Underperformed|Cherokee "
            "· Tomato|Apple|Blue Lake · Bean|Blue Lake · Bean|Bean|Planting status over the "
            "season|2025|Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Active|Harvested/removed|Died|Pressure "
            "portrait|Deaths this season"),
        QStringLiteral("tab1: Soil tests|No soil tests recorded for 2025.|Fertilizer inputs|N applied by "
                       "month (lb)|J|F|M|A|M|J|J|A|S|O|N|D"),
        QStringLiteral("tab2: No weather data for 2025|Connect a weather station or enable weather sync to "
                       "populate this tab."),
        QStringLiteral("chart: 75.000 0.000 25.000"),
        QStringLiteral("chart: 60.000 20.000 20.000"),
        QStringLiteral("chart: 57.143 28.571 14.286"),
        QStringLiteral("chart: 50.000 25.000 25.000"),
        QStringLiteral("chart: 55.556 22.222 22.222"),
        QStringLiteral("chart: 63.636 18.182 18.182"),
        QStringLiteral("chart: 61.538 23.077 15.385"),
        QStringLiteral("chart: 57.143 28.571 14.286"),
        QStringLiteral("chart: 60.000 26.667 13.333"),
        QStringLiteral("chart: 64.706 23.529 11.765"),
        QStringLiteral("chart: 64.706 23.529 11.765"),
        QStringLiteral(
            "portrait: Oct 15, 2024 → ?  ·  Unknown cause|Dec 20, 2024 → Jan 14, 2025  ·  Killed by "
            "pests|Dec 31, 2024 → ?  ·  Unknown cause|Mar 7, 2025 → Apr 27, 2025  ·  Killed by pests|Mar 18, "
            "2025 → ?  ·  Unknown cause|May 23, 2025 → Aug 8, 2025  ·  Killed by pests|Jun 3, 2025 → ?  ·  "
            "Unknown cause|Aug 8, 2025 → Sep 15, 2025  ·  Killed by pests|Aug 19, 2025 → ?  ·  Unknown "
            "cause|Oct 24, 2025 → Dec 27, 2025  ·  Killed by pests|Nov 4, 2025 → ?  ·  Unknown cause"),
        QStringLiteral("crops all 0: "
                       "g07,g11,g15,g19,g23,g27,g31,g35,g39,g01,g09,g13,g17,g21,g25,g29,g33,g37,g41,g10,g14,"
                       "g18,g22,g26,g30,g34,g38,g00,g04,g08,g12,g16,g20,g24,g28,g32,g36,g40"),
        QStringLiteral("crops all 1: "
                       "g00,g01,g04,g07,g08,g09,g10,g11,g12,g13,g14,g15,g16,g17,g18,g19,g20,g21,g22,g23,g24,"
                       "g25,g26,g27,g28,g29,g30,g31,g32,g33,g34,g35,g36,g37,g38,g39,g40,g41"),
        QStringLiteral("crops all 2: "
                       "g00,g01,g04,g07,g08,g11,g14,g15,g18,g21,g22,g25,g28,g29,g09,g24,g34,g19,g32,g13,g23,"
                       "g33,g38,g12,g27,g37,g17,g35,g26,g31,g41,g16,g36,g10,g20,g30,g40,g39"),
        QStringLiteral("crops all 3: "
                       "g09,g17,g39,g18,g31,g33,g10,g12,g27,g21,g24,g36,g00,g15,g30,g38,g01,g04,g07,g08,g11,"
                       "g13,g14,g16,g19,g20,g22,g23,g25,g26,g28,g29,g32,g34,g35,g37,g40,g41"),
        QStringLiteral("crops active 0: g07,g35,g21,g14,g00,g28"),
        QStringLiteral("crops active 1: g00,g07,g14,g21,g28,g35"),
        QStringLiteral("crops active 2: g00,g07,g14,g21,g28,g35"),
        QStringLiteral("crops active 3: g21,g00,g07,g14,g28,g35"),
        QStringLiteral("crops archived 0: "
                       "g11,g19,g23,g27,g31,g39,g09,g13,g17,g25,g33,g37,g41,g10,g18,g26,g30,g34,g38,g04,g12,"
                       "g16,g20,g24,g32,g40"),
        QStringLiteral("crops archived 1: "
                       "g04,g09,g10,g11,g12,g13,g16,g17,g18,g19,g20,g23,g24,g25,g26,g27,g30,g31,g32,g33,g34,"
                       "g37,g38,g39,g40,g41"),
        QStringLiteral("crops archived 2: "
                       "g04,g11,g18,g25,g09,g24,g34,g19,g32,g13,g23,g33,g38,g12,g27,g37,g17,g26,g31,g41,g16,"
                       "g10,g20,g30,g40,g39"),
        QStringLiteral("crops archived 3: "
                       "g09,g17,g39,g18,g31,g33,g10,g12,g27,g24,g30,g38,g04,g11,g13,g16,g19,g20,g23,g25,g26,"
                       "g32,g34,g37,g40,g41"),
        QStringLiteral("crops planned 0: g15,g01,g29,g22,g08,g36"),
        QStringLiteral("crops planned 1: g01,g08,g15,g22,g29,g36"),
        QStringLiteral("crops planned 2: g01,g08,g15,g22,g29,g36"),
        QStringLiteral("crops planned 3: g36,g15,g01,g08,g22,g29"),
        QStringLiteral(
            "rows: Apple / Nov 17, 2024|Apple / Dec 31, 2024|Apple / Feb 13 · ★☆☆☆☆|Apple / Mar 29 → Jun "
            "14|Apple / May 12 → Jul 15|Apple / Jun 25 → Aug 15 · ★★★☆☆|Apple / Aug 8 → Sep 15 · ★★★★☆|Apple "
            "/ Sep 21|Apple / Nov 4 · ★★★★★|Bean / Sep 12, 2024|Bean / Dec 9, 2024 → Feb 24 · ★★★★★|Bean / "
            "Jan 22 → Mar 27|Bean / Mar 7 → Apr 27 · ★★★★★|Bean / Apr 20 · ★★☆☆☆|Bean / Jun 3|Bean / Jul "
            "17|Bean / Aug 30 → Nov 2 · ★★★★☆|Bean / Oct 13 → Dec 3|Bean / Nov 26 → Jan 3, 2026|Blue Lake · "
            "Bean / Dec 20, 2024 → Jan 14 · ★★★☆☆|Blue Lake · Bean / Feb 2|Blue Lake · Bean / Mar 18 · "
            "★★★★☆|Blue Lake · Bean / May 1|Blue Lake · Bean / Jun 14 → Jul 22|Blue Lake · Bean / Jul 28 → "
            "Aug 22 · ★☆☆☆☆|Blue Lake · Bean / Sep 10 → Nov 26|Blue Lake · Bean / Oct 24 → Dec 27 · "
            "★☆☆☆☆|Cherokee · Tomato / Sep 1, 2024 · ★☆☆☆☆|Cherokee · Tomato / Oct 15, 2024|Cherokee · "
            "Tomato / Nov 28, 2024|Cherokee · Tomato / Jan 11 → Mar 3 · ★★★☆☆|Cherokee · Tomato / Feb 24 → "
            "Apr 3|Cherokee · Tomato / Apr 9 → May 4|Cherokee · Tomato / May 23 → Aug 8 · ★★☆☆☆|Cherokee · "
            "Tomato / Jul 6|Cherokee · Tomato / Aug 19|Cherokee · Tomato / Oct 2 · ★★☆☆☆|Cherokee · Tomato / "
            "Nov 15 → Dec 10")};
    auto* screen = open();
    const QStringList got = figures(screen);
    // Must hold before the loop, which reads both lists by the same index. On a mismatch the whole
    // dump is printed.
    ASSERT_EQ(got.size(), before.size()) << got.join(u'\n').toStdString();
    for (qsizetype i = 0; i < got.size(); ++i)
        EXPECT_EQ(got[i], before[i]);
}

// Takes pictures and compares nothing, so it is skipped unless a folder for them is set. Its data
// fill each tab: living and dead plantings, two plots, nutrients, fertiliser and weather.
TEST_F(CropIntelligenceScreenTest, Screenshots) {
    const QString folder = test::screenshotFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "VD_SCREENSHOTS is not set";
    planting(QStringLiteral("p1"), cropNoon(2024, 9, 1), PlantingStatus::archived, cropNoon(2025, 3, 1),
             ArchivedReason::killedByCold);
    for (int i = 0; i < 5; ++i)
        planting(QStringLiteral("q%1").arg(i), cropNoon(2025, 3 + i, 1));
    test::addPlantCrop(
        db(),
        {.id = QStringLiteral("bean"), .name = QStringLiteral("Bean"), .habit = GrowthHabit::herbaceous});
    for (int i = 0; i < 8; ++i)
        db().plantings().insert(PlantingsCompanion{
            .id = QStringLiteral("b%1").arg(i),
            .varietyId = QStringLiteral("bean-unspec"),
            .startedMethod = StartedMethod::directSow,
            .startedDate = cropNoon(2025, 3 + i % 3, 1 + i),
            .status = i % 3 ? PlantingStatus::archived : PlantingStatus::active,
            .archivedAt = i % 3 ? std::optional(cropNoon(2025, 6 + i % 4, 10)) : std::nullopt,
            .archivedReason = i % 3 == 1 ? std::optional(ArchivedReason::harvestedOut) : std::nullopt,
            .performanceRating = PerformanceRating(i % 5)});
    test::addGardenPlot(db(), QStringLiteral("bedA"), QStringLiteral("home"), QStringLiteral("Bed A"));
    test::addGardenPlot(db(), QStringLiteral("bedB"), QStringLiteral("home"), QStringLiteral("Bed B"));
    for (int i = 0; i < 4; ++i)
        db().soilTests().insert(
            SoilTestsCompanion{.id = QStringLiteral("s%1").arg(i),
                               .propertyId = QStringLiteral("home"),
                               .zoneId = i % 2 ? QStringLiteral("bedA") : QStringLiteral("bedB"),
                               .sampleLabel = QStringLiteral("Sample"),
                               .completedAt = cropNoon(2025, 3 + 2 * i, 5),
                               .ph = 5.6 + 0.4 * i,
                               .phosphorusIndex = 40.0 + i,
                               .potassiumIndex = 80.0,
                               .calciumIndex = 55.0,
                               .zincIndex = 120.0});
    for (int i = 0; i < 6; ++i)
        db().fertilizerApplications().insert(
            FertilizerApplicationsCompanion{.id = QStringLiteral("f%1").arg(i),
                                            .targetType = EntityType::planting,
                                            .targetId = QStringLiteral("b%1").arg(i),
                                            .appliedAt = cropNoon(2025, 3 + i, 2),
                                            .lbN = 0.2 + 0.1 * i});
    db().transaction([&] {
        // Samples about four hours apart reach from January to the middle of December, with 30 to
        // 99°F and some rain, so the weather charts are filled across the year.
        for (int i = 0; i < 2000; ++i)
            db().weatherSamples().insert(
                WeatherSamplesCompanion{.id = QStringLiteral("w%1").arg(i),
                                        .sampledAt = cropNoon(2025, 1, 1).addSecs(i * 15000),
                                        .tempF = 30.0 + (i % 70),
                                        .precipTodayIn = (i % 9) / 10.0});
    });
    for (const char* language : {"en", "ar"}) {
        // Language, number format and direction are set before the screen is opened, because the
        // texts are taken when it is built.
        LocalizationScope::install(QString::fromLatin1(language));
        QLocale::setDefault(QLocale(QString::fromLatin1(language)));
        m_window.setLayoutDirection(QLatin1String(language) == QLatin1String("ar") ? Qt::RightToLeft
                                                                                   : Qt::LeftToRight);
        test::ScreenshotLooks looks{folder, &m_window, m_navigator, [] { QCoreApplication::processEvents(); },
                                    QString::fromLatin1(language)};
        auto* screen = open();
        for (int tab = 0; tab < 4; ++tab) {
            screen->showTab(tab);
            if (tab == 3)
                waitForCropRows(screen);
            looks.shoot(&m_window, QStringLiteral("crop-report-%1").arg(tab));
        }
        // The Season tab's end: the pressure portrait with its first card open.
        screen->showTab(0);
        if (CropPressureList* list = portrait(screen)) {
            list->toggle(0);
            QTest::qWait(200);
            // Climbs from the list to the first scroll area around it, which is the page's own.
            // The list view inside the portrait lies below the starting point and is not touched.
            for (QWidget* w = list; w; w = w->parentWidget())
                if (auto* scroll = qobject_cast<QScrollArea*>(w)) {
                    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
                    break;
                }
            looks.shoot(&m_window, QStringLiteral("crop-report-0-end"));
        }
    }
    // The default locale belongs to the whole process, so tests that run later would otherwise
    // read their dates and texts in Arabic.
    LocalizationScope::install(QStringLiteral("en"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    m_window.setLayoutDirection(Qt::LeftToRight);
}

} // namespace
} // namespace vd
