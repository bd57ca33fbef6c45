#pragma once

#include "data/services/advisories/pest_profile.h"

#include <QString>
#include <QStringList>

namespace vd {

// Pest pressure near the property: a pest seen recently around the place that attacks some of
// the user's crops.
struct PestAlert {
    PestProfile pest;
    QStringList cropsAttacked;  // the user's crops, in the alert's order
    int recentObservations = 0; // nearby, in the last 30 days
    QString placeName;
    int ownYardObservations = 0;
};

} // namespace vd
