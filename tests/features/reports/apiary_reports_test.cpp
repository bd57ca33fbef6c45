/*
 * Drives the honey yield and varroa analysis reports against a test database, and checks their
 * text formatting, chart arithmetic, live updates, PDF sharing, on-demand list building, chip
 * painting and accessibility. Fixture tests write rows through small helpers measured from one
 * fixed clock, open a screen as the window's root page, settle it, and then read its texts and
 * widgets. Rows usually go in before the screen opens; the tests that write while it is open wait
 * for the report to follow. Many actions rebuild widgets, so pointers to rows and chips are
 * fetched again after each one. Plain TEST cases call the static helpers and charts directly,
 * without the fixture.
 */
#include "data/tables/hive_events_table.h"
#include "data/tables/hive_inspections_table.h"
#include "data/tables/hive_winter_configs_table.h"
#include "data/tables/honey_harvests_table.h"
#include "data/tables/treatment_types_table.h"
#include "data/tables/treatments_table.h"
#include "features/apiary/honey_harvest_form_screen.h"
#include "features/reports/honey_trend_chart.h"
#include "features/reports/honey_yield_charts.h"
#include "features/reports/honey_yield_report_screen.h"
#include "features/reports/varroa_analysis_screen.h"
#include "l10n/localization_scope.h"
#include "platform/clock.h"
#include "shared/providers/insights_scope.h"
#include "shared/report_frame.h"
#include "shared/style_role.h"

#include "platform/standard_folders.h"
#include "support/child_test.h"
#include "support/fake_plugins.h"
#include "support/garden_rows.h"
#include "support/recorded_shares.h"
#include "support/screen_window_test.h"
#include "support/screenshot_looks.h"

#include <QAccessible>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <algorithm>

namespace vd {
namespace {

// The whole fixture counts from this moment. It makes 2026 the current year, so 366 days ago is 14
// June 2025, just outside a twelve-month window.
const QDateTime kApiaryReportsNow(QDate(2026, 6, 15), QTime(10, 0));

// Sets up a garden with two hives, Alpha (a) and Beta (b), in one property, with a faked platform
// and temporary folders. Tests add only the inspections, treatments and harvests they need, and
// expected figures depend on no other rows being present.
class ApiaryReportsTest : public test::ScreenWindowTest {
protected:
    // The clock and the folder overrides come before the base SetUp, so whatever it creates
    // already sees the fixed time and the temporary paths. The rows follow it because db() is used
    // only once the base is ready.
    void SetUp() override {
        Clock::setFixed(kApiaryReportsNow);
        StandardFolders::overrideTemporary(m_temp.path());
        StandardFolders::overrideRuntime(m_temp.path());
        ScreenWindowTest::SetUp();
        // The same object goes into the registry and stays in m_shares, which lets a test read
        // what was shared and make the next share fail.
        m_platform.registry.add<ShareSheet>(m_shares);
        test::addGardenProfile(db());
        test::addProperty(db(), QStringLiteral("home"));
        m_platform.preferences->setBool(QString::fromLatin1(InsightsScopeNotifier::kAllKey), true);
        test::addHive(db(), QStringLiteral("a"), QStringLiteral("Alpha"), QStringLiteral("home"));
        test::addHive(db(), QStringLiteral("b"), QStringLiteral("Beta"), QStringLiteral("home"));
        // treat() refers to this type by the id "ox", and its name is the second half of headings
        // such as "Beta · Oxalic acid".
        db().treatmentTypes().insert(TreatmentTypesCompanion{
            .id = "ox", .name = QStringLiteral("Oxalic acid"), .targetKind = TreatmentTargetKind::hive});
    }
    // Undoes SetUp in reverse: the base is torn down while the fixed clock and the temporary
    // folders still apply, and only then are the process-wide overrides lifted for the next test.
    void TearDown() override {
        ScreenWindowTest::TearDown();
        StandardFolders::clearOverrides();
        Clock::reset();
    }
    // Adds an inspection daysAgo days before the fixed now. A nullopt count stands for a visit at
    // which no mites were counted, which is different from a count of 0: the visit still dates the
    // hive's last inspection but gives the chart no point.
    void count(const char* hive, int daysAgo, std::optional<std::int64_t> varroa) {
        db().hiveInspections().insert(
            HiveInspectionsCompanion{.id = QStringLiteral("i%1").arg(++m_ids),
                                     .hiveId = hive,
                                     .inspectedAt = kApiaryReportsNow.addDays(-daysAgo),
                                     .varroaCount = varroa});
    }
    // Adds an oxalic acid treatment of one hive. Its day relative to the count() rows decides
    // which counts lie before and after it, so tests choose the two together.
    void treat(const char* hive, int daysAgo) {
        db().treatments().insert(TreatmentsCompanion{.id = QStringLiteral("t%1").arg(++m_ids),
                                                     .targetType = EntityType::hive,
                                                     .targetId = hive,
                                                     .treatmentTypeId = QStringLiteral("ox"),
                                                     .appliedAt = kApiaryReportsNow.addDays(-daysAgo)});
    }
    // Lets chained work finish: handling events can ask for data, and data that arrives can post
    // more events, so the two calls alternate for six rounds. The last processEvents() handles
    // whatever the final drain posted. The number of rounds is fixed, so slower work needs
    // waitFor() around it.
    void settle() {
        for (int i = 0; i < 6; ++i) {
            QCoreApplication::processEvents();
            test::drainData();
        }
        QCoreApplication::processEvents();
    }
    // Shows a new varroa screen as the root page and returns it once its state is "content".
    // EXPECT is used because ASSERT cannot return from a function with a result, so on a timeout
    // the test goes on with the screen in whatever state it reached.
    VarroaAnalysisScreen* openVarroa() {
        auto* screen = showRoot(new VarroaAnalysisScreen(m_container.get()));
        EXPECT_TRUE(waitFor([&] { return screen->state() == QStringLiteral("content"); }));
        settle();
        return screen;
    }

    // Adds a harvest at noon of the given day, in pounds unless told otherwise. Only weight and
    // unit are filled in; tests that need color, brix, moisture or floral source set those columns
    // with SQL afterwards. The ids count up from m_ids, so a harvest that is the first row added
    // is "hv1".
    void harvest(const char* hive, QDate day, double weight, HoneyUnit unit = HoneyUnit::lb) {
        db().honeyHarvests().insert(HoneyHarvestsCompanion{.id = QStringLiteral("hv%1").arg(++m_ids),
                                                           .hiveId = QString::fromLatin1(hive),
                                                           .harvestedAt = QDateTime(day, QTime(12, 0)),
                                                           .weight = weight,
                                                           .unit = unit});
    }
    // A yard of many hives, hive i giving i + 1 lb on day i of the year: the heaviest is the newest.
    static constexpr int kYardHives = 95;
    // Weights 1 to 95 add up to 95 * 96 / 2 = 4560 lb, and the days run from 1 January to 5 April
    // 2026, all before the fixed now. Numbers are padded to three digits, giving y000 to y094.
    void harvestAYardOfHives() {
        for (int i = 0; i < kYardHives; ++i) {
            const QString id = QStringLiteral("y%1").arg(i, 3, 10, QLatin1Char('0'));
            test::addHive(db(), id, QStringLiteral("Yard %1").arg(i, 3, 10, QLatin1Char('0')),
                          QStringLiteral("home"));
            // The temporary byte array lives until the end of this statement, long enough for
            // harvest() to turn the pointer into a QString.
            harvest(id.toLatin1().constData(), QDate(2026, 1, 1).addDays(i), i + 1);
        }
    }
    // The honey counterpart of openVarroa(). It returns after the work that follows the first
    // paint has had its turn, so a test that wants the state at the first paint must watch for it
    // while this runs.
    HoneyYieldReportScreen* openHoney() {
        auto* screen = showRoot(new HoneyYieldReportScreen(m_container.get()));
        EXPECT_TRUE(waitFor([&] { return screen->state() == QStringLiteral("content"); }));
        settle();
        return screen;
    }

    QTemporaryDir m_temp;
    test::FakePlatform m_platform;
    std::shared_ptr<test::RecordedShares> m_shares = std::make_shared<test::RecordedShares>();
    // One counter serves inspections, treatments and harvests. Ids stay unique within a test, but
    // a row's number depends on all the rows added before it, whatever their table.
    int m_ids = 0;
};

// Totals show one decimal, and an amount below 0.1 reads as a plain 0. The comparison is a signed
// whole percentage followed by the earlier year's amount in its own unit.
TEST(HoneyYieldTexts, TotalsAndTheChangeAgainstTheYearBefore) {
    EXPECT_EQ(HoneyYieldReportScreen::totalText(0.09), QStringLiteral("0"));
    EXPECT_EQ(HoneyYieldReportScreen::totalText(0.1), QStringLiteral("0.1"));
    HoneyYieldReportData d;
    d.year = 2026;
    // With only the year set there is no earlier yield to compare with, so the result is no text
    // at all rather than a percentage of nothing.
    EXPECT_EQ(HoneyYieldReportScreen::versusText(d), std::nullopt);
    d.totalLb = 7;
    d.priorYearLb = 8;
    d.priorYearAmount = 8;
    d.priorYearUnitLabel = QStringLiteral("lb");
    // (7 - 8) / 8 is -12.5 %, shown as 13 with the half rounded away from zero. The sign is the
    // true minus character U+2212, not a hyphen, so a comparison with an ASCII "-" would fail.
    EXPECT_EQ(HoneyYieldReportScreen::versusText(d),
              QString(QChar(0x2212)) + QStringLiteral("13% vs 2025 (8.0 lb)"));
    d.totalLb = 8;
    // An unchanged yield carries a plus sign.
    EXPECT_EQ(HoneyYieldReportScreen::versusText(d), QStringLiteral("+0% vs 2025 (8.0 lb)"));
}

// Checks three pure parts of the trend chart: the value range of its axis, the point that a tap
// selects, and the line of text for the selected point.
TEST(HoneyTrend, TheRangeKeepsTheLimitOffTheEdgesAndATapReadsTheNearestPoint) {
    struct Case {
        const char* name;
        std::vector<double> values;
        std::optional<double> threshold;
        double lo, hi;
    };
    // The first case spans 10, so 8 % adds 0.8 at each end. Equal values have no span to take a
    // share of, so they get a fixed 1 on both sides. In the third case the limit itself widens the
    // span to 2.6 before padding, and the top is then raised further to 18.6 + 0.54288 = 19.14288.
    const std::vector<Case> cases{
        {"padded by 8 %", {10, 20}, std::nullopt, 9.2, 20.8},
        {"one value: 1 each way", {5, 5}, std::nullopt, 4, 6},
        // 16 .. 18.6 padded to 15.792 .. 18.808; the limit must sit 18 % of 3.016 below the top.
        {"the limit near the top", {16, 17}, 18.6, 15.792, 18.6 + 3.016 * 0.18},
    };
    for (const Case& c : cases) {
        // The bounds come from floating-point sums, so they are compared within 1e-9 and not for
        // equality.
        const auto [lo, hi] = HoneyTrendChart::range(c.values, c.threshold);
        EXPECT_NEAR(lo, c.lo, 1e-9) << c.name;
        EXPECT_NEAR(hi, c.hi, 1e-9) << c.name;
    }
    // The arguments are the tap's x, the width and the number of points. Five points over 300 px
    // lie 75 px apart, so 112.5 falls exactly between points 1 and 2. Taps past the right end are
    // held to the last index, and a single point is selected wherever the tap lands, as there is
    // no spacing to divide by.
    EXPECT_EQ(HoneyTrendChart::indexForTap(0, 300, 5), 0);
    EXPECT_EQ(HoneyTrendChart::indexForTap(112.5, 300, 5), 2) << "1.5 rounds away from zero";
    EXPECT_EQ(HoneyTrendChart::indexForTap(999, 300, 5), 4);
    EXPECT_EQ(HoneyTrendChart::indexForTap(40, 300, 1), 0);
    // A chart with a single point: its value of 17.25 reads as 17.3 with one decimal, and its
    // label closes the readout.
    HoneyTrendChart chart({{QDateTime(QDate(2025, 7, 1), QTime(12, 0)), QStringLiteral("Clover"), 17.25}},
                          "%", 18.6, "limit");
    EXPECT_EQ(chart.readout(), QStringLiteral("Click a point to read its value"));
    chart.select(0);
    EXPECT_EQ(chart.readout(), QStringLiteral("Jul 1, 2025 · 17.3 % · Clover"));
    chart.select(3);
    EXPECT_EQ(chart.selected(), 0) << "beyond the end selects nothing new";
}

// Opens the report with no harvests at all, adds one while it is showing, then steps back a year.
TEST_F(ApiaryReportsTest, HoneyYieldStepsByYearAndFollowsTheHarvests) {
    auto* screen = openHoney();
    // 2026 is the current year by the fixed clock, so there is no later year to step to.
    EXPECT_FALSE(screen->yearStepper()->nextButton()->isEnabled());
    EXPECT_TRUE(screen->texts(QStringLiteral("Harvest log"))
                    .contains(QStringLiteral("No harvests recorded for 2026.")));
    EXPECT_TRUE(screen->texts(QStringLiteral("Total yield")).contains(QStringLiteral("First year recorded")));
    // A harvest saved while the report is open shows at once.
    harvest("a", QDate(2026, 5, 1), 12);
    // The insert only starts the refresh, so the condition settles the screen on each try before
    // reading the text again.
    ASSERT_TRUE(waitFor([&] {
        settle();
        return screen->texts(QStringLiteral("Total yield")).contains(QStringLiteral("12.0 lb"));
    }));
    // Going back to 2025 loads that year afresh, so the test waits for "content" again. The next
    // button then becomes usable because 2026 lies ahead.
    screen->yearStepper()->previousButton()->click();
    settle();
    ASSERT_TRUE(waitFor([&] { return screen->state() == QStringLiteral("content"); }));
    EXPECT_EQ(screen->shownYear(), 2025);
    EXPECT_TRUE(screen->yearStepper()->nextButton()->isEnabled());
}

// Exports twice from the same screen, first to a share that succeeds and then to one that fails,
// and checks what was handed to the share sheet and what the user is told.
TEST_F(ApiaryReportsTest, HoneyYieldExportSharesAnOwnerOnlyPdf) {
    harvest("a", QDate(2026, 4, 1), 12);
    auto* screen = openHoney();
    ReportPdfAction* pdf = screen->pdfAction();
    pdf->exportNow();
    // The PDF is made in the background and may take long, hence the 20 second limit. The wait
    // relies on the exporting flag being up by the time exportNow() returns; otherwise it would
    // end at once.
    ASSERT_TRUE(waitFor([&] { return !pdf->isExporting(); }, 20'000));
    ASSERT_EQ(m_shares->requests.size(), 1u);
    // Kept as a copy, so it stays valid if a later export adds to the recorded list.
    const ShareRequest shared = m_shares->requests[0];
    ASSERT_EQ(shared.filePaths.size(), 1);
    const QFileInfo file(shared.filePaths[0]);
    EXPECT_EQ(shared.mimeType, QStringLiteral("application/pdf"));
    EXPECT_EQ(shared.subject, QStringLiteral("Verdamira - Honey Yield 2026"));
    EXPECT_TRUE(file.fileName().startsWith(QStringLiteral("verdamira-honey-2026-")));
    // Qt reports the current user's rights in separate User bits beside the Owner bits. Those are
    // masked out, and the rest must be exactly owner read and write, so a group, other or execute
    // bit fails the check.
    EXPECT_EQ(file.permissions() & ~(QFile::ReadUser | QFile::WriteUser),
              QFile::ReadOwner | QFile::WriteOwner);
    // A PDF document begins with these four bytes, so this shows that the shared file held a real
    // document and not just the right name.
    EXPECT_TRUE(m_shares->contents[0].startsWith("%PDF"));
    // A failed share says so.
    m_shares->fail = true;
    pdf->exportNow();
    ASSERT_TRUE(waitFor([&] { return !pdf->isExporting(); }, 20'000));
    EXPECT_TRUE(snackText().startsWith(QStringLiteral("The PDF could not be shared:")));
}

// Mixes pounds and kilograms so that sorting by the stored number would give the wrong order: 12
// is more than 10, but 10 kg is about 22.05 lb.
TEST_F(ApiaryReportsTest, HoneyYieldMostYieldComparesPounds) {
    harvest("a", QDate(2026, 4, 1), 12, HoneyUnit::lb);
    harvest("b", QDate(2026, 4, 2), 10, HoneyUnit::kg);
    // The 2025 harvest stays out of the 2026 log but counts in the lifetime figures: 12 + 22.05 +
    // 40 = 74.05 lb, shown as 74.0, and half of that for the two years is 37.0.
    harvest("a", QDate(2025, 4, 2), 40, HoneyUnit::lb);
    auto* screen = openHoney();
    screen->setSort(HoneyHarvestSort::amountDesc);
    QStringList amounts;
    // findChildren() returns labels in child order, so this list matches the order of the log only
    // as long as rows are added from top to bottom.
    for (QLabel* label : screen->section(QStringLiteral("Harvest log"))
                             ->findChildren<QLabel*>(QStringLiteral("honeyLogAmount")))
        amounts << label->text();
    EXPECT_EQ(amounts, (QStringList{"22.0 lb", "12.0 lb"})) << "10 kg is the heavier";
    EXPECT_TRUE(
        screen->texts(QStringLiteral("Total yield"))
            .contains(QStringLiteral("Honey lifetime: 74.0 lb   ·   Average per year (over 2): 37.0 lb")))
        << screen->texts(QStringLiteral("Total yield")).join(u'|').toStdString();
    ASSERT_TRUE(screen->section(QStringLiteral("By hive")));
}

// A yard of many hives: the first paint holds the by-hive bars down past the view's foot but not
// the whole of their first window, which follows once the page is painted.
TEST_F(ApiaryReportsTest, HoneyYieldPaintsTheBarsItsViewShowsFirst) {
    // With 95 hives the by-hive list is far longer than the view, which makes the difference
    // between the first paint and the settled page visible.
    harvestAYardOfHives();
    // The bars as their first paint finds them.
    class FirstPaint : public QObject {
    public:
        // -1 means that no paint has been seen yet. It also serves as the switch that stops later
        // paints from overwriting the figures of the first.
        int rows = -1;
        int bottom = 0;
        int view = 0;

    protected:
        // Installed on the application, this sees each event before its receiver does. It returns
        // false throughout, so it only observes and the paint goes ahead as usual.
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (auto* bars = qobject_cast<HoneyBarList*>(watched);
                bars && event->type() == QEvent::Paint && rows < 0)
                if (auto* scroll = bars->window()->findChild<QScrollArea*>()) {
                    rows = bars->builtRows();
                    // The point just below the list is mapped into the viewport's coordinates,
                    // where the view's foot is its height. A bottom at or beyond that height means
                    // the bars reach the foot.
                    bottom = bars->mapTo(scroll->viewport(), QPoint(0, bars->height())).y();
                    view = scroll->viewport()->height();
                }
            return false;
        }
    } firstPaint;
    // The filter has to be in place before the screen is opened, because openHoney() returns only
    // after the first paint and the building that follows it.
    qApp->installEventFilter(&firstPaint);
    auto* screen = openHoney();
    qApp->removeEventFilter(&firstPaint);
    // Without this, a paint that was never caught would leave rows at -1 and the next check would
    // pass for the wrong reason.
    ASSERT_GE(firstPaint.rows, 1);
    EXPECT_LT(firstPaint.rows, HoneyBarList::kFirstRows);
    EXPECT_GE(firstPaint.bottom, firstPaint.view) << "no empty foot on the first page";
    auto* bars = screen->section(QStringLiteral("By hive"))->findChild<HoneyBarList*>();
    ASSERT_TRUE(bars);
    // After settling, the first window is complete but no further one has been added, as nothing
    // has scrolled.
    EXPECT_EQ(bars->builtRows(), HoneyBarList::kFirstRows);
}

// A yard of many hives: the first page holds a window of the by-hive bars and of the log, and
// scrolling to the page's end brings every row, in the report's order.
TEST_F(ApiaryReportsTest, HoneyYieldBuildsItsLongListsAsThePageScrolls) {
    // The heaviest harvest is also the newest, so the bars by weight and the log by date must both
    // come out from hive 94 down to hive 0.
    harvestAYardOfHives();
    constexpr int kHives = kYardHives;
    auto* screen = openHoney();
    auto* bars = screen->section(QStringLiteral("By hive"))->findChild<HoneyBarList*>();
    ASSERT_TRUE(bars);
    // rowCount() covers all the report's hives while builtRows() counts the rows that exist as
    // widgets; the two differ until the page has been scrolled to its end.
    EXPECT_EQ(bars->rowCount(), kHives);
    EXPECT_EQ(bars->builtRows(), HoneyBarList::kFirstRows);
    EXPECT_EQ(screen->logRowsBuilt(), HoneyYieldReportScreen::kFirstLogRows);
    auto* scroll = screen->findChild<QScrollArea*>();
    ASSERT_TRUE(scroll);
    // Each batch of new rows makes the page longer, so the scroll bar's maximum is read again on
    // every step. The limit of 100 steps turns a list that stops growing into a failed check
    // instead of an endless loop.
    for (int step = 0; step < 100; ++step) {
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        settle();
        if (bars->builtRows() == kHives && screen->logRowsBuilt() == kHives)
            break;
    }
    EXPECT_EQ(bars->builtRows(), kHives);
    ASSERT_EQ(screen->logRowsBuilt(), kHives);
    QStringList names, expected;
    for (QLabel* label : bars->findChildren<QLabel*>(QStringLiteral("honeyBarLabel")))
        names << label->text();
    for (int i = kHives - 1; i >= 0; --i)
        expected << QStringLiteral("Yard %1").arg(i, 3, 10, QLatin1Char('0'));
    EXPECT_EQ(names, expected) << "the most honey first";
    QStringList amounts, expectedAmounts;
    for (QLabel* label : screen->section(QStringLiteral("Harvest log"))
                             ->findChildren<QLabel*>(QStringLiteral("honeyLogAmount")))
        amounts << label->text();
    for (int i = kHives; i >= 1; --i)
        expectedAmounts << QStringLiteral("%1.0 lb").arg(i);
    EXPECT_EQ(amounts, expectedAmounts) << "the newest first";
    // A bar built late reads out as the first ones do.
    bars->toggle(kHives - 1);
    EXPECT_EQ(bars->readout(), QStringLiteral("1.0 lb across 1 harvest"));
    // The other order starts again from its own first window.
    screen->setSort(HoneyHarvestSort::amountDesc);
    // Changing the order discards the 95 rows already built, so the log is back to its first
    // window even though the page had been scrolled to its end.
    settle();
    EXPECT_EQ(screen->logRowsBuilt(), HoneyYieldReportScreen::kFirstLogRows);
    // The total comes from the data and not from the rows built: it is 4560 lb while the log again
    // holds only its first window.
    EXPECT_TRUE(screen->texts(QStringLiteral("Total yield")).contains(QStringLiteral("4560.0 lb")))
        << screen->texts(QStringLiteral("Total yield")).join(u'|').toStdString();
}

// A yard whose yield by hive fills the first page: once the page is painted every section is there,
// in its order, with the same figures as on a small yard.
TEST_F(ApiaryReportsTest, HoneyYieldOnAFullPageShowsEverySectionInItsOrder) {
    // Sixty hives with 2 lb each make 120 lb, and the equal weights keep the other figures easy to
    // check.
    constexpr int kHives = 60;
    for (int i = 0; i < kHives; ++i) {
        const QString id = QStringLiteral("y%1").arg(i, 3, 10, QLatin1Char('0'));
        test::addHive(db(), id, QStringLiteral("Yard %1").arg(i, 3, 10, QLatin1Char('0')),
                      QStringLiteral("home"));
        harvest(id.toLatin1().constData(), QDate(2026, 1, 1).addDays(i), 2);
    }
    // Written straight to the table because harvest() leaves these columns empty, and sections
    // such as Brix, Moisture % and Color draw on them. It has no WHERE clause, so all 60 rows get
    // the same values, which is why one color is counted 60 times.
    db().execute(QStringLiteral("UPDATE honey_harvests SET color = 'lightAmber', frames_pulled = 4, "
                                "brix = 81.5, moisture_pct = 17.2, floral_class = 'monofloral', "
                                "monofloral_source = 'Clover'"));
    auto* screen = openHoney();
    QStringList painted;
    // Collects the cards that really exist as widgets. They are compared with the expected list
    // apart from sectionTitles(), so a section that is only announced but not built would be
    // noticed.
    for (auto* card : screen->findChildren<ReportSectionCard*>())
        painted << card->title();
    const QStringList expected{QStringLiteral("Total yield"),      QStringLiteral("By hive"),
                               QStringLiteral("Yield per frame"),  QStringLiteral("Brix"),
                               QStringLiteral("Moisture %"),       QStringLiteral("Color"),
                               QStringLiteral("By floral source"), QStringLiteral("Varietal mix by year"),
                               QStringLiteral("Harvest log")};
    EXPECT_EQ(painted, expected) << painted.join(u'|').toStdString();
    EXPECT_EQ(screen->sectionTitles(), expected);
    EXPECT_TRUE(screen->texts(QStringLiteral("Total yield")).contains(QStringLiteral("120.0 lb")))
        << screen->texts(QStringLiteral("Total yield")).join(u'|').toStdString();
    EXPECT_TRUE(screen->texts(QStringLiteral("Color")).contains(QStringLiteral("60×")))
        << screen->texts(QStringLiteral("Color")).join(u'|').toStdString();
    EXPECT_TRUE(screen->texts(QStringLiteral("By floral source")).contains(QStringLiteral("Clover")))
        << screen->texts(QStringLiteral("By floral source")).join(u'|').toStdString();
    EXPECT_EQ(screen->logRowsBuilt(), HoneyYieldReportScreen::kFirstLogRows);
}

// A harvest row opens the harvest form on that harvest, by click, Return or Space. A failed save
// keeps the form and what was typed; a saved correction shows in the report once the form closes.
TEST_F(ApiaryReportsTest, HoneyYieldHarvestRowsOpenTheirHarvestForCorrection) {
    // The first row added by this test, so its id is "hv1", which the form is checked against
    // below.
    harvest("a", QDate(2026, 5, 1), 12);
    auto* screen = openHoney();
    // Finds the row anew on each call, since the report may have rebuilt its log after a form
    // closed. It gives null unless there is exactly one row, so a duplicated or lost row fails the
    // caller's ASSERT.
    const auto logRow = [&] {
        const auto rows = screen->section(QStringLiteral("Harvest log"))
                              ->findChildren<QPushButton*>(QStringLiteral("honeyLogRow"));
        return rows.size() == 1 ? rows.front() : nullptr;
    };
    // The form opens some time after the click or key, so this waits until the top page is a
    // harvest form and keeps the pointer found by the last try. It is null after a timeout.
    const auto openedForm = [&]() -> HoneyHarvestFormScreen* {
        HoneyHarvestFormScreen* form = nullptr;
        EXPECT_TRUE(waitFor([&] { return (form = dynamic_cast<HoneyHarvestFormScreen*>(topPage())); }));
        return form;
    };
    // Return and the keypad's Enter are separate keys in Qt, and Space is what a button answers by
    // itself, so each one is tried on its own.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        QPushButton* row = logRow();
        ASSERT_TRUE(row);
        row->setFocus();
        QTest::keyClick(row, key);
        HoneyHarvestFormScreen* form = openedForm();
        ASSERT_TRUE(form) << key;
        EXPECT_TRUE(form->isEdit());
        EXPECT_EQ(form->harvestId(), QStringLiteral("hv1"));
        m_navigator->pop();
        // The next round needs the report on top again before it can focus the row and send it a
        // key.
        ASSERT_TRUE(waitFor([&] { return topPage() == screen; }));
    }

    QPushButton* row = logRow();
    ASSERT_TRUE(row);
    QTest::mouseClick(row, Qt::LeftButton);
    HoneyHarvestFormScreen* form = openedForm();
    ASSERT_TRUE(form);
    // The form goes on loading its hives after it has opened, so the fields are touched only once
    // that is done.
    ASSERT_TRUE(waitFor([&] { return form->hivesLoaded(); }));
    auto* amount = form->findChild<QLineEdit*>(QStringLiteral("honeyAmountField"));
    ASSERT_TRUE(amount);
    EXPECT_EQ(amount->text(), QStringLiteral("12.0"));
    amount->setText(QStringLiteral("15"));
    // QLineEdit emits textEdited only for edits made by a user, not for setText(), so the signal
    // is sent by hand to let the form take the new amount as typed.
    Q_EMIT amount->textEdited(amount->text());

    // The trigger makes SQLite abort updates of this table while reads still work, so the save
    // fails inside the database just as it would on a real storage error.
    db().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON honey_harvests BEGIN "
                                "SELECT RAISE(ABORT, 'disk full'); END"));
    form->saveButton()->click();
    // isVisibleTo(form) asks whether the label would show within its form, regardless of whether
    // the windows around it are on screen.
    ASSERT_TRUE(waitFor([&] { return form->errorLabel()->isVisibleTo(form); }));
    EXPECT_FALSE(form->errorLabel()->text().isEmpty());
    EXPECT_EQ(topPage(), form);
    EXPECT_EQ(amount->text(), QStringLiteral("15"));
    // The refused update must leave the stored weight at 12, although the field still shows 15.
    EXPECT_DOUBLE_EQ(db().honeyHarvests().findById(QStringLiteral("hv1"))->weight, 12);

    db().execute(QStringLiteral("DROP TRIGGER refuse"));
    // The button has to be enabled again after the failed save, as a click on a disabled button
    // does nothing.
    ASSERT_TRUE(waitFor([&] { return form->saveButton()->isEnabled(); }));
    form->saveButton()->click();
    ASSERT_TRUE(waitFor([&] { return topPage() == screen; }));
    EXPECT_DOUBLE_EQ(db().honeyHarvests().findById(QStringLiteral("hv1"))->weight, 15);
    // Still one row: the correction updated the harvest rather than adding a second one.
    EXPECT_EQ(db().honeyHarvests().count(), 1);
    ASSERT_TRUE(waitFor([&] {
        settle();
        return screen->texts(QStringLiteral("Total yield")).contains(QStringLiteral("15.0 lb"));
    })) << screen->texts(QStringLiteral("Total yield")).join(u'|').toStdString();
}

TEST_F(ApiaryReportsTest, VarroaShowsItsEmptyStateEvenWithOverdueHives) {
    // A visit 40 days ago without a count makes the hive overdue but gives the report no mite
    // data. The empty state wins, and not even the overdue section is listed.
    count("a", 40, std::nullopt);
    auto* screen = openVarroa();
    EXPECT_TRUE(screen->findChild<QWidget*>(QStringLiteral("varroaEmpty")));
    EXPECT_TRUE(screen->sectionTitles().isEmpty());
    EXPECT_TRUE(screen->texts({}).contains(QStringLiteral("No varroa data yet")));
}

// Alpha's only count is too old for the default window and Beta's is recent, so choosing between
// the two hives shows the effect of the window.
TEST_F(ApiaryReportsTest, VarroaTimelineFollowsTheWindowAndTheThreshold) {
    count("a", 366, 2);
    count("b", 10, 1);
    auto* screen = openVarroa();
    EXPECT_EQ(screen->sectionTitles(), (QStringList{"Mite pressure", "Overdue inspections"}));
    ASSERT_TRUE(screen->timeline());
    EXPECT_EQ(screen->timeline()->maximum(), 4) << "threshold 3 + 1 over counts of at most 2";
    // Deselecting Beta leaves Alpha alone. Its count of 366 days ago is outside the window, so the
    // section shows its message instead of a chart.
    screen->toggleHive(QStringLiteral("b"));
    EXPECT_TRUE(screen->texts(QStringLiteral("Mite pressure"))
                    .contains(QStringLiteral("No mite counts recorded in this time window.")))
        << "366 days back is outside the last 12 months";
    // Over all time Alpha's old count is in range again and the chart returns.
    screen->setRange(VarroaTimeRange::allTime);
    ASSERT_TRUE(screen->timeline());
    // One hive always stays selected.
    screen->toggleHive(QStringLiteral("a"));
    // Alpha was the last hive selected, so the request to turn it off was ignored, and the chips
    // must agree with that.
    EXPECT_EQ(screen->selectedHives(), (QSet<QString>{"a"}));
    ASSERT_TRUE(screen->hiveChips());
    EXPECT_TRUE(screen->hiveChips()->isChecked(QStringLiteral("a")));
    EXPECT_FALSE(screen->hiveChips()->isChecked(QStringLiteral("b")));
}

// The hive chips, drawn in one row widget, answer a click and the keyboard as their buttons did,
// in the reading direction.
TEST_F(ApiaryReportsTest, VarroaHiveChipsToggleByClickAndKeyboard) {
    count("a", 20, 2);
    count("b", 10, 1);
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        SCOPED_TRACE(direction == Qt::RightToLeft ? "right to left" : "left to right");
        // Set before the screen is opened, so the row is laid out in this direction from the
        // start. Each round opens a new screen, which begins with both hives selected again.
        m_window.setLayoutDirection(direction);
        auto* screen = openVarroa();
        VarroaHiveChips* chips = screen->hiveChips();
        ASSERT_TRUE(chips);
        EXPECT_EQ(chips->count(), 2);
        EXPECT_TRUE(chips->isChecked(QStringLiteral("a")));
        EXPECT_TRUE(chips->isChecked(QStringLiteral("b")));
        const QRect alpha = chips->chipRect(QStringLiteral("a"));
        const QRect beta = chips->chipRect(QStringLiteral("b"));
        ASSERT_FALSE(alpha.isEmpty());
        EXPECT_TRUE(chips->rect().contains(alpha) && chips->rect().contains(beta));
        EXPECT_EQ(alpha.top(), beta.top()) << "two short chips share a line";
        if (direction == Qt::LeftToRight)
            EXPECT_LT(alpha.right(), beta.left());
        else
            EXPECT_GT(alpha.left(), beta.right()) << "the first chip at the right";

        // A press on one chip and a release on the other is no click.
        QTest::mousePress(chips, Qt::LeftButton, {}, alpha.center());
        QTest::mouseRelease(chips, Qt::LeftButton, {}, beta.center());
        settle();
        EXPECT_EQ(screen->selectedHives(), (QSet<QString>{"a", "b"}));
        QTest::mouseClick(chips, Qt::LeftButton, {}, beta.center());
        settle();
        EXPECT_EQ(screen->selectedHives(), (QSet<QString>{"a"}));
        // A toggle builds the row of chips anew, so the earlier pointer must not be used after it.
        chips = screen->hiveChips();
        ASSERT_TRUE(chips);
        EXPECT_FALSE(chips->isChecked(QStringLiteral("b")));
        EXPECT_FALSE(screen->texts(QStringLiteral("Mite pressure")).isEmpty());

        // Tab comes to the first chip and steps to the next; Space toggles it, and the keyboard
        // stays on it in the row built anew; Tab past the last chip leaves the row.
        chips->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(chips->current(), 0);
        QTest::keyClick(chips, Qt::Key_Tab);
        EXPECT_EQ(chips->current(), 1);
        EXPECT_TRUE(chips->hasFocus());
        QTest::keyClick(chips, Qt::Key_Space);
        settle();
        EXPECT_EQ(screen->selectedHives(), (QSet<QString>{"a", "b"}));
        chips = screen->hiveChips();
        ASSERT_TRUE(chips);
        // Focus and the current chip have to be carried over to the new widget; otherwise a
        // keyboard user would lose their place with each toggle.
        EXPECT_TRUE(chips->hasFocus());
        EXPECT_EQ(chips->current(), 1);
        QTest::keyClick(chips, Qt::Key_Home);
        EXPECT_EQ(chips->current(), 0);
        // Forward is to the right in a left-to-right row and to the left in a right-to-left one,
        // so the key changes with the direction while the index still goes from 0 to 1.
        QTest::keyClick(chips, direction == Qt::LeftToRight ? Qt::Key_Right : Qt::Key_Left);
        EXPECT_EQ(chips->current(), 1) << "the arrow toward the reading end";
        QTest::keyClick(chips, Qt::Key_Tab);
        EXPECT_FALSE(chips->hasFocus());
    }
    m_window.setLayoutDirection(Qt::LeftToRight);
}

// A chip is as wide as its name in the font it shows in, opened again in a larger font and back.
TEST_F(ApiaryReportsTest, VarroaHiveChipsFitTheirNamesInTheFontTheyShowIn) {
    count("a", 20, 2);
    count("b", 10, 1);
    // Opens a new screen on each call, so it measures a row laid out in the window's present font.
    // -1 stands for a missing row and fails the comparisons that follow.
    const auto widthOfA = [&] {
        VarroaHiveChips* chips = openVarroa()->hiveChips();
        return chips ? chips->chipRect(QStringLiteral("a")).width() : -1;
    };
    const QFont shown = m_window.font();
    const int plain = widthOfA();
    ASSERT_GT(plain, 0);
    // Guards against a width that drifts from one opening to the next, which would make the
    // comparison with the larger font meaningless.
    EXPECT_EQ(widthOfA(), plain) << "the same again";
    QFont larger = shown;
    // QFont::pixelSize() is -1 for a font set in points, so the size in use is taken from
    // QFontInfo before it is doubled.
    larger.setPixelSize(QFontInfo(shown).pixelSize() * 2);
    m_window.setFont(larger);
    const int wide = widthOfA();
    // The old font is put back before the last measurement, which must return to the first width
    // and not reuse the wider one.
    m_window.setFont(shown);
    EXPECT_GT(wide, plain + 10);
    EXPECT_EQ(widthOfA(), plain);
}

// On two screens of different resolutions a chip fits its name as its own screen shows it, both
// moved there and opened there, the sizes kept for one screen not serving the other. Two screens
// need a platform of their own, so this runs in a child.
TEST_F(ApiaryReportsTest, VarroaHiveChipsFitTheirNamesOnTheScreenTheyShowOn) {
    QTemporaryDir folder;
    QFile config(folder.filePath(QStringLiteral("screens.json")));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    // The screens lie side by side, one at 96 dpi and one at 192. Each has a base dpi equal to its
    // own dpi, so Qt derives no scale factor for the second: the pixel ratio stays 1 and fonts
    // sized in points come out larger there.
    config.write(R"({"screens": [
        {"name": "plain", "x": 0, "y": 0, "width": 1280, "height": 800, "logicalDpi": 96,
         "logicalBaseDpi": 96, "dpr": 1},
        {"name": "fine", "x": 1280, "y": 0, "width": 1280, "height": 800, "logicalDpi": 192,
         "logicalBaseDpi": 192, "dpr": 1}]})");
    // Closing writes out what is still buffered, so the child finds the complete file when its
    // platform plugin reads it.
    config.close();
    // A process picks its platform plugin once, at start, so the two screens can only be had by
    // starting another process with its own QT_QPA_PLATFORM. The folder stays in scope, and so on
    // disk, until the child has ended.
    const test::ChildResult child = test::runChildTest(
        QStringLiteral("ApiaryReportsTest.DISABLED_ChipsOnTwoScreens"),
        {{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config.fileName()}});
    EXPECT_EQ(child.exitStatus, QProcess::NormalExit);
    // Both checks are needed: a crash shows in the exit status and a failed test in the exit code.
    // The child's output goes into the message, as it is the only account of what went wrong
    // there.
    EXPECT_EQ(child.exitCode, 0) << child.output.toStdString();
}

// The body run by the child above. The DISABLED_ prefix keeps it out of an ordinary run, where
// there would not be two screens and the first ASSERT would fail.
TEST_F(ApiaryReportsTest, DISABLED_ChipsOnTwoScreens) {
    QList<QScreen*> screens = QGuiApplication::screens();
    ASSERT_EQ(screens.size(), 2);
    // Sorted by resolution, so the test does not depend on the order in which the platform lists
    // the screens: index 0 is the plain one and index 1 the fine one.
    std::sort(screens.begin(), screens.end(),
              [](QScreen* a, QScreen* b) { return a->logicalDotsPerInchY() < b->logicalDotsPerInchY(); });
    ASSERT_GT(screens[1]->logicalDotsPerInchY(), screens[0]->logicalDotsPerInchY() * 1.5);
    m_window.setScreen(screens[0]);
    count("a", 20, 2);
    count("b", 10, 1);
    const auto widthOfA = [](VarroaAnalysisScreen* screen) {
        VarroaHiveChips* chips = screen->hiveChips();
        return chips ? chips->chipRect(QStringLiteral("a")).width() : -1;
    };
    const int plain = widthOfA(openVarroa());
    ASSERT_GT(plain, 0);
    m_window.setScreen(screens[1]);
    settle();
    // Measures the screen that was already open when the window moved, so its row must have been
    // laid out again. The next line measures one opened after the move, which must not take over a
    // size kept from the first screen.
    const int moved = widthOfA(qobject_cast<VarroaAnalysisScreen*>(topPage()));
    const int opened = widthOfA(openVarroa());
    EXPECT_GT(moved, plain + 10) << "moved to the finer screen";
    EXPECT_GT(opened, plain + 10) << "opened on the finer screen";
    m_window.setScreen(screens[0]);
    EXPECT_EQ(widthOfA(openVarroa()), plain) << "back on the first";
}

// Assistive technology sees each hive chip as the checkable button it looks like, named as it
// shows; a press through it toggles the chip and the chart's hives as a click does, and the
// keyboard's chip is the focused one.
TEST_F(ApiaryReportsTest, VarroaHiveChipsShowToAssistiveTechnologyAsCheckableButtons) {
    test::addHive(db(), QStringLiteral("c"), QStringLiteral("Gamma"), QStringLiteral("home"));
    count("a", 20, 2);
    count("b", 10, 1);
    count("c", 5, 4);
    auto* screen = openVarroa();
    // Asks for the accessible row and its child anew on each call, because every toggle replaces
    // the widget and with it the interfaces obtained before.
    const auto chip = [&](int index) -> QAccessibleInterface* {
        QAccessibleInterface* row = QAccessible::queryAccessibleInterface(screen->hiveChips());
        return row ? row->child(index) : nullptr;
    };

    VarroaHiveChips* chips = screen->hiveChips();
    ASSERT_TRUE(chips);
    QAccessibleInterface* row = QAccessible::queryAccessibleInterface(chips);
    ASSERT_TRUE(row);
    const QStringList ids{"a", "b", "c"}, names{"Alpha", "Beta", "Gamma"};
    ASSERT_EQ(row->childCount(), names.size()) << "one child a hive shown, nothing else";
    for (int i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i].toStdString());
        QAccessibleInterface* one = row->child(i);
        ASSERT_TRUE(one && one->isValid());
        EXPECT_EQ(one->text(QAccessible::Name), names[i]);
        EXPECT_EQ(one->role(), QAccessible::Button);
        EXPECT_TRUE(one->state().checkable);
        EXPECT_TRUE(one->state().checked);
        EXPECT_TRUE(one->state().focusable);
        EXPECT_FALSE(one->state().focused);
        EXPECT_EQ(one->parent(), row);
        // Parent and index must lead back to the same place, or a screen reader walking the tree
        // would get lost between the row and its chips.
        EXPECT_EQ(row->indexOfChild(one), i);
        const QRect shown = chips->chipRect(ids[i]);
        // chipRect() is in the row's own coordinates while accessibility uses screen coordinates,
        // so the corner is mapped and the size kept. The childAt() check that follows looks the
        // chip up by its centre in those screen coordinates.
        EXPECT_EQ(one->rect(), QRect(chips->mapToGlobal(shown.topLeft()), shown.size()));
        EXPECT_EQ(row->childAt(one->rect().center().x(), one->rect().center().y()), one);
        ASSERT_TRUE(one->actionInterface());
        EXPECT_TRUE(
            one->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        EXPECT_TRUE(
            one->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    }
    // An index just past the last chip gives null and not a wrong child.
    EXPECT_EQ(row->child(names.size()), nullptr);

    // A click unchecks the chip.
    QTest::mouseClick(chips, Qt::LeftButton, {}, chips->chipRect(QStringLiteral("b")).center());
    settle();
    EXPECT_EQ(screen->selectedHives(), (QSet<QString>{"a", "c"}));
    ASSERT_TRUE(chip(1));
    EXPECT_FALSE(chip(1)->state().checked);
    EXPECT_TRUE(chip(0)->state().checked);

    // The chip's own actions toggle it, and the chart's hives with it, as a click does.
    const struct {
        const QString& action;
        int chip;
        QSet<QString> selected;
    } actions[] = {{QAccessibleActionInterface::toggleAction(), 1, {"a", "b", "c"}},
                   {QAccessibleActionInterface::pressAction(), 0, {"b", "c"}},
                   {QAccessibleActionInterface::pressAction(), 0, {"a", "b", "c"}}};
    for (const auto& step : actions) {
        SCOPED_TRACE(step.action.toStdString());
        ASSERT_TRUE(chip(step.chip));
        // Read before the action, since the chip it comes from is replaced by the time the action
        // has settled.
        const bool was = chip(step.chip)->state().checked;
        chip(step.chip)->actionInterface()->doAction(step.action);
        settle();
        EXPECT_EQ(screen->selectedHives(), step.selected);
        ASSERT_TRUE(chip(step.chip));
        EXPECT_EQ(chip(step.chip)->state().checked, !was);
    }
    ASSERT_TRUE(screen->timeline());

    // The keyboard's chip is the focused one; a chip toggled from the keyboard keeps it in the row
    // built anew.
    chips = screen->hiveChips();
    chips->setFocus(Qt::TabFocusReason);
    settle();
    row = QAccessible::queryAccessibleInterface(chips);
    // Focus is on the row widget itself, so accessibility has to be told which chip inside it is
    // the current one. On arrival by Tab that is the first.
    EXPECT_EQ(row->focusChild(), chip(0));
    EXPECT_TRUE(chip(0)->state().focused);
    QTest::keyClick(chips, Qt::Key_End);
    EXPECT_TRUE(chip(2)->state().focused);
    EXPECT_FALSE(chip(0)->state().focused);
    QTest::keyClick(chips, Qt::Key_Space);
    settle();
    // End moved the current chip to Gamma, so Space turned c off. The checks after it show that
    // the chip stays focused although it is no longer checked.
    EXPECT_EQ(screen->selectedHives(), (QSet<QString>{"a", "b"}));
    ASSERT_TRUE(chip(2));
    EXPECT_TRUE(chip(2)->state().focused);
    EXPECT_FALSE(chip(2)->state().checked);
}

// A yard of many overdue hives: the first page holds a window of them, and scrolling to the
// page's end brings every one, the longest overdue first.
TEST_F(ApiaryReportsTest, VarroaBuildsItsOverdueHivesAsThePageScrolls) {
    constexpr int kHives = 95;
    // Hive i was last inspected 40 + i days ago, so hive 94 at 134 days is the longest overdue and
    // must come first.
    for (int i = 0; i < kHives; ++i) {
        const QByteArray id = QStringLiteral("y%1").arg(i, 3, 10, QLatin1Char('0')).toLatin1();
        test::addHive(db(), QString::fromLatin1(id),
                      QStringLiteral("Yard %1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("home"));
        count(id.constData(), 40 + i, 2);
    }
    auto* screen = openVarroa();
    // The first window, and whole windows more while the list's end is near the view's.
    EXPECT_LT(screen->gapRowsBuilt(), kHives);
    EXPECT_GE(screen->gapRowsBuilt(), VarroaAnalysisScreen::kFirstGapRows);
    // Rows come in whole windows after the first one, so whatever lies beyond the first must
    // divide evenly. This lets the number of windows depend on the view's height without fixing it
    // here.
    EXPECT_EQ((screen->gapRowsBuilt() - VarroaAnalysisScreen::kFirstGapRows) %
                  VarroaAnalysisScreen::kGapWindowRows,
              0);
    auto* scroll = screen->findChild<QScrollArea*>();
    ASSERT_TRUE(scroll);
    for (int step = 0; step < 100 && screen->gapRowsBuilt() < kHives; ++step) {
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        settle();
    }
    ASSERT_EQ(screen->gapRowsBuilt(), kHives);
    QStringList names, expected;
    // The second label in each row, in child order, is the one that holds the hive's name.
    for (QWidget* row : screen->section(QStringLiteral("Overdue inspections"))
                            ->findChildren<QWidget*>(QStringLiteral("varroaGapRow")))
        names << row->findChildren<QLabel*>().value(1)->text();
    for (int i = kHives - 1; i >= 0; --i)
        expected << QStringLiteral("Yard %1").arg(i, 3, 10, QLatin1Char('0'));
    EXPECT_EQ(names, expected) << "the longest overdue first";
    EXPECT_TRUE(screen->texts(QStringLiteral("Overdue inspections")).contains(QStringLiteral("Yard 000")));
}

// A yard whose chips fill the first page: the sections below come once it is painted, in their
// order and with their figures, and the overdue list still grows to its end as the page scrolls.
// The chips at rest are drawn once and copied as the page paints again: while one chip is under
// the pointer or pressed the others keep their look, and once the pointer leaves every chip looks
// as it did at rest, on every line of chips and either way round.
TEST_F(ApiaryReportsTest, VarroaHiveChipsPaintAgainAsTheyLookNow) {
    // Thirty chips are enough to need more than one line, which is checked below because the first
    // and last chips are meant to lie on different lines.
    for (int i = 0; i < 30; ++i) {
        const QByteArray id = QStringLiteral("y%1").arg(i, 2, 10, QLatin1Char('0')).toLatin1();
        test::addHive(db(), QString::fromLatin1(id),
                      QStringLiteral("Yard %1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("home"));
        count(id.constData(), 10 + i, i % 4);
    }
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        SCOPED_TRACE(direction == Qt::RightToLeft ? "right to left" : "left to right");
        m_window.setLayoutDirection(direction);
        auto* screen = openVarroa();
        VarroaHiveChips* chips = screen->hiveChips();
        ASSERT_TRUE(chips);
        const int last = chips->count() - 1;
        ASSERT_GT(chips->chipRectAt(last).top(), chips->chipRectAt(0).top()) << "more than one line";
        // The picture of the untouched row that all later pictures are compared with.
        const QImage rest = chips->grab().toImage();
        const auto chipOf = [&](const QImage& image, int index) {
            return image.copy(chips->chipRectAt(index));
        };
        for (const int index : {0, last}) {
            QTest::mouseMove(chips, chips->chipRectAt(index).center());
            settle();
            ASSERT_EQ(chips->hovered(), index);
            const QImage hovered = chips->grab().toImage();
            QTest::mousePress(chips, Qt::LeftButton, {}, chips->chipRectAt(index).center());
            const QImage pressed = chips->grab().toImage();
            // Only the other chips are compared, as the one under the pointer is meant to change.
            // The middle chip is taken along so that more than the two ends is covered.
            for (const int other : {0, last / 2, last}) {
                if (other == index)
                    continue;
                EXPECT_EQ(chipOf(hovered, other), chipOf(rest, other)) << other << " beside " << index;
                EXPECT_EQ(chipOf(pressed, other), chipOf(rest, other)) << other << " beside " << index;
            }
            // Released 40 px below the row, so the press ends without a click and the selection is
            // left alone.
            QTest::mouseRelease(chips, Qt::LeftButton, {}, chips->rect().bottomRight() + QPoint(0, 40));
            // The pointer's departure is played by sending the Leave event directly, after which
            // no chip may keep its hovered look.
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(chips, &leave);
            settle();
            EXPECT_EQ(chips->grab().toImage(), rest) << index << ": at rest again";
        }
        EXPECT_EQ(screen->selectedHives().size(), 30) << "no chip was clicked";
    }
    m_window.setLayoutDirection(Qt::LeftToRight);
}

// A chip at rest looks as a chip button of its name and dot does, checked or not, in either
// direction: the frames and fills it copies between the chips of a size are those a button draws.
TEST_F(ApiaryReportsTest, VarroaHiveChipsAtRestLookAsTheirButtons) {
    // The names run from "Yard 0" to "Yard 847", with one to three digits, so the chips have
    // several widths and the copied frames are tried at more than one size.
    for (int i = 0; i < 12; ++i) {
        const QByteArray id = QStringLiteral("y%1").arg(i, 2, 10, QLatin1Char('0')).toLatin1();
        test::addHive(db(), QString::fromLatin1(id), QStringLiteral("Yard %1").arg(i * i * 7),
                      QStringLiteral("home"));
        count(id.constData(), 10 + i, i % 4);
    }
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        SCOPED_TRACE(direction == Qt::RightToLeft ? "right to left" : "left to right");
        m_window.setLayoutDirection(direction);
        auto* screen = openVarroa();
        // One hive is turned off so that the comparison covers an unchecked chip as well as
        // checked ones. The check after the loop confirms that it is chip 3.
        screen->toggleHive(QStringLiteral("y03"));
        settle();
        VarroaHiveChips* chips = screen->hiveChips();
        ASSERT_TRUE(chips);
        const QImage shown = chips->grab().toImage();
        for (int index = 0; index < chips->count(); ++index) {
            const VarroaHiveChips::Chip& chip = chips->chip(index);
            // A real button with the same parent as the row takes on the same inherited font and
            // style, and is given the chip's name, state, dot, direction and exact size. It lives
            // for one round only.
            QPushButton button(chip.name, chips->parentWidget());
            setStyleRole(&button, StyleRole::chip);
            button.setCheckable(true);
            button.setChecked(chip.checked);
            button.setIcon(chip.dot);
            button.setLayoutDirection(direction);
            button.setFixedSize(chips->chipRectAt(index).size());
            // The grabbed picture is measured in device pixels and chipRectAt() in logical ones,
            // so both the corner and the size are scaled by the picture's pixel ratio.
            const QRect at(chips->chipRectAt(index).topLeft() * shown.devicePixelRatio(),
                           button.size() * shown.devicePixelRatio());
            // Two QImages of different formats are never equal, so the button's picture is
            // converted first and only the pixels decide.
            EXPECT_EQ(shown.copy(at), button.grab().toImage().convertToFormat(shown.format()))
                << chip.name.toStdString() << (chip.checked ? ", checked" : "");
        }
        EXPECT_FALSE(chips->chip(3).checked);
    }
    m_window.setLayoutDirection(Qt::LeftToRight);
}

// Uses so many chips that they take up most of the first page, and gives one hive enough data for
// each lower section to appear.
TEST_F(ApiaryReportsTest, VarroaSectionsBelowAPageOfChipsFollowItsPaint) {
    constexpr int kHives = 240;
    for (int i = 0; i < kHives; ++i) {
        const QByteArray id = QStringLiteral("y%1").arg(i, 3, 10, QLatin1Char('0')).toLatin1();
        test::addHive(db(), QString::fromLatin1(id),
                      QStringLiteral("Yard %1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("home"));
        count(id.constData(), 40 + i, i % 4);
    }
    // With the count of 0 from the loop, y000 has counts 300, 50 and 40 days ago around a
    // treatment 45 days ago. The nearest on either side are 6 before and 0 after, which are the
    // figures expected in the treatment table; the 5 is too far back to be used there.
    count("y000", 300, 5);
    count("y000", 50, 6);
    treat("y000", 45);
    // Treated, never counted: its chip comes with the others.
    test::addHive(db(), QStringLiteral("lone"), QStringLiteral("Lone"), QStringLiteral("home"));
    treat("lone", 30);
    db().hiveWinterConfigs().insert(HiveWinterConfigsCompanion{.id = "w1",
                                                               .hiveId = "y000",
                                                               .winterStartYear = 2025,
                                                               .configJson = "{}",
                                                               .outcome = WinterOutcome::died});
    auto* screen = openVarroa();
    ASSERT_TRUE(screen->hiveChips());
    // All the counted hives and the one that was only treated have a chip, 241 in all, and all
    // start selected.
    EXPECT_EQ(screen->hiveChips()->count(), kHives + 1);
    EXPECT_EQ(screen->selectedHives().size(), kHives + 1);
    auto* scroll = screen->findChild<QScrollArea*>();
    ASSERT_TRUE(scroll);
    // Confirms the setting the test needs: the chips take up more than half of the view.
    EXPECT_GT(screen->hiveChips()->height(), scroll->viewport()->height() / 2);
    // Built after the paint, not when asked.
    EXPECT_TRUE(screen->findChild<VarroaTimelineChart*>());
    EXPECT_TRUE(screen->findChild<QWidget*>(QStringLiteral("varroaTreatmentRow")));
    EXPECT_TRUE(screen->findChild<QWidget*>(QStringLiteral("varroaWinterChart")));
    EXPECT_EQ(screen->sectionTitles(), (QStringList{"Mite pressure", "Treatment effectiveness",
                                                    "Mite load vs. winter outcome", "Overdue inspections"}));
    const QStringList treatments = screen->texts(QStringLiteral("Treatment effectiveness"));
    EXPECT_TRUE(treatments.contains(QStringLiteral("Yard 000 · Oxalic acid")));
    EXPECT_TRUE(treatments.contains(QStringLiteral("6 mites")));
    EXPECT_TRUE(treatments.contains(QStringLiteral("0 mites")));
    for (int step = 0; step < 200 && screen->gapRowsBuilt() < kHives; ++step) {
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        settle();
    }
    // Every counted hive was last seen at least 40 days ago, so all 240 end up in the overdue
    // list.
    EXPECT_EQ(screen->gapRowsBuilt(), kHives);
    // A new range builds the page anew, its lower sections again after its paint.
    screen->setRange(VarroaTimeRange::allTime);
    settle();
    EXPECT_TRUE(screen->findChild<QWidget*>(QStringLiteral("varroaTreatmentRow")));
    EXPECT_EQ(screen->sectionTitles().size(), 4);
}

// The axis normally ends at the threshold plus one, which is 4. A count of 9 lies above that, so
// the axis ends at the count instead.
TEST_F(ApiaryReportsTest, VarroaCountAboveTheThresholdRaisesTheMaximum) {
    count("a", 20, 2);
    count("a", 5, 9);
    auto* screen = openVarroa();
    ASSERT_TRUE(screen->timeline());
    EXPECT_EQ(screen->timeline()->maximum(), 9);
}

TEST_F(ApiaryReportsTest, VarroaTreatmentsShowTheChangeAcrossEachTreatment) {
    // The argument is the share by which the mites fell, so 0.6 reads as a drop with the true
    // minus sign and a negative value reads as a rise with a plus.
    EXPECT_EQ(VarroaAnalysisScreen::deltaText(0.6), QString(QChar(0x2212)) + QStringLiteral("60%"));
    EXPECT_EQ(VarroaAnalysisScreen::deltaText(-0.5), QStringLiteral("+50%"));
    EXPECT_EQ(VarroaAnalysisScreen::deltaText(0), QStringLiteral("+0%"));
    // Counts of 0 before and 2 after the treatment. A change relative to 0 cannot be worked out,
    // so both counts are shown but no percentage badge.
    count("a", 30, 0);
    treat("a", 20);
    count("a", 10, 2);
    // A lone hive with treatments and no counts still has its table.
    treat("b", 3);
    auto* screen = openVarroa();
    const QStringList texts = screen->texts(QStringLiteral("Treatment effectiveness"));
    EXPECT_TRUE(texts.contains(QStringLiteral("0 mites")));
    EXPECT_TRUE(texts.contains(QStringLiteral("2 mites")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Beta · Oxalic acid")));
    EXPECT_TRUE(texts.contains(QStringLiteral("No follow-up inspection recorded.")));
    EXPECT_FALSE(screen->findChild<QLabel*>(QStringLiteral("varroaDeltaBadge"))) << "none from 0";
}

// Checks how the timeline maps a moment to an x position when its counts span the ten days from 1
// to 11 January.
TEST(VarroaTimeline, MarkersBeyondTheCountsSitAtTheEdge) {
    const QDateTime from(QDate(2026, 1, 1), QTime(12, 0));
    VarroaTimelineSeries one{QColor(), {{from, 2}, {from.addDays(10), 4}}, {}};
    VarroaTimelineChart chart({one}, 5, 3, nullptr);
    // Day 5 of 10 over a width of 200 lands at 100. Moments before the first count or after the
    // last are held to 0 and 200, so a treatment marker outside the counts stays inside the chart.
    EXPECT_EQ(chart.xFor(from.addDays(5), 200), 100);
    EXPECT_EQ(chart.xFor(from.addDays(-3), 200), 0);
    EXPECT_EQ(chart.xFor(from.addDays(30), 200), 200);
    VarroaTimelineSeries same{QColor(), {{from, 2}, {from, 4}}, {}};
    // Two counts at one instant give a span of zero, which cannot be divided by, so the position
    // falls back to the middle.
    EXPECT_EQ(VarroaTimelineChart({same}, 5, 3, nullptr).xFor(from, 200), 100) << "one instant: the centre";
}

// The apiary reports in each look and at 700 px under VD_SCREENSHOTS (skipped without it).
TEST_F(ApiaryReportsTest, Screenshots) {
    const QString folder = test::screenshotFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "VD_SCREENSHOTS is not set";
    // Eleven counts per hive, 30 days apart. Alpha's run through 0 to 5 and Beta's stay between 1
    // and 4, so the two lines cross the chart in different shapes.
    for (int d = 300; d >= 0; d -= 30) {
        count("a", d, (d / 30) % 6);
        count("b", d + 3, (d / 40) % 4 + 1);
    }
    count("a", 20, std::nullopt);
    treat("a", 200);
    treat("b", 100);
    harvest("a", QDate(2026, 5, 2), 30);
    harvest("b", QDate(2026, 5, 20), 4, HoneyUnit::gallon);
    harvest("b", QDate(2025, 7, 1), 20);
    db().execute(
        QStringLiteral("UPDATE honey_harvests SET color = 'lightAmber', frames_pulled = 6, brix = 81.5, "
                       "floral_class = 'monofloral', monofloral_source = 'Clover'"));
    db().hiveWinterConfigs().insert(HiveWinterConfigsCompanion{.id = "w1",
                                                               .hiveId = "a",
                                                               .winterStartYear = 2025,
                                                               .configJson = "{}",
                                                               .outcome = WinterOutcome::survived});
    db().hiveWinterConfigs().insert(HiveWinterConfigsCompanion{.id = "w2",
                                                               .hiveId = "b",
                                                               .winterStartYear = 2025,
                                                               .configJson = "{}",
                                                               .outcome = WinterOutcome::died});
    for (const char* language : {"en", "ar"}) {
        // Language, default locale and direction are all set before the screens are opened, so the
        // texts, numbers and layout of a new page agree.
        LocalizationScope::install(QString::fromLatin1(language));
        QLocale::setDefault(QLocale(QString::fromLatin1(language)));
        m_window.setLayoutDirection(QLatin1String(language) == QLatin1String("ar") ? Qt::RightToLeft
                                                                                   : Qt::LeftToRight);
        test::ScreenshotLooks looks{folder, &m_window, m_navigator, [this] { settle(); },
                                    QString::fromLatin1(language)};
        openVarroa();
        looks.shoot(&m_window, QStringLiteral("varroa-report"));
        auto* honey = openHoney();
        looks.shoot(&m_window, QStringLiteral("honey-report"));
        // The harvest log at the foot of the page, its rows opening their harvests.
        for (QScrollArea* scroll : honey->findChildren<QScrollArea*>())
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        // Scrolling to the foot can bring in more rows, so the page is settled before it is
        // pictured again.
        settle();
        looks.shoot(&m_window, QStringLiteral("honey-report-log"));
    }
    // These settings belong to the whole process and would outlive this test; others expect
    // English texts and dates such as "Jul 1, 2025".
    LocalizationScope::install(QStringLiteral("en"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    m_window.setLayoutDirection(Qt::LeftToRight);
}

} // namespace
} // namespace vd
