/*
 * Finds the sync state row of the active property, falling back to the singleton row, and gives
 * the id under which to write one.
 */
#include "data/repositories/inat_sync_state_repository.h"

#include "data/db/garden_database.h"
#include "data/db/singleton_row_id.h"
#include "data/repositories/active_property_repository.h"
#include "data/tables/inat_sync_state_table.h"

namespace vd {

std::optional<InatSyncStateData> InatSyncStateRepository::forActiveProperty() {
    if (const auto pid = ActivePropertyRepository(m_db).resolveReadOnly())
        if (auto own = m_db.inatSyncState().findById(*pid))
            return own;
    return m_db.inatSyncState().findById(QString::fromLatin1(kSingletonRowId));
}

QString InatSyncStateRepository::rowId(const std::optional<QString>& propertyId) {
    const auto pid = propertyId ? propertyId : ActivePropertyRepository(m_db).resolveReadOnly();
    // Does not look whether the row exists: a property still reading the singleton row gets its
    // own id for writing.
    return pid.value_or(QString::fromLatin1(kSingletonRowId));
}

} // namespace vd
