#include "features/plants/plant_list_screen.h"

#include "features/plants/add_plant_screen.h"
#include "features/plants/candidate_plantings_screen.h"
#include "features/plants/plant_detail_screen.h"
#include "features/plants/plant_list_model.h"
#include "platform/clock.h"
#include "support/modal_driver.h"
#include "support/plant_screen_fixture.h"

#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

namespace vd {
namespace {

using namespace vd::test;

class PlantListScreenTest : public PlantScreenTest {
protected:
    void SetUp() override {
        PlantScreenTest::SetUp();
        addPlace(db(), QStringLiteral("home"));
        setActivePlace(*container, QStringLiteral("home"));
        addPlantCrop(db(), {.id = QStringLiteral("tom"), .name = QStringLiteral("Tomato")});
        addPlantVariety(db(), QStringLiteral("roma"), QStringLiteral("tom"), QStringLiteral("Roma"));
        addPlantCrop(db(), {.id = QStringLiteral("bas"), .name = QStringLiteral("Basil")});
    }
    PlantListScreen* open() {
        auto* screen = new PlantListScreen(container.get());
        navigator->setRootPage(screen);
        pump();
        return screen;
    }
    ScopedClock clock{QDateTime(QDate(2025, 6, 15), QTime(12, 0))};
};

TEST_F(PlantListScreenTest, EmptyAndFilteredStates) {
    auto* screen = open();
    EXPECT_TRUE(find<QWidget>("plantsEmptyState")->isVisible());
    addPlantRow(db(), {.id = QStringLiteral("gone"),
                       .varietyId = QStringLiteral("roma"),
                       .status = PlantingStatus::archived});
    pump();
    EXPECT_EQ(labelText("listMessage"), QStringLiteral("No plants match this filter."));
    addPlantRow(db(), {.id = QStringLiteral("a1"), .varietyId = QStringLiteral("roma")});
    addPlantRow(db(), {.id = QStringLiteral("a2"), .varietyId = QStringLiteral("roma")});
    addPlantRow(db(), {.id = QStringLiteral("b1"), .varietyId = QStringLiteral("bas-unspec")});
    pumpUntil([&] { return screen->model()->rowCount() == 2 && screen->model()->group(1).size() == 2u; });
    EXPECT_EQ(screen->model()->rowCount(), 2);
    EXPECT_EQ(screen->model()->group(1).size(), 2u);

    typeInto(find<QLineEdit>("plantSearch"), QStringLiteral(" BAS"));
    pump();
    EXPECT_EQ(screen->model()->rowCount(), 1);
    find<QLineEdit>("plantSearch")->clear();

    PlantListFilters f;
    f.lifecycle = LifecycleFilter::archived;
    screen->setFilters(f);
    EXPECT_EQ(screen->model()->rowCount(), 1);
    EXPECT_EQ(labelText("filterCountBadge"), QStringLiteral("1"));
    find<QToolButton>("removeLifecycle")->click();
    pump();
    EXPECT_EQ(screen->model()->rowCount(), 2);
    EXPECT_FALSE(find<QWidget>("activeFilterChips")->isVisible());
}

TEST_F(PlantListScreenTest, TheFilterSheetTogglesNativeOnlyAndDoneClosesIt) {
    auto* screen = open();
    {
        ModalDriver driver([](QWidget* sheet) {
            EXPECT_EQ(sheet->objectName(), QStringLiteral("filterBottomSheet"));
            sheet->findChild<QPushButton*>(QStringLiteral("nativeOnly"))->click();
            sheet->findChild<QPushButton*>(QStringLiteral("filtersDone"))->click();
        });
        screen->openFilterSheet();
        EXPECT_TRUE(driver.fired());
    }
    pump();
    EXPECT_TRUE(screen->filters().nativeOnly);
    EXPECT_EQ(labelText("filterCountBadge"), QStringLiteral("1"));
}

TEST_F(PlantListScreenTest, ATileOpensItsPlantAndAddPlantIsOneClick) {
    addPlantRow(db(), {.id = QStringLiteral("a1"), .varietyId = QStringLiteral("roma")});
    open();
    auto* list = find<QListView>("plantList");
    const QRect tile = list->visualRect(list->model()->index(0, 0));
    clickAt(list->viewport(), tile.center());
    auto* detail = qobject_cast<PlantDetailScreen*>(navigator->top());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->plantingId(), QStringLiteral("a1"));
    navigator->pop();
    find<QPushButton>("addPlantButton")->click();
    EXPECT_TRUE(qobject_cast<AddPlantScreen*>(navigator->top()));
}

// Narrowed from a wide window, the list's tiles follow the width: no sideways scroll bar.
TEST_F(PlantListScreenTest, ANarrowedWindowHasNoSidewaysScrollBar) {
    for (int i = 0; i < 12; ++i)
        addPlantRow(db(), {.id = QStringLiteral("p%1").arg(i), .varietyId = QStringLiteral("roma")});
    open();
    auto* list = find<QListView>("plantList");
    ASSERT_TRUE(pumpUntil([&] { return list->model()->rowCount() > 0; }));
    for (int width : {1280, 700, 1000, 700}) {
        window.resize(width, 800);
        pump();
        EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0) << width;
        EXPECT_FALSE(list->horizontalScrollBar()->isVisible()) << width;
        const QRect tile = list->visualRect(list->model()->index(0, 0));
        EXPECT_LE(tile.right(), list->viewport()->width()) << width;
    }
}

TEST_F(PlantListScreenTest, TheCandidatesBannerCountsImportableObservations) {
    open();
    EXPECT_FALSE(find<QWidget>("candidatesBanner")->isVisible());
    db().inatObservations().insert(
        InatObservationsCompanion{.id = QStringLiteral("o1"),
                                  .propertyId = QStringLiteral("home"),
                                  .inatId = 1,
                                  .taxonId = 2,
                                  .scientificName = QStringLiteral("Ocimum basilicum"),
                                  .observedOn = day(2025, 5, 1),
                                  .captive = true});
    pump();
    pump();
    EXPECT_TRUE(find<QWidget>("candidatesBanner")->isVisible());
    EXPECT_EQ(labelText("bannerTitle"), QStringLiteral("1 plant ready to import from Seek"));
}

} // namespace
} // namespace vd
