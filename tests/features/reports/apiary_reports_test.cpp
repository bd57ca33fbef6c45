#include "data/tables/hive_events_table.h"
#include "data/tables/hive_inspections_table.h"
#include "data/tables/hive_winter_configs_table.h"
#include "data/tables/treatment_types_table.h"
#include "data/tables/treatments_table.h"
#include "features/reports/varroa_analysis_screen.h"
#include "l10n/localization_scope.h"
#include "platform/clock.h"
#include "shared/providers/insights_scope.h"
#include "shared/report_frame.h"

#include "support/fake_plugins.h"
#include "support/garden_rows.h"
#include "support/screen_window_test.h"
#include "support/screenshot_looks.h"

#include <QLabel>
#include <QPushButton>

namespace vd {
namespace {

const QDateTime kApiaryReportsNow(QDate(2026, 6, 15), QTime(10, 0));

class ApiaryReportsTest : public test::ScreenWindowTest {
protected:
    void SetUp() override {
        Clock::setFixed(kApiaryReportsNow);
        ScreenWindowTest::SetUp();
        test::addGardenProfile(db());
        test::addProperty(db(), QStringLiteral("home"));
        m_platform.preferences->setBool(QString::fromLatin1(InsightsScopeNotifier::kAllKey), true);
        test::addHive(db(), QStringLiteral("a"), QStringLiteral("Alpha"), QStringLiteral("home"));
        test::addHive(db(), QStringLiteral("b"), QStringLiteral("Beta"), QStringLiteral("home"));
        db().treatmentTypes().insert(TreatmentTypesCompanion{
            .id = "ox", .name = QStringLiteral("Oxalic acid"), .targetKind = TreatmentTargetKind::hive});
    }
    void TearDown() override {
        ScreenWindowTest::TearDown();
        Clock::reset();
    }
    void count(const char* hive, int daysAgo, std::optional<std::int64_t> varroa) {
        db().hiveInspections().insert(
            HiveInspectionsCompanion{.id = QStringLiteral("i%1").arg(++m_ids),
                                     .hiveId = hive,
                                     .inspectedAt = kApiaryReportsNow.addDays(-daysAgo),
                                     .varroaCount = varroa});
    }
    void treat(const char* hive, int daysAgo) {
        db().treatments().insert(TreatmentsCompanion{.id = QStringLiteral("t%1").arg(++m_ids),
                                                     .targetType = EntityType::hive,
                                                     .targetId = hive,
                                                     .treatmentTypeId = QStringLiteral("ox"),
                                                     .appliedAt = kApiaryReportsNow.addDays(-daysAgo)});
    }
    void settle() {
        for (int i = 0; i < 6; ++i) {
            QCoreApplication::processEvents();
            test::drainData();
        }
        QCoreApplication::processEvents();
    }
    VarroaAnalysisScreen* openVarroa() {
        auto* screen = showRoot(new VarroaAnalysisScreen(m_container.get()));
        EXPECT_TRUE(waitFor([&] { return screen->state() == QStringLiteral("content"); }));
        settle();
        return screen;
    }

    test::FakePlatform m_platform;
    int m_ids = 0;
};

TEST_F(ApiaryReportsTest, VarroaShowsItsEmptyStateEvenWithOverdueHives) {
    count("a", 40, std::nullopt);
    auto* screen = openVarroa();
    EXPECT_TRUE(screen->findChild<QWidget*>(QStringLiteral("varroaEmpty")));
    EXPECT_TRUE(screen->sectionTitles().isEmpty());
    EXPECT_TRUE(screen->texts({}).contains(QStringLiteral("No varroa data yet")));
}

TEST_F(ApiaryReportsTest, VarroaTimelineFollowsTheWindowAndTheThreshold) {
    count("a", 366, 2);
    count("b", 10, 1);
    auto* screen = openVarroa();
    EXPECT_EQ(screen->sectionTitles(), (QStringList{"Mite pressure", "Overdue inspections"}));
    ASSERT_TRUE(screen->timeline());
    EXPECT_EQ(screen->timeline()->maximum(), 4) << "threshold 3 + 1 over counts of at most 2";
    screen->toggleHive(QStringLiteral("b"));
    EXPECT_TRUE(screen->texts(QStringLiteral("Mite pressure"))
                    .contains(QStringLiteral("No mite counts recorded in this time window.")))
        << "366 days back is outside the last 12 months";
    screen->setRange(VarroaTimeRange::allTime);
    ASSERT_TRUE(screen->timeline());
    // One hive always stays selected.
    screen->toggleHive(QStringLiteral("a"));
    EXPECT_EQ(screen->selectedHives(), (QSet<QString>{"a"}));
    EXPECT_TRUE(screen->findChild<QPushButton*>(QStringLiteral("varroaHiveChip_a"))->isChecked());
}

TEST_F(ApiaryReportsTest, VarroaCountAboveTheThresholdRaisesTheMaximum) {
    count("a", 20, 2);
    count("a", 5, 9);
    auto* screen = openVarroa();
    ASSERT_TRUE(screen->timeline());
    EXPECT_EQ(screen->timeline()->maximum(), 9);
}

TEST_F(ApiaryReportsTest, VarroaTreatmentsShowTheChangeAcrossEachTreatment) {
    EXPECT_EQ(VarroaAnalysisScreen::deltaText(0.6), QString(QChar(0x2212)) + QStringLiteral("60%"));
    EXPECT_EQ(VarroaAnalysisScreen::deltaText(-0.5), QStringLiteral("+50%"));
    EXPECT_EQ(VarroaAnalysisScreen::deltaText(0), QStringLiteral("+0%"));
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

TEST(VarroaTimeline, MarkersBeyondTheCountsSitAtTheEdge) {
    const QDateTime from(QDate(2026, 1, 1), QTime(12, 0));
    VarroaTimelineSeries one{QColor(), {{from, 2}, {from.addDays(10), 4}}, {}};
    VarroaTimelineChart chart({one}, 5, 3, nullptr);
    EXPECT_EQ(chart.xFor(from.addDays(5), 200), 100);
    EXPECT_EQ(chart.xFor(from.addDays(-3), 200), 0);
    EXPECT_EQ(chart.xFor(from.addDays(30), 200), 200);
    VarroaTimelineSeries same{QColor(), {{from, 2}, {from, 4}}, {}};
    EXPECT_EQ(VarroaTimelineChart({same}, 5, 3, nullptr).xFor(from, 200), 100) << "one instant: the centre";
}

// The apiary reports in each look and at 700 px under VD_SCREENSHOTS (skipped without it).
TEST_F(ApiaryReportsTest, Screenshots) {
    const QString folder = test::screenshotFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "VD_SCREENSHOTS is not set";
    for (int d = 300; d >= 0; d -= 30) {
        count("a", d, (d / 30) % 6);
        count("b", d + 3, (d / 40) % 4 + 1);
    }
    count("a", 20, std::nullopt);
    treat("a", 200);
    treat("b", 100);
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
        LocalizationScope::install(QString::fromLatin1(language));
        QLocale::setDefault(QLocale(QString::fromLatin1(language)));
        m_window.setLayoutDirection(QLatin1String(language) == QLatin1String("ar") ? Qt::RightToLeft
                                                                                   : Qt::LeftToRight);
        test::ScreenshotLooks looks{folder, &m_window, m_navigator, [this] { settle(); },
                                    QString::fromLatin1(language)};
        openVarroa();
        looks.shoot(&m_window, QStringLiteral("varroa-report"));
    }
    LocalizationScope::install(QStringLiteral("en"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    m_window.setLayoutDirection(Qt::LeftToRight);
}

} // namespace
} // namespace vd
