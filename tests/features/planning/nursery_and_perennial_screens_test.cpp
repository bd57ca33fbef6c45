#include "features/planning/nursery_screen.h"
#include "features/planning/perennial_plans_screen.h"

#include "data/services/planning/perennial_plans_service.h"
#include "features/home/home_tab_pages.h"
#include "platform/clock.h"
#include "support/planning_rows.h"
#include "support/screen_window_test.h"

#include <QAbstractButton>
#include <QLabel>
#include <gtest/gtest.h>

namespace vd {
namespace {

using test::addPlanCrop;
using test::on;

class PlanningScreensTest : public test::ScreenWindowTest {
protected:
    void SetUp() override {
        ScreenWindowTest::SetUp();
        test::addPlanningPlace(db());
    }
    ScopedClock clock{on(2026, 3, 10)};
};

TEST_F(PlanningScreensTest, NurseryShowsWhatRemainsAndFollowsPlacing) {
    const HomeTabPages::ScopedForTesting noSheets;
    addPlanCrop(db(), {.id = "tomato", .name = "Tomato"});
    db().varieties().insert(VarietiesCompanion{.id = "roma", .cropId = "tomato", .name = "Roma"});
    test::addPlanPlanting(db(), {.id = "seedlings",
                                 .varietyId = "roma",
                                 .started = on(2026, 3, 5),
                                 .needsPlacement = true,
                                 .quantity = std::int64_t{5}});
    db().execute(QStringLiteral("UPDATE plantings SET sown_quantity = 12, started_method = 'transplant'"));
    auto* screen = showRoot(new NurseryScreen(m_container.get()));
    auto* remaining = screen->findChild<QLabel*>("nurseryRemaining");
    ASSERT_TRUE(
        waitFor([&] { return (remaining = screen->findChild<QLabel*>("nurseryRemaining")) != nullptr; }));
    EXPECT_EQ(remaining->text(), "Remaining: 7 of 12");
    EXPECT_EQ(screen->findChild<QLabel*>("nurseryLabel")->text(), "Tomato — Roma");
    EXPECT_EQ(screen->findChild<QLabel*>("nurseryStarted")->text(), "Indoor sow Mar 5, 2026 · 5 days ago");
    EXPECT_FALSE(screen->findChild<QAbstractButton*>("nurseryMarkPlanted")) << "no placing sheet mounted";

    screen->setQuery("  zzz ");
    EXPECT_TRUE(screen->findChild<QLabel*>("nurseryNoMatch")->isVisible());
    screen->setQuery(" tom");
    EXPECT_EQ(screen->shownCount(), 1);

    db().plantings().update(PlantingsCompanion{.needsPlacement = false}, QStringLiteral("\"id\" = ?"),
                            {QStringLiteral("seedlings")});
    EXPECT_TRUE(waitFor([&] { return screen->findChild<QWidget*>("nurseryEmpty")->isVisible(); }));
}

TEST_F(PlanningScreensTest, PerennialPlansShowTheBestPlantingWindowAndRemove) {
    auto* screen = showRoot(new PerennialPlansScreen(m_container.get()));
    EXPECT_TRUE(waitFor([&] { return screen->findChild<QWidget*>("perennialEmpty")->isVisible(); }));

    addPlanCrop(db(), {.id = "apple", .name = "Apple", .perennial = true, .habit = GrowthHabit::tree});
    db().varieties().insert(VarietiesCompanion{
        .id = "honeycrisp",
        .cropId = "apple",
        .name = "Honeycrisp",
        .hardinessZoneMin = QStringLiteral("4"),
        .pollinationNote = QStringLiteral("Needs a pollinator"),
        .plantingWindowJson = QStringLiteral(R"({"fall":{"start":"09-15","end":"10-31"}})")});
    PerennialPlansService plans(db());
    plans.add("honeycrisp");
    plans.add("apple-unspec");
    ASSERT_TRUE(waitFor([&] { return screen->cardCount() == 2 && screen->windowsLoaded(); }));
    ASSERT_TRUE(waitFor([&] { return screen->findChild<QLabel*>("perennialWindow") != nullptr; }));
    QStringList titles, windows, facts;
    for (auto* l : screen->findChildren<QLabel*>("perennialTitle"))
        titles << l->text();
    for (auto* l : screen->findChildren<QLabel*>("perennialWindow"))
        windows << l->text();
    for (auto* l : screen->findChildren<QLabel*>("perennialFacts"))
        facts << l->text();
    titles.sort();
    EXPECT_EQ(titles.join('|'), "Apple|Apple — Honeycrisp");
    EXPECT_TRUE(windows.contains("Best planted: Sep 15 – Oct 31")) << windows.join('|').toStdString();
    EXPECT_EQ(facts.join('|'), "Zone 4  ·  Needs a pollinator");

    auto removes = screen->findChildren<QAbstractButton*>("perennialRemove");
    ASSERT_EQ(removes.size(), 2);
    removes.front()->click();
    EXPECT_TRUE(waitFor([&] { return screen->cardCount() == 1; }));
}

TEST(PlanningPagesTest, NurseryAndPerennialPlansAreMounted) {
    EXPECT_TRUE(HomeTabPages::hasPage(ShellPage::nursery));
    EXPECT_TRUE(HomeTabPages::hasPage(ShellPage::perennialPlans));
}

} // namespace
} // namespace vd
