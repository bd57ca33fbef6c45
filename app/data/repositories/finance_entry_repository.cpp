/*
 * Gives a finance entry an owning property before it is stored. An entry whose property field was
 * set goes to the table untouched. Otherwise the table of the related record is asked for its
 * property, and the active property stands in when that yields nothing.
 */
#include "data/repositories/finance_entry_repository.h"

#include "data/db/garden_database.h"
#include "data/repositories/active_property_repository.h"
#include "data/repositories/present_value.h"
#include "data/tables/finance_entries_table.h"

#include <array>
#include <utility>

namespace vd {

namespace {

// The record a finance entry may relate to, and the table holding its property.
constexpr std::array<std::pair<EntityType, const char*>, 5> kOwnedRelatedTables{{
    {EntityType::planting, "plantings"},
    {EntityType::hive, "hives"},
    {EntityType::flock, "flocks"},
    {EntityType::livestock, "livestock"},
    {EntityType::equipment, "equipment"},
}};

} // namespace

void FinanceEntryRepository::insert(const FinanceEntriesCompanion& values) {
    // Tests whether the field was set, not whether it holds a value: presentValue would turn a
    // given null into none and the entry would be stamped after all.
    if (values.propertyId.present()) {
        m_db.financeEntries().insert(values);
        return;
    }
    std::optional<QString> owner;
    const auto relatedId = presentValue(values.relatedEntityId);
    const auto relatedType = presentValue(values.relatedEntityType);
    if (relatedId && relatedType) {
        for (const auto& [type, table] : kOwnedRelatedTables) {
            if (type != *relatedType)
                continue;
            // A table name cannot be bound as a parameter, so it is joined into the SQL; it comes
            // only from the constant list above, while the id is bound.
            const auto row =
                m_db.selectFirst(QStringLiteral("SELECT \"property_id\" FROM \"") + QLatin1String(table) +
                                     QStringLiteral("\" WHERE \"id\" = ?"),
                                 {*relatedId});
            // A related record that is gone, or has a null property, leaves the owner empty, so
            // the active property is used.
            if (row && !isNull(row->value(QStringLiteral("property_id"))))
                owner = row->text(QStringLiteral("property_id"));
        }
    }
    if (!owner)
        owner = ActivePropertyRepository(m_db).resolveReadOnly();
    FinanceEntriesCompanion stamped = values;
    stamped.propertyId = owner;
    m_db.financeEntries().insert(stamped);
}

} // namespace vd
