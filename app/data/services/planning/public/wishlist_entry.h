#pragma once

#include "data/tables/crops_table.h"
#include "data/tables/varieties_table.h"
#include "data/tables/wishlist_items_table.h"

namespace vd {

struct WishlistEntry {
    WishlistItem item{};
    Variety variety{};
    Crop crop{};
    bool operator==(const WishlistEntry&) const = default;
};

} // namespace vd
