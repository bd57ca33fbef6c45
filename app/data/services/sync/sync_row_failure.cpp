#include "data/services/sync/public/sync_row_failure.h"

#include <array>
#include <utility>

namespace vd {

namespace {

constexpr std::array<std::pair<const char*, const char*>, 7> kSyncRecordNames{{
    {"planting_year_ratings", "a planting's yearly performance rating"},
    {"hive_winter_configs", "a hive's winter record"},
    {"plantings", "a planting"},
    {"varieties", "a variety"},
    {"crops", "a crop"},
    {"reminders", "a reminder"},
    {"zones", "a bed/zone"},
}};

} // namespace

QString SyncRowFailure::describe() const {
    for (const auto& [name, words] : kSyncRecordNames)
        if (table == QLatin1String(name))
            return QString::fromUtf8(words);
    return QStringLiteral("a ") + table + QStringLiteral(" record");
}

} // namespace vd
