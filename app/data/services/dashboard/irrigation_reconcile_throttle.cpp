#include "data/services/dashboard/irrigation_reconcile_throttle.h"

#include "data/db/garden_database.h"
#include "data/helpers/cache_store.h"
#include "data/helpers/exception_text.h"
#include "data/helpers/redact_secrets.h"
#include "data/repositories/user_profile_repository.h"
#include "data/services/irrigation/irrigation_advisor.h"
#include "data/services/irrigation/irrigation_pause_sync.h"
#include "data/services/notifications/notification_service.h"
#include "data/services/reminders/rule_engine.h"
#include "data/services/scheduler/periodic_cycle_runner.h"
#include "platform/clock.h"

#include <QDebug>
#include <chrono>
#include <mutex>

namespace vd {

namespace {
// Two dashboards (or a refresh during a run) must not both find the stamp stale.
std::mutex& claimLock() {
    static std::mutex lock;
    return lock;
}

// The rule engine's irrigation pass (the irrigation tweaks and the rain-fed deficit), forced: the
// interval is decided here. An engine without the pass leaves the rain-pause reminders alone to run.
template <class Engine = RuleEngine> void runIrrigationPass(GardenDatabase& db) {
    if constexpr (requires(Engine & engine) { engine.reconcileIrrigationOnly(true); }) {
        Engine engine(db, NotificationService::instance());
        engine.reconcileIrrigationOnly(true);
    }
}
} // namespace

IrrigationReconcileThrottle::IrrigationReconcileThrottle(GardenDatabase& db, IrrigationReconcile reconcile)
    : m_db(db)
    , m_reconcile(reconcile ? std::move(reconcile)
                            : IrrigationReconcile(&IrrigationReconcileThrottle::reconcileIrrigation)) {}

bool IrrigationReconcileThrottle::claim() {
    const std::lock_guard<std::mutex> oneAtATime(claimLock());
    CacheStore store(m_db);
    const auto stamp = store.read(kStampKey);
    if (stamp && stamp->isFresherThan(std::chrono::seconds(kIntervalSeconds)))
        return false;
    store.write(kStampKey, Clock::now().toLocalTime().toString(Qt::ISODate).toStdString());
    return true;
}

bool IrrigationReconcileThrottle::runIfDue() {
    bool ran = false;
    try {
        const auto profile = UserProfileRepository(m_db).loadActiveLocationProfile();
        if (!profile || !profile->latitude || !profile->longitude)
            return false;
        if (!claim())
            return false;
        ran = true;
        // The same one-at-a-time path as the background cycle: its reminder passes and this one
        // never interleave.
        const auto holdOff = PeriodicCycleRunner::instance().holdOffCycles();
        m_reconcile(m_db, *profile);
    } catch (...) {
        qWarning().noquote() << QStringLiteral("Irrigation reconcile failed: ") +
                                    redactSecrets(exceptionText(std::current_exception()));
    }
    return ran;
}

void IrrigationReconcileThrottle::reconcileIrrigation(GardenDatabase& db, const UserProfileData& profile) {
    runIrrigationPass(db);
    IrrigationAdvisor advisor(&db);
    syncIrrigationPauseReminders(db, profile, &advisor);
}

} // namespace vd
