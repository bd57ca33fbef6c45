#include "features/plants/plants_tab.h"

#include "data/repositories/active_property_repository.h"
#include "features/home/home_navigation.h"
#include "features/home/home_screen.h"
#include "features/home/home_test_support.h"
#include "features/plants/add_plant_screen.h"
#include "features/plants/plant_detail_screen.h"
#include "features/plants/plant_list_model.h"
#include "features/plants/plant_list_screen.h"
#include "shared/page.h"
#include "support/plant_rows.h"

#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace vd {
namespace {

using namespace vd::test;

class PlantsTabTest : public HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        mountPlantScreens();
        addPlace(db(), QStringLiteral("home"));
        ActivePropertyRepository(db()).store(QStringLiteral("home"));
        addPlantCrop(db(), {.id = QStringLiteral("tom"), .name = QStringLiteral("Tomato")});
        addPlantRow(db(), {.id = QStringLiteral("p1"),
                           .varietyId = QStringLiteral("tom-unspec"),
                           .propertyId = QStringLiteral("home")});
    }
    std::unique_ptr<HomeScreen> openPlants(int width) {
        auto home = std::make_unique<HomeScreen>(profile(), nullptr, &container());
        home->resize(width, 800);
        home->show();
        settle();
        home->selectTab(1);
        settleUntil([&] {
            auto* list = qobject_cast<PlantListScreen*>(home->currentTabScreen());
            return list && list->model()->rowCount() == 1;
        });
        return home;
    }
};

TEST_F(PlantsTabTest, ThePlantsTabShowsTheListAndTheShellsAddPlantOpensTheForm) {
    auto home = openPlants(1280);
    auto* list = qobject_cast<PlantListScreen*>(home->currentTabScreen());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->model()->rowCount(), 1);
    EXPECT_FALSE(list->findChild<QPushButton*>(QStringLiteral("addPlantButton"))->isVisibleTo(list))
        << "the shell's own Add plant replaces the list's";
    auto* add = home->findChild<QPushButton*>(QStringLiteral("addPlantButton"), Qt::FindDirectChildrenOnly);
    if (!add)
        for (auto* b : home->findChildren<QPushButton*>(QStringLiteral("addPlantButton")))
            if (!list->isAncestorOf(b))
                add = b;
    ASSERT_TRUE(add && add->isVisible());
    add->click();
    settle();
    ASSERT_EQ(home->nestedNavigator()->depth(), 2);
    EXPECT_TRUE(qobject_cast<AddPlantScreen*>(home->nestedNavigator()->top()));
    EXPECT_TRUE(home->rail()->isVisible()) << "the form opens inside the tab";
}

TEST_F(PlantsTabTest, ATileOpensTheDetailInsideTheTabWithTheShellsBack) {
    auto home = openPlants(1280);
    auto* list = qobject_cast<PlantListScreen*>(home->currentTabScreen());
    ASSERT_TRUE(list);
    auto* view = list->findChild<QListView*>(QStringLiteral("plantList"));
    const QRect tile = view->visualRect(list->model()->index(0, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, tile.center());
    settle();
    ASSERT_EQ(home->nestedNavigator()->depth(), 2);
    auto* detail = qobject_cast<PlantDetailScreen*>(home->nestedNavigator()->top());
    ASSERT_TRUE(detail);
    EXPECT_TRUE(home->findChild<QToolButton*>(QStringLiteral("homeBack"))->isVisible());
}

TEST_F(PlantsTabTest, ANarrowWindowAddsThroughTheFloatingButtonOverTheWholeWindow) {
    auto home = openPlants(700);
    auto* fab = home->findChild<QPushButton*>(QStringLiteral("addPlantFab"));
    ASSERT_TRUE(fab && fab->isVisible());
    fab->click();
    settle();
    EXPECT_TRUE(qobject_cast<AddPlantScreen*>(Navigator::root()->top()));
}

} // namespace
} // namespace vd
