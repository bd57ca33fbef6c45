#include "data/repositories/weather_provider_repository.h"

#include "data/db/garden_database.h"
#include "data/tables/kv_cache_table.h"
#include "platform/clock.h"

namespace vd {

std::optional<QString> WeatherProviderRepository::active() {
    const auto row =
        m_db.kvCache().selectOne(QStringLiteral("\"key\" = ?"), {QString::fromLatin1(kActiveProviderKey)});
    if (!row || row->value.isEmpty())
        return std::nullopt;
    return row->value;
}

void WeatherProviderRepository::setActive(const std::optional<QString>& providerName) {
    const QString key = QString::fromLatin1(kActiveProviderKey);
    if (!providerName || providerName->isEmpty()) {
        m_db.kvCache().deleteWhere(QStringLiteral("\"key\" = ?"), {key});
        return;
    }
    m_db.kvCache().insertOnConflictUpdate(
        KvCacheCompanion{.key = key, .value = *providerName, .updatedAt = Clock::now()});
}

} // namespace vd
