#include "features/reports/apiary_report_screen.h"

#include "data/helpers/property_time_zone.h"
#include "data/tables/apiaries_table.h"
#include "data/tables/hives_table.h"
#include "data/tables/honey_harvests_table.h"
#include "data/tables/queens_table.h"
#include "data/tables/user_profile_table.h"
#include "features/home/home_tab_pages.h"
#include "features/reports/apiary_readiness_section.h"
#include "features/reports/apiary_report_providers.h"
#include "features/reports/painted_text_block.h"
#include "features/reports/reports_hub_screen.h"
#include "l10n/app_localizations.h"
#include "l10n/localization_scope.h"
#include "platform/clock.h"
#include "shared/report_frame.h"
#include "shared/theme.h"

#include "support/fake_plugins.h"
#include "support/garden_rows.h"
#include "support/screen_window_test.h"
#include "support/screenshot_looks.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace vd {
namespace {

const QDateTime kApiaryReportNow(QDate(2025, 11, 10), QTime(10, 0));

HiveWinterReadiness winterRow(const QString& name, WinterReadinessVerdict verdict, double honeyFrames = 3) {
    HiveWinterReadiness r;
    r.hiveId = name;
    r.name = name;
    r.verdict = verdict;
    r.targetLb = 60;
    r.stores.honeyFrames = int(honeyFrames);
    return r;
}

TEST(ApiaryReadinessSection, SixRowsAtATimeBehindAToggle) {
    std::vector<HiveWinterReadiness> rows;
    for (int i = 0; i < 7; ++i)
        rows.push_back(winterRow(QStringLiteral("Hive %1").arg(i), WinterReadinessVerdict::ready));
    std::vector<HiveWinterReadiness> six(rows.begin(), rows.begin() + 6);
    ApiaryReadinessSection plain(six, {}, Units::imperial, false, nullptr);
    EXPECT_EQ(plain.shownHives().size(), 6);
    EXPECT_EQ(plain.toggleButton(), nullptr);

    ApiaryReadinessSection seven(rows, {{.yard = "Home", .ready = 7}}, Units::imperial, false, nullptr);
    EXPECT_EQ(seven.shownHives().size(), 6);
    ASSERT_NE(seven.toggleButton(), nullptr);
    EXPECT_EQ(seven.toggleButton()->text(), QStringLiteral("Show 1 more"));
    seven.toggleButton()->click();
    EXPECT_EQ(seven.shownHives().size(), 7);
    EXPECT_EQ(seven.toggleButton()->text(), QStringLiteral("Show fewer"));
    EXPECT_TRUE(seven.expanded());
    // Built again expanded, as a rebuild with new data keeps the flag.
    ApiaryReadinessSection again(rows, {}, Units::imperial, true, nullptr);
    EXPECT_EQ(again.shownHives().size(), 7);

    std::vector<HiveWinterReadiness> nine(rows);
    nine.push_back(winterRow("Hive 7", WinterReadinessVerdict::short_));
    nine.push_back(winterRow("Hive 8", WinterReadinessVerdict::atRisk));
    ApiaryReadinessSection yards(
        nine, {{.yard = "North", .atRisk = 1, .ready = 4}, {.yard = "South", .short_ = 1, .ready = 3}},
        Units::imperial, false, nullptr);
    EXPECT_TRUE(yards.shownHives().isEmpty());
    EXPECT_EQ(yards.toggleButton(), nullptr);
    EXPECT_EQ(yards.findChildren<QWidget*>(QStringLiteral("readinessYard")).size(), 2);
    // Summed up by yard: each yard's name and counts, and no hive's own line. A yard's block
    // paints its texts.
    QStringList shown;
    for (QLabel* label : yards.findChildren<QLabel*>())
        shown << label->text();
    for (PaintedTextBlock* block : yards.findChildren<PaintedTextBlock*>(QStringLiteral("readinessYard"))) {
        shown << block->texts();
        EXPECT_EQ(block->accessibleName(), block->texts().value(0));
    }
    const AppLocalizations& t = AppLocalizations::ofOrTemplate();
    for (const WinterReadinessYardSummary& yard :
         {WinterReadinessYardSummary{.yard = "North", .atRisk = 1, .ready = 4},
          WinterReadinessYardSummary{.yard = "South", .short_ = 1, .ready = 3}}) {
        EXPECT_TRUE(shown.contains(yard.yard)) << shown.join(u'|').toStdString();
        EXPECT_TRUE(shown.contains(ApiaryReadinessSection::yardCountsText(t, yard)))
            << shown.join(u'|').toStdString();
    }
    EXPECT_FALSE(shown.contains(QStringLiteral("Hive 8")));
    EXPECT_TRUE(yards.findChildren<QLabel*>(QStringLiteral("readinessReasons")).isEmpty());
}

TEST(ApiaryReadinessSection, StoresReasonsAndYardTexts) {
    const AppLocalizations& t = AppLocalizations::ofOrTemplate();
    HiveWinterReadiness flagged = winterRow("A", WinterReadinessVerdict::atRisk, 3);
    flagged.defaultTarget = true;
    EXPECT_EQ(ApiaryReadinessSection::winterStoresText(t, flagged, Units::imperial),
              QStringLiteral("~18 lb (target ~60 lb — set your location for a local figure)"));
    HiveDearthReadiness dearth;
    dearth.stores.honeyFrames = 0;
    dearth.stores.fedLb = 8.2;
    dearth.targetLb = 40;
    EXPECT_EQ(ApiaryReadinessSection::dearthStoresText(t, dearth, Units::metric),
              QStringLiteral("~3.7 kg of ~18 kg"));
    EXPECT_EQ(ApiaryReadinessSection::yardCountsText(t, {.yard = "Home", .short_ = 2, .ready = 3}),
              QStringLiteral("0 at risk · 2 short · 3 ready · 0 need a check"));

    HiveWinterReadiness check = winterRow("B", WinterReadinessVerdict::needsCheck);
    check.factors = {WinterReadinessFactor::weakCluster};
    check.dataNotes = {WinterReadinessFactor::noFrameSizes};
    check.severity = WinterSeverity::hard;
    ApiaryReadinessSection section(std::vector{check}, {}, Units::imperial, false, nullptr);
    EXPECT_TRUE(section.findChildren<QLabel*>(QStringLiteral("readinessStores")).isEmpty());
    const auto reasons = section.findChildren<QLabel*>(QStringLiteral("readinessReasons"));
    ASSERT_EQ(reasons.size(), 1);
    EXPECT_EQ(reasons.front()->text(),
              QStringLiteral("small cluster · frame sizes not recorded — set up the hive's equipment for a "
                             "firmer number"));
    ASSERT_NE(section.findChild<QLabel*>(QStringLiteral("readinessSeverityNote")), nullptr);
    check.severity = WinterSeverity::average;
    ApiaryReadinessSection average(std::vector{check}, {}, Units::imperial, false, nullptr);
    EXPECT_EQ(average.findChild<QLabel*>(QStringLiteral("readinessSeverityNote")), nullptr);
}

TEST(ApiaryReportTexts, ColumnsCaptionsAndMoisture) {
    for (const auto& [width, columns] : {std::pair{535, 1}, {536, 2}, {1500, 4}, {0, 1}})
        EXPECT_EQ(ApiaryYardGrid::columnsFor(width), columns) << width;
    ForagingReadout f;
    f.seasonDays = 41;
    EXPECT_EQ(ApiaryReportScreen::seasonCaption(f, false), QStringLiteral("season: 41 / ~—"));
    f.seasonNormal = 52;
    EXPECT_EQ(ApiaryReportScreen::seasonCaption(f, true),
              QStringLiteral("season: 41 / ~52   ·   amber = month in drought"));
    EXPECT_EQ(ApiaryReportScreen::rainText({.rainIn = 1.25}), QStringLiteral("1.25\""));
    EXPECT_EQ(ApiaryReportScreen::rainText({.rainIn = 1.25, .normalIn = 2}),
              QStringLiteral("1.25\" (~2.00\" normal)"));
    EXPECT_EQ(ApiaryReportScreen::rainText({}), QStringLiteral("—"));
    EXPECT_EQ(ApiaryReportScreen::droughtText(DroughtLevel::none), QStringLiteral("No drought"));
    EXPECT_EQ(ApiaryReportScreen::droughtText(DroughtLevel::d2), QStringLiteral("D2, Severe drought"));
    EXPECT_EQ(
        ApiaryReportScreen::droughtMonths({{QDateTime(QDate(2025, 3, 4), QTime(12, 0)), DroughtLevel::d0},
                                           {QDateTime(QDate(2025, 5, 6), QTime(12, 0)), DroughtLevel::d1}}),
        QSet<int>{5});
}

class ApiaryReportScreenTest : public test::ScreenWindowTest {
protected:
    void SetUp() override {
        Clock::setFixed(kApiaryReportNow);
        ScreenWindowTest::SetUp();
        test::addGardenProfile(db());
        test::addProperty(db(), QStringLiteral("home"));
    }
    void TearDown() override {
        ScreenWindowTest::TearDown();
        Clock::reset();
    }
    void hive(const QString& id, const QString& name, std::optional<QString> yard = std::nullopt) {
        test::addHive(db(), id, name, QStringLiteral("home"));
        db().hives().update(HivesCompanion{.yard = yard}, QStringLiteral("\"id\" = ?"), {id});
    }
    void harvest(const char* hive, QDate day, double weight) {
        db().honeyHarvests().insert(HoneyHarvestsCompanion{.id = QStringLiteral("hv%1").arg(++m_ids),
                                                           .hiveId = QString::fromLatin1(hive),
                                                           .harvestedAt = QDateTime(day, QTime(12, 0)),
                                                           .weight = weight,
                                                           .unit = HoneyUnit::lb});
    }
    void settle() {
        for (int i = 0; i < 6; ++i) {
            QCoreApplication::processEvents();
            test::drainData();
        }
        QCoreApplication::processEvents();
    }
    ApiaryReportScreen* open() {
        auto* screen = showRoot(new ApiaryReportScreen(m_container.get()));
        EXPECT_TRUE(waitFor([&] { return screen->state() == QStringLiteral("content"); }, 15000));
        settle();
        return screen;
    }
    // Thirty hives in ten yards and ten years of harvests: a first page of readiness and yards,
    // read before the whole.
    void tenYardsOverTenYears() {
        for (int i = 0; i < 30; ++i)
            hive(QStringLiteral("h%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("Hive %1").arg(i),
                 QStringLiteral("Yard %1").arg(i % 10));
        db().transaction([&] {
            for (int i = 0; i < 240; ++i)
                harvest(i % 2 ? "h01" : "h02", QDate(2016 + i % 10, 6, 1), 1);
        });
    }
    QString valueOf(ApiaryReportScreen* screen, const char* name) {
        auto* label = screen->findChild<QLabel*>(QString::fromLatin1(name));
        return label ? label->text() : QStringLiteral("(none)");
    }
    int m_ids = 0;
};

TEST_F(ApiaryReportScreenTest, NoHarvestsShowZeroAndNoAverage) {
    hive("a", "Alpha");
    auto* screen = open();
    EXPECT_EQ(valueOf(screen, "honeyThisYear"), QStringLiteral("0.0 lb"));
    EXPECT_EQ(valueOf(screen, "honeyLifetime"), QStringLiteral("0.0 lb"));
    EXPECT_EQ(valueOf(screen, "honeyAverage"), QStringLiteral("(none)"));
    // November, no coordinates: the winter section with the default target; no weather.
    // Nothing for the years either.
    EXPECT_EQ(screen->sectionTitles(),
              (QStringList{"WINTER READINESS", "HONEY", "FORAGING DAYS VS NORMAL", "MOISTURE"}));
    EXPECT_TRUE(
        screen->texts("Foraging days vs normal").contains("Foraging data isn't available right now."));
    EXPECT_TRUE(screen->texts("Moisture").contains("Moisture data isn't available right now."));
}

TEST_F(ApiaryReportScreenTest, TwoYearsOfHarvestsAverageOverTwoAndYardsCompare) {
    hive("a", "Alpha", QStringLiteral("North"));
    hive("b", "Beta", QStringLiteral("South"));
    harvest("a", QDate(2023, 6, 1), 30);
    harvest("b", QDate(2025, 6, 1), 10);
    auto* screen = open();
    EXPECT_EQ(valueOf(screen, "honeyAverage"), QStringLiteral("20.0 lb"));
    EXPECT_TRUE(screen->texts("Honey").contains(QStringLiteral("Average per year (over 2)")));
    ASSERT_NE(screen->section("By yard"), nullptr);
    EXPECT_EQ(screen->findChildren<QWidget*>(QStringLiteral("yardBlock")).size(), 2);
    // Each yard's four figures over their captions.
    const QStringList yards = screen->texts("By yard");
    for (const char* text : {"North", "South", "—", "honey per hive", "0", "swarms", "0 of 1",
                             "hives high mites", "winter survival"})
        EXPECT_TRUE(yards.contains(QString::fromUtf8(text))) << text << " " << yards.join(u'|').toStdString();
    // A yard's block paints its texts; a screen reader reads it by the yard's name, then its figures.
    QStringList names;
    for (PaintedTextBlock* block : screen->findChildren<PaintedTextBlock*>(QStringLiteral("yardBlock"))) {
        const QStringList texts = block->texts();
        names << block->accessibleName();
        EXPECT_EQ(texts.value(0), block->accessibleName());
        EXPECT_EQ(texts.value(1), QStringLiteral("1 hive"));
        EXPECT_EQ(block->accessibleDescription(), texts.mid(1).join(QStringLiteral(", ")));
    }
    names.sort();
    EXPECT_EQ(names, (QStringList{"North", "South"}));
    const QStringList years = screen->texts("Year over year");
    EXPECT_TRUE(years.contains(QStringLiteral("2025")));
    EXPECT_TRUE(years.contains(QStringLiteral("30.0 lb")));
}

// Too narrow for two side by side, the yards stand one under the other with a line between each
// two.
TEST_F(ApiaryReportScreenTest, YardsOneUnderTheOtherHaveALineBetween) {
    m_window.resize(500, 800);
    m_navigator->resize(500, 800);
    hive("a", "Alpha", QStringLiteral("North"));
    hive("b", "Beta", QStringLiteral("South"));
    hive("c", "Gamma", QStringLiteral("West"));
    auto* screen = open();
    auto* grid = screen->findChild<ApiaryYardGrid*>();
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->columns(), 1);
    const auto blocks = grid->findChildren<QWidget*>(QStringLiteral("yardBlock"));
    ASSERT_EQ(blocks.size(), 3);
    const QImage picture = grid->grab().toImage();
    const QColor line = activeColorScheme().outlineVariant;
    std::vector<int> tops;
    for (QWidget* b : blocks)
        tops.push_back(b->geometry().top());
    std::sort(tops.begin(), tops.end());
    for (std::size_t i = 1; i < tops.size(); ++i) {
        // The line lies halfway down the gap, a pixel high, the grid's width across.
        const int y = tops[i] - 15;
        EXPECT_EQ(picture.pixelColor(grid->width() / 2, y).rgb(), line.rgb()) << i;
        EXPECT_EQ(picture.pixelColor(1, y).rgb(), line.rgb()) << i;
        EXPECT_NE(picture.pixelColor(grid->width() / 2, y - 2).rgb(), line.rgb()) << i;
    }
    m_window.resize(1280, 800);
    m_navigator->resize(1280, 800);
}

// Ten yards fill the first page with their readiness and comparison: the sections below come once
// it is painted, in their order and with their figures.
TEST_F(ApiaryReportScreenTest, SectionsBelowAFullPageFollowItsPaint) {
    for (int i = 0; i < 30; ++i)
        hive(QStringLiteral("h%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("Hive %1").arg(i),
             QStringLiteral("Yard %1").arg(i % 10));
    harvest("h01", QDate(2025, 6, 1), 12);
    harvest("h02", QDate(2024, 6, 1), 8);
    auto* screen = open();
    ASSERT_NE(screen->findChild<ApiaryYardGrid*>(), nullptr);
    // Built after the paint, not when asked.
    EXPECT_EQ(valueOf(screen, "honeyLifetime"), QStringLiteral("20.0 lb"));
    EXPECT_EQ(screen->sectionTitles(),
              (QStringList{"WINTER READINESS", "BY YARD", "HONEY", "FORAGING DAYS VS NORMAL", "MOISTURE",
                           "YEAR OVER YEAR"}));
    EXPECT_TRUE(screen->texts("Year over year").contains(QStringLiteral("2024")));
}

// Ten years of harvests: the first page is the readiness and the yards alone, read first, and the
// whole answer, read once it is painted, adds the sections below to that same page as it gives the
// same figures.
TEST_F(ApiaryReportScreenTest, AFirstPageOfReadinessAndYardsGoesOnWithTheWholeAnswer) {
    tenYardsOverTenYears();
    auto* screen = showRoot(new ApiaryReportScreen(m_container.get()));
    ASSERT_TRUE(waitFor([&] { return screen->state() == QStringLiteral("content"); }, 15000));
    const QPointer<ApiaryYardGrid> grid = screen->findChild<ApiaryYardGrid*>();
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(waitFor([&] { return screen->findChild<QLabel*>(QStringLiteral("honeyLifetime")); }, 15000));
    EXPECT_EQ(grid.data(), screen->findChild<ApiaryYardGrid*>());
    EXPECT_EQ(valueOf(screen, "honeyLifetime"), QStringLiteral("240.0 lb"));
    EXPECT_EQ(valueOf(screen, "honeyThisYear"), QStringLiteral("24.0 lb"));
    EXPECT_EQ(screen->sectionTitles(),
              (QStringList{"WINTER READINESS", "BY YARD", "HONEY", "FORAGING DAYS VS NORMAL", "MOISTURE",
                           "YEAR OVER YEAR"}));
    const QStringList years = screen->texts("Year over year");
    EXPECT_TRUE(years.contains(QStringLiteral("2016"))) << years.join(u'|').toStdString();
    EXPECT_TRUE(years.contains(QStringLiteral("24.0 lb"))) << years.join(u'|').toStdString();
}

// Once the whole report is asked, a change of profile reads the whole report again and the first
// page no more: its answer would only be dropped.
TEST_F(ApiaryReportScreenTest, AProfileChangeAfterTheWholeAnswerReadsNoFirstPage) {
    // What the providers read, by name.
    struct Reads : ProviderObserver {
        void didUpdateProvider(const ProviderBase& provider, ProviderContainer&) override {
            names << provider.displayName();
        }
        QStringList names;
    };
    const auto reads = std::make_shared<Reads>();
    const QString path = m_db.path();
    ProviderContainer::setCurrent(nullptr);
    m_container = std::make_unique<ProviderContainer>(
        std::vector<ProviderOverride>{
            databaseProvider.overrideWith([path](Ref&) { return std::make_shared<GardenDatabase>(path); }),
            bootTasksProvider.overrideWithValue(Unit{})},
        std::vector<std::shared_ptr<ProviderObserver>>{reads});
    ProviderContainer::setCurrent(m_container.get());
    tenYardsOverTenYears();
    auto* screen = showRoot(new ApiaryReportScreen(m_container.get()));
    ASSERT_TRUE(waitFor([&] { return screen->findChild<QLabel*>(QStringLiteral("honeyLifetime")); }, 15000));
    settle();
    const QString first = QStringLiteral("apiaryReportFirstPageProvider");
    const QString whole = QStringLiteral("apiaryReportProvider");
    ASSERT_TRUE(reads->names.contains(first));
    reads->names.clear();
    m_container->invalidate(userProfileProvider);
    // A read done before its loading state showed tells its answer alone.
    ASSERT_TRUE(waitFor(
        [&] { return reads->names.contains(whole) && !m_container->read(apiaryReportProvider).isLoading(); },
        15000))
        << reads->names.join(u' ').toStdString();
    settle();
    EXPECT_FALSE(reads->names.contains(first)) << reads->names.join(u' ').toStdString();
    EXPECT_EQ(valueOf(screen, "honeyLifetime"), QStringLiteral("240.0 lb"));
}

// A swarm late on New Year's Eve on a property eight hours behind this computer (Berlin) is of
// that year and that day on the property's calendar.
TEST_F(ApiaryReportScreenTest, ASwarmIsListedOnThePropertysDay) {
    PropertyTimeZone::set(QStringLiteral("America/Los_Angeles"));
    hive("a", "Alpha");
    const QDateTime eve = propertyDateTime(QDate(2024, 12, 31), QTime(23, 30));
    db().queens().insert(
        QueensCompanion{.id = QStringLiteral("q1"),
                        .hiveId = QStringLiteral("a"),
                        .introductionDate = propertyDateTime(QDate(2023, 4, 1), QTime(12, 0)),
                        .endDate = eve,
                        .endReason = QueenEndReason::swarmed});
    auto* screen = open();
    const QStringList years = screen->texts("Year over year");
    PropertyTimeZone::clear();
    EXPECT_TRUE(years.contains(QStringLiteral("2024"))) << years.join(u'|').toStdString();
    EXPECT_TRUE(years.contains(QStringLiteral("Dec 31"))) << years.join(u'|').toStdString();
    EXPECT_FALSE(years.contains(QStringLiteral("Jan 1"))) << years.join(u'|').toStdString();
}

// Swarms of one day are that day once with their number, the days in their order.
TEST_F(ApiaryReportScreenTest, ADayOfSeveralSwarmsIsListedOnceWithTheirNumber) {
    hive("a", "Alpha");
    hive("b", "Beta");
    const std::pair<const char*, QDateTime> swarms[] = {{"a", QDateTime(QDate(2024, 6, 20), QTime(12, 0))},
                                                        {"a", QDateTime(QDate(2024, 6, 2), QTime(15, 0))},
                                                        {"b", QDateTime(QDate(2024, 6, 2), QTime(10, 0))},
                                                        {"b", QDateTime(QDate(2024, 6, 2), QTime(10, 0))},
                                                        {"b", QDateTime(QDate(2023, 5, 1), QTime(9, 0))}};
    for (const auto& [hiveId, ended] : swarms)
        db().queens().insert(QueensCompanion{.id = QStringLiteral("q%1").arg(++m_ids),
                                             .hiveId = QString::fromLatin1(hiveId),
                                             .introductionDate = QDateTime(QDate(2023, 4, 1), QTime(12, 0)),
                                             .endDate = ended,
                                             .endReason = QueenEndReason::swarmed});
    auto* screen = open();
    const QStringList years = screen->texts("Year over year");
    EXPECT_TRUE(years.contains(QStringLiteral("Jun 2 ×3, Jun 20"))) << years.join(u'|').toStdString();
    EXPECT_TRUE(years.contains(QStringLiteral("May 1"))) << years.join(u'|').toStdString();
}

TEST_F(ApiaryReportScreenTest, OpensFromTheReportsHub) {
    hive("a", "Alpha");
    HomeTabPages::ScopedForTesting pages;
    HomeTabPages::mountPage(ShellPage::apiaryReport, [] { return new ApiaryReportScreen(); });
    auto* hub = showRoot(new ReportsHubScreen(m_container.get()));
    ASSERT_TRUE(waitFor([&] { return hub->state() == QStringLiteral("content"); }));
    settle();
    QPushButton* row = hub->row(QStringLiteral("reportRow_apiaryReport"));
    ASSERT_NE(row, nullptr);
    row->click();
    settle();
    auto* screen = qobject_cast<ApiaryReportScreen*>(topPage());
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(waitFor([&] { return screen->state() == QStringLiteral("content"); }, 15000));
}

TEST_F(ApiaryReportScreenTest, NothingClippedAtEachWidthAndRightToLeft) {
    for (int i = 0; i < 8; ++i)
        hive(QStringLiteral("h%1").arg(i), QStringLiteral("Hive number %1").arg(i),
             i < 4 ? "North" : "South");
    harvest("h1", QDate(2025, 6, 1), 10);
    for (const char* language : {"en", "ar"}) {
        LocalizationScope::install(QString::fromLatin1(language));
        m_window.setLayoutDirection(QLatin1String(language) == QLatin1String("ar") ? Qt::RightToLeft
                                                                                   : Qt::LeftToRight);
        auto* screen = open();
        for (int width : {1280, 700}) {
            m_window.resize(width, 800);
            m_navigator->resize(width, 800);
            settle();
            auto* scroll = screen->findChild<QScrollArea*>();
            ASSERT_NE(scroll, nullptr);
            EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0) << language << width;
            for (QLabel* label : screen->findChildren<QLabel*>()) {
                if (label->isVisible() && !label->wordWrap() && !label->text().isEmpty()) {
                    EXPECT_GE(label->width() + 1, label->sizeHint().width())
                        << language << width << label->text().toStdString();
                }
            }
            // The yards paint their texts.
            for (PaintedTextBlock* block : screen->findChildren<PaintedTextBlock*>()) {
                if (block->isVisible()) {
                    EXPECT_TRUE(block->clippedTexts().isEmpty())
                        << language << width << block->clippedTexts().join(u'|').toStdString();
                }
            }
        }
    }
    LocalizationScope::install(QStringLiteral("en"));
    m_window.setLayoutDirection(Qt::LeftToRight);
    m_window.resize(1280, 800);
}

// The report in each look and at 700 px under VD_SCREENSHOTS (skipped without it).
TEST_F(ApiaryReportScreenTest, Screenshots) {
    const QString folder = test::screenshotFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "VD_SCREENSHOTS is not set";
    for (int i = 0; i < 8; ++i)
        hive(QStringLiteral("h%1").arg(i), QStringLiteral("Hive %1").arg(i), i < 4 ? "North" : "South");
    harvest("h1", QDate(2024, 6, 1), 22);
    harvest("h2", QDate(2025, 6, 1), 10);
    for (const char* language : {"en", "ar"}) {
        LocalizationScope::install(QString::fromLatin1(language));
        m_window.setLayoutDirection(QLatin1String(language) == QLatin1String("ar") ? Qt::RightToLeft
                                                                                   : Qt::LeftToRight);
        test::ScreenshotLooks looks{folder, &m_window, m_navigator, [this] { settle(); },
                                    QString::fromLatin1(language)};
        open();
        looks.shoot(&m_window, QStringLiteral("apiary-report"));
    }
    LocalizationScope::install(QStringLiteral("en"));
    m_window.setLayoutDirection(Qt::LeftToRight);
}

} // namespace
} // namespace vd
