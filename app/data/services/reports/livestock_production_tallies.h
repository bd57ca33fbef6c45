#pragma once

#include "data/services/reports/public/livestock_production_tallies.h"

#include <QDateTime>
#include <QSet>
#include <QString>

namespace vd {

class GardenDatabase;

// The tables a change of which calls for new tallies.
const QSet<QString>& livestockProductionTallyTables();
// The month and year start from `now`'s local calendar; no upper bound.
LivestockProductionTallies computeLivestockProductionTallies(GardenDatabase& db, const QDateTime& now);

} // namespace vd
