#pragma once

#include "data/tables/crops_table.h"
#include "data/tables/varieties_table.h"

#include <QString>
#include <map>

namespace vd {

// Varieties and their crops, read in two queries for screens that show many plantings.
struct VarietyAndCropLookup {
    std::map<QString, Crop> crops;        // crop id -> crop
    std::map<QString, Variety> varieties; // variety id -> variety
};

} // namespace vd
