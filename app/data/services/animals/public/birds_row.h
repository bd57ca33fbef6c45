/*
 * Describes the birds table as a single column list, from which the row type Bird is declared.
 * With foreign keys enforced, deleting a flock deletes its birds, while a photo still referenced
 * by a bird cannot be deleted, as that reference has no delete action. Parent ids have no such
 * guard, so readers must expect an id that finds no bird. The archive and processing columns are
 * nullable, and ProcessingService fills them in the same write that sets the status to archived.
 */
#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_row.h"

namespace vd {

// One row per bird, or per group of birds when group_size is 2 or more (NULL counts as 1).
// mother_id, father_id and breed_id are plain text without a reference.
#define VD_BIRDS_COLUMNS(C)                                                                                  \
    C(id, "id", vd::Text, vd::NotNull, "", "", 1)                                                            \
    C(flockId, "flock_id", vd::Text, vd::NotNull, "", "REFERENCES flocks (id) ON DELETE CASCADE", 1)         \
    C(name, "name", vd::Text, vd::Nullable, "", "", 1)                                                       \
    C(legBand, "leg_band", vd::Text, vd::Nullable, "", "", 1)                                                \
    C(groupSize, "group_size", vd::Int, vd::Nullable, "1", "", 15)                                           \
    C(groupLabel, "group_label", vd::Text, vd::Nullable, "", "", 15)                                         \
    C(breed, "breed", vd::Text, vd::Nullable, "", "", 1)                                                     \
    C(breedId, "breed_id", vd::Text, vd::Nullable, "", "", 86)                                               \
    C(poultryKind, "poultry_kind", vd::EnumOf<PoultryKind>, vd::NotNull, "'chicken'", "", 4)                 \
    C(sex, "sex", vd::EnumOf<BirdSex>, vd::NotNull, "'hen'", "", 1)                                          \
    C(hatchedDate, "hatched_date", vd::DateTime, vd::Nullable, "", "", 1)                                    \
    C(hatchedDatePrecision, "hatched_date_precision", vd::EnumOf<DatePrecision>, vd::NotNull, "'day'", "",   \
      1)                                                                                                     \
    C(acquiredDate, "acquired_date", vd::DateTime, vd::NotNull, "", "", 1)                                   \
    C(acquiredMethod, "acquired_method", vd::EnumOf<BirdAcquiredMethod>, vd::NotNull, "'purchasedChick'",    \
      "", 1)                                                                                                 \
    C(status, "status", vd::EnumOf<BirdStatus>, vd::NotNull, "'active'", "", 1)                              \
    C(archivedReason, "archived_reason", vd::EnumOf<ArchivedReason>, vd::Nullable, "", "", 1)                \
    C(archivedAt, "archived_at", vd::DateTime, vd::Nullable, "", "", 1)                                      \
    C(processedDate, "processed_date", vd::DateTime, vd::Nullable, "", "", 26)                               \
    C(dressedWeightLb, "dressed_weight_lb", vd::Real, vd::Nullable, "", "", 26)                              \
    C(processingNotes, "processing_notes", vd::Text, vd::Nullable, "", "", 26)                               \
    C(notes, "notes", vd::Text, vd::Nullable, "", "", 1)                                                     \
    C(photoId, "photo_id", vd::Text, vd::Nullable, "", "REFERENCES photos (id)", 1)                          \
    C(motherId, "mother_id", vd::Text, vd::Nullable, "", "", 63)                                             \
    C(fatherId, "father_id", vd::Text, vd::Nullable, "", "", 63)                                             \
    C(motherUnknownReason, "mother_unknown_reason", vd::Text, vd::Nullable, "", "", 63)                      \
    C(fatherUnknownReason, "father_unknown_reason", vd::Text, vd::Nullable, "", "", 63)                      \
    C(breedingTraitsJson, "breeding_traits_json", vd::Text, vd::Nullable, "", "", 63)                        \
    C(purchasedFrom, "purchased_from", vd::Text, vd::Nullable, "", "", 63)                                   \
    C(createdAt, "created_at", vd::DateTime, vd::NotNull, VD_NOW, "", 1)                                     \
    C(updatedAt, "updated_at", vd::DateTime, vd::NotNull, VD_NOW, "", 1)

// Writers fill a BirdsCompanion with designated initializers, which C++ accepts only in
// declaration order, so moving a column in the list can stop inserts such as the processing split
// from compiling. Text defaults carry single quotes inside the C++ string because they are SQL
// literals: 'hen' is a value, while a bare hen would be read as a name. The default of 1 for
// group_size applies when an insert leaves the column out; an explicit NULL is still allowed,
// which is why readers use value_or(1).
VD_DECLARE_ROW(Birds, Bird, VD_BIRDS_COLUMNS)

} // namespace vd
