#pragma once

// The writes that finish, postpone or mute a reminder, each with its notification brought up to
// date. Every caller (the task tiles, the notification taps, auto-completion) goes through these.

#include "data/services/tasks/public/mute_outcome.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace vd {

class GardenDatabase;
struct Reminder;

inline constexpr qint64 kSnoozeSeconds = 86'400;

// Status completed with completed_at and updated_at `now` for every id, in one statement; then
// the notification of each is withdrawn, in order.
void completeReminders(GardenDatabase& db, const QStringList& ids, const QDateTime& now);
// The same two halves apart, for a caller whose transaction must commit before any notification
// is withdrawn.
void markRemindersCompleted(GardenDatabase& db, const QStringList& ids, const QDateTime& now);
void withdrawReminderNotifications(const QStringList& ids);
// Status dismissed, the same way.
void dismissReminders(GardenDatabase& db, const QStringList& ids, const QDateTime& now);
// Moves the reminder to `now` plus one day (scheduled_for and snoozed_to), status snoozed, and
// hands the new time to the notification service. Returns the new time.
QDateTime snoozeReminder(GardenDatabase& db, const Reminder& reminder, const QDateTime& now);

// Mutes the reminder's key family for the rest of the calendar year (a suppression with the
// reminder's title as reason) and dismisses the reminder.
MuteOutcome muteReminder(GardenDatabase& db, const Reminder& reminder, const QDateTime& now);
// Takes a mute back: deletes that suppression row only (the reminder stays dismissed).
void unmuteReminderKey(GardenDatabase& db, const QString& suppressionKey);

} // namespace vd
