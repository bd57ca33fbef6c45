#pragma once

#include "data/enums.h"

#include <QString>

namespace vd {

// A plot that grew the crop's family too recently, with the texts the warning shows.
struct RotationConflict {
    QString plotId;
    QString plotName;
    RotationFamily family = RotationFamily::solanaceae;
    int lastYear = 0;
    int restYears = 3;
    QString title() const;
    QString text() const;
};

} // namespace vd
