#pragma once

#include "data/rows/crops_row.h"
#include "data/rows/varieties_row.h"

#include <vector>

namespace vd {

// One crop of the manage-crops list.
struct CropAdminRow {
    Crop crop;
    // Named varieties first, the default one last; each set by lower-cased name.
    std::vector<Variety> varieties;
    // Plantings of any status on the crop's varieties.
    int plantingCount = 0;
    int varietyCount() const { return static_cast<int>(varieties.size()); }
};

} // namespace vd
