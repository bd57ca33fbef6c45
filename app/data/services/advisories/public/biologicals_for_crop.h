#pragma once

#include "data/services/advisories/public/biofungicide_entry.h"
#include "data/services/advisories/public/inoculant_entry.h"

#include <vector>

namespace vd {

// The inoculants and biofungicides that suit one crop.
struct BiologicalsForCrop {
    std::vector<InoculantEntry> inoculants;
    std::vector<BiofungicideEntry> biofungicides;

    bool isEmpty() const { return inoculants.empty() && biofungicides.empty(); }
};

} // namespace vd
