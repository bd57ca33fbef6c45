#include "data/services/scheduler/periodic_cycle.h"

#include "data/db/garden_database.h"
#include "data/helpers/cache_store.h"
#include "data/helpers/decimal_text.h"
#include "data/helpers/exception_text.h"
#include "data/helpers/property_time_zone.h"
#include "data/helpers/redact_secrets.h"
#include "data/helpers/region_rules.h"
#include "data/repositories/active_property_repository.h"
#include "data/repositories/frost_date_repository.h"
#include "data/repositories/season_window_repository.h"
#include "data/repositories/tombstone_repository.h"
#include "data/repositories/user_profile_repository.h"
#include "data/repositories/weather_provider_repository.h"
#include "data/repositories/weather_sample_repository.h"
#include "data/services/api_keys/provider_prefs.h"
#include "data/services/climate/frost_date_service.h"
#include "data/services/climate/frost_date_stamp.h"
#include "data/services/locations/location_resolver.h"
#include "data/services/notifications/notification_service.h"
#include "data/services/reminders/pending_notifications.h"
#include "data/services/reminders/rule_engine.h"
#include "data/tables/frost_dates_table.h"
#include "data/tables/kv_cache_table.h"
#include "data/tables/season_windows_table.h"
#include "data/tables/user_profile_table.h"
#include "platform/clock.h"
#include "platform/http_error.h"
#include "platform/platform.h"
#include "platform/preferences.h"

#include <QDebug>
#include <nlohmann/json.hpp>

namespace vd {

namespace {

void print(const QString& line) {
    qInfo().noquote() << line;
}

void notAvailable(const char* step) {
    print(QStringLiteral("%1 is not available yet; skipped.").arg(QString::fromLatin1(step)));
}

// Runs one step; a failure prints `failureText` and the error, with secrets removed.
template <class F> void guarded(const QString& failureText, F&& step) {
    try {
        step();
    } catch (...) {
        print(_stepFailureLine(failureText, std::current_exception()));
    }
}

struct Box {
    double minLat, maxLat, minLon, maxLon;
    bool contains(double lat, double lon) const {
        return lat >= minLat && lat <= maxLat && lon >= minLon && lon <= maxLon;
    }
};
constexpr Box kUsBoxes[] = {
    {24.5, 49.5, -125, -66.5}, // contiguous
    {51, 72, -180, -130},      // Alaska
    {18.5, 23, -161, -154.5},  // Hawaii
};
constexpr Box kCanadaBox{41.5, 83.5, -141, -52};
constexpr Box kEuropeBox{34, 72, -25, 60};

constexpr const char* kStationProviders[] = {"ambient", "weatherflow", "davis", "netatmo"};

bool isKnownStation(const QString& provider) {
    for (const char* id : kStationProviders)
        if (provider == QLatin1String(id))
            return true;
    return false;
}

// A switch that cannot be read counts as on, like a missing one.
bool switchOn(GardenDatabase& db, const QString& key) {
    try {
        return _prefEnabled(db, key);
    } catch (...) {
        return true;
    }
}

std::optional<QString> chosenStationProvider(GardenDatabase& db) {
    return ProviderPrefs::activeStation(db);
}

nlohmann::ordered_json textOrNull(const std::optional<QString>& text) {
    return text ? nlohmann::ordered_json(text->toStdString()) : nlohmann::ordered_json(nullptr);
}

void writePollStatus(GardenDatabase& db, const QDateTime& at, const std::optional<QString>& provider,
                     const std::optional<QString>& error, const std::optional<QDateTime>& sampledAt) {
    nlohmann::ordered_json status = nlohmann::ordered_json::object();
    status["at"] = at.toString(Qt::ISODateWithMs).toStdString();
    status["provider"] = textOrNull(provider);
    status["error"] = textOrNull(error);
    status["sampledAt"] = sampledAt
                              ? nlohmann::ordered_json(sampledAt->toString(Qt::ISODateWithMs).toStdString())
                              : nlohmann::ordered_json(nullptr);
    db.kvCache().insertOnConflictUpdate(KvCacheCompanion{.key = QString::fromLatin1(kWeatherLastPollKey),
                                                         .value = QString::fromStdString(status.dump()),
                                                         .updatedAt = at});
}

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
    const QString source = zone && FrostDateService::forZone(zone)
                               ? QStringLiteral("zone-table:") + *zone
                               : QStringLiteral("open-meteo:%1,%2")
                                     .arg(DecimalText::shortest(latitude), DecimalText::shortest(longitude));
    FrostDateRepository(db).save(FrostDateStamp::toStored(dates->lastSpringFrost),
                                 FrostDateStamp::toStored(dates->firstFallFrost), dates->growingSeasonDays(),
                                 source, latitude, longitude);
}

void refreshSeasonWindow(GardenDatabase& db, const FrostDateService& frost, const UserProfileData& profile,
                         double latitude, double longitude) {
    const auto override =
        profile.seasonModelOverride ? enumFromName<SeasonModel>(*profile.seasonModelOverride) : std::nullopt;
    const auto window = frost.forCoordinatesSeasonWindow(latitude, longitude, override);
    if (!window)
        return;
    const auto day = [](const std::optional<int>& d) {
        return d ? std::optional<std::int64_t>(*d) : std::nullopt;
    };
    SeasonWindowRepository(db).save(latitude, longitude, enumName(window->model),
                                    enumName(window->detectedModel), day(window->openDoy),
                                    day(window->closeDoy));
}

void fillTimeZone(GardenDatabase& db, const FrostDateService& frost, const UserProfileData& profile,
                  double latitude, double longitude) {
    if (profile.timeZoneName && !profile.timeZoneName->isEmpty())
        return;
    const auto name = frost.resolveTimeZoneName(latitude, longitude);
    if (!name)
        return;
    UserProfileRepository(db).setActivePropertyTimeZone(*name);
    PropertyTimeZone::set(*name);
}

void fillCountryCode(GardenDatabase& db, const UserProfileData& profile, double latitude, double longitude) {
    if (profile.countryCode && !profile.countryCode->isEmpty())
        return;
    const auto code = LocationResolver().fromCoordinates(latitude, longitude).countryCode;
    if (code && !code->isEmpty())
        UserProfileRepository(db).setActivePropertyCountryCode(*code);
}

} // namespace

QString _stepFailureLine(const QString& failureText, std::exception_ptr error) {
    return failureText + redactSecrets(exceptionText(error));
}

bool _prefEnabled(GardenDatabase& db, const QString& key) {
    return CacheStore(db).isSwitchOn(key);
}

WeatherRegion weatherRegionFor(double latitude, double longitude) {
    for (const Box& box : kUsBoxes)
        if (box.contains(latitude, longitude))
            return WeatherRegion::unitedStates;
    if (kCanadaBox.contains(latitude, longitude))
        return WeatherRegion::canada;
    if (kEuropeBox.contains(latitude, longitude))
        return WeatherRegion::europe;
    return WeatherRegion::elsewhere;
}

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

void runPeriodicCycle(GardenDatabase& db) {
    const auto profile = UserProfileRepository(db).loadActiveLocationProfile();
    if (!profile)
        return;

    notAvailable("Daily auto-export");

    if (!profile->latitude || !profile->longitude)
        return;
    const double latitude = *profile->latitude;
    const double longitude = *profile->longitude;
    const WeatherRegion region = weatherRegionFor(latitude, longitude);

    std::optional<QString> provider;
    guarded(QStringLiteral("Weather provider choice failed: "), [&] {
        ActivePropertyRepository(db).resolve();
        provider = chosenStationProvider(db);
    });

    // Station poll and fallback reading: their clients are not built yet.
    std::optional<CurrentWeather> reading;
    std::optional<QString> stationError;
    if (provider && isKnownStation(*provider))
        notAvailable("Weather station poll");
    notAvailable("Open-Meteo current reading");
    try {
        writePollStatus(db, Clock::now(), provider, stationError,
                        reading ? std::optional<QDateTime>(reading->sampledAt) : std::nullopt);
    } catch (...) {
        // The poll status is a hint for the dashboard; losing one write is harmless.
    }
    if (provider == QLatin1String("ambient"))
        notAvailable("Ambient gap backfill");

    std::vector<DailyForecast> forecast;
    if (region == WeatherRegion::unitedStates)
        notAvailable("NWS forecast");
    notAvailable("Open-Meteo forecast fallback");

    const FrostDateService frost;
    guarded(QStringLiteral("Frost dates failed: "),
            [&] { fillFrostDates(db, frost, *profile, latitude, longitude); });
    guarded(QStringLiteral("Season window failed: "),
            [&] { refreshSeasonWindow(db, frost, *profile, latitude, longitude); });
    guarded(QStringLiteral("Time zone lookup failed: "),
            [&] { fillTimeZone(db, frost, *profile, latitude, longitude); });
    guarded(QStringLiteral("Country-code lazy fill failed: "),
            [&] { fillCountryCode(db, *profile, latitude, longitude); });
    notAvailable("Post-move station check");

    guarded(QStringLiteral("RuleEngine failed: "), [&] { runRuleEngine(db, reading, forecast); });

    if (switchOn(db, CacheStore::kDiseaseRecurrenceEnabled))
        notAvailable("DiseaseRecurrenceService");
    notAvailable("MushroomReminderService");
    notAvailable("HydroReminderService");
    notAvailable("TreatmentReminderService");
    if (switchOn(db, CacheStore::kBreedingIncubationRemindersEnabled))
        notAvailable("AnimalReproductionReminderService");
    notAvailable("Irrigation pause reminders");

    _syncPendingNotifications(db);

    notAvailable("iNaturalist place ids");
    notAvailable("iNaturalist observation sync");
    notAvailable("Passive native classify");
    notAvailable("Passive name resolution");
    if (region != WeatherRegion::elsewhere)
        notAvailable("Drought sync");
    notAvailable("Weather alerts sync");

    guarded(QStringLiteral("Tombstone purge failed: "), [&] {
        if (const int purged = TombstoneRepository(db).purgeExpired(); purged > 0)
            print(QStringLiteral("Purged %1 expired tombstones").arg(purged));
    });
    guarded(QStringLiteral("Weather payload strip failed: "), [&] {
        if (const int stripped = WeatherSampleRepository(db).stripStalePayloads(); stripped > 0)
            print(QStringLiteral("Stripped raw payloads from %1 weather samples").arg(stripped));
    });
}

void runPeriodicCycle() {
    GardenDatabase db;
    runPeriodicCycle(db);
}

} // namespace vd
