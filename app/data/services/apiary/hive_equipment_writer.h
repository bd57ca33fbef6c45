#pragma once

#include "data/services/apiary/public/hive_equipment.h"

#include <QString>
#include <functional>
#include <optional>

namespace vd {

class GardenDatabase;

// Sets a hive's current equipment and logs the change as an `equipmentChanged` event carrying the
// new JSON, both in one transaction. The value is stored as it reads back (counts at the reading
// limits); none clears the equipment and logs an event without a payload.
class HiveEquipmentWriter {
public:
    using UuidSource = std::function<QString()>;

    explicit HiveEquipmentWriter(GardenDatabase& db, UuidSource newId = {});

    // The equipment as stored.
    std::optional<HiveEquipment> set(const QString& hiveId, const std::optional<HiveEquipment>& equipment);

private:
    GardenDatabase& m_db;
    UuidSource m_newId;
};

} // namespace vd
