#include "data/repositories/drought_sync_state_repository.h"

#include "data/db/garden_database.h"
#include "data/db/singleton_row_id.h"
#include "data/repositories/active_property_repository.h"
#include "data/tables/drought_sync_state_table.h"

namespace vd {

std::optional<DroughtSyncStateData> DroughtSyncStateRepository::forActiveProperty() {
    return forProperty(ActivePropertyRepository(m_db).resolveReadOnly());
}

std::optional<DroughtSyncStateData>
DroughtSyncStateRepository::forProperty(const std::optional<QString>& propertyId) {
    if (propertyId)
        if (auto own = m_db.droughtSyncState().findById(*propertyId))
            return own;
    return m_db.droughtSyncState().findById(QString::fromLatin1(kSingletonRowId));
}

QString DroughtSyncStateRepository::rowId() {
    return ActivePropertyRepository(m_db).resolveReadOnly().value_or(QString::fromLatin1(kSingletonRowId));
}

} // namespace vd
