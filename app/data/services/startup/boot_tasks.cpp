#include "data/services/startup/boot_tasks.h"

#include "data/api/on_worker.h"
#include "data/db/connection.h"
#include "data/db/data_thread.h"
#include "data/db/garden_database.h"
#include "data/db/integrity_gate.h"
#include "data/helpers/crash_log.h"
#include "data/helpers/exception_text.h"
#include "data/helpers/property_time_zone.h"
#include "data/repositories/device_identity_repository.h"
#include "data/repositories/user_profile_repository.h"
#include "data/repositories/weather_provider_repository.h"
#include "data/schema/upgrade_backfills.h"
#include "data/services/catalogue/catalog_update_service.h"
#include "data/services/catalogue/seed_loader.h"
#include "data/services/catalogue/startup_repair_chain.h"
#include "data/services/startup/public/startup_services.h"
#include "data/tables/user_profile_table.h"

#include <QDebug>
#include <QTimeZone>
#include <functional>

namespace vd {

namespace {
void copyWeatherProviderFromPreferences(GardenDatabase& db) {
    try {
        if (WeatherProviderRepository(db).active())
            return;
        auto& services = StartupServices::instance();
        if (!services.preferredWeatherProvider) {
            StartupServices::notAvailable("Weather provider preference");
            return;
        }
        const auto chosen = services.preferredWeatherProvider();
        if (chosen && !chosen->isEmpty())
            WeatherProviderRepository(db).setActive(*chosen);
    } catch (...) {
    }
}

void seedCatalogue(GardenDatabase& db) {
    try {
        SeedLoader(db).seedIfEmpty();
    } catch (...) {
        qDebug().noquote() << QStringLiteral("SeedLoader.seedIfEmpty() failed: ") +
                                  exceptionText(std::current_exception()) +
                                  QStringLiteral("\n(no stack trace)");
    }
}
} // namespace

void openGardenDatabase(GardenDatabase& db) {
    // The first statement opens the shared connection and runs any schema upgrade; this one
    // also reads the file, so a lock held elsewhere fails here.
    try {
        // The file's check runs beside the start; awaitGardenFileCheck waits for it.
        IntegrityGate::DeferScope checkBeside;
        db.selectFirst(QStringLiteral("PRAGMA user_version"));
    } catch (...) {
        // The handle may keep the connection whose open failed half-way; the next try must open
        // the file afresh (and run the schema creation or upgrade again).
        db.close();
        throw;
    }
    // Dates follow the active place from the first screen on. The zones come with the system's
    // time-zone data; without it the zone stays unset.
    try {
        if (QTimeZone::availableTimeZoneIds().isEmpty())
            return;
        const auto profile = UserProfileRepository(db).loadActiveLocationProfile();
        PropertyTimeZone::set(profile ? profile->timeZoneName : std::nullopt);
    } catch (...) {
    }
}

void awaitGardenFileCheck(GardenDatabase& db) {
    auto connection = db.connection();
    try {
        // Another thread's statement never runs beside a check await() may run on this connection.
        std::lock_guard lock(connection->mutex());
        IntegrityGate::await(connection->handle());
    } catch (...) {
        // Nothing may use the file any more; the next open (after the user chose) starts afresh.
        connection->retire(QStringLiteral("the database is damaged (%1)").arg(db.path()));
        db.close();
        throw;
    }
}

QFuture<std::monostate> openAndBootGarden(std::shared_ptr<GardenDatabase> db) {
    return DataThread::run([db] {
        openGardenDatabase(*db);
        runBootTasks(*db);
        return std::monostate{};
    });
}

QFuture<std::monostate> gardenFileVerdict(std::shared_ptr<GardenDatabase> db) {
    return workerFuture([db] {
        // Taken on the data thread, waited for here.
        const std::function<void()> checkEnd = DataThread::call([db]() -> std::function<void()> {
            if (!db->isOpen())
                return [] {};
            auto connection = db->connection();
            std::lock_guard lock(connection->mutex());
            return IntegrityGate::checkEnd(connection->handle());
        });
        checkEnd();
        DataThread::call([db] { awaitGardenFileCheck(*db); });
        return std::monostate{};
    });
}

void runBootTasks(GardenDatabase& db) {
    auto& services = StartupServices::instance();
    // Before any seeding, also the first-run wizard's later one.
    installCatalogueRepairSteps();
    // A failure of the healing or the backfill ends this group; the rest still runs.
    try {
        if (DeviceIdentityRepository(db).healDuplicate())
            qDebug().noquote() << QStringLiteral(
                "Healed duplicate deviceId — re-pair devices to resume sync.");
        copyWeatherProviderFromPreferences(db);
        seedCatalogue(db);
        UpgradeBackfills::backfillIrrigationCalibration(db);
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
