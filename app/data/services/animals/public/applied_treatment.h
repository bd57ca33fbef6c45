#pragma once

#include "data/services/apiary/public/treatment_label.h"

#include <QString>

namespace vd {

// A catalogue treatment applied with an event, with its reapply cadence.
struct AppliedTreatment {
    QString treatmentTypeId{};
    TreatmentCadence cadence{};
};

} // namespace vd
