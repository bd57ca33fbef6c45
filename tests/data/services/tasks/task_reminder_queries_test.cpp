#include "data/services/tasks/task_reminder_queries.h"

#include "support/garden_rows.h"
#include "support/reminder_rows.h"
#include "support/temp_database.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

const QDateTime kTaskQueriesNow(QDate(2026, 5, 20), QTime(10, 0));

QStringList idsOf(const std::vector<Reminder>& reminders) {
    QStringList ids;
    for (const auto& r : reminders)
        ids << r.id;
    return ids;
}

TEST(TaskReminderQueriesTest, ListsSplitOpenFromFinishedInTheirOrders) {
    TempDatabase temp;
    GardenDatabase& db = temp.db();
    addReminder(db, {.id = QStringLiteral("later"), .scheduledFor = kTaskQueriesNow.addDays(2)});
    addReminder(
        db,
        {.id = QStringLiteral("soon-a"), .status = ReminderStatus::fired, .scheduledFor = kTaskQueriesNow});
    addReminder(
        db,
        {.id = QStringLiteral("soon-b"), .status = ReminderStatus::snoozed, .scheduledFor = kTaskQueriesNow});
    addReminder(db, {.id = QStringLiteral("done-old"),
                     .status = ReminderStatus::completed,
                     .completedAt = kTaskQueriesNow.addDays(-3)});
    addReminder(db, {.id = QStringLiteral("done-new"),
                     .status = ReminderStatus::dismissed,
                     .completedAt = kTaskQueriesNow.addDays(-1)});
    TaskReminderQueries queries(db);
    EXPECT_EQ(idsOf(queries.openReminders()),
              (QStringList{QStringLiteral("soon-a"), QStringLiteral("soon-b"), QStringLiteral("later")}));
    EXPECT_EQ(idsOf(queries.finishedReminders()),
              (QStringList{QStringLiteral("done-new"), QStringLiteral("done-old")}));
    EXPECT_EQ(idsOf(queries.finishedReminders(1)), QStringList{QStringLiteral("done-new")});
    EXPECT_EQ(queries.reminderById(QStringLiteral("later"))->scheduledFor, kTaskQueriesNow.addDays(2));
    EXPECT_FALSE(queries.reminderById(QStringLiteral("gone")));
}

TEST(TaskReminderQueriesTest, APageOfTheOpenListCountsWhatItLeavesOut) {
    TempDatabase temp;
    GardenDatabase& db = temp.db();
    for (int i = 0; i < 6; ++i)
        addReminder(db, {.id = QStringLiteral("r%1").arg(i),
                         .status = i == 1 ? ReminderStatus::snoozed : ReminderStatus::pending,
                         .scheduledFor = kTaskQueriesNow.addDays(i - 2)});
    addReminder(db, {.id = QStringLiteral("done"),
                     .status = ReminderStatus::completed,
                     .scheduledFor = kTaskQueriesNow.addDays(-5),
                     .completedAt = kTaskQueriesNow});
    TaskReminderQueries queries(db);
    const OpenReminderPage page = queries.openReminderPage(3, false, kTaskQueriesNow);
    EXPECT_EQ(idsOf(page.reminders), (QStringList{"r0", "r1", "r2"}));
    EXPECT_EQ(page.total, 6);
    EXPECT_EQ(page.overdue, 2);
    EXPECT_EQ(page.asOf, kTaskQueriesNow);
    EXPECT_EQ(idsOf(queries.openReminderPage(3, true, kTaskQueriesNow).reminders),
              (QStringList{"r5", "r4", "r3"}));
    EXPECT_TRUE(queries.openReminderPage(0, false, kTaskQueriesNow).reminders.empty());
    // Read whole, the page is the open list, latest first its reverse.
    auto whole = queries.openReminderPage(100, true, kTaskQueriesNow).reminders;
    std::reverse(whole.begin(), whole.end());
    EXPECT_EQ(whole, queries.openReminders());
    EXPECT_EQ(idsOf(queries.overdueReminders(kTaskQueriesNow)), (QStringList{"r0", "r1"}));
}

TEST(TaskReminderQueriesTest, APositionCountsTheRowsBeforeItInEitherOrder) {
    TempDatabase temp;
    GardenDatabase& db = temp.db();
    addReminder(db, {.id = QStringLiteral("late"), .scheduledFor = kTaskQueriesNow.addDays(3)});
    // Due at the same time: the one made first comes first.
    addReminder(db, {.id = QStringLiteral("a"), .scheduledFor = kTaskQueriesNow});
    addReminder(
        db, {.id = QStringLiteral("b"), .status = ReminderStatus::snoozed, .scheduledFor = kTaskQueriesNow});
    addReminder(db, {.id = QStringLiteral("early"),
                     .status = ReminderStatus::fired,
                     .scheduledFor = kTaskQueriesNow.addDays(-1)});
    addReminder(
        db,
        {.id = QStringLiteral("done"), .status = ReminderStatus::completed, .completedAt = kTaskQueriesNow});
    TaskReminderQueries queries(db);
    const QStringList order = idsOf(queries.openReminders());
    ASSERT_EQ(order, (QStringList{"early", "a", "b", "late"}));
    for (int i = 0; i < order.size(); ++i) {
        EXPECT_EQ(queries.openReminderPosition(order[i], false), i) << order[i].toStdString();
        EXPECT_EQ(queries.openReminderPosition(order[i], true), order.size() - 1 - i)
            << order[i].toStdString();
    }
    EXPECT_EQ(queries.openReminderPosition(QStringLiteral("done"), false), -1);
    EXPECT_EQ(queries.openReminderPosition(QStringLiteral("gone"), true), -1);
}

TEST(TaskReminderQueriesTest, TheRuleKindComesFromTheTemplateWhileItIsThere) {
    TempDatabase temp;
    GardenDatabase& db = temp.db();
    addTemplate(db, {QStringLiteral("insp"), QStringLiteral("Inspect"), RuleKind::inspectionDue,
                     QStringLiteral("{}")});
    addReminder(db, {.id = QStringLiteral("made"), .ruleTemplateId = QStringLiteral("insp")});
    addReminder(db, {.id = QStringLiteral("own")});
    TaskReminderQueries queries(db);
    EXPECT_EQ(queries.ruleKindOf(*reminder(db, QStringLiteral("made"))), RuleKind::inspectionDue);
    EXPECT_FALSE(queries.ruleKindOf(*reminder(db, QStringLiteral("own"))));
    auto orphan = *reminder(db, QStringLiteral("made"));
    orphan.ruleTemplateId = QStringLiteral("gone");
    EXPECT_FALSE(queries.ruleKindOf(orphan));
}

} // namespace
} // namespace vd
