/*
 * Carries out one full background run for the active place: export, zone look-up, network steps,
 * reminder generators, notifications and clean-up. The network steps work on database handles of
 * their own and leave two results, the weather reading and the forecast, in local variables of the
 * run. The run waits for those steps before the rule engine reads the variables, and from there on
 * it uses the caller's handle in a fixed order. The helpers at the top each do one step's work and
 * mostly return early when there is nothing to look up or store.
 */
#include "data/services/scheduler/periodic_cycle.h"

#include "data/db/garden_database.h"
#include "data/helpers/cache_store.h"
#include "data/helpers/decimal_text.h"
#include "data/helpers/exception_text.h"
#include "data/helpers/redact_secrets.h"
#include "data/helpers/region_rules.h"
#include "data/repositories/active_property_repository.h"
#include "data/repositories/drought_sync_state_repository.h"
#include "data/repositories/frost_date_repository.h"
#include "data/repositories/season_window_repository.h"
#include "data/repositories/tombstone_repository.h"
#include "data/repositories/user_profile_repository.h"
#include "data/repositories/weather_sample_repository.h"
#include "data/services/alerts/weather_alert_sync.h"
#include "data/services/backup/backup_retention.h"
#include "data/services/backup/export_service.h"
#include "data/services/climate/frost_date_service.h"
#include "data/services/climate/frost_date_stamp.h"
#include "data/services/drought/canada_drought_service.h"
#include "data/services/drought/drought_service.h"
#include "data/services/drought/europe_drought_service.h"
#include "data/services/irrigation/irrigation_pause_sync.h"
#include "data/services/locations/location_resolver.h"
#include "data/services/natives/inat_cycle_steps.h"
#include "data/services/notifications/notification_service.h"
#include "data/services/properties/active_property_service.h"
#include "data/services/reminders/animal_reproduction_reminder_service.h"
#include "data/services/reminders/disease_recurrence_service.h"
#include "data/services/reminders/hydro_reminder_service.h"
#include "data/services/reminders/mushroom_reminder_service.h"
#include "data/services/reminders/pending_notifications.h"
#include "data/services/reminders/rule_engine.h"
#include "data/services/reminders/treatment_reminder_service.h"
#include "data/services/scheduler/cycle_pool.h"
#include "data/services/scheduler/forecast_step.h"
#include "data/services/scheduler/weather_reading_step.h"
#include "data/services/soil/soil_retest_reminders.h"
#include "data/services/weather/post_move_station_check.h"
#include "data/tables/drought_sync_state_table.h"
#include "data/tables/frost_dates_table.h"
#include "data/tables/kv_cache_table.h"
#include "data/tables/season_windows_table.h"
#include "data/tables/user_profile_table.h"
#include "platform/clock.h"
#include "platform/http_client.h"
#include "platform/http_error.h"
#include "platform/platform.h"
#include "platform/preferences.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QList>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <functional>
#include <nlohmann/json.hpp>

namespace vd {

namespace {

void print(const QString& line) {
    cyclePrint(line);
}

// Drops the success flag that cycleGuarded returns, because the steps in this file go on in the
// same way whether or not an earlier one failed.
template <class F> void guarded(const QString& failureText, F&& step) {
    cycleGuarded(failureText, std::forward<F>(step));
}

// A switch that cannot be read counts as on, like a missing one.
bool switchOn(GardenDatabase& db, const QString& key) {
    try {
        return _prefEnabled(db, key);
    } catch (...) {
        return true;
    }
}

// Evaluator errors come back as entries in the report, so one failing evaluator is printed by name
// beside the count of reminders made by the others. An exception out of evaluate() itself goes to
// the caller's guard.
void runRuleEngine(GardenDatabase& db, const std::optional<CurrentWeather>& reading,
                   const std::vector<DailyForecast>& forecast) {
    RuleEngine engine(db, NotificationService::instance(), reading, forecast, Units::imperial);
    const RuleEngineReport report = engine.evaluate();
    print(QStringLiteral("RuleEngine created %1 reminder(s).").arg(report.created));
    if (!report.notBuilt.isEmpty())
        print(QStringLiteral("RuleEngine evaluators not available yet; skipped: %1.")
                  .arg(report.notBuilt.join(QStringLiteral(", "))));
    for (const auto& [name, error] : report.failures)
        print(QStringLiteral("RuleEngine %1 failed: %2").arg(name, redactSecrets(error)));
}

// Frost dates are filled once: stored ones are never replaced by the cycle, so they are checked
// before the look-up (which may fetch years of archive data) rather than after it.
void fillFrostDates(GardenDatabase& db, const FrostDateService& frost, const UserProfileData& profile,
                    double latitude, double longitude) {
    if (FrostDateRepository(db).forActiveProperty())
        return;
    const auto zone = usdaZoneForEngine(profile.hardinessZone, latitude, longitude);
    const auto dates = frost.resolve(zone, latitude, longitude);
    if (!dates)
        return;
    // The source records which route gave the dates. A zone that the table knows is stored as, for
    // example, "zone-table:7a"; a missing zone, or one the table has no entry for, is stored as
    // "open-meteo:" followed by the coordinates.
    const QString source = zone && FrostDateService::forZone(zone)
                               ? QStringLiteral("zone-table:") + *zone
                               : QStringLiteral("open-meteo:%1,%2")
                                     .arg(DecimalText::shortest(latitude), DecimalText::shortest(longitude));
    FrostDateRepository(db).save(FrostDateStamp::toStored(dates->lastSpringFrost),
                                 FrostDateStamp::toStored(dates->firstFallFrost), dates->growingSeasonDays(),
                                 source, latitude, longitude);
}

// Unlike the frost dates, the window is looked up and saved again on each run, so a changed
// override takes effect on the next one. When no window is found, nothing is saved.
void refreshSeasonWindow(GardenDatabase& db, const FrostDateService& frost, const UserProfileData& profile,
                         double latitude, double longitude) {
    const auto override =
        profile.seasonModelOverride ? enumFromName<SeasonModel>(*profile.seasonModelOverride) : std::nullopt;
    const auto window = frost.forCoordinatesSeasonWindow(latitude, longitude, override);
    if (!window)
        return;
    // Widens the day number for storage while keeping an absent day absent, so a window without an
    // opening or closing day is not saved as day 0.
    const auto day = [](const std::optional<int>& d) {
        return d ? std::optional<std::int64_t>(*d) : std::nullopt;
    };
    SeasonWindowRepository(db).save(latitude, longitude, enumName(window->model),
                                    enumName(window->detectedModel), day(window->openDoy),
                                    day(window->closeDoy));
}

// The look-up takes a while: the user may switch places meanwhile, and the zone belongs to the
// place it was found for.
void fillTimeZone(GardenDatabase& db, const FrostDateService& frost, const UserProfileData& profile,
                  const std::optional<QString>& propertyId, double latitude, double longitude) {
    // An empty name counts as missing, so the look-up is tried again on later runs until a name is
    // stored. Without a property id there is no place to store it for.
    if (!propertyId || (profile.timeZoneName && !profile.timeZoneName->isEmpty()))
        return;
    const auto name = frost.resolveTimeZoneName(latitude, longitude);
    if (!name)
        return;
    ActivePropertyService(db).storeZone(*propertyId, *name);
}

void fillCountryCode(GardenDatabase& db, const UserProfileData& profile,
                     const std::optional<QString>& propertyId, double latitude, double longitude) {
    if (!propertyId || (profile.countryCode && !profile.countryCode->isEmpty()))
        return;
    // The code goes to the property the run started with, not to whichever is active when the
    // answer arrives. An empty code is not stored, which leaves the field open for the next run.
    const auto code = LocationResolver().fromCoordinates(latitude, longitude).countryCode;
    if (code && !code->isEmpty())
        UserProfileRepository(db).setPropertyCountryCode(*propertyId, *code);
}

// Not forced: each monitor keeps its own refresh period and back-off.
void syncDrought(GardenDatabase& db, WeatherRegion region, double latitude, double longitude) {
    bool refreshed = true;
    switch (region) {
    case WeatherRegion::unitedStates:
        refreshed = DroughtService(db).sync(latitude, longitude);
        break;
    case WeatherRegion::canada:
        refreshed = CanadaDroughtService(db).sync(latitude, longitude);
        break;
    case WeatherRegion::europe:
        refreshed = EuropeDroughtService(db).sync(latitude, longitude);
        break;
    // Returns before the check below, so a place with no monitor does not print a failed refresh
    // on each run.
    case WeatherRegion::elsewhere:
        return;
    }
    if (refreshed)
        return;
    // The sync reports just true or false, so the reason is read back from the stored sync state.
    // If no error was recorded there, the line says "no answer".
    const auto state = DroughtSyncStateRepository(db).forActiveProperty();
    const QString why =
        state && state->lastError ? redactSecrets(*state->lastError) : QStringLiteral("no answer");
    print(QStringLiteral("Drought sync did not refresh the level (") + why +
          QStringLiteral("); the stored level stays."));
}

void syncAlerts(GardenDatabase& db, const std::optional<QString>& countryCode, double latitude,
                double longitude, const std::optional<QString>& propertyId) {
    const AlertRegionFetch fetch = _fetchAlertsForRegion(countryCode, latitude, longitude);
    // No alerts object means the fetch failed, and the stored alerts are left alone. An empty list
    // is a real answer and does go on to the sync.
    if (!fetch.alerts) {
        print(QStringLiteral("Weather alerts sync: could not reach or read ") + fetch.source +
              QStringLiteral("; the stored alerts stay."));
        return;
    }
    _syncAlerts(db, *fetch.alerts, propertyId);
}

} // namespace

bool _prefEnabled(GardenDatabase& db, const QString& key) {
    return CacheStore(db).isSwitchOn(key);
}

// Rethrows the stored exception to sort it by type, so the pointer must not be null. Of the error
// itself, at most the status number reaches the text; its own message is left out, so no URL or
// key can slip through.
QString _sanitizeWeatherError(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const HttpError& e) {
        switch (e.kind()) {
        case HttpError::Kind::connectTimeout:
        case HttpError::Kind::sendTimeout:
        case HttpError::Kind::receiveTimeout:
            return QStringLiteral("Request timed out.");
        case HttpError::Kind::badCertificate:
        case HttpError::Kind::cancelled:
            return QStringLiteral("Connection error.");
        case HttpError::Kind::badResponse: {
            const auto status = e.status();
            // The specific codes are tested before the general ones: 401 gives the key message,
            // 429 the rate limit, 503 the unavailable text, and 404 falls through to "Unexpected
            // response (404)". A response without a status shows "?" in place of the number.
            if (status && (*status == 401 || *status == 403))
                return QStringLiteral("Invalid API key — check Settings.");
            if (status && *status == 429)
                return QStringLiteral("Rate limited — try again later.");
            if (status && *status >= 500)
                return QStringLiteral("Service unavailable.");
            return QStringLiteral("Unexpected response (%1).")
                .arg(status ? QString::number(*status) : QStringLiteral("?"));
        }
        case HttpError::Kind::badBody:
            return QStringLiteral("Unexpected response (bad data).");
        case HttpError::Kind::connectionError:
        case HttpError::Kind::unknown:
            return QStringLiteral("No internet connection.");
        }
        return QStringLiteral("No internet connection.");
    } catch (const SocketError&) {
        return QStringLiteral("No internet connection.");
    } catch (...) {
        return QStringLiteral("Connection error.");
    }
}

// Loading the place is outside the step guards, so an error there ends the run and reaches the
// caller; under PeriodicCycleRunner it is logged and the run's result is false.
void runPeriodicCycle(GardenDatabase& db, const PeriodicCycleOptions& options) {
    // The place and its profile as one: what the run looks up for the place is stored for it,
    // whichever place is active when it arrives.
    const std::optional<QString> propertyId = ActivePropertyRepository(db).resolve();
    const auto profile = UserProfileRepository(db).loadLocationProfile(propertyId);
    if (!profile)
        return;

    // Comes before the coordinate check because an export needs no location: a profile without
    // coordinates still gets its daily backup.
    guarded(QStringLiteral("Daily auto-export failed: "), [&] {
        ExportService(db).runDailyAutoExportIfDue(backupRetentionDuration(readBackupRetentionDays(db)));
    });

    if (!profile->latitude || !profile->longitude)
        return;
    const double latitude = *profile->latitude;
    const double longitude = *profile->longitude;
    const WeatherRegion region = weatherRegionFor(latitude, longitude);

    const FrostDateService frost;
    // The clock starts here and covers the zone look-up as well as the steps after it. With the
    // default 40 seconds, a look-up that takes 10 leaves 30 for the side-by-side steps.
    const QDeadlineTimer deadline(options.networkDeadline);
    // The place's zone comes first, alone: the steps below read dates in it (the forecast's days,
    // the frost and drought windows, the station check), and a zone arriving while they run would
    // give one run two calendars.
    {
        const HttpRunDeadline bounded(deadline);
        guarded(QStringLiteral("Time zone lookup failed: "),
                [&] { fillTimeZone(db, frost, *profile, propertyId, latitude, longitude); });
    }

    // The steps that wait on outside services, side by side under one deadline; each on its own
    // handle of the file (handles share the one connection). That is sound because each writes
    // rows of its own (its tables, its cache keys, its own columns of the place) and reads only
    // what was fixed before they started: the place and its profile as loaded, its zone, the
    // country code as loaded. What reads their results (the engine) runs once all have ended.
    WeatherReadingOutcome weather;
    std::vector<DailyForecast> forecast;
    const QString path = db.path();
    QList<QFuture<void>> aside;
    // Wraps a step so that the same code runs on a pool thread or directly on this one. The path,
    // deadline and text are copied into the wrapper, while the steps themselves refer to locals of
    // this function; those locals must outlive the workers, which is why the futures are collected
    // and waited for below.
    const auto besides = [&](const QString& failureText, std::function<void(GardenDatabase&)> step) {
        auto run = [path, deadline, failureText, step = std::move(step)] {
            const HttpRunDeadline bounded(deadline);
            GardenDatabase own(path);
            // The guard sits inside the worker, so a step's error is printed there with that
            // step's own text and does not travel through the future.
            guarded(failureText, [&] { step(own); });
        };
        if (options.stepsSideBySide)
            aside << QtConcurrent::run(&cyclePool(), std::move(run));
        else
            run();
    };
    besides(QStringLiteral("Weather reading failed: "), [&](GardenDatabase& own) {
        // The reading is assigned before the station check starts, so a failing check cannot lose
        // it. If the reading itself throws, the check is skipped and the outcome keeps its default
        // value.
        weather = WeatherReadingStep(own, ApiKeyStorage(), options.backfillSleep)
                      .run(latitude, longitude, propertyId);
        // It compares the station with the series once the new reading is stored.
        guarded(QStringLiteral("Post-move station check failed: "),
                [&] { PostMoveStationCheck(own).maybeRun(); });
    });
    besides(QStringLiteral("Forecast failed: "), [&](GardenDatabase& own) {
        forecast = ForecastStep(own).run(latitude, longitude, region, propertyId);
    });
    // The two inner guards keep the parts independent: a failed frost look-up still lets the
    // season window be refreshed. They share one worker and so run one after the other, both using
    // the same frost service object.
    besides(QStringLiteral("Frost dates failed: "), [&](GardenDatabase& own) {
        guarded(QStringLiteral("Frost dates failed: "),
                [&] { fillFrostDates(own, frost, *profile, latitude, longitude); });
        guarded(QStringLiteral("Season window failed: "),
                [&] { refreshSeasonWindow(own, frost, *profile, latitude, longitude); });
    });
    besides(QStringLiteral("Country-code lazy fill failed: "),
            [&](GardenDatabase& own) { fillCountryCode(own, *profile, propertyId, latitude, longitude); });
    // The irrigation advice reads the drought level: it is fresh before the engine runs.
    besides(QStringLiteral("Drought sync failed: "),
            [&](GardenDatabase& own) { syncDrought(own, region, latitude, longitude); });
    // The country code as loaded at the start: a code filled in by this run counts from the next.
    besides(QStringLiteral("Weather alerts sync failed: "), [&](GardenDatabase& own) {
        syncAlerts(own, profile->countryCode, latitude, longitude, propertyId);
    });
    besides(QStringLiteral("iNaturalist steps failed: "),
            [&](GardenDatabase& own) { runInatSteps(own, *profile); });
    // The reading and the forecast are plain variables without a lock; this wait is what makes it
    // right to read them afterwards. When the steps ran one after the other the list is empty and
    // the loop does nothing.
    for (QFuture<void>& step : aside)
        step.waitForFinished();

    // Runs even when the weather or forecast step failed; the engine then gets the default
    // outcome's reading or an empty forecast list.
    guarded(QStringLiteral("RuleEngine failed: "), [&] { runRuleEngine(db, weather.reading, forecast); });

    // The switch is read on each run, so a change in the settings applies from the next cycle. The
    // generators from here on print a line when they created something and stay quiet at zero.
    if (switchOn(db, CacheStore::kDiseaseRecurrenceEnabled))
        guarded(QStringLiteral("DiseaseRecurrenceService failed: "), [&] {
            if (const int created = DiseaseRecurrenceService(db).scheduleUpcoming(); created > 0)
                print(QStringLiteral("DiseaseRecurrenceService scheduled %1 reminder(s).").arg(created));
        });
    guarded(QStringLiteral("Soil re-test reminders failed: "), [&] {
        if (const int created = SoilRetestReminders(db).scheduleDue(); created > 0)
            print(QStringLiteral("Soil re-test reminders scheduled %1 reminder(s).").arg(created));
    });
    guarded(QStringLiteral("MushroomReminderService failed: "), [&] {
        if (const int created = MushroomReminderService(db).scheduleUpcoming(); created > 0)
            print(QStringLiteral("MushroomReminderService scheduled %1 reminder(s).").arg(created));
    });
    guarded(QStringLiteral("HydroReminderService failed: "), [&] {
        if (const int created = HydroReminderService(db).scheduleUpcoming(); created > 0)
            print(QStringLiteral("HydroReminderService scheduled %1 reminder(s).").arg(created));
    });
    guarded(QStringLiteral("TreatmentReminderService failed: "), [&] {
        if (const int created = TreatmentReminderService(db).scheduleUpcoming(); created > 0)
            print(QStringLiteral("TreatmentReminderService scheduled %1 reminder(s).").arg(created));
    });
    if (switchOn(db, CacheStore::kBreedingIncubationRemindersEnabled))
        guarded(QStringLiteral("AnimalReproductionReminderService failed: "), [&] {
            if (const int created = AnimalReproductionReminderService(db).scheduleUpcoming(); created > 0)
                print(QStringLiteral("AnimalReproductionReminderService scheduled %1 reminder(s).")
                          .arg(created));
        });
    guarded(QStringLiteral("Irrigation pause reminders failed: "),
            [&] { syncIrrigationPauseReminders(db, *profile); });

    // Placed after the generators so that the reminders they have just stored are there when the
    // pending notifications are brought into line.
    _syncPendingNotifications(db);

    // The trimming steps come last, once the steps that read and write current data are done. Each
    // has its own guard, so a failed purge does not keep the payloads from being stripped.
    guarded(QStringLiteral("Tombstone purge failed: "), [&] {
        if (const int purged = TombstoneRepository(db).purgeExpired(); purged > 0)
            print(QStringLiteral("Purged %1 expired tombstones").arg(purged));
    });
    guarded(QStringLiteral("Weather payload strip failed: "), [&] {
        if (const int stripped = WeatherSampleRepository(db).stripStalePayloads(); stripped > 0)
            print(QStringLiteral("Stripped raw payloads from %1 weather samples").arg(stripped));
    });
}

// Opens a database handle for this run alone and closes it at the end. The empty options mean the
// default deadline, no special backfill pause and side-by-side steps.
void runPeriodicCycle() {
    GardenDatabase db;
    runPeriodicCycle(db, {});
}

} // namespace vd
