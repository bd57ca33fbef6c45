#pragma once

#include "data/sql_filter.h"

#include <QString>
#include <optional>

namespace vd {

class GardenDatabase;

// The active property: the stored choice in kv_cache "location.activeProperty", how a missing or
// stale choice is resolved, and the owned-or-legacy filter of per-property queries.
class ActivePropertyRepository {
public:
    static constexpr const char* kStoredChoiceKey = "location.activeProperty";

    explicit ActivePropertyRepository(GardenDatabase& database)
        : m_db(database) {}

    // The stored choice as it is, active or not.
    std::optional<QString> storedId();
    // An empty id deletes the stored choice.
    void store(const QString& id);
    // The stored choice when it names an active property, else the newest-created active one
    // (which is then stored). Null when no property is active.
    std::optional<QString> resolve();
    // The same resolution without storing anything.
    std::optional<QString> resolveReadOnly();

    // "column = ? OR column IS NULL", or "column IS NULL" without a property.
    static SqlFilter ownedOrLegacy(const QString& columnSql, const std::optional<QString>& propertyId);

private:
    GardenDatabase& m_db;
};

} // namespace vd
