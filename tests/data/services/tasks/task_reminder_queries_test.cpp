#include "data/services/tasks/task_reminder_queries.h"

#include "support/garden_rows.h"
#include "support/reminder_rows.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

const QDateTime kNow(QDate(2026, 5, 20), QTime(10, 0));

QStringList idsOf(const std::vector<Reminder>& reminders) {
    QStringList ids;
    for (const auto& r : reminders)
        ids << r.id;
    return ids;
}

TEST(TaskReminderQueriesTest, ListsSplitOpenFromFinishedInTheirOrders) {
    TempDatabase temp;
    GardenDatabase& db = temp.db();
    addReminder(db, {.id = QStringLiteral("later"), .scheduledFor = kNow.addDays(2)});
    addReminder(db, {.id = QStringLiteral("soon-a"), .status = ReminderStatus::fired, .scheduledFor = kNow});
    addReminder(db,
                {.id = QStringLiteral("soon-b"), .status = ReminderStatus::snoozed, .scheduledFor = kNow});
    addReminder(db, {.id = QStringLiteral("done-old"),
                     .status = ReminderStatus::completed,
                     .completedAt = kNow.addDays(-3)});
    addReminder(db, {.id = QStringLiteral("done-new"),
                     .status = ReminderStatus::dismissed,
                     .completedAt = kNow.addDays(-1)});
    TaskReminderQueries queries(db);
    EXPECT_EQ(idsOf(queries.openReminders()),
              (QStringList{QStringLiteral("soon-a"), QStringLiteral("soon-b"), QStringLiteral("later")}));
    EXPECT_EQ(idsOf(queries.finishedReminders()),
              (QStringList{QStringLiteral("done-new"), QStringLiteral("done-old")}));
    EXPECT_EQ(idsOf(queries.finishedReminders(1)), QStringList{QStringLiteral("done-new")});
    EXPECT_EQ(queries.reminderById(QStringLiteral("later"))->scheduledFor, kNow.addDays(2));
    EXPECT_FALSE(queries.reminderById(QStringLiteral("gone")));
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
