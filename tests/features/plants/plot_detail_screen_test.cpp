/*
 * Drives a plot's detail screen through its widgets and cards, then checks both what is shown and
 * what the database holds. A test usually opens the screen on the navigator, scripts the answers
 * to coming dialogs, acts on a card or button, and pumps so that pending work and the resulting
 * redraw finish before it looks. The scripted presenter also records the questions asked, so
 * wording and offered options can be checked. The last test comes in from the plant page and the
 * plot list instead, to prove that both lead here.
 */
#include "features/plants/plot_detail_screen.h"

#include "data/services/planning/planting_row_service.h"
#include "data/services/plot_links/plot_row_service.h"
#include "features/plants/plant_detail_screen.h"
#include "features/plants/plant_list_screen.h"
#include "features/plants/plots/plot_dimensions_card.h"
#include "features/plants/plots/plot_location_card.h"
#include "features/plants/plots/plot_plantings_card.h"
#include "shared/location/gps_field.h"
#include "shared/map/slippy_map.h"
#include "support/plant_screen_fixture.h"
#include "support/scripted_plot_presenter.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

namespace vd {
namespace {

using namespace vd::test;

// Starts with one active place holding two plots: b1, which has a size and the planting p1 of 6
// tomatoes, and h1, which is hydroponic and empty. The expected counts and areas in the tests are
// worked out from these values.
class PlotDetailScreenTest : public PlantScreenTest {
protected:
    void SetUp() override {
        // The base goes first, as the lines below already use its db() and container.
        PlantScreenTest::SetUp();
        addPlace(db(), QStringLiteral("home"));
        setActivePlace(*container, QStringLiteral("home"));
        addPlot(db(), QStringLiteral("b1"), QStringLiteral("home"), QStringLiteral("Bed 1"));
        addPlot(db(), QStringLiteral("h1"), QStringLiteral("home"), QStringLiteral("Tower"), ZoneKind::other,
                GrowingMedium::hydroponic);
        // Must follow the insert of b1, or the UPDATE would match no row. 8 x 4 gives the 32 sqft
        // expected in the first test.
        db().execute(QStringLiteral("UPDATE zones SET width_ft = 8, length_ft = 4 WHERE id = 'b1'"));
        addPlantCrop(db(), {.id = QStringLiteral("tom"), .name = QStringLiteral("Tomato")});
        // The planting names its plot in its own zoneId, and linkPlot below tags it to the same
        // plot separately. Tests for delete and unlink depend on both being there.
        addPlantRow(db(), {.id = QStringLiteral("p1"),
                           .varietyId = QStringLiteral("tom-unspec"),
                           .quantity = 6,
                           .zoneId = QStringLiteral("b1")});
        linkPlot(db(), QStringLiteral("p1"), QStringLiteral("b1"));
    }
    // Pumps once so that the screen has its data before a test looks for widgets. The returned
    // pointer serves for comparing with navigator->top() and for isVisibleTo().
    PlotDetailScreen* open(const QString& id) {
        auto* screen = new PlotDetailScreen(id, container.get());
        navigator->push(screen);
        pump();
        return screen;
    }
    QString title() { return navigator->top()->title(); }
    // Reads the row afresh on each call, so two expectations on either side of a change don't
    // share an old copy.
    Planting p1() { return plantingOf(db(), QStringLiteral("p1")); }
    // Gives the dialogs' answers. Fill its lists (confirms, rows, losses and so on) before the
    // action that asks, and read asked and the other records only after pumping.
    ScriptedPlotPresenter presenter;
};

TEST_F(PlotDetailScreenTest, ShowsTheSizeNoPinYetAndWhatGrowsThereAndOpensAPlanting) {
    open(QStringLiteral("b1"));
    EXPECT_EQ(title(), QStringLiteral("Bed 1"));
    EXPECT_EQ(labelText("plotAreaText"), QStringLiteral("32 sqft"));
    // The stored 8 is shown with one decimal, while the area above it has none.
    EXPECT_EQ(find<QLineEdit>("plotWidth")->text(), QStringLiteral("8.0"));
    EXPECT_TRUE(find<QWidget>("noPinText")->isVisible());
    // The map exists but is hidden while the plot has no coordinates, so the pointer is used
    // without a null check.
    EXPECT_FALSE(find<SlippyMap>("plotMap")->isVisible());
    auto* row = find<QWidget>("plotPlanting_p1");
    ASSERT_TRUE(row);
    // Here find itself must return null: with a planting in the plot the notice is absent, not
    // just hidden.
    EXPECT_FALSE(find<QWidget>("noPlotPlantings"));
    // The click is aimed at the name because the row also holds quantity buttons that do something
    // else when hit.
    auto* name = row->findChild<QWidget*>(QStringLiteral("plantingName"));
    clickAt(name, name->rect().center());
    pump();
    EXPECT_TRUE(qobject_cast<PlantDetailScreen*>(navigator->top()));
}

TEST_F(PlotDetailScreenTest, AHydroponicPlotHasNoSizeCardAndAnUnknownPlotSaysSoWithBack) {
    auto* tower = open(QStringLiteral("h1"));
    // isVisibleTo asks whether the card would show if the screen did, so the answer concerns the
    // card's own state and not whether the screen is on display.
    EXPECT_FALSE(find<QWidget>("sizeCard")->isVisibleTo(tower));
    EXPECT_TRUE(find<QWidget>("noPlotPlantings")->isVisible());
    // No plot has this id. The screen must still open, with a general title, no menu and no rename
    // button, and offer a way back.
    auto* missing = open(QStringLiteral("elsewhere"));
    EXPECT_EQ(title(), QStringLiteral("Plot"));
    EXPECT_FALSE(find<QToolButton>("plotMenu")->isVisibleTo(missing));
    EXPECT_FALSE(find<QToolButton>("editPlotName")->isVisibleTo(missing));
    ASSERT_TRUE(find<QWidget>("plotGone")->isVisibleTo(missing)) << "not a spinner for ever";
    find<QPushButton>("goneBackButton")->click();
    pump();
    // Back removes just the top screen, so the very same tower screen is on top again.
    EXPECT_EQ(navigator->top(), tower);
}

TEST_F(PlotDetailScreenTest, ARenameIsSavedTrimmedAndTheTitleFollowsAtOnce) {
    auto* screen = open(QStringLiteral("b1"));
    // Writing the same name again would leave the name looking untouched, so the timestamp is what
    // shows whether a write took place.
    const auto stamp = [&] { return db().zones().findById(QStringLiteral("b1"))->updatedAt; };
    const auto before = stamp();
    // The same name closes the field and writes nothing.
    screen->startEditingName();
    find<QLineEdit>("plotNameField")->setText(QStringLiteral(" Bed 1 "));
    find<QToolButton>("savePlotName")->click();
    pump();
    EXPECT_FALSE(find<QWidget>("plotNameField")->isVisibleTo(screen));
    EXPECT_EQ(stamp(), before);
    screen->startEditingName();
    find<QLineEdit>("plotNameField")->setText(QStringLiteral("  Jardín Ñ "));
    // Saves with the Return key, where the step above used the button, so both ways of confirming
    // are covered. The accent letters must come through unchanged.
    QTest::keyClick(find<QLineEdit>("plotNameField"), Qt::Key_Return);
    pump();
    EXPECT_EQ(db().zones().findById(QStringLiteral("b1"))->name, QStringLiteral("Jardín Ñ"));
    EXPECT_EQ(title(), QStringLiteral("Jardín Ñ"));
}

TEST_F(PlotDetailScreenTest, AnEmptyTakenOrOverlongNameIsRefusedWithWhyAndKeptInTheField) {
    // Renames h1 rather than b1, so that " bed 1 " clashes with another plot and not with the
    // plot's own name.
    auto* screen = open(QStringLiteral("h1"));
    const auto stored = [&] { return db().zones().findById(QStringLiteral("h1"))->name; };
    const struct {
        QString typed;
        QString says;
    } cases[] = {
        {QStringLiteral("   "), QStringLiteral("A plot needs a name.")},
        // Another plot of the place has it, letter case and outer spaces aside.
        {QStringLiteral(" bed 1 "),
         QStringLiteral("There is already a plot named “Bed 1” here. Choose another name.")},
        {QString(61, u'x'), QStringLiteral("A plot's name can be at most 60 characters.")},
    };
    // The same screen serves all cases, and a refusal leaves the field open, so setText replaces
    // the text that the case before left there.
    for (const auto& c : cases) {
        screen->startEditingName();
        find<QLineEdit>("plotNameField")->setText(c.typed);
        find<QToolButton>("savePlotName")->click();
        // The three messages differ, so a message still showing from the previous case can't end
        // this wait early.
        ASSERT_TRUE(pumpUntil([&] { return snack() == c.says; })) << snack().toStdString();
        EXPECT_TRUE(find<QWidget>("plotNameField")->isVisibleTo(screen)) << "the field stays open";
        // Outer spaces must still be there: trimming applies to the name being checked, not to the
        // text in the field.
        EXPECT_EQ(find<QLineEdit>("plotNameField")->text(), c.typed) << "with what was typed";
        EXPECT_EQ(stored(), QStringLiteral("Tower"));
        EXPECT_EQ(title(), QStringLiteral("Tower"));
    }
    // A name of 60 characters is taken; the plot of another place may share a name.
    addPlace(db(), QStringLiteral("away"));
    addPlot(db(), QStringLiteral("a1"), QStringLiteral("away"), QStringLiteral("Greenhouse"));
    // 60 is the longest length accepted, one below the 61 refused above. "Greenhouse" exists only
    // in the place away, and names need to be unique only within one place.
    for (const QString& typed : {QString(60, u'y'), QStringLiteral("Greenhouse")}) {
        find<QLineEdit>("plotNameField")->setText(typed);
        find<QToolButton>("savePlotName")->click();
        ASSERT_TRUE(pumpUntil([&] { return stored() == typed; })) << typed.toStdString();
        // A successful save closes the field, so it is opened again for the next name. The first
        // round didn't need this, as the last refusal had left it open.
        screen->startEditingName();
    }
}

TEST_F(PlotDetailScreenTest, DimensionsSaveWhenTypingPausesKeepUnreadableTextAndRefuseNegatives) {
    open(QStringLiteral("b1"));
    auto* card = find<PlotDimensionsCard>("sizeCard");
    auto* width = find<QLineEdit>("plotWidth");
    width->setText(QStringLiteral("3.5"));
    // Saves directly, so the test doesn't have to sit out the typing pause.
    card->save();
    pump();
    EXPECT_EQ(db().zones().findById(QStringLiteral("b1"))->widthFt, 3.5);
    // The new width counts with the stored length: 3.5 x 4 = 14.
    EXPECT_EQ(labelText("plotAreaText"), QStringLiteral("14 sqft"));
    EXPECT_EQ(width->text(), QStringLiteral("3.5")) << "the plot's own update keeps the text as typed";
    width->setText(QStringLiteral("wide"));
    card->save();
    pump();
    EXPECT_EQ(db().zones().findById(QStringLiteral("b1"))->widthFt, 3.5)
        << "unreadable text keeps the column";
    // This one can be read as a number but is out of range, so the column keeps 3.5 and the card
    // shows a problem.
    width->setText(QStringLiteral("-1"));
    card->save();
    pump();
    EXPECT_EQ(db().zones().findById(QStringLiteral("b1"))->widthFt, 3.5);
    EXPECT_TRUE(find<QWidget>("sizeProblem")->isVisible());
    // Without a width there is no product to show, although the length is still 4. The area typed
    // by hand is stored as the override and is what the label then shows.
    width->clear();
    find<QLineEdit>("plotArea")->setText(QStringLiteral("20"));
    card->save();
    pump();
    const auto plot = *db().zones().findById(QStringLiteral("b1"));
    EXPECT_FALSE(plot.widthFt) << "clearing a field clears its column";
    EXPECT_EQ(plot.areaSqftOverride, 20);
    EXPECT_EQ(labelText("plotAreaText"), QStringLiteral("20 sqft"));
}

TEST_F(PlotDetailScreenTest, ThePinIsSetInEditModeAndShownWithItsCoordinates) {
    open(QStringLiteral("b1"));
    auto* card = find<PlotLocationCard>("pinCard");
    card->setEditing(true);
    auto* gps = card->findChild<GpsField*>();
    ASSERT_TRUE(gps && gps->isVisible());
    // The search box also takes a typed pair, latitude first: 48.2 becomes centerLat, as the pin
    // check below confirms.
    gps->findChild<QLineEdit*>(QStringLiteral("gpsSearchBox"))->setText(QStringLiteral("48.2, 11.6"));
    gps->search();
    // Waits for the stored latitude rather than pumping once, so edit mode isn't left before the
    // pin has been saved.
    ASSERT_TRUE(
        pumpUntil([&] { return db().zones().findById(QStringLiteral("b1"))->centerLat.has_value(); }));
    card->setEditing(false);
    pump();
    // The label pads to five decimals, so 48.2 reads 48.20000.
    EXPECT_EQ(labelText("pinCoordinates"), QStringLiteral("48.20000, 11.60000"));
    EXPECT_EQ(find<SlippyMap>("plotMap")->pin(), (std::optional<GeoPoint>(GeoPoint{48.2, 11.6})));
    EXPECT_FALSE(find<QWidget>("noPinText")->isVisible());
}

TEST_F(PlotDetailScreenTest, DeleteAsksFirstThenClosesAndThePlantingsStayUntagged) {
    auto* screen = open(QStringLiteral("b1"));
    // Declining comes first: the plot and the open screen must both survive it, which also leaves
    // the plot there for the second attempt.
    presenter.confirms = {false};
    screen->deletePlot();
    pump();
    EXPECT_TRUE(db().zones().findById(QStringLiteral("b1")));
    EXPECT_EQ(navigator->top(), screen);
    // The presenter records a question as title and body joined by " | ".
    EXPECT_EQ(presenter.asked.back(),
              QStringLiteral(
                  "Delete Bed 1? | Plantings tagged to this plot will lose the tag but stay in your list. "
                  "The plot itself is permanently deleted."));
    presenter.confirms = {true};
    screen->deletePlot();
    pump();
    EXPECT_FALSE(db().zones().findById(QStringLiteral("b1")));
    // Only the root is left, so the screen has closed itself once its plot was gone.
    EXPECT_EQ(navigator->depth(), 1);
    EXPECT_EQ(p1().status, PlantingStatus::active);
    // Both forms of the tag must go: the planting's own zoneId and the entries in plantingZones.
    // The planting itself stays active.
    EXPECT_FALSE(p1().zoneId);
    EXPECT_TRUE(db().plantingZones().all().empty());
}

TEST_F(PlotDetailScreenTest, StepsChangeTheCountAndAZeroIsNeverReached) {
    open(QStringLiteral("b1"));
    auto* card = find<PlotPlantingsCard>("plotPlantingsCard");
    card->stepBy(QStringLiteral("p1"), 1);
    pump();
    EXPECT_EQ(p1().quantity, 7);
    PlantingsCompanion noCount{};
    // An empty optional of the inner type is a value to store, meaning no count. Fields left
    // untouched in the companion don't change the row.
    noCount.quantity = std::optional<std::int64_t>();
    db().plantings().update(noCount, QStringLiteral("id = 'p1'"));
    pump();
    auto* row = find<QWidget>("plotPlanting_p1");
    // A planting without a count is treated as one plant: the badge reads 1, and minus is disabled
    // since one less would be zero.
    EXPECT_FALSE(row->findChild<QToolButton*>(QStringLiteral("quantityMinus"))->isEnabled());
    EXPECT_EQ(row->findChild<QPushButton*>(QStringLiteral("quantityBadge"))->text(), QStringLiteral("1"));
    // Calls the card directly, past the disabled button, to show that the step itself refuses too.
    // The count stays unset and isn't written as 0 or 1.
    card->stepBy(QStringLiteral("p1"), -1);
    pump();
    EXPECT_FALSE(p1().quantity);
    // Counts up from the assumed 1, so the stored result is 1 + 1 = 2.
    row->findChild<QToolButton*>(QStringLiteral("quantityPlus"))->click();
    pump();
    EXPECT_EQ(p1().quantity, 2);
}

TEST_F(PlotDetailScreenTest, RowsAreSavedRememberedGroupedAndRenamed) {
    open(QStringLiteral("b1"));
    auto* card = find<PlotPlantingsCard>("plotPlantingsCard");
    EXPECT_FALSE(find<QWidget>("groupToggle")->isVisible()) << "no rows anywhere yet";
    // Splits the 6 plants into 3 in A and 3 in B, with A as the main row. The planting's rowLabel
    // holds just A, while the tag on screen lists the whole split.
    presenter.rows = {
        RowsAnswer{{{QStringLiteral("A"), 3}, {QStringLiteral("B"), 3}}, QStringLiteral("A"), 6}};
    card->setRowFor(QStringLiteral("p1"));
    pump();
    EXPECT_EQ(presenter.rowQuestions.back().total, 6);
    EXPECT_EQ(PlotRowService(db()).savedRowsFor(QStringLiteral("b1")), (QStringList{"A", "B"}));
    EXPECT_EQ(p1().rowLabel, QStringLiteral("A"));
    auto* row = find<QWidget>("plotPlanting_p1");
    EXPECT_EQ(row->findChild<QLabel*>(QStringLiteral("rowTag"))->text(), QStringLiteral("A: 3, B: 3"));
    // On a split planting, plus doesn't add 1 but asks for the rows again, starting from the two
    // current entries. The total therefore stays 6.
    row->findChild<QToolButton*>(QStringLiteral("quantityPlus"))->click();
    pump();
    EXPECT_EQ(p1().quantity, 6) << "a split planting's count changes through its rows";
    EXPECT_EQ(presenter.rowQuestions.back().entries.size(), 2u);

    // C has no planting and p2 has no row. Grouping must still show C as an empty section and put
    // p2 under Unrowed.
    PlotRowService(db()).addRowIfMissing(QStringLiteral("b1"), QStringLiteral("C"));
    addPlantRow(db(), {.id = QStringLiteral("p2"), .varietyId = QStringLiteral("tom-unspec")});
    linkPlot(db(), QStringLiteral("p2"), QStringLiteral("b1"));
    pump();
    card->setGrouped(true);
    pump();
    QStringList sections;
    // Collects the visible sections in child order. The prefix "rowSection_" has 11 characters, so
    // mid(11) leaves the row's name.
    for (auto* w : card->findChildren<QWidget*>())
        if (w->objectName().startsWith(QLatin1String("rowSection_")) && w->isVisible())
            sections << w->objectName().mid(11);
    EXPECT_EQ(sections, (QStringList{"A", "B", "C", "Unrowed"}));

    // One name for each of the two renames below, used in order. " b " is trimmed and then clashes
    // with B, as letter case doesn't count.
    presenter.rowNames = {QStringLiteral(" b "), QStringLiteral(" North ")};
    card->renameRow(QStringLiteral("A"));
    pump();
    EXPECT_EQ(snack(),
              QStringLiteral("Couldn't rename 'A' to 'b' \u2014 name might already exist in this plot."));
    // A can be renamed again because the refusal left it as it was. This time the planting's label
    // must follow the row.
    card->renameRow(QStringLiteral("A"));
    pump();
    EXPECT_EQ(p1().rowLabel, QStringLiteral("North"));
}

TEST_F(PlotDetailScreenTest, UnlinkTellsWhetherItIsTheLastPlot) {
    open(QStringLiteral("b1"));
    auto* card = find<PlotPlantingsCard>("plotPlantingsCard");
    presenter.confirms = {false};
    card->unlinkFromPlot(QStringLiteral("p1"));
    // The plot links are read on the data thread before the question.
    pump();
    // Stops here if nothing was asked, since back() on an empty list is not allowed.
    ASSERT_FALSE(presenter.asked.isEmpty());
    EXPECT_TRUE(presenter.asked.back().contains(
        QStringLiteral("will keep its planting record but lose all plot tags")));
    // With a second link, b1 is no longer the last plot, so the same action must ask a different
    // question.
    linkPlot(db(), QStringLiteral("p1"), QStringLiteral("h1"));
    presenter.confirms = {true};
    card->unlinkFromPlot(QStringLiteral("p1"));
    pump();
    EXPECT_TRUE(presenter.asked.back().contains(QStringLiteral("stays alive in your other plot tags")));
    // The planting's own zoneId pointed at b1. Unlinking moves it on to the remaining plot instead
    // of clearing it.
    EXPECT_EQ(p1().zoneId, QStringLiteral("h1"));
    EXPECT_FALSE(find<QWidget>("plotPlanting_p1"));
}

TEST_F(PlotDetailScreenTest, ALossIsLoggedAndARefusalSaysWhy) {
    open(QStringLiteral("b1"));
    auto* card = find<PlotPlantingsCard>("plotPlantingsCard");
    // The dialog is told the current count of 6, and losing 2 leaves 4.
    presenter.losses = {LossAnswer{2, ArchivedReason::killedByPests}};
    card->logLoss(QStringLiteral("p1"));
    pump();
    EXPECT_EQ(presenter.lossCounts.back(), 6);
    EXPECT_EQ(p1().quantity, 4);
    // 9 is more than the 4 still growing, so nothing is taken off, not even the 4.
    presenter.losses = {LossAnswer{9, ArchivedReason::killedByPests}};
    card->logLoss(QStringLiteral("p1"));
    pump();
    EXPECT_TRUE(snack().startsWith(QStringLiteral("Not saved"))) << snack().toStdString();
    EXPECT_EQ(p1().quantity, 4);
}

TEST_F(PlotDetailScreenTest, ResetArchivesTheTickedPlantingsWithTheReason) {
    // Put in before the screen opens, so the plot holds one active and one planned planting, and
    // the buttons for both kinds show.
    addPlantRow(db(), {.id = QStringLiteral("plan"),
                       .varietyId = QStringLiteral("tom-unspec"),
                       .status = PlantingStatus::planned,
                       .quantity = 6});
    linkPlot(db(), QStringLiteral("plan"), QStringLiteral("b1"));
    open(QStringLiteral("b1"));
    EXPECT_TRUE(find<QWidget>("resetPlotButton")->isVisible());
    EXPECT_TRUE(find<QWidget>("confirmPlantedButton")->isVisible());
    presenter.resets = {NoLongerGrowingResult{{QStringLiteral("p1")}, ArchivedReason::harvestedOut}};
    find<QPushButton>("resetPlotButton")->click();
    pump();
    // The planned planting is left out, so p1 is the single choice.
    ASSERT_EQ(presenter.resetOptions.back().size(), 1u) << "only active plantings are offered";
    EXPECT_EQ(p1().status, PlantingStatus::archived);
    EXPECT_EQ(p1().archivedReason, ArchivedReason::harvestedOut);
    // The button needs an active planting. The planned one is still in the plot but doesn't keep
    // the button there.
    EXPECT_FALSE(find<QWidget>("resetPlotButton")->isVisible());
}

TEST_F(PlotDetailScreenTest, ConfirmPlantedMakesThemActiveWithCorrectedCounts) {
    addPlantRow(db(), {.id = QStringLiteral("plan"),
                       .varietyId = QStringLiteral("tom-unspec"),
                       .status = PlantingStatus::planned,
                       .quantity = 6});
    linkPlot(db(), QStringLiteral("plan"), QStringLiteral("b1"));
    open(QStringLiteral("b1"));
    // The outer braces are the list of answers and the inner vector is one answer, which can
    // confirm several plantings. Here it corrects the planned 6 to 4.
    presenter.plantedAnswers = {std::vector<ConfirmPlantedResult>{{QStringLiteral("plan"), 4}}};
    find<QPushButton>("confirmPlantedButton")->click();
    pump();
    ASSERT_EQ(presenter.plantedOptions.back().size(), 1u);
    EXPECT_EQ(presenter.plantedOptions.back().front().quantity, 6);
    const auto plan = plantingOf(db(), QStringLiteral("plan"));
    EXPECT_EQ(plan.status, PlantingStatus::active);
    EXPECT_EQ(plan.quantity, 4);
    // Nothing planned is left, so there is nothing more to confirm.
    EXPECT_FALSE(find<QWidget>("confirmPlantedButton")->isVisible());
}

TEST_F(PlotDetailScreenTest, APlotChipOfAPlantAndAPlotCardOpenThePlotPage) {
    navigator->push(new PlantDetailScreen(QStringLiteral("p1"), container.get()));
    pump();
    auto* chip = find<QPushButton>("plotChip_b1");
    ASSERT_TRUE(chip);
    chip->click();
    pump();
    ASSERT_TRUE(qobject_cast<PlotDetailScreen*>(navigator->top()));
    EXPECT_EQ(title(), QStringLiteral("Bed 1"));

    // Goes back to the root so that the check on the top screen below can't be met by the page the
    // chip opened.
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
    // The chip opened b1, so this title also shows that the card led to its own plot.
    EXPECT_EQ(title(), QStringLiteral("Tower"));
}

} // namespace
} // namespace vd
