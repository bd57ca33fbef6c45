#include "features/tasks/reminder_list_model.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace vd {
namespace {

std::vector<Reminder> reminders(std::initializer_list<int> numbers) {
    std::vector<Reminder> out;
    for (const int n : numbers) {
        Reminder r{};
        r.id = QStringLiteral("r%1").arg(n);
        r.title = QStringLiteral("Task %1").arg(n);
        out.push_back(r);
    }
    return out;
}

QStringList shownIds(const ReminderListModel& model) {
    QStringList ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids << model.reminderAt(row).id;
    return ids;
}

// A long list read a page at a time: it keeps its length and its rows stand where they are, so
// the view keeps its place; only the rows not read yet stand empty.
TEST(ReminderListModelTest, AListReadInPartsKeepsItsLengthAndItsRows) {
    ReminderListModel model;
    model.setReminders(reminders({0, 1, 2}), 6);
    EXPECT_EQ(shownIds(model), (QStringList{"r0", "r1", "r2", "", "", ""}));
    EXPECT_TRUE(model.isPartial());

    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    // Read further: filled in where the rows stand.
    model.setReminders(reminders({0, 1, 2, 3, 4}), 6);
    EXPECT_EQ(shownIds(model), (QStringList{"r0", "r1", "r2", "r3", "r4", ""}));
    EXPECT_EQ(resets.count() + removed.count() + inserted.count(), 0);

    // One finished: the rows read lose it and the next moves up; the list is one shorter.
    model.setReminders(reminders({0, 2, 3, 4, 5}), 5);
    EXPECT_EQ(shownIds(model), (QStringList{"r0", "r2", "r3", "r4", "r5"}));
    EXPECT_FALSE(model.isPartial());
    EXPECT_EQ(resets.count(), 0);

    // A new one at the top of a list read in part: the last row read falls back among the unread.
    model.setReminders(reminders({0, 2}), 5);
    model.setReminders(reminders({9, 0}), 6);
    EXPECT_EQ(shownIds(model), (QStringList{"r9", "r0", "", "", "", ""}));
    EXPECT_EQ(resets.count(), 0);

    // Everything finished.
    model.setReminders({}, 0);
    EXPECT_EQ(model.rowCount(), 0);
}

} // namespace
} // namespace vd
