#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_row.h"

namespace vd {

// The catalogue of treatments (presets and the user's own).
#define VD_TREATMENT_TYPES_COLUMNS(C)                                                                        \
    C(id, "id", vd::Text, vd::NotNull, "", "", 1)                                                            \
    C(name, "name", vd::Text, vd::NotNull, "", "", 1)                                                        \
    C(targetKind, "target_kind", vd::EnumOf<TreatmentTargetKind>, vd::NotNull, "", "", 1)                    \
    C(activeIngredient, "active_ingredient", vd::Text, vd::Nullable, "", "", 1)                              \
    C(typicalDosage, "typical_dosage", vd::Text, vd::Nullable, "", "", 1)                                    \
    C(withdrawalPeriodDays, "withdrawal_period_days", vd::Int, vd::Nullable, "", "", 1)                      \
    C(isOrganic, "is_organic", vd::Bool, vd::Nullable, "", "", 1)                                            \
    C(defaultApplicationCount, "default_application_count", vd::Int, vd::Nullable, "", "", 112)              \
    C(defaultIntervalDays, "default_interval_days", vd::Int, vd::Nullable, "", "", 112)                      \
    C(source, "source", vd::EnumOf<SourceKind>, vd::NotNull, "'user'", "", 1)                                \
    C(notes, "notes", vd::Text, vd::Nullable, "", "", 1)                                                     \
    C(sourcesJson, "sources_json", vd::Text, vd::Nullable, "", "", 70)                                       \
    C(doseBasis, "dose_basis", vd::Text, vd::Nullable, "", "", 142)                                          \
    C(withdrawalsJson, "withdrawals_json", vd::Text, vd::Nullable, "", "", 142)                              \
    C(createdAt, "created_at", vd::DateTime, vd::NotNull, VD_NOW, "", 1)                                     \
    C(updatedAt, "updated_at", vd::DateTime, vd::NotNull, VD_NOW, "", 1)

VD_DECLARE_ROW(TreatmentTypes, TreatmentType, VD_TREATMENT_TYPES_COLUMNS)

} // namespace vd
