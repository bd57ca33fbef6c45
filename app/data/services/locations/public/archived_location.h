#pragma once

#include "data/api/profile_types.h"
#include "data/enums.h"

#include <QString>
#include <optional>

namespace vd {

// A place the household moved away from, with what was left there.
struct ArchivedLocation {
    Property property;
    int plotCount = 0;     // its own plots
    int plantingCount = 0; // its own plantings, of any status
};

// One planting of an archived place as its history lists it.
struct NamedPlanting {
    QString name; // empty when its variety or crop is gone
    std::optional<ArchivedReason> reason{};
};

} // namespace vd
