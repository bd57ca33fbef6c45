#pragma once

#include <QString>
#include <optional>

namespace vd {

class GardenDatabase;
struct InatSyncStateData;

// The iNaturalist pull's sync state: one row per property, keyed by its id, and the legacy
// "singleton" row.
class InatSyncStateRepository {
public:
    explicit InatSyncStateRepository(GardenDatabase& database)
        : m_db(database) {}

    // The active property's row, else the legacy one.
    std::optional<InatSyncStateData> forActiveProperty();
    // The id a write for the property uses; a missing property id means the active one.
    QString rowId(const std::optional<QString>& propertyId = std::nullopt);

private:
    GardenDatabase& m_db;
};

} // namespace vd
