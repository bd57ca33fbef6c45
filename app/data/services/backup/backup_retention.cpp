#include "data/services/backup/backup_retention.h"

#include "data/helpers/cache_store.h"

#include <cmath>
#include <limits>

namespace vd {

int readBackupRetentionDays(GardenDatabase& db) {
    const auto entry = CacheStore(db).read(CacheStore::kBackupRetentionDays);
    if (!entry || !entry->value.is_number())
        return kDefaultBackupRetentionDays;
    if (entry->value.is_number_integer()) {
        const auto days = entry->value.get<std::int64_t>();
        if (days < std::numeric_limits<int>::min() || days > std::numeric_limits<int>::max())
            return kDefaultBackupRetentionDays;
        return static_cast<int>(days);
    }
    const double days = std::trunc(entry->value.get<double>());
    if (!std::isfinite(days) || days < std::numeric_limits<int>::min() ||
        days > std::numeric_limits<int>::max())
        return kDefaultBackupRetentionDays;
    return static_cast<int>(days);
}

void writeBackupRetentionDays(GardenDatabase& db, int days) {
    CacheStore(db).write(CacheStore::kBackupRetentionDays, days);
}

std::chrono::days backupRetentionDuration(int days) {
    return std::chrono::days(days == kKeepBackupsForever ? 36500 : days);
}

} // namespace vd
