/*
 * Pins the clock to an instant whose year differs between the computer's zone and the property's,
 * then opens report screens and checks the year or day they start from. The fixture fixes the
 * clock and stores the property's zone; each test opens its screens through one helper, which
 * waits out loading before anything is read.
 */
#include "data/helpers/property_time_zone.h"
#include "data/tables/all_tables.h"
#include "features/reports/crop_intelligence_screen.h"
#include "features/reports/egg_production_report_screen.h"
#include "features/reports/honey_yield_report_screen.h"
#include "features/reports/livestock_production_report_screen.h"
#include "features/reports/season_in_review_screen.h"
#include "platform/clock.h"

#include "support/garden_rows.h"
#include "support/poultry_rows.h"
#include "support/screen_window_test.h"

namespace vd {
namespace {

// Six in the evening of New Year's Eve at a property in California is three in the morning of
// New Year's Day on a computer in Berlin: the reports count by the property's calendar, so they
// open on its year and its today.
class ReportScreenYearTest : public test::ScreenWindowTest {
protected:
    void SetUp() override {
        // 03:00 in Berlin is 02:00 UTC, and 18:00 on 31 December 2025 in Los Angeles. Fixed before
        // the base sets up, so nothing built there sees the real time.
        Clock::setFixed(QDateTime(QDate(2026, 1, 1), QTime(3, 0), QTimeZone("Europe/Berlin")));
        ScreenWindowTest::SetUp();
        test::addGardenProfile(db());
        test::addProperty(db(), QStringLiteral("home"));
        db().properties().update(PropertiesCompanion{.timeZoneName = QStringLiteral("America/Los_Angeles")},
                                 QStringLiteral("\"id\" = 'home'"));
        PropertyTimeZone::set(QStringLiteral("America/Los_Angeles"));
    }
    void TearDown() override {
        ScreenWindowTest::TearDown();
        Clock::reset();
    }
    // Any state but loading ends the wait, so a test that needs content has to check for it.
    template <class S> S* open(S* screen) {
        showRoot(screen);
        EXPECT_TRUE(waitFor([&] { return screen->state() != QStringLiteral("loading"); }));
        return screen;
    }
};

TEST_F(ReportScreenYearTest, EachYearlyReportOpensOnThePropertysYear) {
    EXPECT_EQ(open(new CropIntelligenceScreen(m_container.get()))->shownYear(), 2025);
    EXPECT_EQ(open(new SeasonInReviewScreen(std::nullopt, m_container.get()))->shownYear(), 2025);
    EXPECT_EQ(open(new HoneyYieldReportScreen(m_container.get()))->shownYear(), 2025);
    EXPECT_EQ(open(new LivestockProductionReportScreen(m_container.get()))->shownYear(), 2025);
}

TEST_F(ReportScreenYearTest, TheEggReportsDaysEndOnThePropertysToday) {
    test::addFlock(db(), QStringLiteral("f1"), QStringLiteral("Layers"), QStringLiteral("home"));
    test::addEggs(db(), {.id = QStringLiteral("e1"),
                         .flockId = QStringLiteral("f1"),
                         .day = QDate(2025, 12, 31),
                         .count = 4,
                         .kind = PoultryKind::chicken});
    auto* screen = open(new EggProductionReportScreen(m_container.get()));
    ASSERT_EQ(screen->state(), QStringLiteral("content"));
    screen->chooseWindow(EggWindow::last7);
    const QStringList labels = screen->dayLabels();
    // Seven days ending on 31 December start on 25 December. That last day is a Wednesday; the
    // computer's today would give Thursday.
    ASSERT_EQ(labels.size(), 7);
    EXPECT_EQ(labels.last(), QStringLiteral("Wed")) << "31 December 2025, not New Year's Day";
}

} // namespace
} // namespace vd
