#pragma once

#include "data/tables/crops_table.h"

#include <QStringList>
#include <optional>

namespace vd {

// The next sowing a succession reminder asks for: the crop and plots of the planting it follows.
struct SuccessionSowing {
    std::optional<Crop> crop{};
    QStringList plotIds{};
};

} // namespace vd
