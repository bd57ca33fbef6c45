#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_base.h"

namespace vd {

// The reminder rules the rule engine evaluates on each periodic run.
#define VD_RULE_TEMPLATES_COLUMNS(C)                                                                         \
    C(id, "id", vd::Text, vd::NotNull, "", "", 1)                                                            \
    C(name, "name", vd::Text, vd::NotNull, "", "", 1)                                                        \
    C(description, "description", vd::Text, vd::Nullable, "", "", 1)                                         \
    C(kind, "kind", vd::EnumOf<RuleKind>, vd::NotNull, "", "", 1)                                            \
    C(appliesTo, "applies_to", vd::EnumOf<RuleAppliesTo>, vd::NotNull, "", "", 1)                            \
    C(appliesToFilterJson, "applies_to_filter_json", vd::Text, vd::Nullable, "", "", 1)                      \
    C(triggerDefinitionJson, "trigger_definition_json", vd::Text, vd::NotNull, "", "", 1)                    \
    C(defaultTime, "default_time", vd::Text, vd::NotNull, "'08:00'", "", 1)                                  \
    C(leadTimeDays, "lead_time_days", vd::Int, vd::Nullable, "", "", 1)                                      \
    C(isEnabled, "is_enabled", vd::Bool, vd::NotNull, "1", "", 1)                                            \
    C(source, "source", vd::EnumOf<SourceKind>, vd::NotNull, "'preset'", "", 1)                              \
    C(createdAt, "created_at", vd::DateTime, vd::NotNull, VD_NOW, "", 1)                                     \
    C(updatedAt, "updated_at", vd::DateTime, vd::NotNull, VD_NOW, "", 1)

VD_DECLARE_ROW(RuleTemplates, RuleTemplate, VD_RULE_TEMPLATES_COLUMNS)
VD_DECLARE_TABLE(RuleTemplates, RuleTemplate, VD_RULE_TEMPLATES_COLUMNS)

} // namespace vd
