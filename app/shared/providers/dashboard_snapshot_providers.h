#pragma once

#include "data/services/dashboard/public/dashboard_snapshot.h"
#include "shared/providers/providers.h"

#include <QSet>
#include <QString>

namespace vd {

// The snapshot of the active property; recomputed after writes to the tables it counts, a
// change of the active property or a manual refresh.
extern const FutureProvider<DashboardSnapshot> dashboardSnapshotProvider;
// The snapshot of the insights scope (the insights status cards, the reports).
extern const FutureProvider<DashboardSnapshot> insightsSnapshotProvider;

// The tables whose writes make the snapshots recompute.
const QSet<QString>& dashboardSnapshotTables();

} // namespace vd
