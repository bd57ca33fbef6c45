#pragma once

#include "data/services/irrigation/public/fertigation_recommendation.h"
#include "data/services/irrigation/public/fertigation_setups_row.h"

#include <QDateTime>
#include <QtGlobal>

namespace vd {

// A fertiliser injector whose tank is due for a refill.
struct FertigationRefill {
    FertigationRecommendation rec;
    FertigationSetup setup;

    // Whole calendar days from today to `at` on the property's calendar (negative: past).
    static qint64 daysFromToday(const QDateTime& at);
};

} // namespace vd
