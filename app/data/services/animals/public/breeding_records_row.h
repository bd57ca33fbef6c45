#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_row.h"

namespace vd {

// One row per breeding exposure of an animal and its outcome.
#define VD_BREEDING_RECORDS_COLUMNS(C)                                                                       \
    C(id, "id", vd::Text, vd::NotNull, "", "", 101)                                                          \
    C(livestockId, "livestock_id", vd::Text, vd::NotNull, "", "REFERENCES livestock (id) ON DELETE CASCADE", \
      101)                                                                                                   \
    C(exposureDate, "exposure_date", vd::DateTime, vd::NotNull, "", "", 101)                                 \
    C(examDate, "exam_date", vd::DateTime, vd::Nullable, "", "", 101)                                        \
    C(status, "status", vd::EnumOf<BreedingStatus>, vd::NotNull, "'pending'", "", 101)                       \
    C(notes, "notes", vd::Text, vd::Nullable, "", "", 101)                                                   \
    C(createdAt, "created_at", vd::DateTime, vd::NotNull, VD_NOW, "", 101)                                   \
    C(updatedAt, "updated_at", vd::DateTime, vd::NotNull, VD_NOW, "", 101)

VD_DECLARE_ROW(BreedingRecords, BreedingRecord, VD_BREEDING_RECORDS_COLUMNS)

} // namespace vd
