#pragma once

// Where the Tasks screen is reached from: the home shell's Tasks tab (mounted when the library
// loads), the week card and a tapped reminder notification.

#include "data/api/result.h"

#include <QFuture>
#include <QString>
#include <optional>

class QWidget;

namespace vd {

class ProviderContainer;
class TasksApi;
struct WeeklyDigest;

// The Tasks tab's page. The shell builds it anew on a switch between the wide and the narrow
// layout and each time the tab is chosen: the view the user chose (calendar or list, order, tab)
// is kept for the session and applied to each new page.
QWidget* tasksTabPage(QWidget* parent, ProviderContainer* container = nullptr);
// Back to the list, oldest first, Active (tests).
void forgetTasksTabChoice();

// Pushes a page titled "Tasks" around the Tasks screen from the shell; with a reminder id (a
// tapped notification) the screen highlights that reminder and opens its action once.
void openTasksPage(std::optional<QString> payload);

// Makes a tapped notification open the Tasks page with its payload. Runs when the library loads;
// tests that reset the notification service call it again.
void routeNotificationTapsToTasks();

// The dashboard's this-week card: the weekly digest without irrigation advice; pest pressure once
// an iNaturalist sync has found the county. On the data thread.
QFuture<Result<WeeklyDigest>> thisWeekDigest(TasksApi& tasks);

} // namespace vd
