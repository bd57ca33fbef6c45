#pragma once

#include "data/services/dashboard/public/dashboard_snapshot.h"

namespace vd {

class GardenDatabase;

// Computes the snapshot at the clock's "now", in the machine's local time. The profile, the
// weather reading, the forecasts and the rain follow the active property whatever the scope;
// everything else follows the scope. Database failures are thrown.
DashboardSnapshot computeDashboardSnapshot(GardenDatabase& db, const SnapshotScope& scope);

} // namespace vd
