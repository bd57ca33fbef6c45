#pragma once

#include "data/services/apiary/public/hive_equipment.h"
#include "data/tables/hive_winter_configs_table.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// What the winter record's dialog saves.
struct WinterConfigEntry {
    std::optional<WinterOutcome> outcome{};
    std::optional<QString> notes{};
    // Present when the user corrected the equipment of that winter; an empty value clears it.
    std::optional<HiveEquipment> equipment{};
    bool equipmentEdited = false;
    friend bool operator==(const WinterConfigEntry&, const WinterConfigEntry&) = default;
};

struct WinterConfigSaved {
    // A record of that hive and winter was there already: nothing was written.
    bool duplicate = false;
    QString id{};
    friend bool operator==(const WinterConfigSaved&, const WinterConfigSaved&) = default;
};

// A hive's winter records: how the colony came through each winter, a note and, when corrected,
// the equipment it ran. Each write is one transaction: the record, the equipment event and the
// hive's own equipment go in together or not at all.
class WinterConfigService {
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

    // The winter "Add winter" proposes: the one holding `now`, by the hemisphere of the latitude.
    static int proposedStartYear(const QDateTime& now, std::optional<double> latitude);
    // Five years back to one ahead of the year of `now`, newest first.
    static std::vector<int> pickableStartYears(const QDateTime& now);

private:
    void recordEquipment(const QString& hiveId, int winterStartYear, const WinterConfigEntry& entry,
                         const QDateTime& now);

    GardenDatabase& m_db;
    UuidSource m_newId;
};

} // namespace vd
