/*
 * Loads the lifecycle rules grouped by care template and picks the first rule for an action, which
 * is why the query's row order matters.
 */
#include "data/services/planning/planning_rules.h"

#include "data/db/garden_database.h"

namespace vd {

PlanningRulesByTemplate loadPlanningRules(GardenDatabase& db) {
    PlanningRulesByTemplate out;
    for (const auto& row :
         db.select(QStringLiteral("SELECT care_template_id, action, reference, offset_min_days, "
                                  "offset_max_days FROM lifecycle_rules ORDER BY rowid"))) {
        const auto action = enumFromName<LifecycleAction>(row.text(QStringLiteral("action")));
        const auto reference = enumFromName<LifecycleReference>(row.text(QStringLiteral("reference")));
        // A rule whose action or reference name is not a known enum value is skipped, and the
        // others still load.
        if (!action || !reference)
            continue;
        out[row.text(QStringLiteral("care_template_id"))].push_back(
            PlanningRule{*action, *reference, row.integer(QStringLiteral("offset_min_days")),
                         row.integer(QStringLiteral("offset_max_days"))});
    }
    return out;
}

// The pointer leads into the caller's vector and is valid only while that vector lives unchanged.
const PlanningRule* firstRuleWithAction(const std::vector<PlanningRule>& rules, LifecycleAction action) {
    for (const auto& rule : rules)
        if (rule.action == action)
            return &rule;
    return nullptr;
}

} // namespace vd
