#pragma once

#include "data/tables/reminders_table.h"
#include "shared/providers/providers.h"

#include <vector>

namespace vd {

// Open reminders of every place (pending, fired, snoozed), earliest due first.
extern const StreamProvider<std::vector<Reminder>> pendingRemindersProvider;
// The 50 most recently finished reminders of every place (completed, dismissed), newest first.
extern const StreamProvider<std::vector<Reminder>> completedRemindersProvider;

inline constexpr int kDoneListLimit = 50;

} // namespace vd
