#pragma once

#include "data/rows/crops_row.h"
#include "data/rows/varieties_row.h"
#include "data/rows/wishlist_items_row.h"

namespace vd {

struct WishlistEntry {
    WishlistItem item{};
    Variety variety{};
    Crop crop{};
    bool operator==(const WishlistEntry&) const = default;
};

} // namespace vd
