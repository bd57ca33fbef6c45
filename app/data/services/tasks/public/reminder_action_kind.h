#pragma once

// Which piece of work a reminder asks for, read from the key in its notes. This is the one place
// that says which reminder opens which action; the Tasks screen, the notification taps, the mute
// action and the weekly digest all read keys through it.

#include <QString>
#include <optional>

namespace vd {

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

} // namespace vd
