#pragma once

#include "data/enums.h"
#include "data/tables/honey_harvests_table.h"

#include <optional>
#include <vector>

namespace vd {

// The one unit a table of harvests is shown in: gallon (or litre for metric) when every harvest is
// a volume, else lb (or kg), and lb or kg when there is none.
HoneyUnit canonicalHoneyUnitForHarvests(const std::vector<HoneyHarvest>& harvests,
                                        std::optional<Units> units);
// The same for harvests known only by whether there is one and every one is a volume.
HoneyUnit canonicalHoneyUnitFor(bool allVolume, std::optional<Units> units);

} // namespace vd
