#pragma once

// Which reminders lead to an action, where telling needs the file: the care steps' rules.

#include <QString>

namespace vd {

class GardenDatabase;
struct Reminder;

// Keys of reminders that ask for a feeding: category and mid-season fertilising, stage feeding,
// and care steps whose lifecycle rule (still in the database) has the action fertilize.
bool isFertilizeReminder(GardenDatabase& db, const QString& key);

// Whether opening the reminder should lead to an action rather than only to the Tasks list: it
// has an action kind, is a bundle, asks for a feeding, or is about one hive, flock or animal.
bool reminderRoutesToAction(GardenDatabase& db, const Reminder& reminder);

} // namespace vd
