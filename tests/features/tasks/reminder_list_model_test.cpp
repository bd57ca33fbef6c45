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

std::vector<Reminder> firstReminders(int count) {
    std::vector<Reminder> out;
    for (int n = 0; n < count; ++n) {
        Reminder r{};
        r.id = QStringLiteral("r%1").arg(n);
        out.push_back(r);
    }
    return out;
}

// A list far longer than a view lays out: past the rows read stand no more empty rows than the
// model shows, more as it is read, each step announced to the view, and the whole list once read.
TEST(ReminderListModelTest, AVeryLongListShowsOnlySomeOfItsUnreadRows) {
    constexpr int kShown = ReminderListModel::kUnreadRowsShown;
    constexpr int kTotal = 3 * kShown;
    ReminderListModel model;
    int announced = 0; // the rows the view was told of
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { announced = model.rowCount(); });
    QObject::connect(&model, &QAbstractItemModel::rowsInserted,
                     [&](const QModelIndex&, int first, int last) { announced += last - first + 1; });
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved,
                     [&](const QModelIndex&, int first, int last) { announced -= last - first + 1; });

    model.setFirstReminders(firstReminders(40), kTotal);
    EXPECT_EQ(model.rowCount(), 40 + kShown);
    EXPECT_EQ(model.reminderAt(39).id, QStringLiteral("r39"));
    EXPECT_EQ(model.reminderAt(40).id, QString());

    struct Step {
        const char* name;
        int read, total;
        int rows; // as the view has them
    } steps[] = {
        {"read further", 200, kTotal, 200 + kShown},
        {"read close to the end", kTotal - kShown / 2, kTotal, kTotal},
        {"read to the end", kTotal, kTotal, kTotal},
        {"many finished", 500, kTotal - kShown, 500 + kShown},
        {"most finished", 10, 10 + kShown / 4, 10 + kShown / 4},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        model.setReminders(firstReminders(step.read), step.total);
        EXPECT_EQ(model.rowCount(), step.rows);
        EXPECT_EQ(announced, step.rows);
        EXPECT_EQ(model.isPartial(), step.read < step.total);
        EXPECT_EQ(model.reminderAt(step.read - 1).id, QStringLiteral("r%1").arg(step.read - 1));
    }
}

} // namespace
} // namespace vd
