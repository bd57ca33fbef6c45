#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_row.h"

namespace vd {

// A variety the user wants to grow some day.
#define VD_WISHLIST_ITEMS_COLUMNS(C)                                                                         \
    C(id, "id", vd::Text, vd::NotNull, "", "", 79)                                                           \
    C(varietyId, "variety_id", vd::Text, vd::NotNull, "", "REFERENCES varieties (id) ON DELETE CASCADE", 79) \
    C(note, "note", vd::Text, vd::Nullable, "", "", 79)                                                      \
    C(createdAt, "created_at", vd::DateTime, vd::NotNull, VD_NOW, "", 79)                                    \
    C(updatedAt, "updated_at", vd::DateTime, vd::NotNull, VD_NOW, "", 79)

VD_DECLARE_ROW(WishlistItems, WishlistItem, VD_WISHLIST_ITEMS_COLUMNS)

} // namespace vd
