#pragma once

// Turns a reminder into its work: logs it directly, or opens the form, sheet or page where it is
// logged, and then says whether the reminder may be marked done. The actions never change the
// reminder row themselves; the caller completes it (the task tile's "Mark done") or the
// notification tap does (handleReminderNotificationTap).

#include "data/api/result.h"
#include "data/services/tasks/public/tasks_api.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <memory>

class QWidget;

namespace vd {

class ProviderContainer;
class TasksApi;

// Waits for the action and yields true when the reminder may be marked done, false when the user
// backed out, nothing new was logged, or `context` went away meanwhile; or the failure of a read
// or write it asked for, for the caller to report.
QCoro::Task<Result<bool>> runReminderAction(QPointer<QWidget> context, ProviderContainer* container,
                                            Reminder reminder);

// A tapped notification of an open reminder: a bundle over the only active flock or hive opens its
// form directly; otherwise the reminder's action runs. The reminder is completed here when the
// work was done.
QCoro::Task<> handleReminderNotificationTap(QPointer<QWidget> context, ProviderContainer* container,
                                            Reminder reminder);

// Completes the reminder (status, completed and updated times at one instant) and withdraws its
// notification, on the data thread; a failure is said in a snack bar.
QCoro::Task<> completeFromNotification(std::shared_ptr<TasksApi> tasks, Reminder reminder);

} // namespace vd
