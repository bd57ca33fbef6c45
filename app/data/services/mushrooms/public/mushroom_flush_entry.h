#pragma once

#include "data/enums.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace vd {

// One harvested flush. The flush sheet checks its fields; the service writes what it is given.
struct MushroomFlushEntry {
    QString plantingId = {};
    QDateTime harvestedDate = {};
    std::optional<double> yieldAmount = std::nullopt;
    std::optional<MushroomYieldUnit> yieldUnit = std::nullopt;
    QString notes = {}; // trimmed; blank is stored as none
};

} // namespace vd
