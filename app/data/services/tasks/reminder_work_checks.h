#pragma once

// Whether the work a bundle reminder asks for is still outstanding after the user went through
// the hive list or the flock screen.

#include <QString>
#include <QStringList>
#include <vector>

namespace vd {

class GardenDatabase;
struct Flock;
struct Reminder;

inline constexpr int kDefaultInspectionDays = 14;

// Some active flock of the active place (or of none) has no egg log for today or later. Archived
// flocks and the flocks of other places never keep the egg-log bundle open.
bool anyFlockUnloggedToday(GardenDatabase& db);

// Some active hive (any place) was never inspected or not within the last `days` 24-hour days.
bool anyActiveHiveOverdue(GardenDatabase& db, int days);

// The inspection interval of a hive bundle: the integer "days" of its rule template's trigger
// definition, else 14 (no template, no such key, null, or anything that is not a whole number).
int bundleInspectionDays(GardenDatabase& db, const Reminder& reminder);
bool anyHiveOverdue(GardenDatabase& db, const Reminder& reminder);
// The hives a hive bundle stands for: the active hives of the active place (or of none) never
// inspected or not within the bundle's interval, in the order they were added.
QStringList bundleHiveIds(GardenDatabase& db, const Reminder& reminder);

// The flocks the egg-log bundle covers: active, of the active place or of none.
std::vector<Flock> activeFlocksOfActivePlace(GardenDatabase& db);

} // namespace vd
