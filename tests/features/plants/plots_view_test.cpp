#include "features/plants/plots_view.h"

#include "features/plants/plant_list_screen.h"
#include "support/modal_sequence.h"
#include "support/plant_screen_fixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace vd {
namespace {

using namespace vd::test;

class PlotsViewTest : public PlantScreenTest {
protected:
    void SetUp() override {
        PlantScreenTest::SetUp();
        addPlace(db(), QStringLiteral("home"));
        setActivePlace(*container, QStringLiteral("home"));
        addPlot(db(), QStringLiteral("b1"), QStringLiteral("home"), QStringLiteral("Bed 1"));
        addPlantCrop(db(), {.id = QStringLiteral("tom"), .name = QStringLiteral("Tomato")});
        addPlantRow(db(), {.id = QStringLiteral("p1"),
                           .varietyId = QStringLiteral("tom-unspec"),
                           .zoneId = QStringLiteral("b1")});
        linkPlot(db(), QStringLiteral("p1"), QStringLiteral("b1"));
        navigator->setRootPage(new PlantListScreen(container.get()));
        pump();
        find<QAbstractButton>("plotsSegment")->click();
        pump();
    }
};

TEST_F(PlotsViewTest, APlotIsCreatedWithTheProposedNameAndDeleted) {
    ModalSequence create({ModalSequence::click("confirmButton")});
    find<QPushButton>("newPlotButton")->click();
    pump();
    const auto plots = db().zones().select({}, {}, QStringLiteral("name ASC"));
    ASSERT_EQ(plots.size(), 2u);
    EXPECT_EQ(plots[1].name, QStringLiteral("Bed 2"));

    ModalSequence confirm({ModalSequence::click("confirmButton")});
    find<QWidget>("plot_b1")->findChild<QToolButton*>(QStringLiteral("deletePlot"))->click();
    pump();
    EXPECT_FALSE(db().zones().findById(QStringLiteral("b1")));
    EXPECT_EQ(plantingOf(db(), QStringLiteral("p1")).status, PlantingStatus::active);
    EXPECT_FALSE(plantingOf(db(), QStringLiteral("p1")).zoneId);
    EXPECT_FALSE(find<QWidget>("plot_b1"));
}

TEST_F(PlotsViewTest, RenameKeepsTheTypedCase) {
    ModalSequence rename({[](QWidget* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("plotName"))
            ->setText(QStringLiteral("  Jardín de Ñandú "));
        dialog->findChild<QAbstractButton*>(QStringLiteral("confirmButton"))->click();
    }});
    find<QWidget>("plot_b1")->findChild<QToolButton*>(QStringLiteral("renamePlot"))->click();
    EXPECT_EQ(db().zones().findById(QStringLiteral("b1"))->name, QStringLiteral("Jardín de Ñandú"));
}

} // namespace
} // namespace vd
