/*
 * Checks saving a user's own task: a save without a reminderId inserts a pending reminder under a
 * generated id, one with an id rewrites that row, and both cancel the notification that belongs to
 * it. The fixture holds a fake platform, whose list of cancelled ids is the evidence for the last
 * step, a temporary database and a fixed clock. Triggers that abort show that a refused write
 * throws and cancels nothing.
 */
#include "data/services/tasks/user_task_mutator.h"

#include "data/errors.h"
#include "data/services/notifications/notification_service.h"
#include "platform/clock.h"
#include "support/fake_plugins.h"
#include "support/fresh_notification_service.h"
#include "support/reminder_rows.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

const QDateTime kUserTaskNow(QDate(2026, 5, 20), QTime(10, 0));

class UserTaskMutatorTest : public ::testing::Test {
protected:
    GardenDatabase& db() { return temp.db(); }
    // The id source gives the same id on each call, so a test can name the new row, but two new
    // tasks in one test would share it.
    UserTaskMutator mutator() {
        return UserTaskMutator(db(), [] { return QStringLiteral("new-task"); });
    }
    std::vector<int>& withdrawn() { return platform.notifications->cancelled; }

    // Members are built from top to bottom and destroyed in reverse, so the fake platform exists
    // before the service and outlasts it.
    FakePlatform platform;
    FreshNotificationService service;
    TempDatabase temp;
    ScopedClock clock{kUserTaskNow};
};

TEST_F(UserTaskMutatorTest, ANewTaskIsAPendingUserReminder) {
    const auto saved = mutator().save({.title = QStringLiteral("Fix fence"),
                                       .body = QStringLiteral("North side"),
                                       .scheduledFor = kUserTaskNow.addDays(1)});
    EXPECT_EQ(saved.reminderId, QStringLiteral("new-task"));
    EXPECT_FALSE(saved.notificationFailed);
    const auto row = reminder(db(), QStringLiteral("new-task"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->title, QStringLiteral("Fix fence"));
    EXPECT_EQ(row->body, QStringLiteral("North side"));
    EXPECT_EQ(row->scheduledFor, kUserTaskNow.addDays(1));
    EXPECT_EQ(row->status, ReminderStatus::pending);
    EXPECT_EQ(row->notes, QStringLiteral("[user]"));
    EXPECT_FALSE(row->propertyId);
    // Even a first save cancels once, under the number that idFor derives from the new reminder's
    // id.
    EXPECT_EQ(withdrawn(), std::vector<int>{NotificationService::idFor(QStringLiteral("new-task"))});
}

TEST_F(UserTaskMutatorTest, AnEditTakesTheNewTextsAndIsPendingAgain) {
    addReminder(db(), {.id = QStringLiteral("mine"),
                       .title = QStringLiteral("Fix fence"),
                       .notes = QStringLiteral("[user]"),
                       .status = ReminderStatus::snoozed,
                       .body = QStringLiteral("North side")});
    // An edit replaces the old texts as a whole: a save without a body clears North side instead
    // of keeping it.
    const auto saved = mutator().save({.reminderId = QStringLiteral("mine"),
                                       .title = QStringLiteral("Fix the gate"),
                                       .body = std::nullopt,
                                       .scheduledFor = kUserTaskNow.addDays(3)});
    EXPECT_EQ(saved.reminderId, QStringLiteral("mine"));
    const auto row = reminder(db(), QStringLiteral("mine"));
    EXPECT_EQ(row->title, QStringLiteral("Fix the gate"));
    EXPECT_FALSE(row->body);
    EXPECT_EQ(row->scheduledFor, kUserTaskNow.addDays(3));
    // The row was snoozed; saving it with a new time ends the snooze.
    EXPECT_EQ(row->status, ReminderStatus::pending);
    EXPECT_EQ(row->notes, QStringLiteral("[user]"));
    EXPECT_EQ(row->updatedAt, kUserTaskNow);
    EXPECT_EQ(db().reminders().count(), 1);
    EXPECT_EQ(withdrawn(), std::vector<int>{NotificationService::idFor(QStringLiteral("mine"))});
}

// A refused write reaches the caller and leaves the row and its notification as they were.
TEST_F(UserTaskMutatorTest, ARefusedWriteChangesNothing) {
    // Written before the triggers exist, since refuse_insert would stop this insert as well.
    addReminder(db(), {.id = QStringLiteral("mine"),
                       .title = QStringLiteral("Fix fence"),
                       .notes = QStringLiteral("[user]")});
    // Two triggers are needed because a new task inserts and an edit updates. Being TEMP, they
    // belong to this database connection and go when it closes.
    db().execute(QStringLiteral("CREATE TEMP TRIGGER refuse_insert BEFORE INSERT ON reminders BEGIN "
                                "SELECT RAISE(ABORT, 'disk full'); END"));
    db().execute(QStringLiteral("CREATE TEMP TRIGGER refuse_update BEFORE UPDATE ON reminders BEGIN "
                                "SELECT RAISE(ABORT, 'disk full'); END"));
    EXPECT_THROW(mutator().save({.title = QStringLiteral("New"), .scheduledFor = kUserTaskNow.addDays(1)}),
                 SqliteError);
    EXPECT_THROW(mutator().save({.reminderId = QStringLiteral("mine"),
                                 .title = QStringLiteral("Changed"),
                                 .scheduledFor = kUserTaskNow.addDays(1)}),
                 SqliteError);
    EXPECT_EQ(db().reminders().count(), 1);
    EXPECT_EQ(reminder(db(), QStringLiteral("mine"))->title, QStringLiteral("Fix fence"));
    // Cancelling must wait until the write has succeeded; otherwise a task that was never changed
    // would lose its notification.
    EXPECT_TRUE(withdrawn().empty());
}

} // namespace
} // namespace vd
