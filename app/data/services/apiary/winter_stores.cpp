/*
 * Builds the stores figures for one hive from its equipment, its newest honey count and the feed
 * given since.
 */
#include "data/services/apiary/public/winter_stores.h"

#include "data/services/apiary/public/hive_equipment.h"
#include "data/services/apiary/public/hive_seasonal_inputs.h"

namespace vd {

WinterStores WinterStores::of(const HiveEquipment& equipment, const std::optional<HoneyCount>& count,
                              double fedLb) {
    WinterStores out;
    out.unit = equipment.unit;
    out.lbPerFrame = HiveSeasonalInputs::poundsPerCountedUnit(equipment);
    out.hasEquipment = !equipment.isEmpty();
    if (out.hasEquipment)
        out.capacityLb = equipment.honeyCapacityLb();
    // Without a count honeyFrames stays unset, so that assess can tell "not counted" from "none
    // left".
    if (count) {
        out.honeyFrames = count->frames;
        out.byBox = count->byBox;
    }
    out.fedLb = fedLb;
    return out;
}

} // namespace vd
