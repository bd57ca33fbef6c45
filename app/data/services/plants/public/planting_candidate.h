#pragma once

#include "data/enums.h"
#include "data/rows/crops_row.h"
#include "data/services/inaturalist/public/inat_observations_row.h"

#include <QString>
#include <optional>

namespace vd {

// A cultivated iNaturalist observation of the active property not yet decided, with the crop of
// the catalogue it names, if any.
struct PlantingCandidate {
    InatObservation observation;
    std::optional<Crop> crop;
    bool operator==(const PlantingCandidate&) const = default;
};

// What adding an observation as a planting made.
struct AddedCandidate {
    QString plantingId;
    QString varietyId;
    QString cropId;
};

// Which observations may become plantings. Observations of animals (and other non-plant,
// non-fungus taxa) are never offered: they cannot become plantings.
struct PlantingCandidateRules {
    // Plants and fungi (and observations without an iconic taxon) may become plantings.
    static bool isGrowable(const InatObservation& observation);
    static PlantUse plantUseFor(const InatObservation& observation);
};

} // namespace vd
