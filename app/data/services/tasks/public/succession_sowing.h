#pragma once

#include "data/rows/crops_row.h"
#include "data/rows/varieties_row.h"

#include <QStringList>
#include <optional>

namespace vd {

// The next sowing a succession reminder asks for: the crop and plots of the planting it follows.
// A plan that names its variety (a perennial plan) brings that too.
struct SuccessionSowing {
    std::optional<Crop> crop{};
    std::optional<Variety> variety{};
    QStringList plotIds{};
};

} // namespace vd
