#pragma once

#include "data/services/apiary/public/treatment_label.h"
#include "shared/providers/providers.h"

#include <vector>

namespace vd {

// Every catalogue entry for one kind of target, by name; follows every change of the catalogue.
extern const Family<StreamProvider<std::vector<TreatmentType>>, TreatmentTargetKind>
    treatmentsForKindProvider;
// The cadence of the newest application of a treatment that had one; read afresh on each build.
extern const Family<FutureProvider<TreatmentCadence>, QString> lastUsedTreatmentCadenceProvider;

} // namespace vd
