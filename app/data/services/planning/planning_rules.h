#pragma once

#include "data/enums.h"

#include <QString>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace vd {

class GardenDatabase;

// What planning reads of one lifecycle rule.
struct PlanningRule {
    LifecycleAction action = LifecycleAction::other;
    LifecycleReference reference = LifecycleReference::plantDate;
    std::int64_t offsetMinDays = 0;
    std::int64_t offsetMaxDays = 0;
    bool operator==(const PlanningRule&) const = default;
};

// Care template id to its rules, each list in table order.
using PlanningRulesByTemplate = std::unordered_map<QString, std::vector<PlanningRule>>;

// Every lifecycle rule, in one query.
PlanningRulesByTemplate loadPlanningRules(GardenDatabase& db);

// The first rule with the action, or none.
const PlanningRule* firstRuleWithAction(const std::vector<PlanningRule>& rules, LifecycleAction action);

} // namespace vd
