#pragma once

// Where the Tasks screen is reached from: the home shell's Tasks tab (mounted when the library
// loads), the week card and a tapped reminder notification.

#include <QString>
#include <optional>

namespace vd {

class GardenDatabase;
struct ThisWeekDigest;

// Pushes a page titled "Tasks" around the Tasks screen from the shell; with a reminder id (a
// tapped notification) the screen highlights that reminder and opens its action once.
void openTasksPage(std::optional<QString> payload);

// Makes a tapped notification open the Tasks page with its payload. Runs when the library loads;
// tests that reset the notification service call it again.
void routeNotificationTapsToTasks();

// The dashboard's this-week card: the weekly digest without irrigation advice and pest alerts.
// Runs on a worker thread.
ThisWeekDigest thisWeekDigest(GardenDatabase& db);

} // namespace vd
