#pragma once

#include "data/enums.h"
#include "data/services/soil/public/soil_tests_row.h"

#include <QString>
#include <optional>
#include <vector>

namespace vd {

// The insights' soil section: the newest test of the scope and the plant categories whose
// fertiliser window holds this month.
struct SoilSummary {
    std::optional<SoilTest> latestTest;
    // Fruits, vegetables, ornamentals, herbs: in that order, those open this month.
    std::vector<PlantUse> openCategories;
    // The first urgent action the test's reading gives; none without a test or an urgent action.
    std::optional<QString> firstAction;
};

} // namespace vd
