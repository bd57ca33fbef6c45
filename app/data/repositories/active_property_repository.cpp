#include "data/repositories/active_property_repository.h"

#include "data/db/garden_database.h"
#include "data/tables/kv_cache_table.h"
#include "data/tables/properties_table.h"
#include "platform/clock.h"

namespace vd {

namespace {

struct Resolution {
    std::optional<QString> id;
    bool fromStoredChoice = false;
};

Resolution resolveActiveProperty(GardenDatabase& db, ActivePropertyRepository& choice) {
    // Newest-created first; rowid breaks ties between places created in the same second.
    const auto active = db.select(QStringLiteral("SELECT \"id\" FROM \"properties\" WHERE \"status\" = ? "
                                                 "ORDER BY \"created_at\" DESC, rowid DESC"),
                                  {enumName(PropertyStatus::active)});
    if (active.empty())
        return {};
    if (const auto stored = choice.storedId())
        for (const auto& row : active)
            if (row.text(QStringLiteral("id")) == *stored)
                return {*stored, true};
    return {active.front().text(QStringLiteral("id")), false};
}

} // namespace

std::optional<QString> ActivePropertyRepository::storedId() {
    const auto row =
        m_db.kvCache().selectOne(QStringLiteral("\"key\" = ?"), {QString::fromLatin1(kStoredChoiceKey)});
    if (!row || row->value.isEmpty())
        return std::nullopt;
    return row->value;
}

void ActivePropertyRepository::store(const QString& id) {
    const QString key = QString::fromLatin1(kStoredChoiceKey);
    if (id.isEmpty()) {
        m_db.kvCache().deleteWhere(QStringLiteral("\"key\" = ?"), {key});
        return;
    }
    m_db.kvCache().insertOnConflictUpdate(
        KvCacheCompanion{.key = key, .value = id, .updatedAt = Clock::now()});
}

std::optional<QString> ActivePropertyRepository::resolve() {
    const auto resolved = resolveActiveProperty(m_db, *this);
    if (resolved.id && !resolved.fromStoredChoice)
        store(*resolved.id);
    return resolved.id;
}

std::optional<QString> ActivePropertyRepository::resolveReadOnly() {
    return resolveActiveProperty(m_db, *this).id;
}

SqlFilter ActivePropertyRepository::ownedOrLegacy(const QString& columnSql,
                                                  const std::optional<QString>& propertyId) {
    if (!propertyId)
        return {columnSql + QStringLiteral(" IS NULL"), {}};
    return {u'(' + columnSql + QStringLiteral(" = ? OR ") + columnSql + QStringLiteral(" IS NULL)"),
            {*propertyId}};
}

} // namespace vd
