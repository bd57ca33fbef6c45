/*
 * Drives the notification service against a fake desktop that records what it shows and cancels. A
 * pinned clock decides whether a reminder is due, and the outcome of each call is compared with
 * what reached the desktop. Availability is settled at set-up and then kept, so tests that change
 * it do so before the first call to the service. Taps travel the other way, from the desktop
 * through the service to a handler.
 */
#include "data/services/notifications/notification_service.h"
#include "platform/clock.h"
#include "support/fake_plugins.h"
#include "support/fresh_notification_service.h"

#include <QSet>
#include <gtest/gtest.h>

namespace vd {
namespace {

const QDateTime kNotifyNow = QDateTime(QDate(2026, 5, 10), QTime(9, 30));

// Member order matters: the platform is built before the service and destroyed after it, so the
// service lives wholly within the fake platform. The clock is pinned before a test body runs.
class NotificationServiceTest : public ::testing::Test {
protected:
    test::FakeNotifications& desktop() { return *platform.notifications; }
    test::FakePlatform platform;
    test::FreshNotificationService service;
    ScopedClock clock{kNotifyNow};
};

TEST_F(NotificationServiceTest, ShowsOnlyWhatIsDueAndSaysWhetherItWasShown) {
    struct Case {
        const char* what;
        QDateTime due;
        bool desktopShows;
        ScheduleOutcome outcome;
    };
    // Only a time strictly before now is shown: 09:29 fires, while 09:30 itself and 09:31 are
    // skipped. A refused toast has an outcome of its own, so the caller can tell it from one that
    // was not due.
    const std::vector<Case> cases{
        {"a minute ago", kNotifyNow.addSecs(-60), true, ScheduleOutcome::firedNow},
        {"exactly now", kNotifyNow, true, ScheduleOutcome::skippedSilent},
        {"in a minute", kNotifyNow.addSecs(60), true, ScheduleOutcome::skippedSilent},
        {"due, but the desktop refuses", kNotifyNow.addSecs(-60), false, ScheduleOutcome::showFailed},
    };
    for (const Case& c : cases) {
        // The cases share one desktop, so toasts of the case before would spoil the count.
        desktop().shown.clear();
        desktop().showSucceeds = c.desktopShows;
        const auto outcome = service->scheduleOneShot(17, QStringLiteral("Water"), QStringLiteral("Beds"),
                                                      c.due, QStringLiteral("reminder-1"));
        EXPECT_EQ(scheduleOutcomeText(outcome), scheduleOutcomeText(c.outcome)) << c.what;
        EXPECT_EQ(desktop().shown.size(), c.outcome == ScheduleOutcome::firedNow ? 1u : 0u) << c.what;
    }
    // The last case left the desktop refusing toasts.
    desktop().showSucceeds = true;
    service->scheduleOneShot(17, QStringLiteral("Water"), QString(), kNotifyNow.addSecs(-1),
                             QStringLiteral("r"));
    ASSERT_EQ(desktop().shown.size(), 1u);
    EXPECT_EQ(desktop().shown[0].id, 17);
    EXPECT_EQ(desktop().shown[0].payload, QStringLiteral("r"));
}

TEST_F(NotificationServiceTest, AFailedSetUpKeepsItSilentForGood) {
    desktop().available = false;
    EXPECT_TRUE(service->isSilent());
    EXPECT_FALSE(service->showNow(QStringLiteral("Hello"), QStringLiteral("World")));
    // A minute overdue would fire on a working desktop, so the skip comes from the failed set-up
    // and not from the time.
    EXPECT_EQ(service->scheduleOneShot(1, QStringLiteral("t"), QString(), kNotifyNow.addSecs(-60)),
              ScheduleOutcome::skippedSilent);
    desktop().available = true; // not retried in this process
    EXPECT_EQ(service->scheduleOneShot(1, QStringLiteral("t"), QString(), kNotifyNow.addSecs(-60)),
              ScheduleOutcome::skippedSilent);
    // Cancelling while silent is harmless and isn't passed on to the desktop, whose list of
    // cancelled ids stays empty.
    service->cancel(1);
    EXPECT_TRUE(desktop().shown.empty());
    EXPECT_TRUE(desktop().cancelled.empty());
}

TEST(NotificationServiceWithoutPlugin, IsSilent) {
    PluginRegistry empty;
    PluginRegistry* previous = Platform::registry();
    // The registry is swapped before the service is made, so that it finds no notification plugin.
    Platform::setRegistry(&empty);
    test::FreshNotificationService service;
    EXPECT_TRUE(service->isSilent());
    EXPECT_FALSE(service->showNow(QStringLiteral("t"), QString()));
    // The global pointer must not be left on a local registry that ends with this test; later
    // tests would read through it.
    Platform::setRegistry(previous);
}

TEST_F(NotificationServiceTest, ATapHandsThePayloadToTheHandler) {
    // Set-up comes before the handler is set, so the first tap meets a service that is ready but
    // has no one to tell.
    service->ensureInitialized();
    QStringList taps;
    desktop().tap(QStringLiteral("reminder-1")); // no handler yet: nothing happens
    service->setTapHandler([&](const QString& payload) { taps << payload; });
    desktop().tap(QString()); // a toast without payload
    desktop().tap(QStringLiteral("reminder-2"));
    // The early tap isn't kept for a handler set later, and a tap without payload isn't handed on,
    // which leaves one entry from three taps.
    EXPECT_EQ(taps, QStringList{QStringLiteral("reminder-2")});
}

TEST_F(NotificationServiceTest, EveryToastWithoutReminderGetsItsOwnId) {
    EXPECT_TRUE(service->showNow(QStringLiteral("Frost tonight"), QStringLiteral("Cover the beds")));
    EXPECT_TRUE(service->showNow(QStringLiteral("Frost tonight"), QStringLiteral("Cover the beds")));
    ASSERT_EQ(desktop().shown.size(), 2u);
    // Title and body are the same both times, so the id can't be derived from the text alone.
    EXPECT_NE(desktop().shown[0].id, desktop().shown[1].id);
    EXPECT_EQ(desktop().shown[0].payload, QString());
}

TEST(NotificationId, IsStableAndNonNegative) {
    QSet<int> seen;
    for (const char* id : {"", "a", "reminder-1", "bbcbddac-3e4b-5a80-bf55-4a3da265ad65", "ÿ✓"}) {
        const int n = NotificationService::idFor(QString::fromUtf8(id));
        EXPECT_GE(n, 0) << id;
        EXPECT_EQ(n, NotificationService::idFor(QString::fromUtf8(id))) << id;
        seen.insert(n);
    }
    // Being stable isn't enough: a constant would pass the checks in the loop. Five distinct ids
    // from five inputs rule that out.
    EXPECT_EQ(seen.size(), 5);
    EXPECT_FALSE(ReminderHealthService::remindersMayBeBlocked());
}

} // namespace
} // namespace vd
