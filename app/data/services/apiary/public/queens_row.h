/*
 * Lists the columns of the queens table once and passes the list to VD_DECLARE_ROW. Past and
 * present queens of a hive share the table, so deleting a hive deletes its whole line of queens,
 * not just the reigning one. That delete reaches further through the two self-references: a queen
 * in another hive whose mother or drone source was among them keeps her row but loses that link.
 */
#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_row.h"

namespace vd {

// One row per queen; she reigns while end_date is NULL. Mother and drone-source links point at
// other queens and are cleared when those rows go.
#define VD_QUEENS_COLUMNS(C)                                                                                 \
    C(id, "id", vd::Text, vd::NotNull, "", "", 1)                                                            \
    C(hiveId, "hive_id", vd::Text, vd::NotNull, "", "REFERENCES hives (id) ON DELETE CASCADE", 1)            \
    C(name, "name", vd::Text, vd::Nullable, "", "", 1)                                                       \
    C(origin, "origin", vd::EnumOf<QueenOrigin>, vd::NotNull, "'unknown'", "", 1)                            \
    C(sourceQueenId, "source_queen_id", vd::Text, vd::Nullable, "",                                          \
      "REFERENCES queens (id) ON DELETE SET NULL", 41)                                                       \
    C(purchasedFrom, "purchased_from", vd::Text, vd::Nullable, "", "", 44)                                   \
    C(droneSourceQueenId, "drone_source_queen_id", vd::Text, vd::Nullable, "",                               \
      "REFERENCES queens (id) ON DELETE SET NULL", 44)                                                       \
    C(breed, "breed", vd::EnumOf<BeeBreed>, vd::Nullable, "", "", 45)                                        \
    C(breedOther, "breed_other", vd::Text, vd::Nullable, "", "", 140)                                        \
    C(markedColor, "marked_color", vd::EnumOf<QueenMarkColor>, vd::Nullable, "", "", 1)                      \
    C(introductionDate, "introduction_date", vd::DateTime, vd::NotNull, "", "", 1)                           \
    C(endDate, "end_date", vd::DateTime, vd::Nullable, "", "", 1)                                            \
    C(endReason, "end_reason", vd::EnumOf<QueenEndReason>, vd::Nullable, "", "", 1)                          \
    C(notes, "notes", vd::Text, vd::Nullable, "", "", 1)                                                     \
    C(createdAt, "created_at", vd::DateTime, vd::NotNull, VD_NOW, "", 1)                                     \
    C(updatedAt, "updated_at", vd::DateTime, vd::NotNull, VD_NOW, "", 1)

// An insert must supply introduction_date, which has no default, while created_at and updated_at
// fall back to VD_NOW and origin to 'unknown'. A column default applies only on insert, so it does
// not refresh updated_at when a row is changed later.
VD_DECLARE_ROW(Queens, Queen, VD_QUEENS_COLUMNS)

} // namespace vd
