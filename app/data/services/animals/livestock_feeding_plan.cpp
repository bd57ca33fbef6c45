#include "data/services/animals/public/livestock_feeding_plan.h"

#include "data/services/animals/public/livestock_breeding_traits.h"

namespace vd {

// Works out which feeding plan applies to an animal and which plans can be chosen for it. The kind
// and purpose give a default, then a plan stored in the traits replaces it and sets the stored
// flag.
LivestockFeedingChoice feedingChoiceFor(const LivestockData& animal) {
    using P = LivestockFeedingPlan;
    LivestockFeedingChoice out;
    switch (animal.kind) {
    case LivestockKind::goat:
        // Only meat leads to the meat plan; a goat with any other purpose gets goatDairy. Cattle
        // lean the other way: without the dairy purpose they get cattleBeef.
        out.plan = animal.purpose == LivestockPurpose::meat ? P::goatMeat : P::goatDairy;
        out.offered = {P::goatDairy, P::goatMeat};
        break;
    case LivestockKind::sheep:
        out.plan = P::sheepMeat;
        out.offered = {P::sheepMeat};
        break;
    case LivestockKind::pig:
        out.plan = P::pigMarket;
        out.offered = {P::pigMarket};
        break;
    case LivestockKind::cow:
        out.plan = animal.purpose == LivestockPurpose::dairy ? P::dairyHeifer : P::cattleBeef;
        out.offered = {P::cattleBeef, P::dairyHeifer};
        break;
    case LivestockKind::rabbit:
        out.plan = P::rabbitMeat;
        out.offered = {P::rabbitMeat};
        break;
    case LivestockKind::other:
        break;
    }
    const auto traits = LivestockBreedingTraits::decode(animal.breedingTraitsJson);
    // A stored name that matches no plan is ignored and the default stays. A known one is taken
    // even if it isn't among the offered plans.
    if (traits.feedingPlan)
        if (const auto stored = enumFromName<LivestockFeedingPlan>(*traits.feedingPlan)) {
            out.plan = stored;
            out.stored = true;
        }
    return out;
}

} // namespace vd
