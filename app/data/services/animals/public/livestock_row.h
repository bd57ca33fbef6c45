#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_row.h"

namespace vd {

// One row per animal, or per group of animals of one kind (group_size).
// mother_id and father_id are plain text without a reference.
#define VD_LIVESTOCK_COLUMNS(C)                                                                              \
    C(id, "id", vd::Text, vd::NotNull, "", "", 15)                                                           \
    C(kind, "kind", vd::EnumOf<LivestockKind>, vd::NotNull, "", "", 15)                                      \
    C(propertyId, "property_id", vd::Text, vd::Nullable, "",                                                 \
      "REFERENCES properties (id) ON DELETE SET NULL", 127)                                                  \
    C(name, "name", vd::Text, vd::Nullable, "", "", 15)                                                      \
    C(groupLabel, "group_label", vd::Text, vd::Nullable, "", "", 15)                                         \
    C(groupSize, "group_size", vd::Int, vd::NotNull, "1", "", 15)                                            \
    C(breed, "breed", vd::Text, vd::Nullable, "", "", 15)                                                    \
    C(sex, "sex", vd::EnumOf<LivestockSex>, vd::NotNull, "'unknown'", "", 15)                                \
    C(purpose, "purpose", vd::EnumOf<LivestockPurpose>, vd::Nullable, "", "", 15)                            \
    C(birthDate, "birth_date", vd::DateTime, vd::Nullable, "", "", 15)                                       \
    C(birthDatePrecision, "birth_date_precision", vd::EnumOf<DatePrecision>, vd::NotNull, "'day'", "", 15)   \
    C(acquiredDate, "acquired_date", vd::DateTime, vd::NotNull, "", "", 15)                                  \
    C(acquiredMethod, "acquired_method", vd::EnumOf<LivestockAcquiredMethod>, vd::NotNull, "'purchased'",    \
      "", 15)                                                                                                \
    C(earTag, "ear_tag", vd::Text, vd::Nullable, "", "", 15)                                                 \
    C(tattoo, "tattoo", vd::Text, vd::Nullable, "", "", 15)                                                  \
    C(status, "status", vd::EnumOf<LivestockStatus>, vd::NotNull, "'active'", "", 15)                        \
    C(archivedReason, "archived_reason", vd::EnumOf<ArchivedReason>, vd::Nullable, "", "", 15)               \
    C(archivedAt, "archived_at", vd::DateTime, vd::Nullable, "", "", 15)                                     \
    C(processedDate, "processed_date", vd::DateTime, vd::Nullable, "", "", 26)                               \
    C(dressedWeightLb, "dressed_weight_lb", vd::Real, vd::Nullable, "", "", 26)                              \
    C(processingNotes, "processing_notes", vd::Text, vd::Nullable, "", "", 26)                               \
    C(notes, "notes", vd::Text, vd::Nullable, "", "", 15)                                                    \
    C(photoId, "photo_id", vd::Text, vd::Nullable, "", "REFERENCES photos (id)", 15)                         \
    C(motherId, "mother_id", vd::Text, vd::Nullable, "", "", 63)                                             \
    C(fatherId, "father_id", vd::Text, vd::Nullable, "", "", 63)                                             \
    C(motherUnknownReason, "mother_unknown_reason", vd::Text, vd::Nullable, "", "", 63)                      \
    C(fatherUnknownReason, "father_unknown_reason", vd::Text, vd::Nullable, "", "", 63)                      \
    C(breedingTraitsJson, "breeding_traits_json", vd::Text, vd::Nullable, "", "", 63)                        \
    C(purchasedFrom, "purchased_from", vd::Text, vd::Nullable, "", "", 63)                                   \
    C(createdAt, "created_at", vd::DateTime, vd::NotNull, VD_NOW, "", 15)                                    \
    C(updatedAt, "updated_at", vd::DateTime, vd::NotNull, VD_NOW, "", 15)

VD_DECLARE_ROW(Livestock, LivestockData, VD_LIVESTOCK_COLUMNS)

} // namespace vd
