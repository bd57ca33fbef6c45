#include "data/tables/wishlist_items_table.h"

namespace vd {

VD_DEFINE_TABLE(WishlistItems, WishlistItem, VD_WISHLIST_ITEMS_COLUMNS, "wishlist_items", VD_KEY("id"),
                VD_NO_UNIQUE)

} // namespace vd
