#pragma once

#include <QDateTime>
#include <QMutex>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace vd {

class NotificationsPlugin;

// What became of a reminder handed to the notification service.
enum class ScheduleOutcome {
    scheduled,     // handed to the system for later delivery (never on this build)
    firedNow,      // its time had come and the desktop showed it
    skippedSilent, // not shown: its time has not come yet, or notifications are off
    showFailed,    // its time had come but the desktop did not show it; try again later
};
// "ScheduleOutcome." and the value's name.
QString scheduleOutcomeText(ScheduleOutcome outcome);

// The one facade for desktop notifications. Nothing is handed to the desktop for later: a
// reminder due later is shown by a later pending-notification pass. Safe to call from any thread;
// a show from a worker thread waits briefly for the desktop's answer.
//
// Set-up happens once per process: when it fails (no plug-in, no bus, no server) the service is
// silent for the rest of the process and every operation quietly does nothing.
class NotificationService {
public:
    using TapHandler = std::function<void(const QString& payload)>;

    static constexpr bool osNotificationsSupported = true;

    static NotificationService& instance();

    // Sets up the desktop plug-in on the first call; later calls return at once.
    void ensureInitialized();
    bool isSilent();

    // Shows one notification now. A click calls the tap handler with the payload; without a
    // payload a click does nothing. Returns whether the desktop showed it.
    bool showNow(const QString& title, const QString& body,
                 const std::optional<QString>& payload = std::nullopt);

    // Shows the notification at once when `due` lies strictly before now (firedNow, or showFailed
    // when the desktop refused); otherwise, or while silent, shows nothing (skippedSilent).
    ScheduleOutcome scheduleOneShot(int notificationId, const QString& title, const QString& body,
                                    const QDateTime& due,
                                    const std::optional<QString>& payload = std::nullopt);

    // Withdraws the notification shown under that id, if it is still on screen.
    void cancel(int notificationId);

    // The notification id of a reminder: stable, non-negative, below 2^31.
    static int idFor(const QString& reminderId);

    // The payload of the notification that started the application; none on this desktop build.
    std::optional<QString> launchPayload() const { return std::nullopt; }

    // The one routine that receives tapped payloads (the Tasks area sets it to open the Tasks page).
    void setTapHandler(TapHandler handler);

    // Forgets the set-up and the handler (tests, after they swap the platform plug-ins).
    void resetForTests();

private:
    NotificationService() = default;
    std::shared_ptr<NotificationsPlugin> livePlugin();
    void onTap(const QString& payload);

    QMutex m_mutex;
    bool m_initialized = false;
    bool m_silent = false;
    std::shared_ptr<NotificationsPlugin> m_plugin;
    TapHandler m_tapHandler;
    std::shared_ptr<std::atomic<bool>> m_tapsLive; // cleared by a reset, so an old plug-in's taps are dropped
};

// Whether the system may be blocking reminders; on this desktop build it never is.
class ReminderHealthService {
public:
    static bool remindersMayBeBlocked() { return false; }
    // Would open the system's notification settings for the application; nothing on this build.
    static void openAppSettings() {}
};

} // namespace vd
