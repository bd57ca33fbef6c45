#pragma once

// Which piece of work a reminder asks for, read from the key in its notes. This is the one place
// that says which reminder opens which action; the Tasks screen, the notification taps, the mute
// action and the weekly digest all read keys through it.

#include <QString>
#include <optional>

namespace vd {

class GardenDatabase;
struct Reminder;

// The actions chosen by key prefix, in the order their prefixes are tested.
enum class ReminderActionKind {
    succession,
    compostTurn,
    compostWater,
    compostTemp,
    fertigationRefill,
    watering,
    rotationPlan,
    plotCapacity,
};

// The key of notes that hold exactly one bracketed key and nothing else (blanks around it
// allowed): "[compost-turn-b1]" gives "compost-turn-b1". Notes without brackets (the bare keys of
// the hydroponic and mushroom services), with anything besides the key, or "[user]" (a task the
// user wrote) give none.
std::optional<QString> reminderDedupeKey(const std::optional<QString>& notes);
std::optional<QString> reminderDedupeKey(const Reminder& reminder);

// The action of a key: the first prefix of the table it starts with; none for any other key.
std::optional<ReminderActionKind> actionKindForKey(const QString& key);
std::optional<ReminderActionKind> reminderActionKind(const Reminder& reminder);

// Bundle reminders over all hives or all flocks ("interval-bundle-…").
bool isIntervalBundleKey(const QString& key);

// Keys of reminders that ask for a feeding: category and mid-season fertilising, stage feeding,
// and care steps whose lifecycle rule (still in the database) has the action fertilize.
bool isFertilizeReminder(GardenDatabase& db, const QString& key);

// Whether opening the reminder should lead to an action rather than only to the Tasks list: it
// has an action kind, is a bundle, asks for a feeding, or is about one hive, flock or animal.
bool reminderRoutesToAction(GardenDatabase& db, const Reminder& reminder);

} // namespace vd
