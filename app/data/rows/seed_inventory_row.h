#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_row.h"

namespace vd {

// Seed of one variety on hand.
#define VD_SEED_INVENTORY_COLUMNS(C)                                                                         \
    C(id, "id", vd::Text, vd::NotNull, "", "", 110)                                                          \
    C(varietyId, "variety_id", vd::Text, vd::NotNull, "", "REFERENCES varieties (id) ON DELETE CASCADE",     \
      110)                                                                                                   \
    C(acquiredDate, "acquired_date", vd::DateTime, vd::Nullable, "", "", 110)                                \
    C(acquiredDatePrecision, "acquired_date_precision", vd::EnumOf<vd::DatePrecision>, vd::NotNull, "'day'", \
      "", 110)                                                                                               \
    C(quantityNote, "quantity_note", vd::Text, vd::Nullable, "", "", 110)                                    \
    C(source, "source", vd::Text, vd::Nullable, "", "", 110)                                                 \
    C(note, "note", vd::Text, vd::Nullable, "", "", 110)                                                     \
    C(createdAt, "created_at", vd::DateTime, vd::NotNull, VD_NOW, "", 110)                                   \
    C(updatedAt, "updated_at", vd::DateTime, vd::NotNull, VD_NOW, "", 110)

VD_DECLARE_ROW(SeedInventory, SeedInventoryData, VD_SEED_INVENTORY_COLUMNS)

} // namespace vd
