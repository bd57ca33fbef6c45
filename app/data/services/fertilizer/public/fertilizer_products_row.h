#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_row.h"

namespace vd {

// The user's own fertiliser products; the analysis is in percent (10 means 10 %).
#define VD_FERTILIZER_PRODUCTS_COLUMNS(C)                                                                    \
    C(id, "id", vd::Text, vd::NotNull, "", "", 69)                                                           \
    C(name, "name", vd::Text, vd::NotNull, "", "", 69)                                                       \
    C(nPct, "n_pct", vd::Real, vd::NotNull, "0.0", "", 69)                                                   \
    C(pPct, "p_pct", vd::Real, vd::NotNull, "0.0", "", 69)                                                   \
    C(kPct, "k_pct", vd::Real, vd::NotNull, "0.0", "", 69)                                                   \
    C(form, "form", vd::EnumOf<vd::FertilizerForm>, vd::NotNull, "'other'", "", 69)                          \
    C(isOrganic, "is_organic", vd::Bool, vd::Nullable, "", "", 69)                                           \
    C(notes, "notes", vd::Text, vd::Nullable, "", "", 69)                                                    \
    C(createdAt, "created_at", vd::DateTime, vd::NotNull, VD_NOW, "", 69)                                    \
    C(updatedAt, "updated_at", vd::DateTime, vd::NotNull, VD_NOW, "", 69)

VD_DECLARE_ROW(FertilizerProducts, FertilizerProduct, VD_FERTILIZER_PRODUCTS_COLUMNS)

} // namespace vd
