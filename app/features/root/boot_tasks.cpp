#include "features/root/boot_tasks.h"

#include "data/db/garden_database.h"
#include "data/services/catalogue/catalog_update_service.h"
#include "data/services/catalogue/seed_loader.h"
#include "data/services/catalogue/startup_repair_chain.h"
#include "features/root/startup_services.h"
#include "shared/crash_log.h"
#include "shared/providers/async_value.h"

#include <QDebug>

namespace vd {

namespace {
void copyWeatherProviderFromPreferences(GardenDatabase& db) {
    try {
        if (db.getActiveWeatherProvider())
            return;
        auto& services = StartupServices::instance();
        if (!services.preferredWeatherProvider) {
            StartupServices::notAvailable("Weather provider preference");
            return;
        }
        const auto chosen = services.preferredWeatherProvider();
        if (chosen && !chosen->isEmpty())
            db.setActiveWeatherProvider(*chosen);
    } catch (...) {
    }
}

void seedCatalogue(GardenDatabase& db) {
    try {
        SeedLoader(db).seedIfEmpty();
    } catch (...) {
        qDebug().noquote() << QStringLiteral("SeedLoader.seedIfEmpty() failed: ") +
                                  exceptionText(std::current_exception()) + QStringLiteral("\n(no stack trace)");
    }
}
} // namespace

void runBootTasks(GardenDatabase& db) {
    auto& services = StartupServices::instance();
    // Before any seeding, also the first-run wizard's later one.
    installCatalogueRepairSteps();
    // A failure of the healing or the backfill ends this group; the rest still runs.
    try {
        if (db.healDuplicateDeviceId())
            qDebug().noquote() << QStringLiteral("Healed duplicate deviceId — re-pair devices to resume sync.");
        copyWeatherProviderFromPreferences(db);
        seedCatalogue(db);
        db.backfillIrrigationCalibration();
    } catch (...) {
    }
    try {
        CatalogUpdateService(db).runIfNeeded();
    } catch (...) {
        CrashLog::instance().log(QStringLiteral("catalog auto-update"), std::current_exception());
    }
    try {
        StartupServices::call(services.scheduleWindowReminders, "Perennial window reminders", db);
    } catch (...) {
    }
}

} // namespace vd
