/*
 * Checks how a plot's saved rows are renamed, deleted, added and reordered on their own screen.
 * Names come from the scripted presenter, in the order in which the calls ask for them. Results
 * are mostly read back through a separate row service, so they show what was stored and not just
 * what the screen believes.
 */
#include "features/plants/plots/manage_rows_screen.h"

#include "data/services/plot_links/plot_row_service.h"
#include "support/plant_screen_fixture.h"
#include "support/scripted_plot_presenter.h"

namespace vd {
namespace {

using namespace vd::test;

// Opens the screen on b1 with three saved rows, of which only Row 1 is in use, by p1.
class ManageRowsScreenTest : public PlantScreenTest {
protected:
    void SetUp() override {
        PlantScreenTest::SetUp();
        addPlace(db(), QStringLiteral("home"));
        setActivePlace(*container, QStringLiteral("home"));
        addPlot(db(), QStringLiteral("b1"), QStringLiteral("home"), QStringLiteral("Bed 1"));
        addPlantCrop(db(), {.id = QStringLiteral("tom"), .name = QStringLiteral("Tomato")});
        for (const char* r : {"Row 1", "Row 2", "Row 3"})
            rows().addRowIfMissing(QStringLiteral("b1"), QString::fromLatin1(r));
        addPlantRow(db(), {.id = QStringLiteral("p1"),
                           .varietyId = QStringLiteral("tom-unspec"),
                           .zoneId = QStringLiteral("b1")});
        db().plantings().update(PlantingsCompanion{.rowLabel = QStringLiteral("Row 1")},
                                QStringLiteral("id = 'p1'"));
        // Comes last, so the rows and the labelled planting are stored before the screen loads
        // them.
        screen = new ManageRowsScreen(*db().zones().findById(QStringLiteral("b1")), container.get());
        navigator->push(screen);
        pump();
    }
    // A new service for each call, reading the same database. screen->rows() is the screen's own
    // list.
    PlotRowService rows() { return PlotRowService(db()); }
    ScriptedPlotPresenter presenter;
    ManageRowsScreen* screen = nullptr;
};

TEST_F(ManageRowsScreenTest, RenamingOntoAnotherRowIsRefusedAndACaseChangeIsNot) {
    // " row 2 " is trimmed and matches Row 2 regardless of case. "ROW 1" matches only the row
    // being renamed, so it is no clash.
    presenter.rowNames = {QStringLiteral(" row 2 "), QStringLiteral("ROW 1")};
    screen->renameRow(QStringLiteral("Row 1"));
    pump();
    EXPECT_EQ(
        snack(),
        QStringLiteral("Couldn't rename 'Row 1' to 'row 2' \u2014 name might already exist in this plot."));
    EXPECT_EQ(rows().savedRowsFor(QStringLiteral("b1")).front(), QStringLiteral("Row 1"));
    screen->renameRow(QStringLiteral("Row 1"));
    pump();
    EXPECT_EQ(screen->rows().front(), QStringLiteral("ROW 1"));
    // Plantings carry the row's name, so the rename has to reach them as well.
    EXPECT_EQ(plantingOf(db(), QStringLiteral("p1")).rowLabel, QStringLiteral("ROW 1"));
}

TEST_F(ManageRowsScreenTest, ARowInUseIsNotDeletedAndSaysHowMany) {
    EXPECT_EQ(find<QWidget>("rowTile_Row 1")->findChild<QLabel*>(QStringLiteral("rowUsage"))->text(),
              QStringLiteral("1 active planting"));
    EXPECT_EQ(find<QWidget>("rowTile_Row 2")->findChild<QLabel*>(QStringLiteral("rowUsage"))->text(),
              QStringLiteral("Empty \u2014 safe to delete"));
    screen->deleteRow(QStringLiteral("Row 1"));
    pump();
    EXPECT_EQ(snack(),
              QStringLiteral("'Row 1' is in use by 1 active planting. Retag or archive them first."));
    EXPECT_TRUE(presenter.asked.isEmpty()) << "no question for a row in use";
    // Row 2 is empty, so this time the question is asked and the yes is needed.
    presenter.confirms = {true};
    screen->deleteRow(QStringLiteral("Row 2"));
    pump();
    EXPECT_EQ(rows().savedRowsFor(QStringLiteral("b1")), (QStringList{"Row 1", "Row 3"}));
}

TEST_F(ManageRowsScreenTest, AddingTrimsAndReorderingPersists) {
    // The second name equals the first but for its case, so it adds nothing: 3 rows + 1 = 4.
    presenter.rowNames = {QStringLiteral("  North "), QStringLiteral("north")};
    screen->addRow();
    pump();
    screen->addRow();
    pump();
    EXPECT_EQ(rows().savedRowsFor(QStringLiteral("b1")).last(), QStringLiteral("North"));
    EXPECT_EQ(rows().savedRowsFor(QStringLiteral("b1")).size(), 4);
    // The second number is the position the row ends up at: Row 1 moves from 0 to 3, and the
    // others shift up by one.
    screen->reorder(0, 3);
    pump();
    EXPECT_EQ(rows().savedRowsFor(QStringLiteral("b1")), (QStringList{"Row 2", "Row 3", "North", "Row 1"}));
}

} // namespace
} // namespace vd
