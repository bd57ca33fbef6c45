#pragma once

#include "data/services/apiary/public/hive_equipment.h"
#include "data/services/apiary/public/hive_winter_configs_row.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace vd {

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

// The winters a record can be added for.
struct WinterConfigYears {
    // The winter "Add winter" proposes: the one holding `now`, by the hemisphere of the latitude.
    static int proposedStartYear(const QDateTime& now, std::optional<double> latitude);
    // Five years back to one ahead of the year of `now`, newest first.
    static std::vector<int> pickableStartYears(const QDateTime& now);
};

} // namespace vd
