#pragma once

#include "data/enums.h"

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace vd::seed_parsers {

// Catalogue texts to stored enums. Unknown names never fail: each has its fallback.
PlantUse plantUse(const QString& category);
GrowthHabit growthHabit(const std::optional<QString>& habit);
std::optional<SeasonRole> seasonRole(const nlohmann::ordered_json& value);
// Trimmed, lower-cased, de-duplicated tags joined with ","; nullopt when none remain.
std::optional<QString> regionTags(const nlohmann::ordered_json& value);
LifecycleAction lifecycleAction(const QString& text);
LifecycleReference lifecycleReference(const QString& text);
RuleKind ruleKind(const QString& text);
RuleAppliesTo ruleAppliesTo(const QString& text);
TreatmentTargetKind treatmentTargetKind(const QString& text);

} // namespace vd::seed_parsers
