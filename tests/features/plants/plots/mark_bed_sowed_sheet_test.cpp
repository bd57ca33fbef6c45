/*
 * Opens a sheet over one bed that holds two planned plantings and checks what saving it does to
 * the test database. Each test opens the sheet, edits entries by planting id, calls save and pumps
 * the event loop, then reads the plantings back to see which turned active. When something already
 * grows in the bed, saving asks a question that the scripted presenter answers, so the answer has
 * to be queued before save is called. Refused, dismissed and failed saves are judged by rows that
 * stay planned.
 */
#include "features/plants/plots/mark_bed_sowed_sheet.h"

#include "data/services/plot_links/plot_row_service.h"
#include "features/plants/plots/row_picker_field.h"
#include "platform/clock.h"
#include "support/plant_screen_fixture.h"
#include "support/scripted_plot_presenter.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

namespace vd {
namespace {

using namespace vd::test;

class MarkBedSowedSheetTest : public PlantScreenTest {
protected:
    void SetUp() override {
        PlantScreenTest::SetUp();
        addPlace(db(), QStringLiteral("home"));
        addPlot(db(), QStringLiteral("b1"), QStringLiteral("home"), QStringLiteral("Bed 1"));
        addPlantCrop(db(), {.id = QStringLiteral("tom"), .name = QStringLiteral("Tomato")});
        addPlantCrop(db(), {.id = QStringLiteral("bean"), .name = QStringLiteral("Bean")});
        addPlantVariety(db(), QStringLiteral("roma"), QStringLiteral("tom"), QStringLiteral("Roma"));
        // The variety id bean-unspec is the crop id plus a suffix and stands for a crop without a
        // named variety. That gives one entry labelled with crop and variety and one labelled with
        // the crop name alone.
        reserve(QStringLiteral("r1"), QStringLiteral("roma"));
        reserve(QStringLiteral("r2"), QStringLiteral("bean-unspec"));
    }
    // Writes the bed twice, as the planting's zoneId and as a plot link. The default planned
    // status makes the planting a candidate for the sheet; tests pass active to stand for plants
    // that already grow in the bed.
    void reserve(const QString& id, const QString& variety, PlantingStatus status = PlantingStatus::planned) {
        addPlantRow(db(), {.id = id, .varietyId = variety, .status = status, .zoneId = QStringLiteral("b1")});
        linkPlot(db(), id, QStringLiteral("b1"));
    }
    // With no value in only, the sheet lists the bed's reserved plantings; an id narrows it to
    // that one. The pump lets the sheet load before a test looks at its entries, so a status
    // changed after this call leaves the list stale.
    std::unique_ptr<MarkBedSowedSheet> open(const std::optional<QString>& only = std::nullopt) {
        auto sheet = std::make_unique<MarkBedSowedSheet>(*container, QStringLiteral("b1"),
                                                         QStringLiteral("Bed 1"), only);
        sheet->show();
        pump();
        return sheet;
    }
    // A new service over the same database for each call, so a test reads the stored rows and not
    // something the sheet holds.
    PlotRowService rows() { return PlotRowService(db()); }

    // Fixes today at 3 May 2025, which the sheet must offer as its default sowing date.
    ScopedClock clock{QDateTime(QDate(2025, 5, 3), QTime(9, 0))};
    // The choices member holds the answers to hand out and asked records the questions, so a test
    // can check both the outcome and whether the user was disturbed at all.
    ScriptedPlotPresenter presenter;
};

TEST_F(MarkBedSowedSheetTest, ListsTheReservedCropsTickedWithTheirLabels) {
    auto sheet = open();
    ASSERT_EQ(sheet->entries().size(), 2u);
    EXPECT_EQ(sheet->chosen(), (QStringList{"r1", "r2"}));
    EXPECT_EQ(sheet->findChild<QCheckBox*>(QStringLiteral("tick_r1"))->text(),
              QStringLiteral("Tomato \u2014 Roma"));
    EXPECT_EQ(sheet->findChild<QCheckBox*>(QStringLiteral("tick_r2"))->text(), QStringLiteral("Bean"));
    EXPECT_EQ(sheet->saveButton()->text(), QStringLiteral("Mark 2 as sowed"));
    EXPECT_EQ(sheet->date(), QDate(2025, 5, 3));
    // Unticking changes the count in the button text from 2 to 0. A save with nothing chosen would
    // have no effect, so the button is also disabled at zero.
    sheet->setTicked(QStringLiteral("r1"), false);
    sheet->setTicked(QStringLiteral("r2"), false);
    EXPECT_EQ(sheet->saveButton()->text(), QStringLiteral("Mark 0 as sowed"));
    EXPECT_FALSE(sheet->saveButton()->isEnabled());
}

TEST_F(MarkBedSowedSheetTest, ASowedOrMissingOnlyPlantingShowsTheEmptyText) {
    // The planting exists and is linked to the bed, but it is active and so no longer waits for
    // sowing. The planned r1 and r2 are in the same bed, so the empty list also shows that they
    // are left out when one planting is asked for.
    reserve(QStringLiteral("a1"), QStringLiteral("bean-unspec"), PlantingStatus::active);
    auto sheet = open(QStringLiteral("a1"));
    EXPECT_TRUE(sheet->entries().empty());
    EXPECT_NE(sheet->findChild<QLabel*>(QStringLiteral("nothingReserved")), nullptr);
    // The empty state builds no save button, so callers have to expect a null pointer here and not
    // a disabled button.
    EXPECT_EQ(sheet->saveButton(), nullptr);
}

TEST_F(MarkBedSowedSheetTest, QuantitiesAndRowsAreWrittenTrimmedAndNewRowsSaved) {
    // Saved in lower case on purpose: the later " North " must match it once trimmed and compared
    // without regard to case, so no second row is added. The planting itself keeps the spelling
    // that was typed.
    rows().addRowIfMissing(QStringLiteral("b1"), QStringLiteral("north"));
    auto sheet = open();
    QSignalSpy saved(sheet.get(), &MarkBedSowedSheet::saved);
    // A date before today, so that the assertions can tell it from the default. One date fills
    // both the started and the transplanted field.
    sheet->setDate(QDate(2025, 4, 20));
    sheet->quantityField(QStringLiteral("r1"))->setText(QStringLiteral(" 7 "));
    // Text that is not a whole number is stored as no quantity and does not block the save, unlike
    // 0 or -3, which are whole numbers but too small.
    sheet->quantityField(QStringLiteral("r2"))->setText(QStringLiteral("2.5"));
    sheet->rowPicker(QStringLiteral("r1"))->edit()->setText(QStringLiteral(" North "));
    sheet->rowPicker(QStringLiteral("r2"))->edit()->setText(QStringLiteral("Edge"));
    sheet->save();
    pump();
    ASSERT_EQ(saved.count(), 1);
    const auto r1 = plantingOf(db(), QStringLiteral("r1"));
    const auto r2 = plantingOf(db(), QStringLiteral("r2"));
    EXPECT_EQ(r1.status, PlantingStatus::active);
    EXPECT_EQ(r1.quantity, 7);
    EXPECT_EQ(r1.rowLabel, QStringLiteral("North"));
    EXPECT_EQ(r1.startedDate.date(), QDate(2025, 4, 20));
    EXPECT_EQ(r1.transplantedDate->date(), QDate(2025, 4, 20));
    EXPECT_EQ(r2.quantity, std::nullopt) << "2.5 is no whole number";
    // The old row stays first with its old spelling and only Edge is appended, which makes two
    // rows and not three.
    EXPECT_EQ(rows().savedRowsFor(QStringLiteral("b1")), (QStringList{"north", "Edge"}));
    EXPECT_TRUE(presenter.asked.isEmpty()) << "nothing grew there: no question";
}

TEST_F(MarkBedSowedSheetTest, AnUntickedEntryKeepsItsTextButIsNotWritten) {
    auto sheet = open();
    // The typed 4 has to survive unticking and ticking again, because the user may change their
    // mind without wanting to retype it.
    sheet->quantityField(QStringLiteral("r1"))->setText(QStringLiteral("4"));
    sheet->setTicked(QStringLiteral("r1"), false);
    sheet->setTicked(QStringLiteral("r1"), true);
    EXPECT_EQ(sheet->quantityField(QStringLiteral("r1"))->text(), QStringLiteral("4"));
    // Ticking again puts the id at the end, so the order of chosen is the order of ticking and not
    // the order of the list.
    EXPECT_EQ(sheet->chosen(), (QStringList{"r2", "r1"}));
    sheet->setTicked(QStringLiteral("r1"), false);
    sheet->save();
    pump();
    // The field still holds 4 at this point, so a save that went by filled fields and not by ticks
    // would show up as a quantity on r1.
    EXPECT_EQ(plantingOf(db(), QStringLiteral("r1")).status, PlantingStatus::planned);
    EXPECT_EQ(plantingOf(db(), QStringLiteral("r1")).quantity, std::nullopt);
    EXPECT_EQ(plantingOf(db(), QStringLiteral("r2")).status, PlantingStatus::active);
}

TEST_F(MarkBedSowedSheetTest, ACountBelowOneIsRefusedInTheSheet) {
    auto sheet = open();
    QSignalSpy saved(sheet.get(), &MarkBedSowedSheet::saved);
    // Both texts parse as whole numbers but lie below one. The disabled button covers clicks;
    // calling save directly checks that the method itself refuses too.
    for (const char* typed : {"0", "-3"}) {
        sheet->quantityField(QStringLiteral("r2"))->setText(QString::fromLatin1(typed));
        EXPECT_FALSE(sheet->saveButton()->isEnabled()) << typed;
        EXPECT_FALSE(sheet->findChild<QLabel*>(QStringLiteral("sowError"))->isHidden()) << typed;
        sheet->save();
        pump();
    }
    EXPECT_EQ(saved.count(), 0);
    EXPECT_EQ(plantingOf(db(), QStringLiteral("r2")).status, PlantingStatus::planned);
    // One is the smallest count accepted. Correcting the text enables the same sheet again, with
    // no need to reopen it.
    sheet->quantityField(QStringLiteral("r2"))->setText(QStringLiteral("1"));
    EXPECT_TRUE(sheet->saveButton()->isEnabled());
}

TEST_F(MarkBedSowedSheetTest, GrowingPlantsAreKeptResetOrLeftWhenDismissed) {
    // An active planting in the same bed is what makes save ask whether to keep or clear what
    // grows there.
    reserve(QStringLiteral("old"), QStringLiteral("bean-unspec"), PlantingStatus::active);
    struct Case {
        const char* name;
        // No value means the question was dismissed, false keeps the old plants and true archives
        // them. Dismissing must cancel the sowing as well, so it is not the same as keeping.
        std::optional<bool> reset;
        PlantingStatus oldAfter;
        PlantingStatus sowedAfter;
    };
    for (const Case& c : {Case{"dismissed", std::nullopt, PlantingStatus::active, PlantingStatus::planned},
                          Case{"keep", false, PlantingStatus::active, PlantingStatus::active},
                          Case{"reset", true, PlantingStatus::archived, PlantingStatus::active}}) {
        // The rounds share one database. After the keep round r1 and r2 are active and would not
        // be listed again, so the statuses are put back before the next sheet opens.
        db().plantings().update(PlantingsCompanion{.status = PlantingStatus::active},
                                QStringLiteral("id = 'old'"));
        db().plantings().update(PlantingsCompanion{.status = PlantingStatus::planned},
                                QStringLiteral("id IN ('r1', 'r2')"));
        auto sheet = open();
        // Replacing the answers and clearing the log keeps each round separate, so the count below
        // is for this save alone. One question covers both sowed plantings.
        presenter.choices = {c.reset};
        presenter.asked.clear();
        sheet->save();
        pump();
        EXPECT_EQ(presenter.asked.size(), 1) << c.name;
        EXPECT_EQ(plantingOf(db(), QStringLiteral("old")).status, c.oldAfter) << c.name;
        EXPECT_EQ(plantingOf(db(), QStringLiteral("r1")).status, c.sowedAfter) << c.name;
        // Comparing the optional with true is false for an empty value as well as for false, so
        // the reason is checked in the reset round only.
        if (c.reset == true) {
            EXPECT_EQ(plantingOf(db(), QStringLiteral("old")).archivedReason,
                      ArchivedReason::removedToMakeRoom);
        }
    }
}

TEST_F(MarkBedSowedSheetTest, AFailedSowingWritesNothingAndGivesTheButtonBack) {
    reserve(QStringLiteral("old"), QStringLiteral("bean-unspec"), PlantingStatus::active);
    auto sheet = open();
    QSignalSpy saved(sheet.get(), &MarkBedSowedSheet::saved);
    // Sowed elsewhere meanwhile: the sheet's list is stale.
    db().plantings().update(PlantingsCompanion{.status = PlantingStatus::active},
                            QStringLiteral("id = 'r2'"));
    // Agreeing to the reset means that the old planting would be archived as part of this save. It
    // has to be active again after the failure, which shows that both changes share one
    // transaction.
    presenter.choices = {true};
    sheet->save();
    pump();
    EXPECT_EQ(saved.count(), 0);
    EXPECT_EQ(plantingOf(db(), QStringLiteral("old")).status, PlantingStatus::active)
        << "the reset rolled back with the sowing";
    // r1 could have been sowed on its own, but one stale entry fails the whole batch, so no half
    // of it is written.
    EXPECT_EQ(plantingOf(db(), QStringLiteral("r1")).status, PlantingStatus::planned);
    // The button works again so that the user can retry after the error.
    EXPECT_TRUE(sheet->saveButton()->isEnabled());
    EXPECT_TRUE(
        sheet->findChild<QLabel*>(QStringLiteral("sowError"))->text().startsWith(QStringLiteral("Could")));
}

TEST_F(MarkBedSowedSheetTest, RowPickerOffersMatchingSavedRows) {
    // The names are chosen to overlap: "rth" occurs inside North row but not in South, and Row 1
    // is the beginning of Row 10.
    for (const char* r : {"North row", "South", "Row 1", "Row 10"})
        rows().addRowIfMissing(QStringLiteral("b1"), QString::fromLatin1(r));
    EXPECT_EQ(RowPickerField::filtered(rows().savedRowsFor(QStringLiteral("b1")), QStringLiteral("rth")),
              (QStringList{"North row"}));
    RowPickerField field(*container, QStringLiteral("b1"), std::nullopt);
    pump();
    QSignalSpy changed(&field, &RowPickerField::changed);
    // Trimmed and without regard to case this equals Row 1, so that chip is checked. Row 10
    // contains the text and is still offered, but a partial match must not count as the chosen
    // row.
    field.edit()->setText(QStringLiteral(" row 1 "));
    auto* one = field.findChild<QPushButton*>(QStringLiteral("rowChip_Row 1"));
    auto* ten = field.findChild<QPushButton*>(QStringLiteral("rowChip_Row 10"));
    ASSERT_TRUE(one && ten);
    EXPECT_TRUE(one->isChecked());
    EXPECT_FALSE(ten->isChecked());
    // A click replaces the typed text with the full saved name and reports it through the same
    // changed signal that typing uses.
    ten->click();
    EXPECT_EQ(field.edit()->text(), QStringLiteral("Row 10"));
    EXPECT_EQ(changed.last().at(0).value<std::optional<QString>>(), QStringLiteral("Row 10"));
    field.edit()->setText(QStringLiteral("Compost"));
    EXPECT_NE(field.findChild<QLabel*>(QStringLiteral("newRowNote")), nullptr);
    // Blank text counts as no row, so value gives nullopt and not an empty string that could be
    // stored as a label.
    field.edit()->setText(QStringLiteral("  "));
    EXPECT_EQ(field.value(), std::nullopt);
    // Without a bed id there are no saved rows to look up, so the chip area is not created at all.
    RowPickerField bare(*container, std::nullopt, QStringLiteral("X"));
    EXPECT_TRUE(bare.findChild<QWidget*>(QStringLiteral("rowChips")) == nullptr);
}

} // namespace
} // namespace vd
