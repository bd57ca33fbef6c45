#pragma once

#include "data/services/tasks/task_reminder_queries.h"
#include "shared/providers/providers.h"

#include <utility>
#include <vector>

namespace vd {

// Open reminders of every place (pending, fired, snoozed), earliest due first.
extern const StreamProvider<std::vector<Reminder>> pendingRemindersProvider;
// The first open reminders of every place, keyed by how many and whether the latest due come
// first: the Active list reads a long list a page at a time. Dropped when no list shows it.
extern const Family<StreamProvider<OpenReminderPage>, std::pair<int, bool>> openReminderPageProvider;
// The 50 most recently finished reminders of every place (completed, dismissed), newest first.
extern const StreamProvider<std::vector<Reminder>> completedRemindersProvider;

} // namespace vd
