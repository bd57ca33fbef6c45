#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_base.h"

namespace vd {

// One care rule of a template. Rows arrive only through whole-row copies (sync, restore).
#define VD_CARE_RULES_COLUMNS(C)                                                                             \
    C(id, "id", vd::Text, vd::NotNull, "", "", 1)                                                            \
    C(careTemplateId, "care_template_id", vd::Text, vd::NotNull, "",                                         \
      "REFERENCES care_templates (id) ON DELETE CASCADE", 1)                                                 \
    C(kind, "kind", vd::EnumOf<vd::CareRuleKind>, vd::NotNull, "", "", 1)                                    \
    C(intervalDays, "interval_days", vd::Int, vd::Nullable, "", "", 1)                                       \
    C(conditionJson, "condition_json", vd::Text, vd::Nullable, "", "", 1)                                    \
    C(label, "label", vd::Text, vd::NotNull, "", "", 1)                                                      \
    C(notes, "notes", vd::Text, vd::Nullable, "", "", 1)                                                     \
    C(createdAt, "created_at", vd::DateTime, vd::NotNull, VD_NOW, "", 33)                                    \
    C(updatedAt, "updated_at", vd::DateTime, vd::NotNull, VD_NOW, "", 33)

VD_DECLARE_ROW(CareRules, CareRule, VD_CARE_RULES_COLUMNS)
VD_DECLARE_TABLE(CareRules, CareRule, VD_CARE_RULES_COLUMNS)

} // namespace vd
