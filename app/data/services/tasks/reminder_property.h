#pragma once

// The place a reminder belongs to: its own property, else the property of the record it is about.

#include <QHash>
#include <QString>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;
struct Reminder;

// The reminder's own property_id when set; else, for a target that is a property, planting,
// hive, flock, animal or plot, that row's property_id; none otherwise (a missing row too).
std::optional<QString> resolveReminderPropertyId(GardenDatabase& db, const Reminder& reminder);

// The same for many reminders at once (a few queries per target table), by reminder id; reminders
// without a place are left out.
QHash<QString, QString> resolveReminderPropertyIds(GardenDatabase& db,
                                                   const std::vector<Reminder>& reminders);

} // namespace vd
