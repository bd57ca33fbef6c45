/*
 * Drives the zone editor through its widgets and compares the result with the stored rows,
 * covering new and existing zones, refused, failed and repeated saves, unsaved input, member
 * pickers and fertigation. A test builds the editor, fills fields by object name, presses Save and
 * drains; only then are the tables read, because the write ends after the click returns. Success
 * shows in two places, the row and the count kept by the onSaved callback, so a failed save must
 * leave both untouched. Modal sheets are answered by a ModalDriver created before the click that
 * opens them. The last part checks texts without a window, and saving while the file is locked.
 */
#include "data/tables/fertigation_setups_table.h"
#include "features/irrigation/fertigation_fields.h"
#include "features/irrigation/irrigation_screen_fixture.h"
#include "features/irrigation/zone_member_picker.h"
#include "platform/clock.h"
#include "shared/error_box.h"
#include "shared/toggle_switch.h"
#include "shared/unsaved_input.h"
#include "support/held_lock.h"
#include "support/modal_driver.h"
#include "support/wait_until.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace vd {
namespace {

using namespace vd::test;

class ZoneIrrigationScreenTest : public IrrigationScreenTest {
protected:
    // Without an id the editor opens as a new zone. The callback captures the fixture and counts
    // in m_saved, so a test can tell a finished save from one that was merely started.
    ZoneIrrigationScreen* edit(std::optional<QString> zoneId = std::nullopt) {
        return showRoot(new ZoneIrrigationScreen(
            {.propertyId = QStringLiteral("home"), .zoneId = zoneId, .onSaved = [this] { ++m_saved; }},
            m_container.get()));
    }
    // Finds the row by the value stored as item data, not by position, so the order of the combo
    // may change. Qt emits activated only when the user picks an item; setCurrentIndex does not,
    // so the signal is sent by hand. Without it, code listening to activated would miss the
    // choice.
    static void chooseSystem(QWidget* screen, IrrigationType type) {
        auto* combo = find<QComboBox>(screen, QStringLiteral("zoneSystemCombo"));
        combo->setCurrentIndex(combo->findData(enumIndex(type)));
        Q_EMIT combo->activated(combo->currentIndex());
    }
    static QString text(QWidget* screen, const char* field) {
        return find<QLineEdit>(screen, QString::fromLatin1(field))->text();
    }
    // Number of saves reported through edit()'s callback. Screens built without edit() do not
    // count here.
    int m_saved = 0;
};

TEST_F(ZoneIrrigationScreenTest, ANewZoneIsSavedWithItsScheduleAndClosesThePage) {
    auto* screen = edit();
    EXPECT_EQ(screen->title(), QStringLiteral("Add zone"));
    EXPECT_FALSE(find<QWidget>(screen, QStringLiteral("deleteZoneButton"))->isVisible());
    type(screen, QStringLiteral("zoneNameField"), QStringLiteral("Front drip"));
    chooseSystem(screen, IrrigationType::drip);
    // The schedule block appears only after a system is chosen, so the minutes and frequency are
    // typed after chooseSystem().
    EXPECT_TRUE(find<QWidget>(screen, QStringLiteral("zoneScheduleBlock"))->isVisible());
    type(screen, QStringLiteral("minutesField"), QStringLiteral("30"));
    type(screen, QStringLiteral("frequencyField"), QStringLiteral("3"));
    find(screen, QStringLiteral("saveZoneButton"))->click();
    drainData();
    ASSERT_EQ(zoneCount(), 1);
    const IrrigationZone zone = db().irrigationZones().all().at(0);
    EXPECT_EQ(zone.name, QStringLiteral("Front drip"));
    EXPECT_EQ(zone.irrigationRunsPerWeek, 3);
    // No calibration value was typed: the save fills it in, and the expected 90 equals 3 runs of
    // 30 minutes.
    EXPECT_EQ(zone.irrigationCalibrationMinutes, 90);
    EXPECT_EQ(m_saved, 1);
}

// Closing the window with a zone typed and not saved asks first: Keep editing keeps the window
// and the form, Discard closes without a write, Save stores the zone and then closes.
TEST_F(ZoneIrrigationScreenTest, ClosingTheWindowOverAHalfFilledZoneAsksSaveDiscardOrKeepEditing) {
    // Set up once, before the first close(), and in force for each later close of the same window.
    askBeforeClosing(&m_window);
    // Keys, as a person types: a value set by code is not the user's input.
    const auto typeIn = [](QWidget* in, const char* field, const QString& typed) {
        auto* e = find<QLineEdit>(in, QString::fromLatin1(field));
        // Selecting everything first makes the keys replace the loaded text instead of adding to
        // it.
        e->selectAll();
        QTest::keyClicks(e, typed);
    };
    // Waits for the question, presses the named button and drains. A failed EXPECT does not end
    // the lambda, so the pointer is tested before use. The test needs close() to return while the
    // question is still open, since the answer is given only afterwards.
    const auto answer = [&](const char* button) {
        QDialog* asked = nullptr;
        EXPECT_TRUE(waitFor([&] {
            asked = m_window.findChild<QDialog*>(QStringLiteral("unsavedInputDialog"));
            return asked && asked->isVisible();
        })) << button;
        if (asked)
            find(asked, QString::fromLatin1(button))->click();
        drainData();
    };
    auto* screen = edit();
    EXPECT_FALSE(hasUnsavedInput(screen)) << "the values the form loads are not the user's input";
    EXPECT_TRUE(m_window.close()) << "nothing typed, nothing asked";
    // The accepted close hid the window. It must be shown again, or the fields could not take
    // typed keys as they do for a user and the visibility checks below would fail.
    m_window.show();
    typeIn(screen, "zoneNameField", QStringLiteral("Front drip"));
    ASSERT_TRUE(hasUnsavedInput(screen));

    // The result of close() is not read, because the outcome is decided by the answer that
    // follows.
    m_window.close();
    answer("unsavedStay");
    EXPECT_TRUE(m_window.isVisible());
    EXPECT_EQ(text(screen, "zoneNameField"), QStringLiteral("Front drip"));

    // Completes the form so that the save behind "unsavedSave" can succeed; the window is expected
    // to close only after the zone is stored.
    chooseSystem(screen, IrrigationType::drip);
    typeIn(screen, "minutesField", QStringLiteral("30"));
    typeIn(screen, "frequencyField", QStringLiteral("3"));
    m_window.close();
    answer("unsavedSave");
    ASSERT_TRUE(waitFor([&] { return !m_window.isVisible(); }));
    ASSERT_EQ(zoneCount(), 1);
    EXPECT_EQ(db().irrigationZones().all().at(0).name, QStringLiteral("Front drip"));

    m_window.show();
    // A fresh form replaces the saved one, so the third question is about new input alone. The
    // count stays at the 1 zone stored by the previous step.
    auto* another = edit();
    typeIn(another, "zoneNameField", QStringLiteral("Back orchard"));
    m_window.close();
    answer("unsavedDiscard");
    ASSERT_TRUE(waitFor([&] { return !m_window.isVisible(); }));
    EXPECT_EQ(zoneCount(), 1) << "discarded, not stored";
}

// Back over a half-filled zone asks the same: Keep editing stays on the form, Discard leaves it.
TEST_F(ZoneIrrigationScreenTest, BackOverAHalfFilledZoneAsksFirst) {
    // Gives the editor a page to go back to; depth 1 at the end means that only this page is left.
    showRoot(new Page(QStringLiteral("Settings")));
    auto* screen = new ZoneIrrigationScreen({.propertyId = QStringLiteral("home")}, m_container.get());
    m_navigator->push(screen);
    drainData();
    auto* name = find<QLineEdit>(screen, QStringLiteral("zoneNameField"));
    QTest::keyClicks(name, QStringLiteral("Front drip"));
    // The order matters: staying must leave the input marked as unsaved, so that the second press
    // of Back asks again and can then be answered with Discard.
    for (const char* button : {"unsavedStay", "unsavedDiscard"}) {
        find<QToolButton>(screen, QStringLiteral("pageBack"))->click();
        QDialog* asked = nullptr;
        ASSERT_TRUE(waitFor([&] {
            asked = m_window.findChild<QDialog*>(QStringLiteral("unsavedInputDialog"));
            // The visibility test keeps a dialog that was already answered but still exists from
            // being taken for the new question.
            return asked && asked->isVisible();
        })) << button;
        find(asked, QString::fromLatin1(button))->click();
        drainData();
        if (QLatin1String(button) == QLatin1String("unsavedStay")) {
            ASSERT_EQ(topPage(), screen);
            EXPECT_EQ(name->text(), QStringLiteral("Front drip"));
        }
    }
    EXPECT_TRUE(waitFor([&] { return m_navigator->depth() == 1; }));
    EXPECT_EQ(zoneCount(), 0);
}

// The row carries both 5 runs per week and an interval of 4 days. The field must show 4, so the
// interval wins when both are set.
TEST_F(ZoneIrrigationScreenTest, AnIntervalZoneOpensInEveryNDaysModeAndSwitchingEmptiesTheField) {
    db().irrigationZones().insert(
        IrrigationZonesCompanion{.id = QStringLiteral("z"),
                                 .propertyId = QStringLiteral("home"),
                                 .name = QStringLiteral("Orchard"),
                                 .irrigationType = IrrigationType::drip,
                                 .irrigationMinutesPerRun = 45,
                                 .irrigationRunsPerWeek = 5,
                                 .irrigationRunsPerDay = std::optional<std::int64_t>(),
                                 .irrigationIntervalDays = 4,
                                 .irrigationCalibrationMinutes = 80});
    auto* screen = edit(QStringLiteral("z"));
    EXPECT_EQ(screen->title(), QStringLiteral("Orchard"));
    EXPECT_EQ(text(screen, "frequencyField"), QStringLiteral("4"));
    EXPECT_EQ(text(screen, "minutesField"), QStringLiteral("45"));
    EXPECT_FALSE(find<QCheckBox>(screen, QStringLiteral("recalibrateCheck"))->isChecked())
        << "calibrated already";
    find<QToolButton>(screen, QStringLiteral("daysPerWeekSegment"))->click();
    // The same field holds days per week in one mode and a number of days between runs in the
    // other. Carrying the 4 over would turn "every 4 days" into "4 days a week", so it is emptied.
    EXPECT_TRUE(text(screen, "frequencyField").isEmpty());
    find<QToolButton>(screen, QStringLiteral("everyNDaysSegment"))->click();
    type(screen, QStringLiteral("frequencyField"), QStringLiteral("2"));
    find(screen, QStringLiteral("saveZoneAction"))->click();
    drainData();
    const IrrigationZone saved = *db().irrigationZones().findById(QStringLiteral("z"));
    EXPECT_EQ(saved.irrigationIntervalDays, 2);
    // Saving in interval mode clears the weekly runs, so the stored row no longer holds the 5 next
    // to the new interval of 2.
    EXPECT_FALSE(saved.irrigationRunsPerWeek);
    // The interval went from 4 to 2, yet the calibration stays at 80: changing the schedule alone
    // must not replace it while the recalibrate box is off.
    EXPECT_EQ(saved.irrigationCalibrationMinutes, 80) << "recalibration was off";
}

TEST_F(ZoneIrrigationScreenTest, RefusedAndFailedSavesKeepWhatWasTyped) {
    auto* screen = edit();
    // No name is typed and the minutes are 0, so two rules are broken at once. The missing name is
    // reported first, and the minutes only after the name is given.
    chooseSystem(screen, IrrigationType::drip);
    type(screen, QStringLiteral("minutesField"), QStringLiteral("0"));
    find(screen, QStringLiteral("saveZoneButton"))->click();
    drainData();
    EXPECT_EQ(m_messenger->current()->text(), QStringLiteral("Give the zone a name first."));
    type(screen, QStringLiteral("zoneNameField"), QStringLiteral("Beds"));
    find(screen, QStringLiteral("saveZoneButton"))->click();
    drainData();
    EXPECT_EQ(m_messenger->current()->text(), QStringLiteral("Minutes per run must be at least 1."));
    EXPECT_EQ(zoneCount(), 0);

    type(screen, QStringLiteral("minutesField"), QStringLiteral("10"));
    // The trigger aborts inserts only, so the input passes the form's own checks and reads still
    // work; the failure comes from the database itself. That is why it is reported in the error
    // box and not as a short message.
    db().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON irrigation_zones BEGIN "
                                "SELECT RAISE(ABORT, 'disk full'); END"));
    find(screen, QStringLiteral("saveZoneButton"))->click();
    drainData();
    EXPECT_TRUE(find<ErrorBox>(screen, QStringLiteral("zoneSaveError"))
                    ->text()
                    .startsWith(QStringLiteral("Save failed: ")));
    EXPECT_EQ(text(screen, "zoneNameField"), QStringLiteral("Beds"));
    EXPECT_EQ(topPage(), screen) << "the page stays open";
    // The callback must not run for a failed write, as its receiver would take the zone for
    // stored.
    EXPECT_EQ(m_saved, 0);
}

// One screen goes through all the pickers in turn, so each step builds on the selection the one
// before left. Each block ends the life of its driver before the next sheet opens.
TEST_F(ZoneIrrigationScreenTest, PickersOfferThisPlacesPlotsAndLoosePlantsAndCancelKeepsTheSelection) {
    auto* screen = edit();
    auto* plots = find<ZoneMemberPicker>(screen, QStringLiteral("plotPickerButton"));
    EXPECT_EQ(plots->text(), QStringLiteral("Pick plots"));
    {
        ModalDriver tick([](QWidget* sheet) {
            auto* list = sheet->findChild<QListWidget*>(QStringLiteral("pickerList"));
            ASSERT_EQ(list->count(), 2) << "the cabin's plot is not offered";
            sheet->findChild<QLineEdit*>(QStringLiteral("pickerSearch"))->setText(QStringLiteral("HERB"));
            // Filtering hides rows and does not remove them, so row numbers stay the same and
            // item(1) is still the second plot while the filter is on.
            EXPECT_TRUE(list->isRowHidden(0));
            EXPECT_FALSE(list->isRowHidden(1));
            list->item(1)->setCheckState(Qt::Checked);
            sheet->findChild<QPushButton*>(QStringLiteral("pickerDone"))->click();
        });
        plots->click();
        EXPECT_TRUE(tick.fired());
    }
    EXPECT_EQ(plots->selected(), QStringList{QStringLiteral("bed2")});
    EXPECT_EQ(plots->text(), QStringLiteral("1 plot selected"));
    {
        // Clearing acts on the sheet's own ticks; the button's selection changes only through
        // Done. Clear followed by Cancel is the case that would expose a picker that writes
        // through at once.
        ModalDriver cancel([](QWidget* sheet) {
            sheet->findChild<QPushButton*>(QStringLiteral("pickerClearAll"))->click();
            sheet->findChild<QPushButton*>(QStringLiteral("pickerCancel"))->click();
        });
        plots->click();
        EXPECT_TRUE(cancel.fired());
    }
    EXPECT_EQ(plots->selected(), QStringList{QStringLiteral("bed2")}) << "cancel keeps the selection";
    {
        ModalDriver none([](QWidget* sheet) {
            sheet->findChild<QLineEdit*>(QStringLiteral("pickerSearch"))->setText(QStringLiteral("zzz"));
            EXPECT_TRUE(sheet->findChild<QLabel*>(QStringLiteral("pickerNoMatches"))->isVisible());
            sheet->findChild<QPushButton*>(QStringLiteral("pickerCancel"))->click();
        });
        plots->click();
    }
    {
        ModalDriver plants([](QWidget* sheet) {
            auto* list = sheet->findChild<QListWidget*>(QStringLiteral("pickerList"));
            // A single planting is offered: the plant picker leaves out those that belong to a
            // plot, which get their zone through the plot.
            ASSERT_EQ(list->count(), 1);
            EXPECT_EQ(list->item(0)->text(), QStringLiteral("Genovese"));
            list->item(0)->setCheckState(Qt::Checked);
            sheet->findChild<QPushButton*>(QStringLiteral("pickerDone"))->click();
        });
        find(screen, QStringLiteral("plantPickerButton"))->click();
        drainData();
    }
    type(screen, QStringLiteral("zoneNameField"), QStringLiteral("Herbs"));
    find(screen, QStringLiteral("saveZoneButton"))->click();
    drainData();
    // The id is made during the save, so it is read back from the single row before the links are
    // compared.
    const QString zoneId = db().irrigationZones().all().at(0).id;
    // Membership is stored on the member, in irrigationZoneId of the plot and the planting. Both
    // must point to the new zone, so saving a zone writes to more than its own table.
    EXPECT_EQ(db().zones().findById(QStringLiteral("bed2"))->irrigationZoneId, zoneId);
    EXPECT_EQ(db().plantings().findById(QStringLiteral("pot"))->irrigationZoneId, zoneId);
}

TEST_F(ZoneIrrigationScreenTest, AMetricUserTypesLitresAndSeesTheRefillCardAfterSaving) {
    // The units are changed before the screen is built, so that it loads with them. The plot's
    // sides stay in feet whatever the units are.
    db().execute(QStringLiteral("UPDATE user_profile SET units = 'metric'"));
    db().zones().update(ZonesCompanion{.widthFt = 10.0, .lengthFt = 20.0}, QStringLiteral("\"id\" = 'bed1'"));
    auto* settings = showRoot(new IrrigationSettingsScreen(m_container.get()));
    find(settings, QStringLiteral("singleZoneCard"))->click();
    drainData();
    auto* screen = settings->findChild<ZoneIrrigationScreen*>(QStringLiteral("embeddedZoneEditor"));
    ASSERT_TRUE(screen);
    chooseSystem(screen, IrrigationType::drip);
    type(screen, QStringLiteral("minutesField"), QStringLiteral("30"));
    type(screen, QStringLiteral("frequencyField"), QStringLiteral("3"));
    find<ToggleSwitch>(screen, QStringLiteral("fertigationEnabledSwitch"))->click();
    auto* fields = find<FertigationFields>(screen, QStringLiteral("fertigationFields"));
    ASSERT_TRUE(fields->isVisible());
    EXPECT_EQ(text(screen, "tankField"), QStringLiteral("2.5"));
    EXPECT_EQ(text(screen, "ratioField"), QStringLiteral("1000"));
    // Typed in litres and stored in gallons: 10 / 3.78541 = 2.6417 for the tank, and 20 litres an
    // hour becomes 5.2834 gallons an hour. The percentage 20 is stored as the fraction 0.2.
    type(screen, QStringLiteral("tankField"), QStringLiteral("10"));
    type(screen, QStringLiteral("flowField"), QStringLiteral("20"));
    type(screen, QStringLiteral("nField"), QStringLiteral("20"));
    type(screen, QStringLiteral("coverageField"), QStringLiteral("46"));
    find(screen, QStringLiteral("saveZoneButton"))->click();
    drainData();
    EXPECT_EQ(m_messenger->current()->text(), QStringLiteral("Saved"));
    const auto setups = db().fertigationSetups().all();
    ASSERT_EQ(setups.size(), 1u);
    EXPECT_NEAR(setups[0].tankGal, 2.6417, 0.0001);
    EXPECT_NEAR(setups[0].systemFlowGph, 5.2834, 0.0001);
    EXPECT_DOUBLE_EQ(setups[0].fertilizerNPct, 0.2);
    EXPECT_TRUE(find<QWidget>(screen, QStringLiteral("refillCard"))->isVisible());
    // Only the end of the line is compared: the weight and the wording are fixed here, while the
    // number of millilitres in front is left open and printed if the check fails.
    EXPECT_TRUE(find<QLabel>(screen, QStringLiteral("refillDose"))
                    ->text()
                    .endsWith(QStringLiteral(" mL (~0.2 kg) of your fertilizer")))
        << find<QLabel>(screen, QStringLiteral("refillDose"))->text().toStdString();

    // Saved again from the same embedded editor: still one setup.
    find(screen, QStringLiteral("saveZoneButton"))->click();
    drainData();
    // The embedded editor stays open after a save, so it must go on with the zone and setup it has
    // just created. If it still took itself for new, a second press would add another of each.
    EXPECT_EQ(db().fertigationSetups().count(), 1);
    EXPECT_EQ(zoneCount(), 1);
}

// The fixed clock makes the relative dates repeatable; it lasts as long as the ScopedClock in this
// scope.
TEST(FertigationFieldTexts, RelativeDatesAndDoseLines) {
    const ScopedClock clock(QDateTime(QDate(2026, 7, 13), QTime(10, 0)));
    EXPECT_EQ(FertigationFields::relativeRefillDate(QDateTime(QDate(2026, 7, 13), QTime(1, 0))),
              QStringLiteral("today"));
    // Two days ahead of the clock still reads "today", so a date in the future never gives a
    // negative number of days.
    EXPECT_EQ(FertigationFields::relativeRefillDate(QDateTime(QDate(2026, 7, 15), QTime(1, 0))),
              QStringLiteral("today"));
    // Only 11 hours before the clock's 10:00, yet "yesterday": calendar days are counted, not
    // spans of 24 hours.
    EXPECT_EQ(FertigationFields::relativeRefillDate(QDateTime(QDate(2026, 7, 12), QTime(23, 0))),
              QStringLiteral("yesterday"));
    EXPECT_EQ(FertigationFields::relativeRefillDate(QDateTime(QDate(2026, 7, 8), QTime(9, 0))),
              QStringLiteral("5 days ago"));
    FertigationSetup setup{};
    // Cups are shown with one decimal and pounds with two: 1.25 lies half way and goes up to 1.3,
    // and 0.5 becomes 0.50. With no label the text falls back to "your fertilizer".
    FertigationRecommendation rec{.doseLb = 0.5, .doseCups = 1.25};
    EXPECT_EQ(FertigationFields::doseLine(rec, setup, Units::imperial),
              QStringLiteral("1.3 cups (~0.50 lb) of your fertilizer"));
    setup.fertilizerLabel = QStringLiteral("Fish emulsion");
    // With no weight given the bracketed part is dropped altogether instead of showing a zero.
    EXPECT_EQ(FertigationFields::doseLine({.doseCups = 2.0}, setup, Units::imperial),
              QStringLiteral("2.0 cups of Fish emulsion"));
}

// The busy time-out is set before the fixture opens the file.
class LockedFileZoneEditorTest : protected ShortBusyWait, public ZoneIrrigationScreenTest {};

// Another program holds the file: Save waits for it off the UI thread, which keeps painting, with
// the button off meanwhile; the page then says the save failed and keeps what was typed, the
// stored zone unchanged. Once the file is free the same Save stores it.
TEST_F(LockedFileZoneEditorTest, SavingOnALockedFileKeepsTheWindowRunningAndWhatWasTyped) {
    // The zone exists beforehand, so a failed save can be told from a good one by its name: "Front
    // drip" is the old row, "Back drip" the new text.
    addZone(QStringLiteral("z"), QStringLiteral("Front drip"), 1'700'000'000);
    auto* screen = edit(QStringLiteral("z"));
    ASSERT_EQ(text(screen, "zoneNameField"), QStringLiteral("Front drip"));
    type(screen, QStringLiteral("zoneNameField"), QStringLiteral("Back drip"));
    auto* save = find(screen, QStringLiteral("saveZoneButton"));
    auto* errorBox = find<ErrorBox>(screen, QStringLiteral("zoneSaveError"));
    {
        // Held for this block only; leaving it frees the file, which the second press of Save
        // depends on.
        HeldFileLock otherProgram(m_db.path(), HeldFileLock::Hold::writes);
        const UiTicks meter;
        save->click();
        // Checked straight after the click, before events run, so the button has to go off inside
        // the click itself.
        EXPECT_FALSE(save->isEnabled()) << "one write per press";
        // Only the event loop runs here: waiting on the data thread would stall this thread itself.
        ASSERT_TRUE(waitUntil([&] { return save->isEnabled(); }, 4 * ShortBusyWait::kMs));
        // If the UI thread did the waiting, one gap would last about the whole busy time-out. A
        // limit of half that time rules it out, and the tick count shows that the loop really ran
        // meanwhile.
        EXPECT_LT(meter.longestGapMs(), ShortBusyWait::kMs / 2);
        EXPECT_GT(meter.count(), 10);
        EXPECT_TRUE(errorBox->text().startsWith(QStringLiteral("Save failed: ")))
            << errorBox->text().toStdString();
        EXPECT_EQ(text(screen, "zoneNameField"), QStringLiteral("Back drip"));
        EXPECT_EQ(topPage(), screen) << "the page stays open";
        EXPECT_EQ(m_saved, 0);
    }
    EXPECT_EQ(db().irrigationZones().findById(QStringLiteral("z"))->name, QStringLiteral("Front drip"));
    save->click();
    // The callback is the sign that the write is done, so the row is read only after it.
    ASSERT_TRUE(waitUntil([&] { return m_saved == 1; }));
    EXPECT_EQ(db().irrigationZones().findById(QStringLiteral("z"))->name, QStringLiteral("Back drip"));
}

// A second press while the first save is written stores one zone.
TEST_F(ZoneIrrigationScreenTest, PressingSaveTwiceStoresOneZone) {
    auto* screen = edit();
    type(screen, QStringLiteral("zoneNameField"), QStringLiteral("Front drip"));
    chooseSystem(screen, IrrigationType::drip);
    type(screen, QStringLiteral("minutesField"), QStringLiteral("30"));
    type(screen, QStringLiteral("frequencyField"), QStringLiteral("3"));
    find(screen, QStringLiteral("saveZoneButton"))->click();
    EXPECT_FALSE(find(screen, QStringLiteral("saveZoneButton"))->isEnabled());
    // Three ways into a save are tried while the first is pending: the button, the action in the
    // bar and a direct call. The direct call does not pass through a disabled button, so save()
    // itself has to refuse a second run.
    find(screen, QStringLiteral("saveZoneAction"))->click();
    screen->save();
    drainData();
    EXPECT_EQ(zoneCount(), 1);
    EXPECT_EQ(m_saved, 1);
}

} // namespace
} // namespace vd
