#pragma once

#include "data/services/fertilizer/public/fertilizer_applications_row.h"
#include "data/services/fertilizer/public/fertilizer_products_row.h"

#include <optional>

namespace vd {

// This calendar year's nitrogen of one target: logged feedings plus what fertigation delivered.
struct FertSeasonSummary {
    double totalLbN = 0;
    int applicationCount = 0;
    bool hasUnknownN = false; // a feeding of this year without a nitrogen figure
    double fertigationLbN = 0;
    std::optional<double> areaSqft;
};

} // namespace vd
