#pragma once

#include "data/services/dashboard/public/irrigation_reconcile.h"

#include <QString>
#include <optional>

namespace vd {

class GardenDatabase;

// Brings the irrigation reminders up to date from the dashboard at most once every 20 minutes:
// the time of the last start is kept in the key-value cache (so it survives restarts) and is
// written before the work runs, so refreshes during a run start no second one. The work runs
// one at a time with the periodic background cycle; its failures are logged, never thrown.
class IrrigationReconcileThrottle {
public:
    static inline const QString kStampKey = QStringLiteral("irrigation_fg_reconcile_at");
    static constexpr qint64 kIntervalSeconds = 1'200;

    explicit IrrigationReconcileThrottle(GardenDatabase& db, IrrigationReconcile reconcile = {});

    // Runs the reconcile when due; true when it ran (or tried). Nothing without coordinates.
    // Blocking; call it off the UI thread.
    bool runIfDue();

    // The reconcile the dashboard runs.
    static void reconcileIrrigation(GardenDatabase& db, const UserProfileData& profile);

private:
    bool claim(); // checks and writes the stamp in one step
    GardenDatabase& m_db;
    IrrigationReconcile m_reconcile;
};

} // namespace vd
