#include "data/services/apiary/canonical_honey_unit_for_harvests.h"

#include "data/helpers/honey_amounts.h"

#include <algorithm>

namespace vd {

HoneyUnit canonicalHoneyUnitForHarvests(const std::vector<HoneyHarvest>& harvests,
                                        std::optional<Units> units) {
    const bool allVolume =
        !harvests.empty() && std::all_of(harvests.begin(), harvests.end(), [](const HoneyHarvest& h) {
            return honeyUnitKind(h.unit) == HoneyUnitKind::volume;
        });
    return canonicalHoneyUnitFor(allVolume, units);
}

HoneyUnit canonicalHoneyUnitFor(bool allVolume, std::optional<Units> units) {
    if (allVolume)
        return units == Units::metric ? HoneyUnit::liter : HoneyUnit::gallon;
    return canonicalHoneyUnitFor(units);
}

} // namespace vd
