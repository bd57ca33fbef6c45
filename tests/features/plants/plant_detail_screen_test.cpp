/*
 * Checks the page of a single planting against a real database filled by the fixture. A test opens
 * the page by planting id, presses its controls, pumps events and then compares three things: the
 * stored row, what the page shows and the snack text. Dialogs are answered by a ModalSequence that
 * is set up before the click that opens them. Refused writes are made with a database trigger, and
 * a busy file with a lock held from outside. The clock is fixed, so ages and day counts don't
 * depend on when the tests run.
 */
#include "data/tables/deleted_rows_table.h"
#include "data/tables/planting_loss_events_table.h"
#include "features/plants/plant_detail_screen.h"

#include "features/plants/edit_plant_screen.h"
#include "features/plants/plant_widgets.h"
#include "platform/clock.h"
#include "shared/map/slippy_map.h"
#include "shared/wheel_guard.h"
#include "support/held_lock.h"
#include "support/modal_sequence.h"
#include "support/plant_screen_fixture.h"
#include "support/wait_until.h"
#include "support/wheel_turn.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>

namespace vd {
namespace {

using namespace vd::test;

class PlantDetailScreenTest : public PlantScreenTest {
protected:
    // Stores two plantings of one crop: p1, with a pin, notes and a loss, and the archived "old".
    // Rows go in from the outside in, place before plot and crop before variety before planting,
    // since the later ones refer to the earlier ones by id.
    void SetUp() override {
        PlantScreenTest::SetUp();
        addPlace(db(), QStringLiteral("home"));
        setActivePlace(*container, QStringLiteral("home"));
        addPlot(db(), QStringLiteral("bed"), QStringLiteral("home"), QStringLiteral("Bed 1"));
        addPlantCrop(db(), {.id = QStringLiteral("tom"),
                            .name = QStringLiteral("tomato"),
                            .latinName = QStringLiteral("Solanum lycopersicum"),
                            .habit = GrowthHabit::vine});
        addPlantVariety(db(), QStringLiteral("roma"), QStringLiteral("tom"), QStringLiteral("Roma"));
        addPlantRow(db(), {.id = QStringLiteral("p1"),
                           .varietyId = QStringLiteral("roma"),
                           .propertyId = QStringLiteral("home"),
                           .started = day(2023, 4, 10),
                           .locationText = QStringLiteral("By the fence"),
                           .latitude = 52.123456,
                           .longitude = 13.5,
                           .quantity = 5});
        // Sets columns that the row above leaves out. The notes carry an import marker in
        // brackets, which the page has to hide: only "Staked" may show.
        db().plantings().update(PlantingsCompanion{.isNative = true,
                                                   .nativeEstablishment = QStringLiteral("Invasive"),
                                                   .notes = QStringLiteral("[imported:perennials] Staked")},
                                QStringLiteral("id = 'p1'"));
        // Shares the crop of p1 through another variety, which is why it turns up in the history
        // on the page of p1. It has no place of its own.
        addPlantRow(db(), {.id = QStringLiteral("old"),
                           .varietyId = QStringLiteral("tom-unspec"),
                           .status = PlantingStatus::archived,
                           .started = day(2022, 5, 1)});
        db().plantings().update(PlantingsCompanion{.archivedReason = ArchivedReason::killedByCold,
                                                   .performanceRating = PerformanceRating::poor},
                                QStringLiteral("id = 'old'"));
        // Gives p1 a loss to list. It is only a history entry; p1 still has a quantity of 5 when a
        // test starts.
        db().plantingLossEvents().insert(PlantingLossEventsCompanion{.id = QStringLiteral("l1"),
                                                                     .plantingId = QStringLiteral("p1"),
                                                                     .occurredAt = day(2024, 6, 2),
                                                                     .quantity = 2});
    }
    // Pushes the page above the root page. A navigator depth of 1 later on therefore means that
    // the page has closed itself.
    PlantDetailScreen* open(const QString& id) {
        auto* screen = new PlantDetailScreen(id, container.get());
        navigator->push(screen);
        pump();
        return screen;
    }
    // Collects the chip texts in child order and leaves out labels without text. Tests compare the
    // whole list or look at its last entry, so the order matters.
    QStringList chips() {
        QStringList out;
        for (auto* chip : find<QWidget>("detailChips")->findChildren<QLabel*>())
            if (!chip->text().isEmpty())
                out << chip->text();
        return out;
    }
    // As a member it is in force before SetUp runs. Noon on 15 June 2025 is the "now" for the ages
    // and day counts below.
    ScopedClock clock{QDateTime(QDate(2025, 6, 15), QTime(12, 0))};
};

TEST_F(PlantDetailScreenTest, ShowsTheHeaderRowsAndHistory) {
    open(QStringLiteral("p1"));
    EXPECT_EQ(labelText("detailTitle"), QStringLiteral("Roma"));
    // The crop is stored as "tomato"; the page gives it a capital.
    EXPECT_EQ(labelText("detailSubtitle"), QStringLiteral("Tomato"));
    EXPECT_EQ(labelText("detailLatin"), QStringLiteral("Solanum lycopersicum"));
    EXPECT_EQ(chips(), (QStringList{QStringLiteral("Vegetable"), QStringLiteral("Vine"),
                                    QStringLiteral("Annual"), QStringLiteral("Native"),
                                    QStringLiteral("Workable in hydroponics"), QStringLiteral("INVASIVE")}));
    // From 10 April 2023 to the fixed 15 June 2025 is two full years and about two months, shown
    // as whole years.
    EXPECT_EQ(find<DetailRow>("startRow")->value(), QStringLiteral("Apr 10, 2023  \u00B7  2y old"));
    EXPECT_EQ(find<DetailRow>("methodRow")->value(), QStringLiteral("Direct sow"));
    EXPECT_EQ(find<DetailRow>("locationRow")->value(), QStringLiteral("By the fence \u00B7 GPS pin"));
    // The text is rounded to five decimals, so 52.123456 reads 52.12346 and 13.5 is filled up to
    // 13.50000. The pin on the map keeps the unrounded position.
    EXPECT_EQ(find<DetailRow>("gpsRow")->value(), QStringLiteral("52.12346, 13.50000"));
    auto* map = find<SlippyMap>("plantingMap");
    ASSERT_TRUE(map && map->isVisible());
    EXPECT_EQ(map->pin(), std::optional<GeoPoint>(GeoPoint{52.123456, 13.5}));
    EXPECT_EQ(map->zoom(), 19);
    EXPECT_EQ(map->minZoom(), 14);
    EXPECT_EQ(labelText("detailNotes"), QStringLiteral("Staked"));
    EXPECT_TRUE(find<QWidget>("lossHistory")->isVisible());
    EXPECT_TRUE(find<QWidget>("history_old")->isVisible());
    EXPECT_TRUE(find<QWidget>("editPlantButton")->isVisible());
    EXPECT_TRUE(find<QWidget>("plotTagsRow")->isVisible());
}

// Whether the place's winters are too cold for the variety, and how the crop does in hydroponics:
// the winter chip shows for mushrooms too, the hydroponics chip never for a soilless planting.
TEST_F(PlantDetailScreenTest, WinterProtectionAndHydroponicsChips) {
    // Puts the place in zone 4b while the variety needs at least zone 7, so the planting calls for
    // winter protection.
    db().execute(QStringLiteral("UPDATE properties SET extreme_min_temp_c = -30, hardiness_zone = '4b', "
                                "latitude = 44.9, longitude = -93.2"));
    db().execute(QStringLiteral("UPDATE varieties SET hardiness_zone_min = '7' WHERE id = 'roma'"));
    open(QStringLiteral("p1"));
    QStringList shown = chips();
    // Two chips are expected, and last() must not be called on an empty list.
    ASSERT_GE(shown.size(), 2);
    EXPECT_TRUE(shown.last() == QStringLiteral("Needs winter protection")) << shown.join(u'|').toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Workable in hydroponics"))) << shown.join(u'|').toStdString();

    // Changes the stored row under the open page, which has to take its chips from the new state
    // without being opened again.
    db().plantings().update(PlantingsCompanion{.growingMedium = GrowingMedium::hydroponic},
                            QStringLiteral("id = 'p1'"));
    pump();
    shown = chips();
    // Looks for both wordings, since either would be wrong for a planting that already grows
    // without soil.
    EXPECT_FALSE(shown.contains(QStringLiteral("Great for hydroponics")) ||
                 shown.contains(QStringLiteral("Workable in hydroponics")))
        << "already soilless: " << shown.join(u'|').toStdString();

    // With a minimum of zone 3 the variety stands the winters of zone 4b. The planting write that
    // follows gives the open page a change to reload on; its text is not checked.
    db().execute(QStringLiteral("UPDATE varieties SET hardiness_zone_min = '3' WHERE id = 'roma'"));
    db().plantings().update(PlantingsCompanion{.notes = QStringLiteral("touched")},
                            QStringLiteral("id = 'p1'"));
    pump();
    EXPECT_FALSE(chips().contains(QStringLiteral("Needs winter protection"))) << "hardy to zone 3";
}

TEST_F(PlantDetailScreenTest, AMissingPlantingSaysNotFound) {
    open(QStringLiteral("nope"));
    EXPECT_EQ(labelText("detailMessage"), QStringLiteral("Not found."));
    // The button still exists but is hidden, as there is no planting to edit.
    EXPECT_FALSE(find<QWidget>("editPlantButton")->isVisible());
}

TEST_F(PlantDetailScreenTest, ARatingAndTheSettingsWriteAtOnce) {
    open(QStringLiteral("p1"));
    find<QAbstractButton>("rating_good")->click();
    pump();
    EXPECT_EQ(plantingOf(db(), QStringLiteral("p1")).performanceRating, PerformanceRating::good);
    // A second press on the rating already set clears it, so the stored value becomes empty.
    find<QAbstractButton>("rating_good")->click();
    pump();
    EXPECT_FALSE(plantingOf(db(), QStringLiteral("p1")).performanceRating);

    auto* shelter = find<QComboBox>("shelterCombo");
    // Setting the index from code doesn't emit activated(), which Qt keeps for a choice by the
    // user, so the test emits it itself. Index 2 has to be stored as the low tunnel.
    shelter->setCurrentIndex(2);
    Q_EMIT shelter->activated(2);
    pump();
    EXPECT_EQ(plantingOf(db(), QStringLiteral("p1")).growEnvironment, GrowEnvironment::lowTunnel);

    // SetUp stored the planting as native, so one click turns it off.
    find<QCheckBox>("nativeSwitch")->click();
    pump();
    EXPECT_EQ(plantingOf(db(), QStringLiteral("p1")).isNative, false);
}

TEST_F(PlantDetailScreenTest, AFailedSwitchWriteSaysSoAndKeepsTheStoredValue) {
    open(QStringLiteral("p1"));
    // Makes SQLite abort an UPDATE of plantings with the text "refused", which the page then gives
    // as the reason. It is created after SetUp, whose own updates must go through. A TEMP trigger
    // belongs to this connection and ends with it.
    db().execute(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE UPDATE ON plantings BEGIN "
                                "SELECT RAISE(ABORT, 'refused'); END"));
    auto* native = find<QCheckBox>("nativeSwitch");
    ASSERT_TRUE(native->isChecked());
    native->click();
    pump();
    // The click had already unticked the box; after the failure it has to go back to the stored
    // value.
    EXPECT_TRUE(native->isChecked());
    EXPECT_EQ(snack(), QStringLiteral("Could not save the change: refused."));
    EXPECT_EQ(plantingOf(db(), QStringLiteral("p1")).isNative, true);
}

// The switch belongs to the crop: it shows only for crops sown in rounds, and turning it off on one
// planting turns it off for the others of the crop.
TEST_F(PlantDetailScreenTest, TheSuccessionSwitchIsTheCrops) {
    addPlantCrop(db(), {.id = QStringLiteral("let"), .name = QStringLiteral("Lettuce")});
    addPlantCrop(db(), {.id = QStringLiteral("bean"), .name = QStringLiteral("Bush bean")});
    // Two plantings of the same lettuce, to show that the setting is shared. The id "l1" also
    // names the loss event from SetUp, but that is in another table.
    for (const char* id : {"l1", "l2"})
        addPlantRow(db(), {.id = QString::fromLatin1(id),
                           .varietyId = QStringLiteral("let-unspec"),
                           .propertyId = QStringLiteral("home")});
    addPlantRow(db(), {.id = QStringLiteral("b1"),
                       .varietyId = QStringLiteral("bean-unspec"),
                       .propertyId = QStringLiteral("home")});

    open(QStringLiteral("p1"));
    EXPECT_FALSE(find<QWidget>("successionCard")->isVisible()) << "tomatoes are not sown in rounds";
    navigator->popToRoot();

    open(QStringLiteral("b1"));
    EXPECT_EQ(
        labelText("successionState"),
        QStringLiteral("On \u2014 nudges you to sow the next round of Bush bean for a continuous harvest."));
    navigator->popToRoot();

    open(QStringLiteral("l1"));
    auto* lettuce = find<QCheckBox>("successionSwitch");
    ASSERT_TRUE(lettuce->isVisible());
    EXPECT_TRUE(lettuce->isChecked());
    EXPECT_TRUE(labelText("successionState").contains(u'\n')) << "lettuce carries its heat advice";
    lettuce->click();
    // The text changes only after the write has come back to the page, so the test waits for it.
    ASSERT_TRUE(pumpUntil([&] { return labelText("successionState").startsWith(QStringLiteral("Off")); }));
    EXPECT_FALSE(db().crops().findById(QStringLiteral("let"))->successionEnabled);
    // Only the first part changes to "Off"; the line break shows that the heat advice still
    // follows.
    EXPECT_TRUE(labelText("successionState")
                    .startsWith(QStringLiteral("Off \u2014 no sow-next-round nudges for Lettuce.\n")));
    navigator->popToRoot();

    open(QStringLiteral("l2"));
    // Nothing was changed on l2 itself. It reads as off because the flag is stored with the crop.
    EXPECT_FALSE(find<QCheckBox>("successionSwitch")->isChecked());
    // Here the trigger sits on crops, as this switch writes the crop's row and not the planting's.
    db().execute(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE UPDATE ON crops BEGIN "
                                "SELECT RAISE(ABORT, 'refused'); END"));
    find<QCheckBox>("successionSwitch")->click();
    pump();
    EXPECT_FALSE(find<QCheckBox>("successionSwitch")->isChecked());
    EXPECT_EQ(snack(), QStringLiteral("Could not save the change: refused."));
}

TEST_F(PlantDetailScreenTest, PlannedPlantingsAreSowedOrDeleted) {
    // Planned for 18:00 on the next day, 30 hours after the fixed noon, which counts as one day.
    addPlantRow(db(), {.id = QStringLiteral("plan"),
                       .varietyId = QStringLiteral("roma"),
                       .status = PlantingStatus::planned,
                       .started = QDateTime(QDate(2025, 6, 16), QTime(18, 0))});
    open(QStringLiteral("plan"));
    EXPECT_EQ(find<DetailRow>("startRow")->value(), QStringLiteral("Jun 16, 2025  \u00B7  in 1 day"));
    EXPECT_FALSE(find<QWidget>("ratingRow")->isVisible());
    find<QPushButton>("markSowedButton")->click();
    pump();
    EXPECT_EQ(plantingOf(db(), QStringLiteral("plan")).status, PlantingStatus::active);
    // Marking it as sowed replaces the planned date: 16 June 18:00 becomes the current time, 15
    // June 12:00.
    EXPECT_EQ(plantingOf(db(), QStringLiteral("plan")).startedDate, Clock::now());
    EXPECT_TRUE(find<QWidget>("ratingRow")->isVisible());

    // Puts the row back to planned, so that the open page offers the delete button for planned
    // plantings again.
    db().plantings().update(PlantingsCompanion{.status = PlantingStatus::planned},
                            QStringLiteral("id = 'plan'"));
    pump();
    // Goes through the deletion twice. Cancelling must leave the row in place, and only confirming
    // may remove it and close the page.
    ModalSequence cancel({ModalSequence::click("cancelButton")});
    find<QPushButton>("deletePlannedButton")->click();
    pump();
    EXPECT_TRUE(db().plantings().findById(QStringLiteral("plan")));
    ModalSequence confirm({ModalSequence::click("confirmButton")});
    find<QPushButton>("deletePlannedButton")->click();
    pump();
    EXPECT_FALSE(db().plantings().findById(QStringLiteral("plan")));
    EXPECT_EQ(navigator->depth(), 1);
}

TEST_F(PlantDetailScreenTest, APartialDeathLowersTheQuantityAndCloses) {
    open(QStringLiteral("p1"));
    // The steps answer two dialogs in order: first how many plants died, then why. The quantity
    // has to be set before the confirm button is pressed, or the default would count.
    ModalSequence driver({[](QWidget* modal) {
                              modal->findChild<QSpinBox*>(QStringLiteral("lossQuantitySpin"))->setValue(2);
                              modal->findChild<QAbstractButton*>(QStringLiteral("confirmButton"))->click();
                          },
                          ModalSequence::click("reason_killedByPests")});
    find<QPushButton>("plantDiedButton")->click();
    pump();
    // Two of the five plants die, so three remain and the planting stays active. The page closes
    // all the same.
    EXPECT_EQ(plantingOf(db(), QStringLiteral("p1")).quantity, 3);
    EXPECT_EQ(plantingOf(db(), QStringLiteral("p1")).status, PlantingStatus::active);
    EXPECT_EQ(navigator->depth(), 1);
}

TEST_F(PlantDetailScreenTest, ArchivedPlantingsChangeReasonAndRestore) {
    auto* screen = open(QStringLiteral("old"));
    EXPECT_EQ(labelText("archiveReason"), QStringLiteral("Reason: Cold / freeze"));
    ModalSequence reason({ModalSequence::click("reason_killedByDrought")});
    find<QPushButton>("changeReasonButton")->click();
    pump();
    EXPECT_EQ(plantingOf(db(), QStringLiteral("old")).archivedReason, ArchivedReason::killedByDrought);
    EXPECT_EQ(labelText("archiveReason"), QStringLiteral("Reason: Not enough water"));
    ModalSequence restore({ModalSequence::click("confirmButton")});
    find<QPushButton>("restoreButton")->click();
    pump();
    // Restoring clears the reason for archiving but keeps the poor rating, since that is a
    // judgement on the plant and not part of the archive state.
    const Planting p = plantingOf(db(), QStringLiteral("old"));
    EXPECT_EQ(p.status, PlantingStatus::active);
    EXPECT_FALSE(p.archivedReason);
    EXPECT_EQ(p.performanceRating, PerformanceRating::poor);
    // Unlike deletion or a partial death, a restore leaves the page open, now with the controls of
    // a living planting.
    EXPECT_EQ(navigator->top(), screen);
    EXPECT_TRUE(find<QWidget>("plantDiedButton")->isVisible());
}

TEST_F(PlantDetailScreenTest, ARefusedStatusChangeSaysSoAndStaysOpen) {
    addPlantRow(db(), {.id = QStringLiteral("plan"),
                       .varietyId = QStringLiteral("roma"),
                       .status = PlantingStatus::planned,
                       .started = day(2025, 6, 16)});
    // Stays in force for both halves of the test, so sowing, the change of reason and the restore
    // are each refused.
    db().execute(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE UPDATE ON plantings BEGIN "
                                "SELECT RAISE(ABORT, 'refused'); END"));
    auto* planned = open(QStringLiteral("plan"));
    find<QPushButton>("markSowedButton")->click();
    pump();
    EXPECT_EQ(snack(), QStringLiteral("Could not save the change: refused."));
    EXPECT_EQ(plantingOf(db(), QStringLiteral("plan")).status, PlantingStatus::planned);
    EXPECT_EQ(navigator->top(), planned);

    auto* archived = open(QStringLiteral("old"));
    ModalSequence reason({ModalSequence::click("reason_killedByDrought")});
    find<QPushButton>("changeReasonButton")->click();
    pump();
    // Both the row and the label must keep the old reason; a label changed ahead of the write
    // would show drought here.
    EXPECT_EQ(plantingOf(db(), QStringLiteral("old")).archivedReason, ArchivedReason::killedByCold);
    EXPECT_EQ(labelText("archiveReason"), QStringLiteral("Reason: Cold / freeze"));
    ModalSequence restore({ModalSequence::click("confirmButton")});
    find<QPushButton>("restoreButton")->click();
    pump();
    EXPECT_EQ(snack(), QStringLiteral("Could not save the change: refused."));
    EXPECT_EQ(plantingOf(db(), QStringLiteral("old")).status, PlantingStatus::archived);
    EXPECT_EQ(navigator->top(), archived);
}

TEST_F(PlantDetailScreenTest, DeletingForGoodTakesTheRowAndCloses) {
    open(QStringLiteral("p1"));
    ModalSequence confirm({ModalSequence::click("confirmButton")});
    find<QPushButton>("deletePermanentButton")->click();
    pump();
    EXPECT_FALSE(db().plantings().findById(QStringLiteral("p1")));
    // The deletion also leaves an entry with the planting's id in the table of deleted rows, so
    // the removal itself is on record.
    EXPECT_TRUE(db().deletedRows().selectOne(QStringLiteral("row_id = 'p1'")));
    EXPECT_EQ(navigator->depth(), 1);
}

TEST_F(PlantDetailScreenTest, TheEditButtonOpensTheEditScreen) {
    open(QStringLiteral("p1"));
    find<QPushButton>("editPlantButton")->click();
    EXPECT_TRUE(qobject_cast<EditPlantScreen*>(navigator->top()));
}

// Another program holds the file; the base sets the short busy time-out before the file opens.
class PlantDetailOnAHeldFileTest : public ShortBusyWait, public PlantDetailScreenTest {};

// A switch and a button write on the data thread: the window keeps running while the file is
// held, the failure says why, the switch shows the stored value again, and the button is off
// only while its write waits.
TEST_F(PlantDetailOnAHeldFileTest, WritesLeaveTheWindowRunningAndShowTheStoredValuesAgain) {
    addPlantRow(db(), {.id = QStringLiteral("plan"),
                       .varietyId = QStringLiteral("roma"),
                       .propertyId = QStringLiteral("home"),
                       .status = PlantingStatus::planned,
                       .started = day(2025, 6, 16)});
    auto* screen = open(QStringLiteral("p1"));
    auto* native = find<QCheckBox>("nativeSwitch");
    ASSERT_TRUE(native->isChecked());
    // Taken only after the page is open, so loading isn't held up. It stops writes but not reads:
    // the stored status is read below while the lock is still held.
    HeldFileLock lock(temp.path(), HeldFileLock::Hold::writes);
    UiTicks ticks;
    native->click();
    ASSERT_TRUE(waitUntil([&] { return !snack().isEmpty(); }, 15000));
    EXPECT_EQ(snack(),
              QStringLiteral("Could not save the change: another program is using the garden file."));
    // A write on the UI thread would stop the ticks for the whole busy time-out, leaving a gap at
    // least that long. Enough ticks with shorter gaps show that the wait took place elsewhere.
    EXPECT_GT(ticks.count(), 10);
    EXPECT_LT(ticks.longestGapMs(), ShortBusyWait::kMs) << "the UI thread waited for the file";
    EXPECT_TRUE(native->isChecked()) << "the stored value shows again";
    EXPECT_EQ(navigator->top(), screen);

    navigator->popToRoot();
    open(QStringLiteral("plan"));
    // Clears the message of the first failure and waits until it is gone. Otherwise the wait for
    // the next message would be met at once by the old one.
    messenger->removeCurrent();
    ASSERT_TRUE(waitUntil([&] { return snack().isEmpty(); }));
    auto* sow = find<QPushButton>("markSowedButton");
    sow->click();
    // Checked straight after the click with no pumping in between, so the button has to go off
    // within the click itself.
    EXPECT_FALSE(sow->isEnabled()) << "no second press while the first waits";
    ASSERT_TRUE(waitUntil([&] { return !snack().isEmpty(); }, 15000));
    EXPECT_TRUE(sow->isEnabled());
    EXPECT_EQ(plantingOf(db(), QStringLiteral("plan")).status, PlantingStatus::planned);

    // With the lock gone, the same button on the same page has to succeed, which shows that the
    // failed try left it usable.
    lock.release();
    sow->click();
    ASSERT_TRUE(
        pumpUntil([&] { return plantingOf(db(), QStringLiteral("plan")).status == PlantingStatus::active; }));
}

} // namespace
} // namespace vd

namespace vd {
namespace {
using namespace vd::test;

TEST_F(PlantDetailScreenTest, AWheelTurnOverADropDownOrSpinBoxChangesAndWritesNothing) {
    // Installed on the application object, so it covers the controls of the page opened next.
    installWheelGuard(*qApp);
    auto* screen = open(QStringLiteral("p1"));
    // Taken before any wheel turn, to compare the stored row with at the end.
    const Planting before = plantingOf(db(), QStringLiteral("p1"));
    const QList<QWidget*> controls = wheelControls(screen);
    ASSERT_TRUE(find<QComboBox>("shelterCombo"));
    // Makes sure the list really holds the two drop-downs; with an empty list the loop below would
    // pass without testing anything.
    ASSERT_TRUE(controls.contains(find<QComboBox>("shelterCombo")));
    ASSERT_TRUE(controls.contains(find<QComboBox>("mediumCombo")));
    for (QWidget* w : controls) {
        // The wheel is turned over a control without focus, as when someone scrolls the page and
        // the pointer passes over it.
        w->clearFocus();
        const QString shown = shownValue(w);
        turnWheel(w);
        pump();
        EXPECT_EQ(shownValue(w), shown) << w->objectName().toStdString();
    }
    // The stored row is compared as well as the shown values, because a wheel turn could write a
    // value that the page doesn't show.
    const Planting after = plantingOf(db(), QStringLiteral("p1"));
    EXPECT_EQ(after.growEnvironment, before.growEnvironment)
        << "one notch over Shelter wrote grow_environment";
    EXPECT_EQ(after.growingMedium, before.growingMedium);
    EXPECT_EQ(after.quantity, before.quantity);
    EXPECT_EQ(snack(), QString()) << "nothing was saved, so nothing says so";
}

} // namespace
} // namespace vd
