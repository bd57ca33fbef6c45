#pragma once

#include <QString>
#include <optional>

namespace vd {

class GardenDatabase;
struct DroughtSyncStateData;

// The drought monitor's sync state: one row per property, keyed by its id, and the legacy
// "singleton" row.
class DroughtSyncStateRepository {
public:
    explicit DroughtSyncStateRepository(GardenDatabase& database)
        : m_db(database) {}

    // The active property's row, else the legacy one.
    std::optional<DroughtSyncStateData> forActiveProperty();
    // The row of the property a caller has resolved already (none: the legacy one).
    std::optional<DroughtSyncStateData> forProperty(const std::optional<QString>& propertyId);
    // The id a write for the active property uses.
    QString rowId();

private:
    GardenDatabase& m_db;
};

} // namespace vd
