/*
 * Checks the cards that hydroponic and mushroom plantings show, along with the sheets that log
 * their readings and harvests. The plain tests cover number and entry texts, the merging of target
 * ranges and the refusal of impossible input. The fixture tests store one planting under the id
 * p1, open its page, act through the buttons and sheets, and then compare the card with the
 * database. Saving and deleting reach the card after the event loop runs, so tests wait for the
 * expected state. Write errors are provoked with a database trigger that is dropped before the
 * retry.
 */
#include "data/services/hydroponics/hydro_service.h"
#include "data/tables/deleted_rows_table.h"
#include "data/tables/mushroom_flushes_table.h"
#include "features/plants/care/growing_labels.h"
#include "features/plants/care/hydro_growing_card.h"
#include "features/plants/care/log_flush_sheet.h"
#include "features/plants/care/log_solution_sheet.h"
#include "features/plants/care/mushroom_growing_card.h"
#include "features/plants/plant_detail_screen.h"
#include "platform/clock.h"
#include "shared/in_window_dialog.h"
#include "shared/row_actions/confirm_delete_dialog.h"
#include "support/modal_driver.h"
#include "support/older_catalogue.h"
#include "support/plant_screen_fixture.h"
#include "support/reminder_rows.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>

namespace vd {
namespace {

using namespace vd::test;

// Builds an entry from the values a case cares about; the rest stay unset. Id and time are fixed,
// so a test that needs two distinct entries changes the id itself.
HydroSolutionLog logEntry(std::optional<double> ec, std::optional<double> ph, std::optional<double> temp,
                          std::optional<QString> notes = std::nullopt) {
    HydroSolutionLog e;
    e.id = QStringLiteral("l");
    e.loggedAt = QDateTime(QDate(2026, 3, 7), QTime(12, 0));
    e.ec = ec;
    e.ph = ph;
    e.solutionTempC = temp;
    e.notes = std::move(notes);
    return e;
}

TEST(GrowingCardTexts, NumbersEntriesAndHarvests) {
    // Numbers print with as few digits as still read back to the same double. So 2.0 is "2" and
    // 0.8 stays short, while 0.1 + 0.2 is a different double from 0.3 and needs all its digits.
    EXPECT_EQ(trimmedNumber(2.0), QStringLiteral("2"));
    EXPECT_EQ(trimmedNumber(1.75), QStringLiteral("1.75"));
    EXPECT_EQ(trimmedNumber(0.1 + 0.2), QStringLiteral("0.30000000000000004")) << "reads back the same";
    EXPECT_EQ(trimmedNumber(0.8), QStringLiteral("0.8"));

    // All parts are filled in here to fix their order and separators. The following cases then
    // leave parts out, and each absent part takes its separator with it.
    auto full = logEntry(1.4, 6.0, 21.5, QStringLiteral("roots white"));
    full.action = HydroSolutionAction::partialChange;
    full.volumeAdded = 5;
    full.volumeAddedUnit = HydroVolumeUnit::gallons;
    EXPECT_EQ(HydroGrowingCard::entrySubtitle(full),
              QStringLiteral("EC 1.4 · pH 6 · 21.5°C · +5 gal · roots white"));
    auto litres = logEntry(std::nullopt, std::nullopt, std::nullopt);
    litres.volumeAdded = 2.5;
    EXPECT_EQ(HydroGrowingCard::entrySubtitle(litres), QStringLiteral("+2.5 L"))
        << "no unit counts as litres";
    // With nothing measured, added or noted the subtitle is an empty string, so there is no stray
    // separator.
    EXPECT_EQ(HydroGrowingCard::entrySubtitle(logEntry(std::nullopt, std::nullopt, std::nullopt)), QString());
    EXPECT_EQ(HydroGrowingCard::entryTitle(full), QStringLiteral("Mar 7, 2026 · Partial change"));

    // A newer top-up with only notes is not the latest reading.
    auto topUp = logEntry(std::nullopt, std::nullopt, std::nullopt, QStringLiteral("topped"));
    // Both entries come from the same helper and would otherwise share an id.
    topUp.id = QStringLiteral("newer");
    const auto older = logEntry(std::nullopt, 6.2, std::nullopt);
    // The list is given newest first. The top-up has no measured value and is passed over, so the
    // older pH of 6.2 is the latest reading.
    const auto latest = HydroGrowingCard::latestReading({topUp, older});
    ASSERT_TRUE(latest);
    EXPECT_EQ(latest->ph, 6.2);
    // A list without any measured value gives no reading instead of an empty one.
    EXPECT_FALSE(HydroGrowingCard::latestReading({topUp}));

    // The yield grows field by field: an amount without a unit prints as a bare number, and no
    // unit is assumed for it. This differs from added water, where no unit means litres.
    MushroomFlush flush;
    flush.yieldAmount = 8;
    EXPECT_EQ(MushroomGrowingCard::harvestSubtitle(flush), QStringLiteral("8"));
    flush.yieldUnit = MushroomYieldUnit::grams;
    EXPECT_EQ(MushroomGrowingCard::harvestSubtitle(flush), QStringLiteral("8 g"));
    flush.notes = QStringLiteral("second flush");
    EXPECT_EQ(MushroomGrowingCard::harvestSubtitle(flush), QStringLiteral("8 g · second flush"));
    EXPECT_EQ(MushroomGrowingCard::harvestSubtitle(MushroomFlush{}), QString());
}

// Each of the four limits is taken from the planting if set there, and otherwise from the crop.
// The custom flag is a separate question and needs all four to be the planting's own.
TEST(GrowingCardTexts, OwnTargetsWinOneByOne) {
    const auto lettuce = hydroTargetsForCrop(QStringLiteral("lettuce"));
    ASSERT_TRUE(lettuce);
    Planting p;
    auto t = HydroGrowingCard::effectiveTargets(p, lettuce);
    EXPECT_EQ(t.ecMin, 1.2);
    EXPECT_EQ(t.phMax, 7.0);
    EXPECT_FALSE(t.custom);
    // Only the upper pH limit is replaced, so the band becomes 6.0 to 6.5: one limit from the crop
    // and one from the planting.
    p.targetPhMax = 6.5;
    t = HydroGrowingCard::effectiveTargets(p, lettuce);
    EXPECT_EQ(t.phMax, 6.5);
    EXPECT_EQ(t.phMin, 6.0);
    EXPECT_FALSE(t.custom) << "custom only with all four";
    p.targetEcMin = 1.0;
    p.targetEcMax = 1.6;
    p.targetPhMin = 5.8;
    // No crop targets are passed, so the four own limits must be enough by themselves.
    EXPECT_TRUE(HydroGrowingCard::effectiveTargets(p, std::nullopt).custom);
    // With neither source a limit stays unset; it does not become 0, which would be a real
    // boundary.
    EXPECT_FALSE(HydroGrowingCard::effectiveTargets(Planting{}, std::nullopt).ecMin);
}

// Each case sets only the fields it needs and names the message it expects, with an empty string
// for accepted input. The limits 0 and 14 are accepted themselves, and a temperature below zero is
// allowed. Some actions, such as a top-up, count as an entry without any reading.
TEST(GrowingSheetChecks, ImpossibleValuesAreRefused) {
    using R = LogSolutionSheet::Reading;
    // Shown when a plain reading carries no value at all; a single value of any of the three is
    // enough.
    const QString needReading = QStringLiteral("Enter an EC, pH, or temperature reading first.");
    const struct {
        R reading;
        QString expected;
    } cases[] = {
        {R{}, needReading},
        {R{.ph = 6.1}, {}},
        {R{.tempC = -1}, {}},
        {R{.action = HydroSolutionAction::topUp}, {}},
        {R{.ec = -0.1}, QStringLiteral("EC can't be below 0 mS/cm.")},
        {R{.ec = 0}, {}},
        {R{.ph = 14}, {}},
        {R{.ph = 14.2}, QStringLiteral("pH runs from 0 to 14.")},
        {R{.ph = -1}, QStringLiteral("pH runs from 0 to 14.")},
        {R{.action = HydroSolutionAction::fullChange, .water = -5},
         QStringLiteral("Water added can't be below 0.")},
        {R{.action = HydroSolutionAction::phAdjust, .water = -5}, {}},
    };
    // Absent values print as 99 in a failure message, which cannot be mistaken for a value used in
    // the table. Negative water is refused for a full change but ignored for a pH adjustment, an
    // action that stores no water.
    for (const auto& c : cases)
        EXPECT_EQ(LogSolutionSheet::rejection(c.reading), c.expected)
            << enumName(c.reading.action).toStdString() << " ec " << c.reading.ec.value_or(99) << " ph "
            << c.reading.ph.value_or(99);
    EXPECT_EQ(LogFlushSheet::rejection(-2), QStringLiteral("A yield can't be below 0."));
    // Zero is accepted and so is no amount, so a harvest can be logged without weighing it.
    EXPECT_EQ(LogFlushSheet::rejection(0), QString());
    EXPECT_EQ(LogFlushSheet::rejection(std::nullopt), QString());
}

// Offers one helper for each kind of planting plus the steps for opening cards and sheets. Both
// planting helpers use the id p1, so a test calls one of them once.
class GrowingCardTest : public PlantScreenTest {
protected:
    void SetUp() override {
        PlantScreenTest::SetUp();
        addPlace(db(), QStringLiteral("home"));
        setActivePlace(*container, QStringLiteral("home"));
    }
    // The planting row is created first and the hydroponic columns are then set by an update on
    // that row. The environment is open field although light hours are stored, which lets a test
    // show that the hours are left out there. The system may be absent.
    void addHydroPlanting(const QString& crop, std::optional<HydroSystem> system) {
        addPlantCrop(db(), {.id = QStringLiteral("c"), .name = crop});
        addPlantRow(db(), {.id = QStringLiteral("p1"),
                           .varietyId = QStringLiteral("c-unspec"),
                           .propertyId = QStringLiteral("home"),
                           .growEnvironment = GrowEnvironment::openField});
        db().plantings().update(PlantingsCompanion{.growingMedium = GrowingMedium::hydroponic,
                                                   .hydroSystem = system,
                                                   .reservoirVolume = 20.0,
                                                   .photoperiodHours = 16.0},
                                QStringLiteral("\"id\" = 'p1'"), {});
    }
    // Method and quantity can each be absent, because the card words the quantity by the method.
    // The substrate is fixed, as the tests only need some value to find.
    void addMushroomPlanting(std::optional<MushroomMethod> method, std::optional<std::int64_t> quantity) {
        addPlantCrop(
            db(), {.id = QStringLiteral("m"), .name = QStringLiteral("shiitake"), .use = PlantUse::mushroom});
        addPlantRow(db(), {.id = QStringLiteral("p1"),
                           .varietyId = QStringLiteral("m-unspec"),
                           .propertyId = QStringLiteral("home"),
                           .quantity = quantity});
        db().plantings().update(
            PlantingsCompanion{.mushroomMethod = method, .substrate = QStringLiteral("oak")},
            QStringLiteral("\"id\" = 'p1'"), {});
    }
    // Waits until the page has built the card and then lets its content settle. A timeout is not
    // reported here: the result is null, and the caller has to assert it.
    template <class Card> Card* openCard(const char* name) {
        navigator->push(new PlantDetailScreen(QStringLiteral("p1"), container.get()));
        Card* card = nullptr;
        pumpUntil([&] { return (card = find<Card>(name)) != nullptr; });
        pump();
        return card;
    }
    // The sheet sits inside a modal container, so it is searched for among the modal's children.
    // If it does not appear in time the result is null.
    template <class Sheet> Sheet* openedSheet(QPushButton* opener) {
        opener->click();
        Sheet* sheet = nullptr;
        pumpUntil([&] {
            auto* modal = activeModal();
            return modal && (sheet = modal->findChild<Sheet*>()) != nullptr;
        });
        return sheet;
    }
    // A label that is not found gives a text naming it, so a failed comparison says which one was
    // absent. It also lets a polling condition run while the card is being rebuilt, without
    // touching a null pointer.
    static QString textOf(QWidget* in, const char* name) {
        auto* label = in->findChild<QLabel*>(QString::fromLatin1(name));
        return label ? label->text() : QStringLiteral("<missing %1>").arg(QLatin1String(name));
    }
    // Labels that are hidden within the card are skipped, so the result is the list a user would
    // see, in the order findChildren returns them.
    QStringList rowTitles(QWidget* card) {
        QStringList out;
        for (auto* label : card->findChildren<QLabel*>(QStringLiteral("logTitle")))
            if (label->isVisibleTo(card))
                out << label->text();
        return out;
    }
    ShippedAssets assets;
    // The sheets start with this day, and the expected dates in the tests rest on it.
    ScopedClock clock{QDateTime(QDate(2026, 3, 9), QTime(10, 45))};
};

TEST_F(GrowingCardTest, SourcedTargetsBecomeTheUsersOwn) {
    addHydroPlanting(QStringLiteral("lettuce"), HydroSystem::deepWaterCulture);
    auto* card = openCard<HydroGrowingCard>("hydroGrowingCard");
    ASSERT_TRUE(card);
    EXPECT_FALSE(find<QWidget>("fertilizerCard")) << "soilless plantings get this card instead";
    EXPECT_EQ(textOf(card, "hydroHeading"), QStringLiteral("Hydroponic system"));
    EXPECT_EQ(textOf(card, "factSystem"), QStringLiteral("Deep water culture"));
    EXPECT_EQ(textOf(card, "factReservoir"), QStringLiteral("20 L"));
    // The planting does have 16 light hours stored, so the fact is left out because of the
    // open-field environment and not for lack of a value.
    EXPECT_FALSE(card->findChild<QLabel*>(QStringLiteral("factLightHours"))) << "only indoors";
    EXPECT_EQ(textOf(card, "targetEc"), QStringLiteral("1.2–1.8 mS/cm"));
    EXPECT_EQ(textOf(card, "targetPh"), QStringLiteral("6–7"));
    EXPECT_EQ(textOf(card, "targetsCaption"), QStringLiteral("Suggested for lettuce"));
    EXPECT_TRUE(textOf(card, "hydroGuidance").startsWith(QStringLiteral("Keep the reservoir aerated")));
    EXPECT_EQ(textOf(card, "emptyLog"), QStringLiteral("Nothing logged yet"));

    {
        // The driver must exist before the click that opens the dialog. The inner block ends its
        // life before the later steps.
        ModalDriver source([](QWidget* modal) {
            // Only the presence of a message is checked, since its wording belongs to the crop
            // data.
            EXPECT_FALSE(modal->findChild<QLabel*>(QStringLiteral("dialogMessage"))->text().isEmpty());
            static_cast<QDialog*>(modal)->accept();
        });
        card->findChild<QPushButton*>(QStringLiteral("sourceButton"))->click();
        EXPECT_TRUE(source.fired());
    }
    // Created after the helper has made its own update to the planting, since from here on each
    // update of that table is aborted.
    db().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON plantings "
                                "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    card->findChild<QPushButton*>(QStringLiteral("useTargetsButton"))->click();
    pump();
    EXPECT_EQ(snack(), QStringLiteral("Could not save the targets. Try again."));
    // After the failed write the caption must still say that the targets are suggestions;
    // otherwise the card would show something that is not stored.
    EXPECT_EQ(textOf(card, "targetsCaption"), QStringLiteral("Suggested for lettuce"));
    db().execute(QStringLiteral("DROP TRIGGER refuse"));
    card->findChild<QPushButton*>(QStringLiteral("useTargetsButton"))->click();
    ASSERT_TRUE(pumpUntil([&] { return textOf(card, "targetsCaption") == QStringLiteral("Your targets"); }));
    // Once the limits are the planting's own there is nothing left to take over, so the button
    // goes. The source stays available.
    EXPECT_FALSE(card->findChild<QPushButton*>(QStringLiteral("useTargetsButton")));
    EXPECT_TRUE(card->findChild<QPushButton*>(QStringLiteral("sourceButton")));
    // Read from the database, not from the card, to show that the suggested limits were copied
    // into the planting's own fields.
    const auto p = plantingOf(db(), QStringLiteral("p1"));
    EXPECT_EQ(p.targetEcMin, 1.2);
    EXPECT_EQ(p.targetPhMax, 7.0);
}

// With an unknown crop there are no limits to suggest, so neither the source nor the take-over
// button is built. With no system set, the card falls back to the general set-up fact.
TEST_F(GrowingCardTest, ACropWithoutTargetsSaysSo) {
    addHydroPlanting(QStringLiteral("zz unknown crop"), std::nullopt);
    auto* card = openCard<HydroGrowingCard>("hydroGrowingCard");
    ASSERT_TRUE(card);
    EXPECT_TRUE(card->findChild<QLabel*>(QStringLiteral("noTargets")));
    EXPECT_FALSE(card->findChild<QPushButton*>(QStringLiteral("sourceButton")));
    EXPECT_FALSE(card->findChild<QPushButton*>(QStringLiteral("useTargetsButton")));
    EXPECT_FALSE(card->findChild<QLabel*>(QStringLiteral("factSystem")));
    EXPECT_EQ(textOf(card, "factSetup"), QStringLiteral("Hydroponic"));
    // The guidance label exists but is hidden, while the absent facts have no label at all. The
    // two need different checks.
    EXPECT_TRUE(card->findChild<QLabel*>(QStringLiteral("hydroGuidance"))->isHidden());
}

TEST_F(GrowingCardTest, AReadingIsCheckedLoggedShownAndDeletedAfterAsking) {
    addHydroPlanting(QStringLiteral("lettuce"), HydroSystem::nft);
    // A reminder is tied to its planting only by the key in its notes, which joins the task and
    // the planting id.
    addReminder(db(), {.id = QStringLiteral("check"), .notes = QStringLiteral("hydro:check:p1")});
    addReminder(db(), {.id = QStringLiteral("change"), .notes = QStringLiteral("hydro:fullchange:p1")});
    auto* card = openCard<HydroGrowingCard>("hydroGrowingCard");
    ASSERT_TRUE(card);
    auto* sheet =
        openedSheet<LogSolutionSheet>(card->findChild<QPushButton*>(QStringLiteral("logReadingButton")));
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->findChild<QPushButton*>(QStringLiteral("dateButton"))->text(),
              QStringLiteral("Mar 9, 2026"));
    // These pointers are used through several failed saves, so they also rely on the sheet staying
    // the same object until a save succeeds.
    auto* error = sheet->findChild<QLabel*>(QStringLiteral("sheetError"));
    auto* save = sheet->findChild<QPushButton*>(QStringLiteral("saveButton"));
    auto* ph = sheet->findChild<QLineEdit*>(QStringLiteral("phField"));
    // Saving with nothing entered stops at the check, and the message appears in the sheet.
    save->click();
    EXPECT_EQ(error->text(), QStringLiteral("Enter an EC, pH, or temperature reading first."));
    EXPECT_TRUE(error->isVisibleTo(sheet));
    typeInto(ph, QStringLiteral("15"));
    EXPECT_TRUE(error->isHidden()) << "typing in pH clears the error";
    // 15 can be typed but is refused on saving, so the check runs at that point and not only in
    // the field. The count after it shows that neither attempt wrote a row.
    save->click();
    EXPECT_EQ(error->text(), QStringLiteral("pH runs from 0 to 14."));
    EXPECT_EQ(db().hydroSolutionLogs().count(), 0);

    db().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON hydro_solution_logs "
                                "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    ph->setText(QStringLiteral("7.1"));
    sheet->findChild<QPlainTextEdit*>(QStringLiteral("notesField"))
        ->setPlainText(QStringLiteral(" after rain "));
    save->click();
    pump();
    EXPECT_EQ(error->text(), QStringLiteral("Could not save this entry. Nothing was logged; try again."));
    EXPECT_EQ(snack(), error->text());
    EXPECT_TRUE(save->isEnabled());
    EXPECT_EQ(ph->text(), QStringLiteral("7.1")) << "what was typed stays";
    // The reminder stays open when the write fails. Completing it anyway would tell the user that
    // a check was done which is recorded nowhere.
    EXPECT_EQ(reminder(db(), QStringLiteral("check"))->status, ReminderStatus::pending);

    db().execute(QStringLiteral("DROP TRIGGER refuse"));
    // Closing may delete the sheet, and a QPointer then turns null by itself. Testing it before
    // isVisible lets the wait end in either case without reading a deleted object.
    QPointer<LogSolutionSheet> alive(sheet);
    save->click();
    ASSERT_TRUE(pumpUntil([&] { return !alive || !alive->isVisible(); }));
    const auto rows = db().hydroSolutionLogs().all();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].ph, 7.1);
    // A field left empty is stored as no value; a 0 would be taken for a measured EC.
    EXPECT_FALSE(rows[0].ec);
    // The spaces around the typed note are removed before it is stored.
    EXPECT_EQ(rows[0].notes, QStringLiteral("after rain"));
    EXPECT_EQ(rows[0].loggedAt.date(), QDate(2026, 3, 9));
    EXPECT_EQ(reminder(db(), QStringLiteral("check"))->status, ReminderStatus::completed);
    EXPECT_EQ(reminder(db(), QStringLiteral("change"))->status, ReminderStatus::pending)
        << "a reading is no change";

    // The chip is created once the card has taken in the new row, so its status can be read only
    // after this wait.
    ASSERT_TRUE(pumpUntil([&] { return card->findChild<QWidget*>(QStringLiteral("phChip")) != nullptr; }));
    // Band 6.0–7.0: 7.1 lies within 15 % of the width beyond it.
    EXPECT_EQ(card->findChild<QWidget*>(QStringLiteral("phChip"))->property("status").toInt(),
              static_cast<int>(HydroReadingStatus::nearEdge));
    EXPECT_EQ(textOf(card, "phChipText"), QStringLiteral("pH 7.1"));
    EXPECT_EQ(textOf(card, "latestChecked"), QStringLiteral("Checked Mar 9, 2026"));
    EXPECT_EQ(rowTitles(card), QStringList{QStringLiteral("Mar 9, 2026 · Reading")});

    {
        // First the dialog is cancelled, and the row must survive. The block removes this driver
        // before the next one is set up to press the other button.
        ModalDriver keep(
            [](QWidget* modal) { static_cast<ConfirmDeleteDialog*>(modal)->cancelButton()->click(); });
        card->findChild<QToolButton*>(QStringLiteral("deleteEntryButton"))->click();
        EXPECT_TRUE(keep.fired());
    }
    EXPECT_EQ(db().hydroSolutionLogs().count(), 1) << "deleting asks first";
    ModalDriver confirm(
        [](QWidget* modal) { static_cast<ConfirmDeleteDialog*>(modal)->deleteButton()->click(); });
    // The only entry is the one just logged, so the first button found by this name belongs to it.
    card->findChild<QToolButton*>(QStringLiteral("deleteEntryButton"))->click();
    EXPECT_TRUE(confirm.fired());
    ASSERT_TRUE(pumpUntil([&] { return rowTitles(card).isEmpty(); }));
    EXPECT_EQ(db().hydroSolutionLogs().count(), 0);
    EXPECT_EQ(db().deletedRows().count(QStringLiteral("\"entity_table\" = 'hydro_solution_logs'")), 1);
    // With the last entry gone there is no latest reading, so its chip must go too and not keep
    // showing the old value.
    EXPECT_FALSE(card->findChild<QWidget*>(QStringLiteral("phChip")));
}

TEST_F(GrowingCardTest, WaterAddedKeepsItsUnitAndAFullChangeAnswersBothReminders) {
    addHydroPlanting(QStringLiteral("lettuce"), HydroSystem::ebbAndFlow);
    addReminder(db(), {.id = QStringLiteral("check"), .notes = QStringLiteral("hydro:check:p1")});
    addReminder(db(), {.id = QStringLiteral("change"), .notes = QStringLiteral("hydro:fullchange:p1")});
    // The planting id p10 begins with p1, so matching keys by their beginning would wrongly
    // complete this reminder along with the right one.
    addReminder(db(), {.id = QStringLiteral("other"), .notes = QStringLiteral("hydro:fullchange:p10")});
    auto* card = openCard<HydroGrowingCard>("hydroGrowingCard");
    ASSERT_TRUE(card);
    // Runs one whole round through the sheet: open, choose the action, fill in the water, save and
    // wait for it to close. A failed ASSERT inside leaves only this lambda, and the test goes on
    // after it.
    const auto logOnce = [&](HydroSolutionAction action, const QString& water, int unitIndex) {
        auto* sheet =
            openedSheet<LogSolutionSheet>(card->findChild<QPushButton*>(QStringLiteral("logReadingButton")));
        ASSERT_TRUE(sheet);
        // The action comes first because it decides whether the water field is offered and whether
        // its content is stored.
        sheet->setAction(action);
        sheet->findChild<QLineEdit*>(QStringLiteral("waterField"))->setText(water);
        sheet->findChild<QComboBox*>(QStringLiteral("volumeUnitCombo"))->setCurrentIndex(unitIndex);
        QPointer<LogSolutionSheet> alive(sheet);
        sheet->findChild<QPushButton*>(QStringLiteral("saveButton"))->click();
        ASSERT_TRUE(pumpUntil([&] { return !alive || !alive->isVisible(); }));
    };
    // Index 1 of the unit list is gallons, as the stored unit below confirms.
    logOnce(HydroSolutionAction::partialChange, QStringLiteral("5"), 1);
    auto rows = HydroService(db()).logs(QStringLiteral("p1"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].volumeAdded, 5.0);
    EXPECT_EQ(rows[0].volumeAddedUnit, HydroVolumeUnit::gallons);
    // A partial change completes the regular check but leaves the full change due, since part of
    // the old solution is still in use.
    EXPECT_EQ(reminder(db(), QStringLiteral("check"))->status, ReminderStatus::completed);
    EXPECT_EQ(reminder(db(), QStringLiteral("change"))->status, ReminderStatus::pending);

    // A unit is still selected while the water field is empty. This tells an entry without water
    // from one where a unit is stored with no amount.
    logOnce(HydroSolutionAction::fullChange, QString(), 1);
    rows = HydroService(db()).logs(QStringLiteral("p1"));
    ASSERT_EQ(rows.size(), 2u);
    // Both entries are logged under the same fixed clock, so the row is found by its action and
    // not by its position.
    const auto full = std::find_if(rows.begin(), rows.end(), [](const HydroSolutionLog& l) {
        return l.action == HydroSolutionAction::fullChange;
    });
    ASSERT_NE(full, rows.end());
    EXPECT_FALSE(full->volumeAdded) << "no water typed: no volume and no unit";
    EXPECT_FALSE(full->volumeAddedUnit);
    EXPECT_EQ(reminder(db(), QStringLiteral("change"))->status, ReminderStatus::completed);
    EXPECT_EQ(reminder(db(), QStringLiteral("other"))->status, ReminderStatus::pending)
        << "keys match exactly";
}

TEST_F(GrowingCardTest, AquaponicsHidesEcButStillClassifiesIt) {
    addHydroPlanting(QStringLiteral("lettuce"), HydroSystem::aquaponics);
    // Stored through the service before the page opens and dated a day earlier than the clock, so
    // an entry made later in the test is clearly the newer one.
    HydroService(db()).addLog({.plantingId = QStringLiteral("p1"),
                               .loggedAt = QDateTime(QDate(2026, 3, 8), QTime(12, 0)),
                               .ec = 2.5,
                               .solutionTempC = 22.0});
    auto* card = openCard<HydroGrowingCard>("hydroGrowingCard");
    ASSERT_TRUE(card);
    EXPECT_EQ(textOf(card, "hydroHeading"), QStringLiteral("Aquaponic system"));
    // The EC target is not shown for aquaponics, yet the logged value still gets a chip below that
    // is judged against the crop's band.
    EXPECT_FALSE(card->findChild<QLabel*>(QStringLiteral("targetEc")));
    EXPECT_EQ(textOf(card, "targetPh"), QStringLiteral("6–7"));
    ASSERT_TRUE(pumpUntil([&] { return card->findChild<QWidget*>(QStringLiteral("ecChip")) != nullptr; }));
    // Lettuce has an EC band of 1.2 to 1.8, which is 0.6 wide. A near-edge margin of 15 % ends at
    // 1.8 + 0.09 = 1.89, and 2.5 lies well beyond that.
    EXPECT_EQ(card->findChild<QWidget*>(QStringLiteral("ecChip"))->property("status").toInt(),
              static_cast<int>(HydroReadingStatus::outOfBand));
    // There is no limit for temperature, so its chip is shown without a verdict.
    EXPECT_EQ(card->findChild<QWidget*>(QStringLiteral("tempChip"))->property("status").toInt(),
              static_cast<int>(HydroReadingStatus::noTarget));

    auto* sheet =
        openedSheet<LogSolutionSheet>(card->findChild<QPushButton*>(QStringLiteral("logReadingButton")));
    ASSERT_TRUE(sheet);
    EXPECT_FALSE(sheet->findChild<QLineEdit*>(QStringLiteral("ecField"))->isVisibleTo(sheet));
    // The water field belongs to actions that add water. It is hidden for a plain reading and
    // appears with the switch to a top-up.
    EXPECT_FALSE(sheet->findChild<QLineEdit*>(QStringLiteral("waterField"))->isVisibleTo(sheet));
    sheet->setAction(HydroSolutionAction::topUp);
    EXPECT_TRUE(sheet->findChild<QLineEdit*>(QStringLiteral("waterField"))->isVisibleTo(sheet));
    sheet->findChild<QLineEdit*>(QStringLiteral("waterField"))->setText(QStringLiteral("5"));
    // The switch hides the field but may leave its text there, so saving has to go by the action
    // and not by what the field contains.
    sheet->setAction(HydroSolutionAction::phAdjust);
    QPointer<LogSolutionSheet> alive(sheet);
    sheet->findChild<QPushButton*>(QStringLiteral("saveButton"))->click();
    ASSERT_TRUE(pumpUntil([&] { return !alive || !alive->isVisible(); }));
    const auto rows = HydroService(db()).logs(QStringLiteral("p1"));
    ASSERT_EQ(rows.size(), 2u);
    // logs returns the newest entry first: 9 March comes before the one stored for 8 March.
    EXPECT_EQ(rows[0].action, HydroSolutionAction::phAdjust) << "an adjustment needs no values";
    EXPECT_FALSE(rows[0].volumeAdded) << "water typed under another action is not saved";
    EXPECT_FALSE(rows[0].volumeAddedUnit);
}

TEST_F(GrowingCardTest, StagesMoveAndSpentAsksWhetherToArchive) {
    // The method sets the word used for the quantity, so 6 with this method reads "6 logs".
    addMushroomPlanting(MushroomMethod::log, 6);
    auto* card = openCard<MushroomGrowingCard>("mushroomGrowingCard");
    ASSERT_TRUE(card);
    EXPECT_FALSE(find<QWidget>("fertilizerCard"));
    EXPECT_FALSE(find<QWidget>("diseaseCard"));
    EXPECT_EQ(textOf(card, "factMethod"), QStringLiteral("Logs"));
    EXPECT_EQ(textOf(card, "factSubstrate"), QStringLiteral("oak"));
    EXPECT_EQ(textOf(card, "factQuantity"), QStringLiteral("6 logs"));
    EXPECT_TRUE(textOf(card, "mushroomGuidance").startsWith(QStringLiteral("Logs colonize")));
    auto* stage = card->findChild<QComboBox*>(QStringLiteral("stageCombo"));
    // An unset stage is shown as no selection with a placeholder, so it does not look like the
    // first stage in the list.
    EXPECT_EQ(stage->currentIndex(), -1);
    EXPECT_EQ(stage->placeholderText(), QStringLiteral("Set stage"));

    // Reads the planting again at each call, so that the waits below see changes made after the
    // lambda was created.
    const auto stored = [&] { return plantingOf(db(), QStringLiteral("p1")); };
    // Emits the signal that a user's choice sends, without moving the combo box itself. Its text
    // can change to "Fruiting" only because the card follows the stored stage.
    stage->activated(3);
    ASSERT_TRUE(pumpUntil([&] { return stored().mushroomStage == MushroomStage::fruiting; }));
    ASSERT_TRUE(pumpUntil([&] { return stage->currentText() == QStringLiteral("Fruiting"); }));

    // Picks the last step, index 5, and answers the question it raises with the given button. The
    // button name is copied into the driver's callback. The dialog may open a little later, so the
    // lambda polls until the driver has fired.
    const auto answerSpent = [&](const char* button) {
        const QString name = QString::fromLatin1(button);
        ModalDriver answer([name](QWidget* modal) {
            EXPECT_EQ(modal->objectName(), QStringLiteral("markSpentDialog"));
            modal->findChild<QPushButton*>(name)->click();
        });
        stage->activated(5);
        EXPECT_TRUE(pumpUntil([&] { return answer.fired(); }));
        pump();
    };
    answerSpent("spentCancel");
    // Cancelling must leave both the stored stage and the displayed one where they were.
    EXPECT_EQ(stored().mushroomStage, MushroomStage::fruiting);
    EXPECT_EQ(stage->currentText(), QStringLiteral("Fruiting")) << "the drop-down shows the stored stage";

    answerSpent("spentJustMark");
    ASSERT_TRUE(pumpUntil([&] { return stored().mushroomStage == MushroomStage::spent; }));
    // Marking as spent and archiving are separate: this answer changes the stage and leaves the
    // planting active.
    EXPECT_EQ(stored().status, PlantingStatus::active);

    answerSpent("spentArchive"); // asks again while already spent
    ASSERT_TRUE(pumpUntil([&] { return stored().status == PlantingStatus::archived; }));
    EXPECT_EQ(stored().mushroomStage, MushroomStage::spent);
    // The archive answer also records why the planting ended, and the stage stays spent.
    EXPECT_EQ(stored().archivedReason, ArchivedReason::harvestedOut);
}

// Here the quantity is stored but not shown: its wording comes from the method, and a bare 6 would
// not say what is being counted.
TEST_F(GrowingCardTest, AMushroomWithoutMethodShowsNeitherMethodNorQuantity) {
    addMushroomPlanting(std::nullopt, 6);
    auto* card = openCard<MushroomGrowingCard>("mushroomGrowingCard");
    ASSERT_TRUE(card);
    EXPECT_FALSE(card->findChild<QLabel*>(QStringLiteral("factMethod")));
    EXPECT_FALSE(card->findChild<QLabel*>(QStringLiteral("factQuantity")));
    EXPECT_TRUE(card->findChild<QLabel*>(QStringLiteral("mushroomGuidance"))->isHidden());
}

// Follows the same path as the solution entry: a refused value, a failed write, a successful
// retry, then a cancelled and a confirmed delete.
TEST_F(GrowingCardTest, AHarvestIsCheckedLoggedAndDeletedAfterAsking) {
    addMushroomPlanting(MushroomMethod::blockBucket, 2);
    auto* card = openCard<MushroomGrowingCard>("mushroomGrowingCard");
    ASSERT_TRUE(card);
    EXPECT_EQ(textOf(card, "emptyHarvests"), QStringLiteral("No harvests logged yet."));
    auto* sheet =
        openedSheet<LogFlushSheet>(card->findChild<QPushButton*>(QStringLiteral("logHarvestButton")));
    ASSERT_TRUE(sheet);
    // The unit starts at ounces and is not touched, which is why the stored row is expected to
    // have ounces further down.
    EXPECT_EQ(sheet->findChild<QComboBox*>(QStringLiteral("yieldUnitCombo"))->currentText(),
              QStringLiteral("oz"));
    auto* yield = sheet->findChild<QLineEdit*>(QStringLiteral("yieldField"));
    auto* save = sheet->findChild<QPushButton*>(QStringLiteral("saveHarvestButton"));
    auto* error = sheet->findChild<QLabel*>(QStringLiteral("sheetError"));
    // The check in the sheet catches the negative yield before any write, so the row count stays
    // at zero.
    yield->setText(QStringLiteral("-8"));
    save->click();
    EXPECT_EQ(error->text(), QStringLiteral("A yield can't be below 0."));
    EXPECT_EQ(db().mushroomFlushes().count(), 0);

    db().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON mushroom_flushes "
                                "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    yield->setText(QStringLiteral("8"));
    save->click();
    pump();
    EXPECT_EQ(error->text(), QStringLiteral("Could not save this entry. Nothing was logged; try again."));
    EXPECT_TRUE(save->isEnabled());
    EXPECT_EQ(yield->text(), QStringLiteral("8"));

    // Only the trigger is removed. The 8 typed earlier is still in the field and is what the retry
    // stores.
    db().execute(QStringLiteral("DROP TRIGGER refuse"));
    QPointer<LogFlushSheet> alive(sheet);
    save->click();
    ASSERT_TRUE(pumpUntil([&] { return !alive || !alive->isVisible(); }));
    const auto rows = db().mushroomFlushes().all();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].yieldAmount, 8.0);
    EXPECT_EQ(rows[0].yieldUnit, MushroomYieldUnit::ounces);
    // The notes were left empty and are stored as no value, not as an empty text.
    EXPECT_FALSE(rows[0].notes);
    // The row's title is only the date; the amount and unit are in the subtitle, read after this
    // wait has shown that the row exists.
    ASSERT_TRUE(pumpUntil([&] { return rowTitles(card) == QStringList{QStringLiteral("Mar 9, 2026")}; }));
    EXPECT_EQ(textOf(card, "logSubtitle"), QStringLiteral("8 oz"));

    {
        ModalDriver keep(
            [](QWidget* modal) { static_cast<ConfirmDeleteDialog*>(modal)->cancelButton()->click(); });
        card->findChild<QToolButton*>(QStringLiteral("deleteEntryButton"))->click();
        EXPECT_TRUE(keep.fired());
    }
    // The row is still there after cancelling, so the click on the delete button alone removes
    // nothing.
    EXPECT_EQ(db().mushroomFlushes().count(), 1);
    ModalDriver confirm(
        [](QWidget* modal) { static_cast<ConfirmDeleteDialog*>(modal)->deleteButton()->click(); });
    card->findChild<QToolButton*>(QStringLiteral("deleteEntryButton"))->click();
    ASSERT_TRUE(pumpUntil([&] { return rowTitles(card).isEmpty(); }));
    // The confirmed delete leaves its record under this table's own name, as it does for the
    // solution log.
    EXPECT_EQ(db().deletedRows().count(QStringLiteral("\"entity_table\" = 'mushroom_flushes'")), 1);
}

} // namespace
} // namespace vd
