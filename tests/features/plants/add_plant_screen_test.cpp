#include "features/plants/add_plant_screen.h"

#include "data/helpers/property_time_zone.h"
#include "data/repositories/active_property_repository.h"
#include "features/plants/edit_plant_screen.h"
#include "platform/clock.h"
#include "shared/in_window_dialog.h"
#include "shared/unsaved_input.h"
#include "shared/wheel_guard.h"
#include "support/held_lock.h"
#include "support/modal_sequence.h"
#include "support/plant_screen_fixture.h"
#include "support/wait_until.h"
#include "support/wheel_turn.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace vd {
namespace {

using namespace vd::test;

class AddPlantScreenTest : public PlantScreenTest {
protected:
    void SetUp() override {
        PlantScreenTest::SetUp();
        addPlace(db(), QStringLiteral("home"));
        ActivePropertyRepository(db()).store(QStringLiteral("home"));
        setActivePlace(*container, QStringLiteral("home"));
        addPlot(db(), QStringLiteral("bed"), QStringLiteral("home"), QStringLiteral("Bed 1"));
        addPlantCrop(db(), {.id = QStringLiteral("tom"), .name = QStringLiteral("Tomato")});
        addPlantCrop(
            db(),
            {.id = QStringLiteral("shii"), .name = QStringLiteral("Shiitake"), .use = PlantUse::mushroom});
    }
    AddPlantScreen* open(AddPlantOptions options = {}) {
        auto* screen = new AddPlantScreen(std::move(options), container.get());
        navigator->push(screen);
        pump();
        return screen;
    }
    Crop crop(const char* id) { return *db().crops().findById(QString::fromLatin1(id)); }
    void chooseInCombo(const char* name, int data) {
        auto* combo = find<QComboBox>(name);
        const int index = combo->findData(data);
        combo->setCurrentIndex(index);
        Q_EMIT combo->activated(index);
    }
    ScopedClock clock{QDateTime(QDate(2025, 6, 15), QTime(12, 0))};
};

TEST_F(AddPlantScreenTest, ADirectSownPlantingInAPlot) {
    auto* screen = open();
    EXPECT_FALSE(find<QPushButton>("saveButton")->isEnabled());
    EXPECT_FALSE(find<QWidget>("plotTile")->isVisibleTo(screen));
    ModalSequence pickTomato({[](QWidget* sheet) {
        sheet->findChild<QLineEdit*>(QStringLiteral("cropSearch"))->setText(QStringLiteral(" tom "));
        auto* list = sheet->findChild<QListWidget*>(QStringLiteral("cropList"));
        Q_EMIT list->itemClicked(list->item(1));
    }});
    find<QPushButton>("cropTile")->click();
    pump();
    ASSERT_EQ(screen->form().crop.id, QStringLiteral("tom"));
    EXPECT_TRUE(find<QPushButton>("saveButton")->isEnabled());
    ModalSequence pickBed({[](QWidget* dialog) {
        dialog->findChild<QCheckBox*>(QStringLiteral("plot_bed"))->setChecked(true);
        dialog->findChild<QAbstractButton*>(QStringLiteral("confirmButton"))->click();
    }});
    find<QPushButton>("plotTile")->click();
    pump();
    EXPECT_EQ(screen->form().plotIds, QStringList{QStringLiteral("bed")});
    typeInto(find<QLineEdit>("quantityField"), QStringLiteral("12"));
    typeInto(find<QLineEdit>("rowField"), QStringLiteral("East"));
    typeInto(find<QPlainTextEdit>("notesField"), QStringLiteral("Été"));
    find<QPushButton>("saveButton")->click();
    pump();
    EXPECT_EQ(navigator->depth(), 1);
    const auto rows = db().plantings().all();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].quantity, 12);
    EXPECT_EQ(rows[0].zoneId, QStringLiteral("bed"));
    EXPECT_EQ(rows[0].rowLabel, QStringLiteral("East"));
    EXPECT_EQ(rows[0].notes, QStringLiteral("Été"));
    EXPECT_EQ(rows[0].varietyId, QStringLiteral("tom-unspec"));
}

TEST_F(AddPlantScreenTest, ANurseryStartNeedsItsCount) {
    auto* screen = open({.initialCrop = crop("tom")});
    chooseInCombo("methodCombo", enumIndex(StartedMethod::transplant));
    pump();
    EXPECT_TRUE(screen->form().addToNursery);
    EXPECT_TRUE(find<QWidget>("nurseryNote")->isVisibleTo(screen));
    EXPECT_FALSE(find<QWidget>("plotTile")->isVisibleTo(screen));
    find<QPushButton>("saveButton")->click();
    EXPECT_EQ(snack(), QStringLiteral("Enter how many you started — at least 1."));
    EXPECT_EQ(db().plantings().count(), 0);
    typeInto(find<QLineEdit>("quantityField"), QStringLiteral("3"));
    find<QPushButton>("saveButton")->click();
    pump();
    const auto rows = db().plantings().all();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows[0].needsPlacement);
    EXPECT_EQ(rows[0].sownQuantity, 3);
}

TEST_F(AddPlantScreenTest, AMushroomBlock) {
    auto* screen = open({.initialCrop = crop("shii")});
    EXPECT_TRUE(find<QWidget>("mushroomMethod")->isVisibleTo(screen));
    EXPECT_FALSE(find<QWidget>("methodCombo")->isVisibleTo(screen));
    chooseInCombo("mushroomMethod", enumIndex(MushroomMethod::blockBucket));
    find<QPushButton>("saveButton")->click();
    pump();
    const auto rows = db().plantings().all();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].mushroomStage, MushroomStage::readyToFruit);
}

TEST_F(AddPlantScreenTest, APlannedPlantingInTheChosenPlotIsConverted) {
    addPlantRow(db(), {.id = QStringLiteral("plan"),
                       .varietyId = QStringLiteral("tom-unspec"),
                       .status = PlantingStatus::planned,
                       .started = day(2025, 8, 1)});
    linkPlot(db(), QStringLiteral("plan"), QStringLiteral("bed"));
    auto* screen = open({.initialPlotIds = {QStringLiteral("bed")}, .initialCrop = crop("tom")});
    screen->save();
    pump();
    EXPECT_EQ(db().plantings().count(), 1);
    EXPECT_EQ(plantingOf(db(), QStringLiteral("plan")).status, PlantingStatus::active);
}

TEST_F(AddPlantScreenTest, ANewVarietyNameCloseToAnExistingOneAsks) {
    addPlantVariety(db(), QStringLiteral("sm"), QStringLiteral("tom"), QStringLiteral("San Marzano"));
    auto* screen = open({.initialCrop = crop("tom")});
    screen->chooseVariety(std::nullopt, QStringLiteral("San Marzanno"));
    ModalSequence use({ModalSequence::click("useExistingButton")});
    screen->save();
    ASSERT_TRUE(pumpUntil([&] { return db().plantings().count() == 1; }));
    EXPECT_TRUE(use.finished());
    EXPECT_EQ(db().plantings().all().front().varietyId, QStringLiteral("sm"));
}

// A new crop that cannot be stored says so; the sheet stays open with what was typed, so a second
// try can store it.
TEST_F(AddPlantScreenTest, ARefusedNewCropSaysSoAndKeepsTheSheet) {
    auto* screen = open();
    db().execute(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON crops BEGIN "
                                "SELECT RAISE(ABORT, 'refused'); END"));
    // A click that opens a further modal runs from the sheet's own loop, so the next step sees it.
    auto clickLater = [](QWidget* modal, const char* name) {
        auto* button = modal->findChild<QAbstractButton*>(QString::fromLatin1(name));
        QTimer::singleShot(0, button, [button] { button->click(); });
    };
    QString afterFailure;
    QString searchAfterFailure;
    ModalSequence steps(
        {[&](QWidget* sheet) {
             sheet->findChild<QLineEdit*>(QStringLiteral("cropSearch"))->setText(QStringLiteral("Okra"));
             clickLater(sheet, "addCropIcon");
         },
         ModalSequence::click("confirmButton"),
         [&](QWidget* sheet) {
             // The insert is answered from the data thread while the sheet stays open.
             waitUntil([&] { return !snack().isEmpty(); });
             afterFailure = snack();
             searchAfterFailure = sheet->findChild<QLineEdit*>(QStringLiteral("cropSearch"))->text();
             db().execute(QStringLiteral("DROP TRIGGER refuse"));
             clickLater(sheet, "addCropIcon");
         },
         ModalSequence::click("confirmButton")});
    find<QPushButton>("cropTile")->click();
    pump();
    EXPECT_TRUE(steps.finished());
    EXPECT_EQ(afterFailure, QStringLiteral("Could not save the change. Please try again."));
    EXPECT_EQ(searchAfterFailure, QStringLiteral("Okra"));
    EXPECT_EQ(screen->form().crop.name, QStringLiteral("Okra"));
    EXPECT_EQ(db().crops().count(), 3);
}

TEST_F(AddPlantScreenTest, TheMethodRule) {
    struct Case {
        StartedMethod method;
        bool nursery;
        bool keepsTransplanted;
    };
    const std::vector<Case> cases{
        {StartedMethod::transplant, true, true}, {StartedMethod::division, true, true},
        {StartedMethod::cutting, true, true},    {StartedMethod::purchased, false, true},
        {StartedMethod::bareRoot, false, true},  {StartedMethod::directSow, false, false}};
    auto* screen = open({.initialCrop = crop("tom")});
    for (const auto& c : cases) {
        screen->chooseMethod(StartedMethod::purchased);
        screen->setStartedDate(QDate(2025, 6, 1));
        // A transplant date is only set while the method keeps it.
        const_cast<NewPlanting&>(screen->form()).transplantedDate = day(2025, 6, 10);
        screen->chooseMethod(c.method);
        EXPECT_EQ(screen->form().addToNursery, c.nursery) << enumName(c.method).toStdString();
        EXPECT_EQ(screen->form().transplantedDate.has_value(), c.keepsTransplanted)
            << enumName(c.method).toStdString();
    }
    // A start date later than the transplant date clears it; the same day keeps it.
    screen->chooseMethod(StartedMethod::purchased);
    const_cast<NewPlanting&>(screen->form()).transplantedDate = day(2025, 6, 10);
    screen->setStartedDate(QDate(2025, 6, 10));
    EXPECT_TRUE(screen->form().transplantedDate);
    screen->setStartedDate(QDate(2025, 6, 11));
    EXPECT_FALSE(screen->form().transplantedDate);
}

TEST_F(AddPlantScreenTest, DatesDefaultToTodayOfTheProperty) {
    // 23:30 UTC is already the next day in Tokyo.
    ScopedClock late(QDateTime(QDate(2025, 6, 15), QTime(23, 30), Qt::UTC));
    PropertyTimeZone::set(QStringLiteral("Asia/Tokyo"));
    auto* screen = open({.initialCrop = crop("tom")});
    EXPECT_EQ(screen->form().startedDate.date(), QDate(2025, 6, 16));
    EXPECT_FALSE(find<QWidget>("futureHint")->isVisibleTo(screen));
    screen->setStartedDate(QDate(2025, 6, 17));
    EXPECT_TRUE(find<QWidget>("futureHint")->isVisibleTo(screen));
    PropertyTimeZone::clear();
}

TEST_F(AddPlantScreenTest, AWheelTurnOverADropDownOrSpinBoxChangesNothing) {
    installWheelGuard(*qApp);
    auto* screen = open({.initialPlotIds = {QStringLiteral("bed")}, .initialCrop = crop("tom")});
    ASSERT_TRUE(find<QWidget>("plotTile")->isVisibleTo(screen));
    const NewPlanting before = screen->form();
    const QList<QWidget*> controls = wheelControls(screen);
    ASSERT_TRUE(controls.contains(find<QComboBox>("methodCombo")));
    ASSERT_TRUE(controls.contains(find<QComboBox>("shelterCombo")));
    for (QWidget* w : controls) {
        w->clearFocus();
        const QString shown = shownValue(w);
        turnWheel(w);
        pump();
        EXPECT_EQ(shownValue(w), shown) << w->objectName().toStdString();
    }
    const NewPlanting& after = screen->form();
    EXPECT_EQ(after.method, before.method) << "one notch over How switched to indoor sowing";
    EXPECT_EQ(after.plotIds, before.plotIds);
    EXPECT_EQ(after.precision, before.precision);
    EXPECT_EQ(after.growEnvironment, before.growEnvironment);
    EXPECT_EQ(after.growingMedium, before.growingMedium);
    EXPECT_TRUE(find<QWidget>("plotTile")->isVisibleTo(screen)) << "the chosen plot stays in view";
}

TEST_F(AddPlantScreenTest, ADisabledSaveSaysWhatIsMissingWhenPressed) {
    auto* screen = open();
    auto* save = find<QPushButton>("saveButton");
    ASSERT_FALSE(save->isEnabled());
    EXPECT_EQ(save->toolTip(), QStringLiteral("Pick a crop"));
    clickAt(save, save->rect().center());
    pump();
    EXPECT_EQ(snack(), QStringLiteral("Pick a crop"));
    EXPECT_EQ(navigator->top(), screen) << "the form stays open";
    EXPECT_TRUE(db().plantings().all().empty());
}

// A second press while the first save is written is dropped: one planting, not two.
TEST_F(AddPlantScreenTest, ADoubleClickOnSaveWritesOnePlanting) {
    auto* screen = open({.initialCrop = crop("tom")});
    auto* save = find<QPushButton>("saveButton");
    clickAt(save, save->rect().center());
    EXPECT_FALSE(save->isEnabled());
    EXPECT_TRUE(screen->isSaving());
    clickAt(save, save->rect().center());
    screen->save();
    pump();
    EXPECT_EQ(db().plantings().count(), 1);
    EXPECT_EQ(navigator->depth(), 1);
}

// Another program holds the file. The base lists the short busy time-out before the fixture that
// opens the file.
// A planting typed and not saved is asked about on Back: Keep editing stays with the form as
// typed, Discard leaves it unstored, Save stores it and closes the page.
TEST_F(AddPlantScreenTest, BackOverAHalfFilledPlantingAsksFirst) {
    const auto answer = [&](QWidget* screen, const char* button) {
        screen->findChild<QToolButton*>(QStringLiteral("pageBack"))->click();
        QDialog* asked = nullptr;
        EXPECT_TRUE(pumpUntil([&] {
            asked = window.findChild<QDialog*>(QStringLiteral("unsavedInputDialog"));
            return asked && asked->isVisible();
        })) << button;
        if (asked)
            asked->findChild<QAbstractButton*>(QString::fromLatin1(button))->click();
        pump();
    };
    auto* screen = open({.initialCrop = crop("tom")});
    EXPECT_FALSE(hasUnsavedInput(screen)) << "the crop it opened with is not typed input";
    typeInto(find<QLineEdit>("quantityField"), QStringLiteral("9"));
    ASSERT_TRUE(hasUnsavedInput(screen));
    answer(screen, "unsavedStay");
    ASSERT_EQ(navigator->top(), screen);
    EXPECT_EQ(find<QLineEdit>("quantityField")->text(), QStringLiteral("9"));
    answer(screen, "unsavedSave");
    ASSERT_TRUE(pumpUntil([&] { return db().plantings().count() == 1; }));
    EXPECT_EQ(db().plantings().all().front().quantity, 9);
    EXPECT_TRUE(pumpUntil([&] { return navigator->depth() == 1; }));

    auto* again = open({.initialCrop = crop("tom")});
    typeInto(find<QLineEdit>("quantityField"), QStringLiteral("4"));
    answer(again, "unsavedDiscard");
    EXPECT_TRUE(pumpUntil([&] { return navigator->depth() == 1; }));
    EXPECT_EQ(db().plantings().count(), 1) << "discarded, not stored";
}

class AddPlantOnAHeldFileTest : public ShortBusyWait, public AddPlantScreenTest {};

// Save waits for the file on the data thread: the window keeps running, the failure says why,
// the form stays as typed and Save comes back; once the file is free the same Save stores it.
TEST_F(AddPlantOnAHeldFileTest, SaveLeavesTheWindowRunningAndKeepsTheTypedForm) {
    auto* screen = open({.initialCrop = crop("tom")});
    typeInto(find<QLineEdit>("quantityField"), QStringLiteral("7"));
    typeInto(find<QPlainTextEdit>("notesField"), QStringLiteral("by the shed"));
    auto* save = find<QPushButton>("saveButton");
    HeldFileLock lock(temp.path(), HeldFileLock::Hold::writes);
    UiTicks ticks;
    save->click();
    EXPECT_FALSE(save->isEnabled());
    ASSERT_TRUE(waitUntil([&] { return !snack().isEmpty(); }, 15000));
    EXPECT_EQ(snack(),
              QStringLiteral("Could not save the change: another program is using the garden file."));
    EXPECT_GT(ticks.count(), 10);
    EXPECT_LT(ticks.longestGapMs(), ShortBusyWait::kMs) << "the UI thread waited for the file";
    EXPECT_EQ(navigator->top(), screen);
    EXPECT_TRUE(save->isEnabled());
    EXPECT_EQ(find<QLineEdit>("quantityField")->text(), QStringLiteral("7"));
    EXPECT_EQ(find<QPlainTextEdit>("notesField")->toPlainText(), QStringLiteral("by the shed"));
    EXPECT_EQ(db().plantings().count(), 0);

    lock.release();
    save->click();
    ASSERT_TRUE(pumpUntil([&] { return db().plantings().count() == 1; }));
    EXPECT_EQ(db().plantings().all().front().quantity, 7);
    EXPECT_EQ(db().plantings().all().front().notes, QStringLiteral("by the shed"));
    EXPECT_EQ(navigator->depth(), 1);
}

// The variety sheet reads the crop's varieties on the data thread. While the file is held the
// window keeps running and the failed read says so, with no sheet and the form kept; once the
// file is free the sheet opens with the varieties.
TEST_F(AddPlantOnAHeldFileTest, TheVarietySheetReadsOffTheWindowAndAFailedReadSaysSo) {
    addPlantVariety(db(), QStringLiteral("sm"), QStringLiteral("tom"), QStringLiteral("San Marzano"));
    auto* screen = open({.initialCrop = crop("tom")});
    typeInto(find<QLineEdit>("quantityField"), QStringLiteral("4"));
    {
        HeldFileLock lock(temp.path(), HeldFileLock::Hold::everything);
        UiTicks ticks;
        find<QPushButton>("varietyTile")->click();
        ASSERT_TRUE(waitUntil([&] { return !snack().isEmpty(); }, 15000));
        EXPECT_EQ(snack(), QStringLiteral(
                               "Could not read the garden file: another program is using the garden file."));
        EXPECT_GT(ticks.count(), 10);
        EXPECT_LT(ticks.longestGapMs(), ShortBusyWait::kMs) << "the UI thread waited for the file";
        EXPECT_EQ(activeModal(), nullptr) << "no sheet over a list that could not be read";
        EXPECT_EQ(navigator->top(), screen);
        EXPECT_EQ(find<QLineEdit>("quantityField")->text(), QStringLiteral("4"));
    }
    QStringList listed;
    ModalSequence pick({[&](QWidget* sheet) {
        auto* list = sheet->findChild<QListWidget*>(QStringLiteral("varietyList"));
        for (int i = 0; i < list->count(); ++i)
            listed << list->item(i)->text().section(u'\n', 0, 0);
        Q_EMIT list->itemClicked(list->item(static_cast<int>(listed.indexOf(QStringLiteral("San Marzano")))));
    }});
    find<QPushButton>("varietyTile")->click();
    ASSERT_TRUE(pumpUntil([&] { return pick.finished(); }));
    pump();
    EXPECT_TRUE(listed.contains(QStringLiteral("San Marzano")));
    EXPECT_TRUE(find<QPushButton>("varietyTile")->text().startsWith(QStringLiteral("San Marzano")));
    find<QPushButton>("saveButton")->click();
    ASSERT_TRUE(pumpUntil([&] { return db().plantings().count() == 1; }));
    EXPECT_EQ(db().plantings().all().front().varietyId, QStringLiteral("sm"));
    EXPECT_EQ(db().plantings().all().front().quantity, 4);
}

} // namespace
} // namespace vd
