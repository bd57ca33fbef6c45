/*
 * Checks the pass that shows due reminders as desktop notifications and records them as fired.
 * Reminders are put in a temporary database, the clock stands still at kNow, and a fake desktop
 * records what is shown and withdrawn and can be told to refuse or be absent. A test runs the pass
 * and then compares the fake's record with the status stored in the database, since the two must
 * agree: what was shown is fired, what was not stays pending.
 */
#include "data/db/connection.h"
#include "data/services/reminders/pending_notifications.h"
#include "platform/clock.h"
#include "support/fake_plugins.h"
#include "support/fresh_notification_service.h"
#include "support/local_zone.h"
#include "support/reminder_rows.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace vd {
namespace {

using test::addReminder;

// No zone is given, so this is 9:30 in the computer's local time, and the tests place their
// reminders relative to it.
const QDateTime kNow(QDate(2026, 5, 10), QTime(9, 30));

// Members are built from top to bottom and destroyed in reverse, so the fake platform is there
// before the notification service and outlives it, and the clock is put back first.
class PendingNotifications : public ::testing::Test {
protected:
    GardenDatabase& db() { return temp.db(); }
    test::FakeNotifications& desktop() { return *platform.notifications; }
    // Reads the row afresh from the database at each call. The reminder must exist, as the result
    // is dereferenced without a check.
    ReminderStatus statusOf(const char* id) { return test::reminder(db(), QString::fromLatin1(id))->status; }

    test::FakePlatform platform;
    test::FreshNotificationService service;
    test::TempDatabase temp;
    ScopedClock clock{kNow};
};

// What is due depends on "now" and the day: every test runs in each zone of the table.
class PendingNotificationsZones : public test::InEveryZone<PendingNotifications> {};
VD_IN_EVERY_ZONE(PendingNotificationsZones);

TEST_P(PendingNotificationsZones, ShowsWhatIsDueOnceAndMarksItFired) {
    // Two days back, so that it differs from kNow: the check on updatedAt below can then tell an
    // untouched value from one set by the pass.
    const QDateTime created = kNow.addDays(-2);
    addReminder(db(), {.id = QStringLiteral("due"),
                       .title = QStringLiteral("Water"),
                       .scheduledFor = kNow.addSecs(-60),
                       .createdAt = created,
                       .body = QStringLiteral("Beds 1-3")});
    addReminder(db(), {.id = QStringLiteral("snoozed"),
                       .title = QStringLiteral("Feed"),
                       .status = ReminderStatus::snoozed,
                       .scheduledFor = kNow.addSecs(-5),
                       .createdAt = created});
    addReminder(db(),
                {.id = QStringLiteral("tomorrow"), .scheduledFor = kNow.addDays(1), .createdAt = created});
    // Its time is past too, so it is the status alone that keeps it from being shown a second
    // time.
    addReminder(db(), {.id = QStringLiteral("fired"),
                       .status = ReminderStatus::fired,
                       .scheduledFor = kNow.addDays(-1),
                       .createdAt = created});

    const auto counts = _runPendingNotificationPass(db());
    // The two are the pending one 60 seconds overdue and the snoozed one 5 seconds overdue: a
    // snoozed reminder fires like a pending one once its time has come.
    EXPECT_EQ(counts.firedNow, 2);
    ASSERT_EQ(desktop().shown.size(), 2u);
    EXPECT_EQ(desktop().shown[0].title, QStringLiteral("Water"));
    EXPECT_EQ(desktop().shown[0].body, QStringLiteral("Beds 1-3"));
    // The payload carries the reminder's own text id, while the desktop gets a number derived from
    // it by idFor. The same number is used later to withdraw the notification.
    EXPECT_EQ(desktop().shown[0].payload, QStringLiteral("due"));
    EXPECT_EQ(desktop().shown[0].id, NotificationService::idFor(QStringLiteral("due")));
    EXPECT_EQ(desktop().shown[1].body, QString()); // no body: an empty one

    const auto due = test::reminder(db(), QStringLiteral("due"));
    EXPECT_EQ(due->status, ReminderStatus::fired);
    EXPECT_EQ(due->firedAt, kNow);
    // Firing sets firedAt but leaves updatedAt alone.
    EXPECT_EQ(due->updatedAt, created);
    EXPECT_EQ(statusOf("snoozed"), ReminderStatus::fired);
    EXPECT_EQ(statusOf("tomorrow"), ReminderStatus::pending);
    // The notification stays on screen: nothing was withdrawn.
    EXPECT_TRUE(desktop().cancelled.empty());

    // The clock has not moved, so both reminders are still past their time; the stored status is
    // what stops a second showing.
    desktop().shown.clear();
    EXPECT_EQ(_runPendingNotificationPass(db()).firedNow, 0);
    EXPECT_TRUE(desktop().shown.empty());
}

TEST_P(PendingNotificationsZones, ARefusedNotificationIsTriedAgainNextPass) {
    addReminder(db(), {.id = QStringLiteral("due"), .scheduledFor = kNow.addSecs(-60)});
    desktop().showSucceeds = false;
    // The reminder may be marked only after the desktop has accepted it. Marked before, a refused
    // notification would be lost, since the next pass skips fired ones.
    EXPECT_EQ(_runPendingNotificationPass(db()).firedNow, 0);
    const auto after = test::reminder(db(), QStringLiteral("due"));
    EXPECT_EQ(after->status, ReminderStatus::pending);
    EXPECT_EQ(after->firedAt, std::nullopt);

    desktop().showSucceeds = true;
    EXPECT_EQ(_runPendingNotificationPass(db()).firedNow, 1);
    EXPECT_EQ(statusOf("due"), ReminderStatus::fired);
}

TEST_P(PendingNotificationsZones, WhileSilentNothingIsMarked) {
    // Differs from a refusal: here the desktop offers no notifications at all, and the pass must
    // leave due reminders pending.
    desktop().available = false;
    addReminder(db(), {.id = QStringLiteral("due"), .scheduledFor = kNow.addSecs(-60)});
    const auto counts = _runPendingNotificationPass(db());
    EXPECT_EQ(counts.firedNow, 0);
    EXPECT_EQ(counts.rescheduled, 0);
    EXPECT_EQ(statusOf("due"), ReminderStatus::pending);
}

TEST_P(PendingNotificationsZones, DuplicatesAreCollapsedAndWithdrawnFirst) {
    const QString key = QStringLiteral("[frost]");
    // Both share key and due time and differ in when they were created: a day ago and an hour ago.
    // The newer one is kept.
    addReminder(db(), {.id = QStringLiteral("old"),
                       .notes = key,
                       .scheduledFor = kNow.addSecs(-60),
                       .createdAt = kNow.addDays(-1)});
    addReminder(db(), {.id = QStringLiteral("new"),
                       .notes = key,
                       .scheduledFor = kNow.addSecs(-60),
                       .createdAt = kNow.addSecs(-3600)});
    _runPendingNotificationPass(db());
    EXPECT_EQ(statusOf("old"), ReminderStatus::dismissed);
    EXPECT_EQ(statusOf("new"), ReminderStatus::fired);
    // Collapsing has to come before showing, or both would appear. The dismissed one is also
    // withdrawn from the desktop, where an earlier showing might still be visible.
    EXPECT_EQ(desktop().cancelled, std::vector<int>{NotificationService::idFor(QStringLiteral("old"))});
    ASSERT_EQ(desktop().shown.size(), 1u);
    EXPECT_EQ(desktop().shown[0].payload, QStringLiteral("new"));
}

TEST_P(PendingNotificationsZones, TheStaleAlarmPurgeRunsOnce) {
    const QString marker = QString::fromLatin1(kStaleAlarmPurgeMarker);
    _syncPendingNotifications(db());
    // The first sync leaves the marker set in the preferences, and a later sync must not clear it.
    EXPECT_EQ(platform.preferences->bools.value(marker), true);
    platform.preferences->bools[marker] = true;
    _syncPendingNotifications(db());
    EXPECT_EQ(platform.preferences->bools.value(marker), true);
}

// SQLite calls this at each commit. Returning 0 lets the commit go ahead; any other value would
// turn it into a rollback.
int countCommit(void* commits) {
    ++*static_cast<int*>(commits);
    return 0;
}

// After a long absence hundreds fall due at once: each is shown and marked, a batch to a commit,
// so the open screens read their reminders again a few times rather than once for each.
TEST_F(PendingNotifications, ManyDueAtOnceAreMarkedInAFewCommits) {
    // One transaction for all the rows spares a commit for each insert. Due times run from 60 to
    // 659 seconds ago, so all 600 are overdue.
    db().transaction([&] {
        for (int i = 0; i < 600; ++i)
            addReminder(db(), {.id = QStringLiteral("r%1").arg(i), .scheduledFor = kNow.addSecs(-60 - i)});
    });
    addReminder(db(), {.id = QStringLiteral("later"), .scheduledFor = kNow.addDays(1)});
    int commits = 0;
    sqlite3* handle = db().connection()->handle();
    // Installed after the rows are written, so just the pass is counted. It is removed again right
    // after, because SQLite keeps the pointer to the local counter.
    sqlite3_commit_hook(handle, &countCommit, &commits);
    const auto counts = _runPendingNotificationPass(db());
    sqlite3_commit_hook(handle, nullptr, nullptr);
    EXPECT_EQ(counts.firedNow, 600);
    EXPECT_EQ(desktop().shown.size(), 600u);
    // A commit for each reminder would give 600; three leaves room for batches of a few hundred.
    EXPECT_LE(commits, 3);
    for (int i = 0; i < 600; ++i) {
        const auto r = test::reminder(db(), QStringLiteral("r%1").arg(i));
        ASSERT_EQ(r->status, ReminderStatus::fired) << i;
        ASSERT_EQ(r->firedAt, kNow) << i;
    }
    EXPECT_EQ(statusOf("later"), ReminderStatus::pending);
}

TEST(PendingNotificationsDatabaseFailure, IsPrintedAndNotThrown) {
    test::FakePlatform platform;
    test::FreshNotificationService service;
    // SQLite does not create missing folders, so this database cannot be opened. The object is
    // made outside the check below, so the failure has to surface inside the sync, which must
    // swallow it.
    GardenDatabase broken(QStringLiteral("/nonexistent/folder/garden.sqlite"));
    EXPECT_NO_THROW(_syncPendingNotifications(broken));
}

} // namespace
} // namespace vd
