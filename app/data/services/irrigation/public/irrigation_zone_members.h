#pragma once

#include "data/services/irrigation/public/fertigation_setups_row.h"

#include <QString>
#include <optional>
#include <vector>

namespace vd {

// One choice of the zone editor's plot and plant pickers.
struct PickerItem {
    QString id;
    QString label;

    bool operator==(const PickerItem&) const = default;
};

// What the zone editor starts from for a stored zone.
struct IrrigationZoneMembers {
    std::vector<QString> plotIds;  // plots watered by the zone
    std::vector<QString> plantIds; // active plantings assigned to it, in a plot or not
    std::optional<FertigationSetup> fertigationSetup;
};

} // namespace vd
