#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_base.h"

namespace vd {

// A named set of growing instructions; its steps are the lifecycle and care rules that point at it.
#define VD_CARE_TEMPLATES_COLUMNS(C)                                                                         \
    C(id, "id", vd::Text, vd::NotNull, "", "", 1)                                                            \
    C(name, "name", vd::Text, vd::NotNull, "", "", 1)                                                        \
    C(notes, "notes", vd::Text, vd::Nullable, "", "", 1)                                                     \
    C(source, "source", vd::EnumOf<vd::CareTemplateSource>, vd::NotNull, "'preset'", "", 1)                  \
    C(createdAt, "created_at", vd::DateTime, vd::NotNull, VD_NOW, "", 1)                                     \
    C(updatedAt, "updated_at", vd::DateTime, vd::NotNull, VD_NOW, "", 1)

VD_DECLARE_ROW(CareTemplates, CareTemplate, VD_CARE_TEMPLATES_COLUMNS)
VD_DECLARE_TABLE(CareTemplates, CareTemplate, VD_CARE_TEMPLATES_COLUMNS)

} // namespace vd
