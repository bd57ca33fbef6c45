#pragma once

#include "data/enums.h"

#include <QString>
#include <optional>

namespace vd {

// What a feeding is logged for: one planting or one plot, with its area when known.
struct FertTarget {
    EntityType targetType = EntityType::planting; // planting or zone
    QString targetId;
    std::optional<double> areaSqft;
    std::optional<QString> label;
};

} // namespace vd
