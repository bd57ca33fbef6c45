#include "data/helpers/cache_store.h"

#include "data/db/garden_database.h"
#include "platform/clock.h"

namespace vd {

namespace {
const QString kTable = QStringLiteral("kv_cache");
}

bool CacheEntry::isFresherThan(std::chrono::seconds age) const {
    return updatedAt.secsTo(Clock::now()) < age.count();
}

std::optional<CacheEntry> CacheStore::read(const QString& key) {
    const auto row =
        m_db.selectFirst(QStringLiteral("SELECT value, updated_at FROM kv_cache WHERE key = ?"), {key});
    if (!row)
        return std::nullopt;
    const QByteArray text = row->text(QStringLiteral("value")).toUtf8();
    auto decoded = nlohmann::ordered_json::parse(text.constBegin(), text.constEnd(), nullptr, false);
    if (decoded.is_discarded())
        return std::nullopt;
    return CacheEntry{
        std::move(decoded),
        QDateTime::fromSecsSinceEpoch(row->integer(QStringLiteral("updated_at"))).toLocalTime()};
}

void CacheStore::write(const QString& key, const nlohmann::ordered_json& value) {
    m_db.execute(
        QStringLiteral(
            "INSERT INTO kv_cache (key, value, updated_at) VALUES (?, ?, ?) "
            "ON CONFLICT (key) DO UPDATE SET value = excluded.value, updated_at = excluded.updated_at"),
        {key, QString::fromStdString(value.dump()), static_cast<std::int64_t>(Clock::nowSeconds())},
        {TableUpdate{kTable, UpdateKind::insert}, TableUpdate{kTable, UpdateKind::update}});
}

void CacheStore::remove(const QString& key) {
    m_db.execute(QStringLiteral("DELETE FROM kv_cache WHERE key = ?"), {key},
                 {TableUpdate{kTable, UpdateKind::delete_}});
}

bool CacheStore::switchValue(const std::optional<CacheEntry>& entry) {
    if (!entry)
        return true;
    const auto& v = entry->value;
    if (v.is_boolean())
        return v.get<bool>();
    if (v.is_object()) {
        const auto it = v.find("enabled");
        if (it != v.end() && it->is_boolean())
            return it->get<bool>();
    }
    return true;
}

bool CacheStore::isSwitchOn(const QString& key) {
    return switchValue(read(key));
}

void CacheStore::setSwitch(const QString& key, bool on) {
    write(key, nlohmann::ordered_json{{"enabled", on}});
}

} // namespace vd
