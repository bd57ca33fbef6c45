#pragma once

#include <QString>

namespace vd {

// How well a crop stands salty soil.
struct CropSaltTolerance {
    double eceThreshold = 0; // soil salinity (ECe, dS/m) at which yield starts to fall
    QString rating;          // the tolerance class as written in the file

    bool isSensitive() const {
        return rating == QLatin1String("sensitive") || rating == QLatin1String("moderatelySensitive");
    }
};

} // namespace vd
