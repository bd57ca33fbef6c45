#pragma once

#include "data/rows/wishlist_items_row.h"
#include "data/table/table_base.h"

namespace vd {

VD_DECLARE_TABLE(WishlistItems, WishlistItem, VD_WISHLIST_ITEMS_COLUMNS)

} // namespace vd
