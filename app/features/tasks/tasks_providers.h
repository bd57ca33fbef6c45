#pragma once

#include "data/services/tasks/task_reminder_queries.h"
#include "shared/providers/providers.h"

#include <vector>

namespace vd {

// Open reminders of every place (pending, fired, snoozed), earliest due first.
extern const StreamProvider<std::vector<Reminder>> pendingRemindersProvider;
// The 50 most recently finished reminders of every place (completed, dismissed), newest first.
extern const StreamProvider<std::vector<Reminder>> completedRemindersProvider;

} // namespace vd
