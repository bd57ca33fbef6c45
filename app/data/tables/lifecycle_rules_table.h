#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_base.h"

namespace vd {

// One dated step of a care template's growing calendar.
#define VD_LIFECYCLE_RULES_COLUMNS(C)                                                                        \
    C(id, "id", vd::Text, vd::NotNull, "", "", 1)                                                            \
    C(careTemplateId, "care_template_id", vd::Text, vd::NotNull, "",                                         \
      "REFERENCES care_templates (id) ON DELETE CASCADE", 1)                                                 \
    C(action, "action", vd::EnumOf<vd::LifecycleAction>, vd::NotNull, "", "", 1)                             \
    C(reference, "reference", vd::EnumOf<vd::LifecycleReference>, vd::NotNull, "", "", 1)                    \
    C(offsetMinDays, "offset_min_days", vd::Int, vd::NotNull, "", "", 1)                                     \
    C(offsetMaxDays, "offset_max_days", vd::Int, vd::NotNull, "", "", 1)                                     \
    C(recurrence, "recurrence", vd::EnumOf<vd::Recurrence>, vd::NotNull, "'annual'", "", 1)                  \
    C(label, "label", vd::Text, vd::NotNull, "", "", 1)                                                      \
    C(notes, "notes", vd::Text, vd::Nullable, "", "", 1)                                                     \
    C(createdAt, "created_at", vd::DateTime, vd::NotNull, VD_NOW, "", 33)                                    \
    C(updatedAt, "updated_at", vd::DateTime, vd::NotNull, VD_NOW, "", 33)

VD_DECLARE_ROW(LifecycleRules, LifecycleRule, VD_LIFECYCLE_RULES_COLUMNS)
VD_DECLARE_TABLE(LifecycleRules, LifecycleRule, VD_LIFECYCLE_RULES_COLUMNS)

} // namespace vd
