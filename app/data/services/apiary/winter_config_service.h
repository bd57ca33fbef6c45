#pragma once

#include "data/services/apiary/public/winter_config_entry.h"
#include "data/tables/hive_winter_configs_table.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// A hive's winter records: how the colony came through each winter, a note and, when corrected,
// the equipment it ran. Each write is one transaction: the record, the equipment event and the
// hive's own equipment go in together or not at all.
class WinterConfigService : public WinterConfigYears {
public:
    using UuidSource = std::function<QString()>;

    explicit WinterConfigService(GardenDatabase& db, UuidSource newId = {});

    // Newest winter first.
    std::vector<HiveWinterConfig> list(const QString& hiveId);
    std::optional<HiveWinterConfig> newest(const QString& hiveId);

    WinterConfigSaved add(const QString& hiveId, int winterStartYear, const WinterConfigEntry& entry);
    // Keeps the hive, the year and the stored set-up.
    void edit(const QString& configId, const WinterConfigEntry& entry);
    // Leaves a deletion tombstone; the equipment events the record caused stay.
    bool remove(const QString& configId);

private:
    void recordEquipment(const QString& hiveId, int winterStartYear, const WinterConfigEntry& entry,
                         const QDateTime& now);

    GardenDatabase& m_db;
    UuidSource m_newId;
};

} // namespace vd
