#include "shared/animals/archive_animal_sheet.h"
#include "shared/animals/process_animal_dialog.h"

#include "data/helpers/property_time_zone.h"
#include "platform/clock.h"
#include "shared/bottom_sheet.h"
#include "shared/snack_bar.h"
#include "support/modal_driver.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace vd;

namespace {

const QDateTime kNow(QDate(2026, 6, 10), QTime(9, 30));

class AnimalDialogsTest : public ::testing::Test {
protected:
    ScopedClock clock{kNow};
};

TEST_F(AnimalDialogsTest, ArchiveSheetOffersFiveReasonsAndSavesOnceOneIsChosen) {
    ArchiveAnimalSheet sheet(kNow.addDays(-400),
                             [](ArchivedReason r) { return QStringLiteral("label ") + enumName(r); });
    const auto rows = sheet.findChildren<QRadioButton*>();
    ASSERT_EQ(rows.size(), 5);
    const QStringList expected{"deceased", "predated", "escaped", "sold", "gaveAway"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(rows[i]->objectName(), "archiveReason_" + expected[i]);
        EXPECT_EQ(rows[i]->text(), "label " + expected[i]);
    }
    auto* save = sheet.findChild<QPushButton*>("archiveSaveButton");
    EXPECT_FALSE(save->isEnabled());
    EXPECT_EQ(sheet.findChild<QLabel*>("archiveDateText")->text(), "Jun 10, 2026");

    std::optional<ArchiveAnimalChoice> saved;
    QObject::connect(&sheet, &ArchiveAnimalSheet::saved, [&](const ArchiveAnimalChoice& c) { saved = c; });
    rows[2]->click();
    ASSERT_TRUE(save->isEnabled());
    sheet.setDate(QDate(2026, 3, 1));
    save->click();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->reason, ArchivedReason::escaped);
    EXPECT_EQ(saved->date, dateOnly(QDate(2026, 3, 1)));
    EXPECT_EQ(saved->date.time(), QTime(12, 0));
}

TEST_F(AnimalDialogsTest, ArchiveDateStaysBetweenAcquisitionAndToday) {
    ArchiveAnimalSheet sheet(kNow, {});
    EXPECT_EQ(sheet.earliestDate(), QDate(2026, 6, 10));
    sheet.setDate(QDate(2026, 6, 1));
    EXPECT_EQ(sheet.date().date(), QDate(2026, 6, 10));
    sheet.setDate(QDate(2026, 7, 1));
    EXPECT_EQ(sheet.date().date(), QDate(2026, 6, 10));

    // The calendar opened from the date row offers no day before the acquisition.
    QDate earliest;
    test::ModalDriver driver([&](QWidget* modal) {
        if (auto* calendar = modal->findChild<QCalendarWidget*>("calendar"))
            earliest = calendar->minimumDate();
        modal->close();
    });
    sheet.findChild<QPushButton*>("archiveDateRow")->click();
    EXPECT_TRUE(driver.fired());
    EXPECT_EQ(earliest, QDate(2026, 6, 10));
}

TEST_F(AnimalDialogsTest, ADismissedArchiveSheetGivesNothing) {
    QWidget window;
    window.show();
    test::ModalDriver driver([](QWidget* modal) { static_cast<BottomSheet*>(modal)->reject(); });
    EXPECT_FALSE(showArchiveAnimalSheet(&window, kNow.addDays(-3), {}));
    EXPECT_TRUE(driver.fired());
}

TEST_F(AnimalDialogsTest, ProcessDialogStepsThroughTheGroup) {
    ProcessAnimalDialog dialog(5, AnimalNoun::birds());
    auto* minus = dialog.findChild<QToolButton*>("processMinus");
    auto* plus = dialog.findChild<QToolButton*>("processPlus");
    auto* count = dialog.findChild<QLabel*>("processCount");
    auto* remaining = dialog.findChild<QLabel*>("processRemaining");
    auto* weight = dialog.findChild<QLineEdit*>("processWeight");
    EXPECT_EQ(count->text(), "5 of 5");
    EXPECT_FALSE(plus->isEnabled());
    EXPECT_TRUE(remaining->isHidden());
    EXPECT_EQ(weight->placeholderText(), "e.g. 125 for the whole batch");
    minus->click();
    EXPECT_EQ(count->text(), "4 of 5");
    EXPECT_FALSE(remaining->isHidden());
    // Counted through the plural rules: never "1 birds".
    EXPECT_EQ(remaining->text(), "The remaining 1 bird will stay active in the parent row.");
    minus->click();
    EXPECT_EQ(remaining->text(), "The remaining 2 birds will stay active in the parent row.");
    for (int i = 0; i < 5; ++i)
        minus->click();
    EXPECT_EQ(count->text(), "1 of 5");
    EXPECT_FALSE(minus->isEnabled());
    EXPECT_EQ(weight->placeholderText(), "e.g. 4.8");
    EXPECT_EQ(dialog.findChild<QPushButton*>("processDateButton")->text(), "Processed on Wed, Jun 10, 2026");
}

TEST_F(AnimalDialogsTest, ProcessDialogForOneAnimalHasNoStepper) {
    ProcessAnimalDialog dialog(1, AnimalNoun::animals());
    EXPECT_FALSE(dialog.findChild<QToolButton*>("processMinus"));
    EXPECT_EQ(dialog.findChild<QLineEdit*>("processWeight")->placeholderText(), "e.g. 4.8");
    dialog.setDate(QDate(2019, 1, 1));
    EXPECT_EQ(dialog.date().date(), kNow.addSecs(-157680000).date()) << "at most five years back";
}

TEST_F(AnimalDialogsTest, ProcessDialogChecksTheWeight) {
    struct Case {
        const char* weight;
        const char* notes;
        bool accepted;
        std::optional<double> lb;
        std::optional<QString> notesOut;
    };
    const std::vector<Case> cases{
        {" 0 ", "", false, std::nullopt, std::nullopt},
        {"-2", "", false, std::nullopt, std::nullopt},
        {"heavy", "", false, std::nullopt, std::nullopt},
        {"", "   ", true, std::nullopt, std::nullopt},
        {"4.75", "  freezer 2 ", true, 4.75, QStringLiteral("freezer 2")},
    };
    for (const Case& c : cases) {
        ProcessAnimalDialog dialog(3, AnimalNoun::birds());
        dialog.show();
        dialog.findChild<QLineEdit*>("processWeight")->setText(QString::fromUtf8(c.weight));
        dialog.findChild<QPlainTextEdit*>("processNotes")->setPlainText(QString::fromUtf8(c.notes));
        dialog.findChild<QPushButton*>("processSave")->click();
        auto* messenger = dialog.findChild<SnackBarMessenger*>();
        if (!c.accepted) {
            EXPECT_TRUE(dialog.isVisible()) << c.weight;
            EXPECT_FALSE(dialog.choice()) << c.weight;
            ASSERT_TRUE(messenger->current()) << c.weight;
            EXPECT_EQ(messenger->current()->text(), "Weight must be a positive number, or leave blank.");
            continue;
        }
        ASSERT_TRUE(dialog.choice()) << c.weight;
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.choice()->quantity, 3);
        EXPECT_EQ(dialog.choice()->dressedWeightLb, c.lb);
        EXPECT_EQ(dialog.choice()->notes, c.notesOut);
        EXPECT_EQ(dialog.choice()->date, dateOnly(kNow));
    }
}

TEST_F(AnimalDialogsTest, CancelGivesNothing) {
    QWidget window;
    window.show();
    test::ModalDriver driver(
        [](QWidget* modal) { modal->findChild<QPushButton*>("processCancel")->click(); });
    EXPECT_FALSE(showProcessAnimalDialog(&window, 4, AnimalNoun::birds()));
    EXPECT_TRUE(driver.fired());
}

} // namespace
