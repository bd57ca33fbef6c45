#include "data/services/planning/public/season_plan.h"

#include <algorithm>

namespace vd {

const CropSelection* findSelection(const PlanSelections& plan, const QString& cropId) {
    const auto it = std::find_if(plan.begin(), plan.end(), [&](const auto& s) { return s.cropId == cropId; });
    return it == plan.end() ? nullptr : &*it;
}

CropSelection* findSelection(PlanSelections& plan, const QString& cropId) {
    const auto it = std::find_if(plan.begin(), plan.end(), [&](const auto& s) { return s.cropId == cropId; });
    return it == plan.end() ? nullptr : &*it;
}

void setSelection(PlanSelections& plan, const QString& cropId, std::vector<VarietySelection> selections) {
    if (CropSelection* entry = findSelection(plan, cropId))
        entry->selections = std::move(selections);
    else
        plan.push_back(CropSelection{cropId, std::move(selections)});
}

void removeSelection(PlanSelections& plan, const QString& cropId) {
    std::erase_if(plan, [&](const auto& s) { return s.cropId == cropId; });
}

int plannedRowCount(const PlanSelections& plan) {
    int rows = 0;
    for (const auto& entry : plan)
        rows += entry.selections.empty() ? 1 : int(entry.selections.size());
    return rows;
}

} // namespace vd
