#pragma once

namespace vd {

class GardenDatabase;

// Brings desktop notifications up to date: collapses duplicate reminders, then shows every
// pending or snoozed reminder whose time has come and marks it fired. Nothing is handed to the
// desktop for later, so this pass is what turns a reminder that falls due into a notification.
// A reminder the desktop did not show stays pending and is tried again by the next pass.
//
// Call it off the UI thread: it waits for the desktop's answer to each notification. It never
// throws; failures are printed.
void syncPendingNotifications(); // on a database instance of its own
void _syncPendingNotifications(GardenDatabase& db);

struct PendingNotificationCounts {
    int rescheduled = 0;
    int firedNow = 0;
};
// The pass itself, throwing on a database failure (the two functions above catch). It starts with
// the one-time purge of alarms an older installation handed to the system, which only makes sure
// the notification service is set up and remembers in the preference store that it ran.
PendingNotificationCounts _runPendingNotificationPass(GardenDatabase& db);

inline constexpr const char* kStaleAlarmPurgeMarker = "notifications.staleAlarmsPurged";

} // namespace vd
