#pragma once

#include "data/rows/crops_row.h"
#include "data/rows/seed_inventory_row.h"
#include "data/rows/varieties_row.h"
#include "data/services/planning/public/crop_rotation_catalog.h"

#include <optional>

namespace vd {

// One seed row with its variety, its crop and the last year the crop grew anywhere.
struct SeedInventoryEntry {
    SeedInventoryData seed{};
    Variety variety{};
    Crop crop{};
    // None when the crop was never grown (planned plantings do not count).
    std::optional<int> lastPlantedYear{};

    // The crop family's rest years; 2 for a crop without a family.
    int staleYears() const {
        return crop.rotationFamily ? rotationFamilyInfo(*crop.rotationFamily).restYears : 2;
    }
    // Unplanted for at least staleYears by `year`, or never planted.
    bool isStale(int year) const { return !lastPlantedYear || year - *lastPlantedYear >= staleYears(); }
    bool operator==(const SeedInventoryEntry&) const = default;
};

} // namespace vd
