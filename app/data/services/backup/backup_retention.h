#pragma once

#include <chrono>

namespace vd {

class GardenDatabase;

inline constexpr int kDefaultBackupRetentionDays = 7;
// The stored value that keeps every daily backup.
inline constexpr int kKeepBackupsForever = -1;

// The user's retention setting ("prefs.backup_retention_days"): the stored number without its
// fraction; 7 when it is missing or not a number. A failed read is thrown: guessing 7 would
// rotate away backups the user keeps for longer.
int readBackupRetentionDays(GardenDatabase& db);
// Stores the setting (a whole number of days, or kKeepBackupsForever).
void writeBackupRetentionDays(GardenDatabase& db, int days);

// How long daily backups are kept: "forever" is 36500 days.
std::chrono::days backupRetentionDuration(int days);

} // namespace vd
