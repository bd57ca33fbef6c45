#pragma once

#include "data/services/apiary/public/queens_row.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace vd {

struct HiveGenetics {
    Queen queen{};
    // This queen first, then her mother, grandmother and so on.
    std::vector<Queen> lineage{};
    std::int64_t ownInspectionCount = 0;
    double inheritedWeight = 0;
    double ownWeight = 0;
    // 1 to 5, 5 best: calmer, better brood, fewer mites, fewer swarms.
    std::optional<double> temperamentScore{};
    std::optional<double> broodScore{};
    std::optional<double> hygienicScore{};
    double swarmScore = 5;

    double compositeScore() const;
    bool inheritsFromAncestor() const { return lineage.size() > 1 && inheritedWeight > 0; }
};

} // namespace vd
