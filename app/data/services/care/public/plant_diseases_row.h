#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_row.h"

namespace vd {

// One disease incident on a planting.
#define VD_PLANT_DISEASES_COLUMNS(C)                                                                         \
    C(id, "id", vd::Text, vd::NotNull, "", "", 61)                                                           \
    C(plantingId, "planting_id", vd::Text, vd::NotNull, "", "REFERENCES plantings (id) ON DELETE CASCADE",   \
      61)                                                                                                    \
    C(diseaseKey, "disease_key", vd::Text, vd::Nullable, "", "", 61)                                         \
    C(customName, "custom_name", vd::Text, vd::Nullable, "", "", 61)                                         \
    C(eppoCode, "eppo_code", vd::Text, vd::Nullable, "", "", 61)                                             \
    C(severity, "severity", vd::EnumOf<vd::DiseaseSeverity>, vd::NotNull, "'moderate'", "", 61)              \
    C(source, "source", vd::EnumOf<vd::DiseaseSource>, vd::NotNull, "'manual'", "", 61)                      \
    C(firstObservedAt, "first_observed_at", vd::DateTime, vd::NotNull, "", "", 61)                           \
    C(resolvedAt, "resolved_at", vd::DateTime, vd::Nullable, "", "", 61)                                     \
    C(resolutionMethod, "resolution_method", vd::EnumOf<vd::DiseaseResolutionMethod>, vd::Nullable, "", "",  \
      62)                                                                                                    \
    C(resolutionNotes, "resolution_notes", vd::Text, vd::Nullable, "", "", 62)                               \
    C(notes, "notes", vd::Text, vd::Nullable, "", "", 61)                                                    \
    C(createdAt, "created_at", vd::DateTime, vd::NotNull, VD_NOW, "", 61)                                    \
    C(updatedAt, "updated_at", vd::DateTime, vd::NotNull, VD_NOW, "", 61)

VD_DECLARE_ROW(PlantDiseases, PlantDisease, VD_PLANT_DISEASES_COLUMNS)

} // namespace vd
