#pragma once

#include <QColor>

namespace vd {

struct ColorScheme;
struct Reminder;

// What a reminder is about, for the colour of its calendar marker.
enum class ReminderCategory { plants, hives, flock, livestock, compost, user, other };

// The first that fits: the target's kind (planting; hive, queen, inspection or harvest; flock or
// bird; livestock), then compost keys, then a task the user wrote; everything else is "other".
ReminderCategory categorizeReminder(const Reminder& reminder);

// One colour per category, no two alike.
QColor categoryColor(ReminderCategory category, const ColorScheme& scheme);

} // namespace vd
