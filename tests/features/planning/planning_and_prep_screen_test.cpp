/*
 * Checks the planning hub in two parts: the wording under a card for a page and count, and a live
 * screen over a test database. In the second part a page is mounted before the screen is built,
 * and the card's subtitle is then watched while plantings are inserted behind the screen's back.
 */
#include "features/planning/planning_and_prep_screen.h"

#include "features/home/home_tab_pages.h"
#include "features/planning/recommendation_card.h"
#include "support/plant_rows.h"
#include "support/screen_window_test.h"

#include <QAbstractButton>
#include <QLabel>
#include <gtest/gtest.h>

namespace vd {
namespace {

// A missing count and a count of zero are different cases: planYear gives a single space for the
// first and "No crops planned yet." for the second. One and several are listed apart because the
// wording changes.
TEST(PlanningAndPrepCountsTest, CountLines) {
    struct Case {
        ShellPage page;
        std::optional<int> count;
        const char* text;
    };
    const Case cases[] = {
        {ShellPage::planYear, std::nullopt, " "},
        {ShellPage::planYear, 0, "No crops planned yet."},
        {ShellPage::planYear, 1, "1 crop planned for next season."},
        {ShellPage::planYear, 3, "3 crops planned for next season."},
        {ShellPage::seedCatalog, std::nullopt, "Nothing logged yet"},
        {ShellPage::seedCatalog, 2, "2 seeds you own"},
        {ShellPage::catalogWishlist, 1, "1 plant you're considering"},
        {ShellPage::perennialPlans, 0, "Trees, shrubs, and perennials you plan to plant."},
        {ShellPage::nursery, 4, "4 plants not yet placed"},
    };
    // The failure message prints -1 for a missing count, to tell it from a real zero.
    for (const auto& c : cases)
        EXPECT_EQ(PlanningAndPrepScreen::countText(c.page, c.count), QString::fromUtf8(c.text))
            << shellPageName(c.page).toStdString() << " " << c.count.value_or(-1);
}

class PlanningAndPrepScreenTest : public test::ScreenWindowTest {
protected:
    HomeTabPages::ScopedForTesting m_pages;
};

TEST_F(PlanningAndPrepScreenTest, OnlyBuiltPagesHaveCardsAndThePlannedCountFollowsTheDatabase) {
    // The planned count's page is offered; the nursery's is not.
    HomeTabPages::mountPage(ShellPage::planYear, [] { return new Page(QStringLiteral("Plan")); });
    auto* screen = showRoot(new PlanningAndPrepScreen(m_container.get()));
    EXPECT_TRUE(screen->findChild<QWidget*>("plantRecommendationCard"));
    EXPECT_FALSE(screen->findChild<QWidget*>("hubCard_nursery"));
    auto* plan = screen->findChild<QAbstractButton*>("hubCard_planYear");
    ASSERT_TRUE(plan);
    auto* subtitle = plan->findChild<QLabel*>("tileSubtitle");
    EXPECT_TRUE(waitFor([&] { return subtitle->text() == "No crops planned yet."; }));
    test::addPlantCrop(db(), {.id = "tomato", .name = "Tomato"});
    for (const char* id : {"p1", "p2", "p3"})
        test::addPlantRow(db(), {.id = id, .varietyId = "tomato-unspec", .status = PlantingStatus::planned});
    // Three plantings of one crop are one crop planned.
    EXPECT_TRUE(waitFor([&] { return subtitle->text() == "1 crop planned for next season."; }))
        << subtitle->text().toStdString();
    test::addPlantCrop(db(), {.id = "bean", .name = "Bean"});
    // Makes four plantings in all but only two crops, and the subtitle must show the crops.
    test::addPlantRow(db(), {.id = "p4", .varietyId = "bean-unspec", .status = PlantingStatus::planned});
    EXPECT_TRUE(waitFor([&] { return subtitle->text() == "2 crops planned for next season."; }))
        << subtitle->text().toStdString();
}

} // namespace
} // namespace vd
