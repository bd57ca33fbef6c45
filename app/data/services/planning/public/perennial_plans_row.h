/*
 * Declares the perennial plans table and its row type from one column list, so a column is added
 * or changed in that list alone.
 */
#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_row.h"

namespace vd {

// A perennial variety the user plans to plant.
#define VD_PERENNIAL_PLANS_COLUMNS(C)                                                                        \
    C(id, "id", vd::Text, vd::NotNull, "", "", 91)                                                           \
    C(varietyId, "variety_id", vd::Text, vd::NotNull, "", "REFERENCES varieties (id) ON DELETE CASCADE", 91) \
    C(note, "note", vd::Text, vd::Nullable, "", "", 91)                                                      \
    C(createdAt, "created_at", vd::DateTime, vd::NotNull, VD_NOW, "", 91)                                    \
    C(updatedAt, "updated_at", vd::DateTime, vd::NotNull, VD_NOW, "", 91)

// Yields the PerennialPlan that PerennialPlanEntry holds; only note may be null.
VD_DECLARE_ROW(PerennialPlans, PerennialPlan, VD_PERENNIAL_PLANS_COLUMNS)

} // namespace vd
