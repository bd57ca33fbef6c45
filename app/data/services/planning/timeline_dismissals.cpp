#include "data/services/planning/timeline_dismissals.h"

#include "data/db/garden_database.h"
#include "data/helpers/cache_store.h"
#include "platform/clock.h"

#include <chrono>

namespace vd {

std::uint32_t TimelineDismissals::fnv1a(const QString& text) {
    std::uint32_t hash = 2166136261u;
    for (const char c : text.toUtf8()) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

QString TimelineDismissals::cacheKey(const QString& text) {
    return kKeyPrefix + QString::number(fnv1a(text));
}

bool TimelineDismissals::isDismissed(const QString& text) {
    const auto entry = CacheStore(m_db).read(cacheKey(text));
    return entry && entry->isFresherThan(std::chrono::seconds(std::int64_t{kDays} * 86400));
}

void TimelineDismissals::dismiss(const QString& text) {
    CacheStore(m_db).write(cacheKey(text), true);
}

int TimelineDismissals::purgeExpired() {
    const std::int64_t cutoff = Clock::now().toSecsSinceEpoch() - std::int64_t{kDays} * 86400;
    return m_db.execute(
        QStringLiteral("DELETE FROM kv_cache WHERE substr(key, 1, ?) = ? AND updated_at <= ?"),
        {std::int64_t{kKeyPrefix.size()}, kKeyPrefix, cutoff});
}

} // namespace vd
