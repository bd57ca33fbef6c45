#pragma once

#include "data/services/advisories/public/pest_profile.h"

#include <QString>
#include <QStringList>

namespace vd {

// Pest pressure near the property: a catalogue pest seen recently in the county or in the yard.
struct PestAlert {
    PestProfile pest;
    QStringList
        matchingCrops;   // the pest's host names that match a crop grown; empty when seen only in the yard
    int nearbyCount = 0; // county observations in the last 30 days
    QString placeName;   // the county, or "your county"
    int yardCount = 0;   // the household's own observations in the last 30 days
};

} // namespace vd
