#include "data/services/climate/frost_date_service.h"
#include "data/tables/equipment_table.h"
#include "data/tables/inat_sync_state_table.h"
#include "data/tables/planting_loss_events_table.h"
#include "data/tables/user_profile_table.h"
#include "features/home/home_tab_pages.h"
#include "features/insights/biodiversity_detail_screen.h"
#include "features/insights/insights_screen.h"
#include "features/insights/insights_sections.h"
#include "features/insights/status_cards.h"
#include "l10n/app_localizations.h"
#include "platform/clock.h"
#include "shared/bottom_sheet.h"
#include "shared/insights_scope_control.h"
#include "shared/providers/insights_scope.h"
#include "shared/segmented_button.h"

#include "support/catalogue_rows.h"
#include "support/fake_plugins.h"
#include "support/garden_rows.h"
#include "support/local_http_server.h"
#include "support/screen_window_test.h"
#include "support/screenshot_looks.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

namespace vd {
namespace {

const QDateTime kInsightsNow(QDate(2026, 4, 15), QTime(10, 0));

const AppLocalizations& texts() {
    return AppLocalizations::ofOrTemplate();
}

// The shell's Insights tab is this screen (the reports hub opens from its reports entry).
TEST(InsightsTab, TheShellMountsTheInsightsScreen) {
    QWidget parent;
    std::unique_ptr<QWidget> tab(HomeTabPages::create(HomeTab::insights, UserProfileData{}, &parent));
    ASSERT_TRUE(tab);
    EXPECT_TRUE(qobject_cast<InsightsScreen*>(tab.get()));
    tab.reset();
}

TEST(InsightsStatusRules, ShowForAndEquipmentCounts) {
    struct Case {
        bool profileSwitch, snapshotFlag, multi, shown;
    };
    for (const Case& c :
         {Case{false, true, false, false}, Case{true, false, false, true}, Case{true, false, true, false},
          Case{true, true, true, true}, Case{false, true, true, false}})
        EXPECT_EQ(insightsShowFor(c.profileSwitch, c.snapshotFlag, c.multi), c.shown)
            << c.profileSwitch << c.snapshotFlag << c.multi;

    const QDateTime now(QDate(2026, 4, 15), QTime(15, 0));
    const auto item = [](EquipmentStatus status, std::optional<QDateTime> warranty) {
        EquipmentData e{};
        e.status = status;
        e.warrantyExpiresAt = warranty;
        return e;
    };
    const std::vector<EquipmentData> equipment{
        item(EquipmentStatus::active, now.addSecs(-3600)), // ended earlier today
        item(EquipmentStatus::active, now.addDays(30)), item(EquipmentStatus::active, std::nullopt),
        item(EquipmentStatus::sold, now.addDays(30)), item(EquipmentStatus::retired, std::nullopt)};
    EXPECT_EQ(equipmentCounts(equipment, now), std::make_pair(3, 1));
    EXPECT_EQ(equipmentCounts({item(EquipmentStatus::sold, now.addDays(1))}, now), std::make_pair(0, 0));
}

TEST(InsightsStatusRules, FiguresAndFormats) {
    EXPECT_EQ(eggsPerHenRate(4.56), QStringLiteral("4.6"));
    EXPECT_EQ(eggsPerHenRate(10.2), QStringLiteral("10"));
    EXPECT_EQ(livestockAmountText(12.0), QStringLiteral("12"));
    EXPECT_EQ(livestockAmountText(12.34), QStringLiteral("12.3"));

    EggWeekChart flat({0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(flat.barHeights(), (std::array<int, 7>{4, 4, 4, 4, 4, 4, 4}));
    EXPECT_EQ(flat.countLabels()[0], QString());
    EggWeekChart week({2, 0, 4, 0, 0, 0, 0});
    EXPECT_EQ(week.barHeights()[0], 34);
    EXPECT_EQ(week.barHeights()[1], 4);
    EXPECT_EQ(week.barHeights()[2], 64);
    EXPECT_EQ(week.countLabels()[0], QStringLiteral("2"));
    EXPECT_EQ(week.countLabels()[1], QString());

    using Tab = LivestockTab;
    LivestockProductionTallies pigs;
    pigs.kindsPresent = {LivestockKind::pig};
    EXPECT_EQ(offeredLivestockTabs(pigs), std::vector<Tab>{Tab::meat});
    LivestockProductionTallies rabbits;
    rabbits.kindsPresent = {LivestockKind::rabbit};
    EXPECT_EQ(offeredLivestockTabs(rabbits), (std::vector<Tab>{Tab::wool, Tab::meat}));
    LivestockProductionTallies milkOnly;
    milkOnly.milkThisMonthByKind[LivestockKind::goat] = 3; // a goat archived this year
    EXPECT_EQ(offeredLivestockTabs(milkOnly), std::vector<Tab>{Tab::milk});
    EXPECT_TRUE(offeredLivestockTabs({}).empty());
}

TEST(InsightsStatusRules, DroughtLines) {
    const auto& t = texts();
    ClimateSummary s;
    s.droughtSource = DroughtSource::usdm;
    s.droughtLevel = DroughtLevel::d2;
    s.countyName = QStringLiteral("Hennepin County");
    s.reportDate = QDateTime(QDate(2026, 6, 3), QTime(12, 0));
    s.droughtReadingStored = true;
    EXPECT_EQ(insightsDroughtLine(t, s), QStringLiteral("D2 · %1 in Hennepin County · USDM Jun 3")
                                             .arg(DroughtLevelLabel::label(DroughtLevel::d2)));
    EXPECT_EQ(insightsIrrigationLine(t, DroughtLevel::d2), QStringLiteral("·  +15% to irrigation"));
    EXPECT_EQ(insightsIrrigationLine(t, DroughtLevel::none), QString());
    ClimateSummary none;
    none.droughtSource = DroughtSource::cdi;
    none.droughtReadingStored = true;
    EXPECT_EQ(insightsDroughtLine(t, none), QStringLiteral("No drought in your area"));
    // Covered by a monitor, offline before its first reading: no claim of no drought.
    ClimateSummary waiting;
    waiting.droughtSource = DroughtSource::usdm;
    EXPECT_EQ(insightsDroughtLine(t, waiting),
              t.insightsNoDroughtReadingYet(droughtSourceName(DroughtSource::usdm)));
    EXPECT_FALSE(insightsDroughtLine(t, waiting).startsWith(QStringLiteral("No drought in")));
    ClimateSummary uncovered;
    EXPECT_EQ(insightsDroughtLine(t, uncovered), t.insightsNoDroughtData());
}

class InsightsCardsTest : public test::ScreenWindowTest {};

TEST_F(InsightsCardsTest, PlantsAndHivesCards) {
    DashboardSnapshot s;
    s.plantStatusCounts = {
        {PlantingStatus::active, 4}, {PlantingStatus::planned, 2}, {PlantingStatus::archived, 7}};
    s.plantUseCounts = {{PlantUse::vegetable, 3}};
    s.plantPerformanceCounts = {
        {std::nullopt, 3}, {PerformanceRating::good, 1}, {PerformanceRating::poor, 0}};
    PlantsCard plants(s, &m_window);
    ASSERT_EQ(plants.categoryBars().size(), 1u);
    EXPECT_DOUBLE_EQ(plants.categoryBars()[0]->fraction(), 0.5);
    const auto rated = plants.performanceBars();
    ASSERT_EQ(rated.size(), 2u);
    EXPECT_EQ(rated.back()->label(), QStringLiteral("Not rated"));
    EXPECT_EQ(rated.back()->countText(), QStringLiteral("3"));
    PlantsCard empty(DashboardSnapshot{}, &m_window);
    EXPECT_TRUE(empty.categoryBars().empty());
    EXPECT_TRUE(empty.performanceBars().empty());

    const auto value = [](const HivesCard& card, const char* name) {
        return card.findChild<StatTile*>(QString::fromLatin1(name))->value();
    };
    DashboardSnapshot h;
    h.activeHives = 5;
    h.honeyThisYear = 12.34;
    h.honeyUnitLabel = QStringLiteral("lb");
    h.daysSinceInspection = 14;
    HivesCard hives(h, &m_window);
    EXPECT_EQ(value(hives, "honeyThisYear"), QStringLiteral("12.3 lb"));
    EXPECT_EQ(value(hives, "highMites"), QStringLiteral("0 of 5"));
    EXPECT_EQ(value(hives, "daysSinceInspection"), QStringLiteral("14"));
    h.honeyMixedUnits = true;
    h.daysSinceInspection.reset();
    HivesCard mixed(h, &m_window);
    EXPECT_EQ(value(mixed, "honeyThisYear"), QStringLiteral("12.3 lb (approx.)"));
    EXPECT_EQ(value(mixed, "daysSinceInspection"), QStringLiteral("—"));
}

class InsightsScreenTest : public test::ScreenWindowTest {
protected:
    void SetUp() override {
        Clock::setFixed(kInsightsNow);
        ScreenWindowTest::SetUp();
        test::addGardenProfile(db());
        test::addProperty(db(), QStringLiteral("home"));
        HomeTabPages::mountPage(ShellPage::reports, [] { return new Page(QStringLiteral("The hub")); });
        HomeTabPages::mountRecordPage(RecordPage::planting, [](const QString& id, ProviderContainer*) {
            return new Page(QStringLiteral("Planting ") + id);
        });
        test::addCrop(
            db(), {.id = QStringLiteral("tomato"), .name = QStringLiteral("tomato"), .withTemplate = false});
        test::addVariety(db(), {.id = QStringLiteral("tomato-any"),
                                .cropId = QStringLiteral("tomato"),
                                .name = QStringLiteral("Unspecified")});
    }
    void TearDown() override {
        ScreenWindowTest::TearDown();
        Clock::reset();
    }
    InsightsScreen* open() {
        auto* screen = new InsightsScreen(&m_window, m_container.get());
        screen->resize(m_window.size());
        screen->show();
        settle();
        return screen;
    }
    void settle() {
        for (int i = 0; i < 6; ++i) {
            QCoreApplication::processEvents();
            test::drainData();
        }
    }
    template <class S> S* sectionOf(InsightsScreen* screen, const char* name) {
        return qobject_cast<S*>(screen->section(QString::fromLatin1(name)));
    }
    HomeTabPages::ScopedForTesting m_pages;
    test::FakePlatform m_platform;
};

TEST_F(InsightsScreenTest, ANewUserSeesTheEmptySections) {
    auto* screen = open();
    const auto& t = texts();
    auto* status = sectionOf<InsightsStatusSection>(screen, "insightsStatus");
    ASSERT_TRUE(waitFor([&] { return status->shown() == QStringList{QStringLiteral("plantsCard")}; }));
    EXPECT_TRUE(screen->findChild<InsightsScopeControl*>()->isHidden());
    EXPECT_FALSE(screen->findChild<QPushButton*>(QStringLiteral("insightsReportsEntry"))->isHidden());
    EXPECT_TRUE(sectionOf<QWidget>(screen, "insightsAssetsCard")->isHidden());
    auto* soil = sectionOf<InsightsSoilSection>(screen, "insightsSoil");
    ASSERT_TRUE(waitFor([&] { return soil->text().contains(t.insightsNoSoilTest()); }));
    // Mid-April: three windows.
    EXPECT_EQ(soil->chips(), (QStringList{"Vegetables", "Ornamentals", "Herbs & tea"}));
    auto* climate = sectionOf<InsightsClimateSection>(screen, "insightsClimate");
    // No reading has been stored for this place yet, so the line does not claim there is no drought.
    const QString noReading = t.insightsNoDroughtReadingYet(droughtSourceName(DroughtSource::usdm));
    ASSERT_TRUE(waitFor([&] { return climate->text().contains(noReading); }));
    auto* causes = sectionOf<InsightsCausesSection>(screen, "insightsCauses");
    ASSERT_TRUE(waitFor([&] { return causes->text() == t.insightsNoDeathsPastYear(); }));

    // The reports entry opens the hub.
    screen->findChild<QPushButton*>(QStringLiteral("insightsReportsEntry"))->click();
    settle();
    EXPECT_EQ(topPage() ? topPage()->title() : QString(), QStringLiteral("The hub"));
}

TEST_F(InsightsScreenTest, ARefreshWithoutNetworkEndsQuietlyAndReloads) {
    auto* screen = open();
    auto* causes = sectionOf<InsightsCausesSection>(screen, "insightsCauses");
    ASSERT_TRUE(waitFor([&] { return causes->text() == texts().insightsNoDeathsPastYear(); }));
    m_container->notifier(insightsScopeProvider).setAll();
    auto done = screen->refresh();
    EXPECT_TRUE(screen->isRefreshing());
    ASSERT_TRUE(waitFor([&] { return done.isFinished(); }, 20000));
    EXPECT_FALSE(screen->isRefreshing());
    EXPECT_EQ(snackText(), QString());
    EXPECT_TRUE(m_container->read(insightsScopeProvider).isAll());
    ASSERT_TRUE(waitFor([&] { return causes->text() == texts().insightsNoDeathsPastYear(); }));
}

TEST_F(InsightsScreenTest, CausesSplitByGroupAndOpenTheirLosses) {
    test::addCrop(db(),
                  {.id = QStringLiteral("apple"), .name = QStringLiteral("apple"), .withTemplate = false});
    db().crops().update(CropsCompanion{.isPerennial = true}, QStringLiteral("\"id\" = ?"),
                        {QStringLiteral("apple")});
    test::addVariety(
        db(),
        {.id = QStringLiteral("gala"), .cropId = QStringLiteral("apple"), .name = QStringLiteral("gala")});
    test::addPlantRow(db(), {.id = QStringLiteral("bed"),
                             .varietyId = QStringLiteral("tomato-any"),
                             .propertyId = QStringLiteral("home")});
    db().plantingLossEvents().insert(PlantingLossEventsCompanion{.id = QStringLiteral("e"),
                                                                 .plantingId = QStringLiteral("bed"),
                                                                 .occurredAt = kInsightsNow.addDays(-2),
                                                                 .quantity = 1,
                                                                 .reason = ArchivedReason::killedByHeat});
    test::addPlantRow(db(), {.id = QStringLiteral("tree"),
                             .varietyId = QStringLiteral("gala"),
                             .propertyId = QStringLiteral("home"),
                             .status = PlantingStatus::archived});
    db().plantings().update(PlantingsCompanion{.archivedAt = kInsightsNow.addDays(-400),
                                               .archivedReason = ArchivedReason::killedByHeat},
                            QStringLiteral("\"id\" = ?"), {QStringLiteral("tree")});
    auto* screen = open();
    auto* causes = sectionOf<InsightsCausesSection>(screen, "insightsCauses");
    ASSERT_TRUE(waitFor([&] { return causes->text().contains(QStringLiteral("1 dead plant on record")); }));
    EXPECT_FALSE(causes->text().contains(QStringLiteral("ANNUALS")));
    causes->toggle()->segment(1)->click();
    ASSERT_TRUE(waitFor([&] { return causes->text().contains(QStringLiteral("2 dead plants on record")); }));
    EXPECT_TRUE(causes->text().contains(QStringLiteral("ANNUALS")));
    EXPECT_TRUE(causes->text().contains(QStringLiteral("PERENNIALS & WOODY PLANTS")));

    QPushButton* annualBar = nullptr;
    for (auto* b : causes->findChildren<QPushButton*>(QStringLiteral("causeBar")))
        if (!b->property("perennial").toBool())
            annualBar = b;
    ASSERT_TRUE(annualBar);
    annualBar->click();
    settle();
    auto* sheet = m_window.findChild<CauseDrillDownContent*>();
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(waitFor([&] { return sheet->rows().size() == 1; }));
    EXPECT_EQ(sheet->rows().front(),
              QStringLiteral("Tomato | 1 plant lost, planting still active · Apr 13, 2026"));
    sheet->findChild<QPushButton*>(QStringLiteral("drillDownRow"))->click();
    settle();
    EXPECT_EQ(topPage() ? topPage()->title() : QString(), QStringLiteral("Planting bed"));
}

TEST_F(InsightsScreenTest, ClimateListsZonesForAllAndHintsForAnotherPlace) {
    test::addProperty(db(), QStringLiteral("farm"), 10);
    db().properties().update(PropertiesCompanion{.hardinessZone = QStringLiteral("6b")},
                             QStringLiteral("\"id\" = ?"), {QStringLiteral("home")});
    auto* screen = open();
    auto* climate = sectionOf<InsightsClimateSection>(screen, "insightsClimate");
    m_container->notifier(insightsScopeProvider).setAll();
    ASSERT_TRUE(waitFor([&] { return climate->text().contains(texts().insightsClimatePerLocation()); }));
    EXPECT_TRUE(climate->text().contains(QStringLiteral("Zone 6B")));
    EXPECT_EQ(climate->findChildren<QWidget*>(QStringLiteral("zoneRow")).size(), 2);
    // The farm is the active place (the newest); the home is not.
    m_container->notifier(insightsScopeProvider).setSingle(QStringLiteral("home"));
    ASSERT_TRUE(waitFor([&] { return climate->text().contains(texts().insightsClimateSwitchHint()); }));
    EXPECT_EQ(climate->findChildren<QWidget*>(QStringLiteral("zoneRow")).size(), 1);
}

} // namespace
} // namespace vd

namespace vd {
namespace {

// The climate archive answers nothing useful: the season chips read "—" soon, the rest shows.
TEST_F(InsightsScreenTest, AFailingClimateArchiveLeavesTheSeasonOut) {
    test::LocalHttpServer archive;
    archive.on(QStringLiteral("/v1/archive"), {.status = 500});
    auto scope = archive.serve(QString::fromLatin1(FrostDateService::kArchiveService), QStringLiteral("/v1"));
    FrostDateService::clearCaches();
    db().properties().update(
        PropertiesCompanion{.latitude = 45.0, .longitude = -93.0, .hardinessZone = QStringLiteral("4b")},
        QStringLiteral("\"id\" = ?"), {QStringLiteral("home")});
    m_container->notifier(insightsScopeProvider).setSingle(QStringLiteral("home"));
    QElapsedTimer timer;
    timer.start();
    auto* screen = open();
    auto* climate = sectionOf<InsightsClimateSection>(screen, "insightsClimate");
    ASSERT_TRUE(waitFor([&] { return climate->text().contains(QStringLiteral("USDA zone")); }, 20000));
    EXPECT_LT(timer.elapsed(), 15000);
    const QString text = climate->text();
    EXPECT_TRUE(text.contains(QStringLiteral("4B")));
    EXPECT_TRUE(text.contains(QStringLiteral("Last spring frost")));
    EXPECT_GE(text.count(QStringLiteral("—")), 3);
    EXPECT_TRUE(text.contains(texts().insightsNoDroughtReadingYet(droughtSourceName(DroughtSource::usdm))))
        << text.toStdString();
    FrostDateService::clearCaches();
}

// The screen in each look under VD_SCREENSHOTS (skipped without it): the window and the whole
// column.
TEST_F(InsightsScreenTest, Screenshots) {
    const QString folder = test::screenshotFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "VD_SCREENSHOTS is not set";
    db().userProfile().update(
        UserProfileCompanion{.hasBees = true, .hasChickens = true, .hasOtherAnimals = true},
        QStringLiteral("\"id\" = ?"), {QStringLiteral("me")});
    for (int i = 0; i < 6; ++i)
        test::addPlantRow(db(), {.id = QStringLiteral("p%1").arg(i),
                                 .varietyId = QStringLiteral("tomato-any"),
                                 .propertyId = QStringLiteral("home"),
                                 .status = i < 4 ? PlantingStatus::active : PlantingStatus::planned});
    db().plantingLossEvents().insert(PlantingLossEventsCompanion{.id = QStringLiteral("e"),
                                                                 .plantingId = QStringLiteral("p1"),
                                                                 .occurredAt = kInsightsNow.addDays(-2),
                                                                 .quantity = 3,
                                                                 .reason = ArchivedReason::killedByPests});
    db().equipment().insert(EquipmentCompanion{.id = QStringLiteral("tractor"),
                                               .userProfileId = QStringLiteral("me"),
                                               .name = QStringLiteral("Tractor"),
                                               .category = EquipmentCategory::tractor,
                                               .warrantyExpiresAt = kInsightsNow.addDays(90)});
    test::addHive(db(), QStringLiteral("hive"), QStringLiteral("Hive"), QStringLiteral("home"));
    test::addFlock(db(), QStringLiteral("flock"), QStringLiteral("Layers"), QStringLiteral("home"));
    test::addBird(db(), QStringLiteral("hen"), QStringLiteral("flock"));
    m_platform.preferences->strings[QStringLiteral("apikey.inaturalistUsername")] = QStringLiteral("ana");
    db().inatSyncState().insert(InatSyncStateCompanion{.id = QStringLiteral("home"),
                                                       .propertyId = QStringLiteral("home"),
                                                       .lastSyncedAt = kInsightsNow.addDays(-1),
                                                       .countyName = QStringLiteral("Hennepin")});
    for (const char* language : {"en", "ar"}) {
        LocalizationScope::install(QString::fromLatin1(language));
        m_window.setLayoutDirection(QLatin1String(language) == QLatin1String("ar") ? Qt::RightToLeft
                                                                                   : Qt::LeftToRight);
        test::ScreenshotLooks looks{folder, &m_window, nullptr, [this] { settle(); },
                                    QString::fromLatin1(language)};
        auto* screen = open();
        ASSERT_TRUE(waitFor([&] { return screen->findChild<PlantsCard*>() != nullptr; }));
        looks.each(QStringLiteral("insights"), [&](const QString& path) {
            screen->resize(m_window.size());
            settle();
            m_window.grab().save(path + QStringLiteral(".png"));
            auto* scroll = screen->findChild<QScrollArea*>();
            QWidget* column = scroll->widget();
            column->grab().save(path + QStringLiteral("-column.png"));
        });
        delete screen;
        auto* detail = showRoot(new BiodiversityDetailScreen(m_container.get()));
        ASSERT_TRUE(waitFor([&] { return detail->text().contains(QStringLiteral("SCORE BREAKDOWN")); }));
        settle();
        looks.each(QStringLiteral("biodiversity-detail"), [&](const QString& path) {
            m_navigator->resize(m_window.size());
            settle();
            m_window.grab().save(path + QStringLiteral(".png"));
        });
    }
    LocalizationScope::install(QStringLiteral("en"));
    m_window.setLayoutDirection(Qt::LeftToRight);
}

} // namespace
} // namespace vd
