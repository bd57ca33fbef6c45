#include "shared/date_picker.h"

#include "support/modal_driver.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace vd {
namespace {

struct Opened {
    QDate shown;
    bool noteVisible = false;
    QString note;
};

// Opens the picker, notes what it shows, then presses OK.
std::pair<std::optional<QDate>, Opened>
pickAndConfirm(const QDate& initial, const QDate& first, const QDate& last,
               const std::function<void(QCalendarWidget*)>& browse = {}) {
    QWidget window;
    window.resize(800, 600);
    window.show();
    Opened opened;
    test::ModalDriver driver([&](QWidget* dialog) {
        auto* calendar = dialog->findChild<QCalendarWidget*>(QStringLiteral("calendar"));
        if (browse)
            browse(calendar);
        opened.shown = calendar->selectedDate();
        auto* note = dialog->findChild<QLabel*>(QStringLiteral("dateRangeNote"));
        opened.noteVisible = note && note->isVisibleTo(dialog);
        opened.note = note ? note->text() : QString();
        dialog->findChild<QPushButton*>(QStringLiteral("confirmButton"))->click();
    });
    const auto picked = pickDate(&window, initial, first, last);
    EXPECT_TRUE(driver.fired());
    return {picked, opened};
}

TEST(DatePickerTest, APlantingDateReachesBackToNineteenHundred) {
    const auto [picked, opened] = pickAndConfirm(QDate(1995, 4, 1), kEarliestPlantingDate, QDate(2027, 1, 1));
    EXPECT_EQ(picked, QDate(1995, 4, 1)) << "a 1995 fruit tree keeps its date";
    EXPECT_FALSE(opened.noteVisible);
}

TEST(DatePickerTest, ADateOutsideTheRangeSaysWhy) {
    const auto [picked, opened] = pickAndConfirm(QDate(1850, 6, 1), kEarliestPlantingDate, QDate(2027, 1, 1));
    EXPECT_EQ(opened.shown, kEarliestPlantingDate);
    EXPECT_TRUE(opened.noteVisible);
    EXPECT_EQ(opened.note, QStringLiteral("Dates from Jan 1, 1900 to Jan 1, 2027 can be picked here."));

    // Browsing to the first month the calendar offers shows the note too.
    const auto browsed = pickAndConfirm(QDate(2000, 3, 1), kEarliestPlantingDate, QDate(2027, 1, 1),
                                        [](QCalendarWidget* c) { c->setCurrentPage(1900, 1); });
    EXPECT_TRUE(browsed.second.noteVisible);
}

} // namespace
} // namespace vd
