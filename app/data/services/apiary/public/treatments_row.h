#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_row.h"

namespace vd {

// One row per application of a treatment type to a target (a hive, a bird, an animal ...).
// `ends_at`: when a hive treatment ends (the strips come out, the last dose goes in); empty on rows
// written before it was kept, whose end follows from the label's course.
// A treatment type in use cannot be deleted: the reference has no delete action.
#define VD_TREATMENTS_COLUMNS(C)                                                                             \
    C(id, "id", vd::Text, vd::NotNull, "", "", 1)                                                            \
    C(targetType, "target_type", vd::EnumOf<EntityType>, vd::NotNull, "", "", 1)                             \
    C(targetId, "target_id", vd::Text, vd::NotNull, "", "", 1)                                               \
    C(treatmentTypeId, "treatment_type_id", vd::Text, vd::NotNull, "", "REFERENCES treatment_types (id)", 1) \
    C(appliedAt, "applied_at", vd::DateTime, vd::NotNull, "", "", 1)                                         \
    C(dosageText, "dosage_text", vd::Text, vd::Nullable, "", "", 1)                                          \
    C(appliedBy, "applied_by", vd::Text, vd::Nullable, "", "", 1)                                            \
    C(notes, "notes", vd::Text, vd::Nullable, "", "", 1)                                                     \
    C(seriesApplicationCount, "series_application_count", vd::Int, vd::Nullable, "", "", 112)                \
    C(seriesIntervalDays, "series_interval_days", vd::Int, vd::Nullable, "", "", 112)                        \
    C(seriesApplicationIndex, "series_application_index", vd::Int, vd::Nullable, "", "", 112)                \
    C(endsAt, "ends_at", vd::DateTime, vd::Nullable, "", "", 143)                                            \
    C(createdAt, "created_at", vd::DateTime, vd::NotNull, VD_NOW, "", 1)                                     \
    C(updatedAt, "updated_at", vd::DateTime, vd::NotNull, VD_NOW, "", 31)

VD_DECLARE_ROW(Treatments, Treatment, VD_TREATMENTS_COLUMNS)

} // namespace vd
