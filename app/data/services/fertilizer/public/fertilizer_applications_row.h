#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_row.h"

namespace vd {

// One feeding of one target (a planting or a plot, no foreign key: the rows outlive the target).
// The product's name and analysis are copied at logging time; rows of one entry share `batch_id`.
#define VD_FERTILIZER_APPLICATIONS_COLUMNS(C)                                                                \
    C(id, "id", vd::Text, vd::NotNull, "", "", 69)                                                           \
    C(batchId, "batch_id", vd::Text, vd::Nullable, "", "", 69)                                               \
    C(targetType, "target_type", vd::EnumOf<vd::EntityType>, vd::NotNull, "", "", 69)                        \
    C(targetId, "target_id", vd::Text, vd::NotNull, "", "", 69)                                              \
    C(appliedAt, "applied_at", vd::DateTime, vd::NotNull, "", "", 69)                                        \
    C(productId, "product_id", vd::Text, vd::Nullable, "",                                                   \
      "REFERENCES fertilizer_products (id) ON DELETE SET NULL", 69)                                          \
    C(productLabel, "product_label", vd::Text, vd::Nullable, "", "", 69)                                     \
    C(productNPct, "product_n_pct", vd::Real, vd::Nullable, "", "", 69)                                      \
    C(productPPct, "product_p_pct", vd::Real, vd::Nullable, "", "", 69)                                      \
    C(productKPct, "product_k_pct", vd::Real, vd::Nullable, "", "", 69)                                      \
    C(amountLb, "amount_lb", vd::Real, vd::Nullable, "", "", 69)                                             \
    C(areaSqft, "area_sqft", vd::Real, vd::Nullable, "", "", 69)                                             \
    C(lbN, "lb_n", vd::Real, vd::Nullable, "", "", 69)                                                       \
    C(notes, "notes", vd::Text, vd::Nullable, "", "", 69)                                                    \
    C(createdAt, "created_at", vd::DateTime, vd::NotNull, VD_NOW, "", 69)                                    \
    C(updatedAt, "updated_at", vd::DateTime, vd::NotNull, VD_NOW, "", 69)

VD_DECLARE_ROW(FertilizerApplications, FertilizerApplication, VD_FERTILIZER_APPLICATIONS_COLUMNS)

} // namespace vd
