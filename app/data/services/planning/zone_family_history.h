#pragma once

#include "data/enums.h"
#include "data/services/planning/public/crop_rotation_catalog.h"

#include <QStringList>

namespace vd {

// One rotation family in one plot: the last year it counted there and the crops that grew.
struct ZoneFamilyHistory {
    RotationFamily family = RotationFamily::solanaceae;
    int lastYear = 0;
    // In the order first met, no repeats.
    QStringList cropNames{};
    // The reference year minus lastYear: 0 for this year, negative for a later year.
    int yearsSince = 0;

    const RotationFamilyInfo& info() const { return rotationFamilyInfo(family); }
    // The plot is still resting from the family.
    bool isDue() const { return yearsSince < info().restYears; }
    bool operator==(const ZoneFamilyHistory&) const = default;
};

} // namespace vd
