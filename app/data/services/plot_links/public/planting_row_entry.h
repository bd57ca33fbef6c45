#pragma once

#include <QString>
#include <cstdint>
#include <map>
#include <vector>

namespace vd {

// One row share of a planting inside its plot: the row's label and how many plants stand on it.
struct PlantingRowEntry {
    QString rowLabel;
    std::int64_t quantity = 0;
    bool operator==(const PlantingRowEntry&) const = default;
};

// Row shares by planting id, in the order the rows were read.
using PlantingRowBreakdowns = std::map<QString, std::vector<PlantingRowEntry>>;

} // namespace vd
