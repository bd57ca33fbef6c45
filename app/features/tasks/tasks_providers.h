#pragma once

#include "data/services/tasks/public/tasks_api.h"
#include "shared/providers/providers.h"

#include <QDate>
#include <utility>
#include <vector>

namespace vd {

// Open reminders of every place (pending, fired, snoozed), earliest due first.
extern const StreamProvider<std::vector<Reminder>> pendingRemindersProvider;
// The open reminders due on the days from the first to the last of the key, counted by kind (the
// calendar's page). Dropped when no calendar shows it.
extern const Family<StreamProvider<std::vector<CalendarDayKinds>>, std::pair<QDate, QDate>>
    calendarDaysProvider;
// The open reminders due on one local day, earliest first, as many as the key's number (the
// calendar's day list, read as far as it was scrolled).
extern const Family<StreamProvider<std::vector<Reminder>>, std::pair<QDate, int>> openRemindersOnProvider;
// The 50 most recently finished reminders of every place (completed, dismissed), newest first.
extern const StreamProvider<std::vector<Reminder>> completedRemindersProvider;

} // namespace vd
