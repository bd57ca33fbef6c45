#include "features/plants/plants_tab.h"

#include "data/repositories/active_property_repository.h"
#include "data/services/tasks/public/succession_sowing.h"
#include "features/home/home_navigation.h"
#include "features/home/home_screen.h"
#include "features/home/home_test_support.h"
#include "features/plants/add_plant_screen.h"
#include "features/plants/plant_detail_screen.h"
#include "features/plants/plant_list_model.h"
#include "features/plants/plant_list_screen.h"
#include "features/plants/plot_detail_screen.h"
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

TEST_F(PlantsTabTest, OtherAreasReachThePlantScreensPagesAndSheetsThroughTheShell) {
    EXPECT_TRUE(HomeTabPages::markPlanted());
    EXPECT_TRUE(HomeTabPages::markBedSowed());
    const std::unique_ptr<Page> planting(
        HomeTabPages::recordPage(RecordPage::planting)(QStringLiteral("p1"), &container()));
    EXPECT_TRUE(qobject_cast<PlantDetailScreen*>(planting.get()));
    const std::unique_ptr<Page> plot(
        HomeTabPages::recordPage(RecordPage::plot)(QStringLiteral("bed"), &container()));
    EXPECT_TRUE(qobject_cast<PlotDetailScreen*>(plot.get()));

    // A plan that names its variety opens the form with that variety chosen.
    const auto crop = db().crops().findById(QStringLiteral("tom"));
    ASSERT_TRUE(crop);
    db().varieties().insert(VarietiesCompanion{
        .id = QStringLiteral("roma"), .cropId = QStringLiteral("tom"), .name = QStringLiteral("Roma")});
    const auto roma = db().varieties().findById(QStringLiteral("roma"));
    ASSERT_TRUE(roma);
    const std::unique_ptr<Page> form(HomeTabPages::addSuccessionPlanting()(
        SuccessionSowing{.crop = crop, .variety = roma, .plotIds = {}}, &container(), [] {}));
    auto* add = qobject_cast<AddPlantScreen*>(form.get());
    ASSERT_TRUE(add);
    settle();
    EXPECT_EQ(add->findChild<QPushButton*>(QStringLiteral("varietyTile"))->text().section(u'\n', 0, 0),
              QStringLiteral("Roma"));
}

} // namespace
} // namespace vd
