#include "features/plants/plot_detail_screen.h"

#include "features/plants/plant_detail_screen.h"
#include "features/plants/plant_list_screen.h"
#include "shared/map/slippy_map.h"
#include "support/modal_sequence.h"
#include "support/plant_screen_fixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace vd {
namespace {

using namespace vd::test;

class PlotDetailScreenTest : public PlantScreenTest {
protected:
    void SetUp() override {
        PlantScreenTest::SetUp();
        addPlace(db(), QStringLiteral("home"));
        db().execute(
            QStringLiteral("UPDATE properties SET latitude = 48.1, longitude = 11.5 WHERE id = 'home'"));
        setActivePlace(*container, QStringLiteral("home"));
        addPlot(db(), QStringLiteral("b1"), QStringLiteral("home"), QStringLiteral("Bed 1"));
        addPlot(db(), QStringLiteral("h1"), QStringLiteral("home"), QStringLiteral("Tower"), ZoneKind::other,
                GrowingMedium::hydroponic);
        db().execute(QStringLiteral("UPDATE zones SET width_ft = 8, length_ft = 4 WHERE id = 'b1'"));
        addPlantCrop(db(), {.id = QStringLiteral("tom"), .name = QStringLiteral("Tomato")});
        addPlantRow(db(), {.id = QStringLiteral("p1"),
                           .varietyId = QStringLiteral("tom-unspec"),
                           .quantity = 6,
                           .zoneId = QStringLiteral("b1")});
        linkPlot(db(), QStringLiteral("p1"), QStringLiteral("b1"));
    }
    PlotDetailScreen* open(const QString& id) {
        auto* screen = new PlotDetailScreen(id, container.get());
        navigator->push(screen);
        pump();
        return screen;
    }
    QString title() { return navigator->top()->title(); }
};

TEST_F(PlotDetailScreenTest, ShowsTheSizePinAndWhatGrowsThereAndOpensAPlanting) {
    open(QStringLiteral("b1"));
    EXPECT_EQ(title(), QStringLiteral("Bed 1"));
    EXPECT_EQ(labelText("plotSizeText"), QStringLiteral("8 × 4 ft  ·  32 sq ft"));
    auto* map = find<SlippyMap>("plotMap");
    ASSERT_TRUE(map->isVisibleTo(navigator->top())) << "no pin yet: the map opens on the place";
    EXPECT_EQ(map->center(), (GeoPoint{48.1, 11.5}));
    EXPECT_FALSE(map->pin());
    auto* row = find<QWidget>("plotPlanting_p1");
    ASSERT_TRUE(row);
    EXPECT_TRUE(find<QWidget>("noPlotPlantings")->isHidden());
    clickAt(row, row->rect().center());
    pump();
    EXPECT_TRUE(qobject_cast<PlantDetailScreen*>(navigator->top()));
}

TEST_F(PlotDetailScreenTest, AHydroponicPlotHasNoSizeCardAndAnUnknownPlotWaits) {
    auto* tower = open(QStringLiteral("h1"));
    EXPECT_FALSE(find<QWidget>("sizeCard")->isVisibleTo(tower));
    EXPECT_FALSE(find<QWidget>("noPlotPlantings")->isHidden());
    navigator->pop();
    auto* missing = open(QStringLiteral("elsewhere"));
    EXPECT_EQ(title(), QStringLiteral("Plot"));
    EXPECT_FALSE(find<QToolButton>("plotMenu")->isVisibleTo(missing));
    EXPECT_FALSE(find<QToolButton>("editPlotName")->isVisibleTo(missing));
}

TEST_F(PlotDetailScreenTest, TheNameIsSavedTrimmedAndBlanksOrTheSameNameWriteNothing) {
    auto* screen = open(QStringLiteral("b1"));
    const auto stamp = [&] { return db().zones().findById(QStringLiteral("b1"))->updatedAt; };
    const auto before = stamp();
    for (const QString& typed : {QStringLiteral("   "), QStringLiteral(" Bed 1 ")}) {
        screen->startEditingName();
        EXPECT_TRUE(find<QWidget>("plotNameField")->isVisibleTo(screen));
        find<QLineEdit>("plotNameField")->setText(typed);
        find<QToolButton>("savePlotName")->click();
        EXPECT_FALSE(find<QWidget>("plotNameField")->isVisibleTo(screen)) << typed.toStdString();
    }
    EXPECT_EQ(stamp(), before);
    screen->startEditingName();
    find<QLineEdit>("plotNameField")->setText(QStringLiteral("  Jardín Ñ "));
    QTest::keyClick(find<QLineEdit>("plotNameField"), Qt::Key_Return);
    pump();
    EXPECT_EQ(db().zones().findById(QStringLiteral("b1"))->name, QStringLiteral("Jardín Ñ"));
    EXPECT_EQ(title(), QStringLiteral("Jardín Ñ"));
}

TEST_F(PlotDetailScreenTest, AClickOnTheMapPinsThePlotAndRemovePinClearsIt) {
    auto* screen = open(QStringLiteral("b1"));
    screen->setPin(std::pair{48.2, 11.6});
    pump();
    auto plot = *db().zones().findById(QStringLiteral("b1"));
    EXPECT_EQ(plot.centerLat, 48.2);
    EXPECT_EQ(plot.centerLng, 11.6);
    EXPECT_EQ(find<SlippyMap>("plotMap")->pin(), (std::optional<GeoPoint>(GeoPoint{48.2, 11.6})));
    find<QPushButton>("removePinButton")->click();
    pump();
    plot = *db().zones().findById(QStringLiteral("b1"));
    EXPECT_FALSE(plot.centerLat);
    EXPECT_FALSE(find<SlippyMap>("plotMap")->pin());
}

TEST_F(PlotDetailScreenTest, DeleteAsksFirstThenClosesThePage) {
    auto* screen = open(QStringLiteral("b1"));
    {
        ModalSequence cancel({ModalSequence::click("cancelButton")});
        screen->deletePlot();
    }
    pump();
    EXPECT_TRUE(db().zones().findById(QStringLiteral("b1")));
    EXPECT_EQ(navigator->top(), screen);
    ModalSequence confirm({ModalSequence::click("confirmButton")});
    screen->deletePlot();
    pump();
    EXPECT_FALSE(db().zones().findById(QStringLiteral("b1")));
    EXPECT_EQ(navigator->depth(), 1);
    EXPECT_EQ(plantingOf(db(), QStringLiteral("p1")).status, PlantingStatus::active);
}

TEST_F(PlotDetailScreenTest, APlotChipOfAPlantAndAPlotRowOpenThePlotPage) {
    navigator->push(new PlantDetailScreen(QStringLiteral("p1"), container.get()));
    pump();
    auto* chip = find<QPushButton>("plotChip_b1");
    ASSERT_TRUE(chip);
    chip->click();
    pump();
    ASSERT_TRUE(qobject_cast<PlotDetailScreen*>(navigator->top()));
    EXPECT_EQ(title(), QStringLiteral("Bed 1"));

    navigator->popToRoot();
    navigator->push(new PlantListScreen(container.get()));
    pump();
    find<QAbstractButton>("plotsSegment")->click();
    pump();
    auto* row = find<QWidget>("plot_h1");
    ASSERT_TRUE(row);
    clickAt(row, QPoint(20, row->height() / 2));
    pump();
    ASSERT_TRUE(qobject_cast<PlotDetailScreen*>(navigator->top()));
    EXPECT_EQ(title(), QStringLiteral("Tower"));
}

} // namespace
} // namespace vd
