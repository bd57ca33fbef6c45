#pragma once

#include "data/services/animals/public/birds_row.h"
#include "data/services/animals/public/livestock_row.h"

#include <QString>
#include <vector>

namespace vd {

// One tab of the breeding stock page of all animals: the bees, or the birds or animals of one
// kind in breeding order.
struct BreedingStockTab {
    enum class Kind { bees, poultry, livestock };
    Kind kind = Kind::bees;
    QString label{};
    std::vector<Bird> birds{};
    std::vector<LivestockData> livestock{};
};

// The title of a bird's and an animal's row: its name, else its band or tag, else "(unnamed)".
QString breedingRowTitle(const Bird& bird);
QString breedingRowTitle(const LivestockData& animal);

} // namespace vd
