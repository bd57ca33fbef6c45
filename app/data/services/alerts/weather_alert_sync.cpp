/*
 * Fetches the warnings for the active location from the source of its region, brings the stored
 * rows of the property in line with them and shows desktop notifications for new ones. The manual
 * refresh holds off the periodic cycles, loads the profile, fetches, and passes the alerts to
 * _syncAlerts. There the rows are written in one transaction, and notifications follow after it. A
 * missing list of alerts means the source failed and nothing is touched, while an empty list means
 * no warnings and clears the stored ones.
 */
#include "data/services/alerts/weather_alert_sync.h"

#include "data/db/garden_database.h"
#include "data/db/singleton_row_id.h"
#include "data/helpers/cycle_exclusion.h"
#include "data/helpers/exception_text.h"
#include "data/helpers/region_rules.h"
#include "data/repositories/active_property_repository.h"
#include "data/repositories/user_profile_repository.h"
#include "data/services/alerts/env_canada_alerts_service.h"
#include "data/services/alerts/forecast_derived_alerts_service.h"
#include "data/services/alerts/meteoalarm_alerts_service.h"
#include "data/services/alerts/nws_alerts_service.h"
#include "data/services/notifications/notification_service.h"
#include "data/tables/user_profile_table.h"
#include "data/tables/weather_alerts_table.h"
#include "platform/clock.h"

#include <QDebug>
#include <QHash>
#include <QSet>

namespace vd {

namespace {

void print(const QString& line) {
    qInfo().noquote() << line;
}

// A time the table requires; an unusable one is refused by the integrity check, not stored.
Value<QDateTime> requiredTime(const QDateTime& time) {
    // The explicit null runs into the NOT NULL rule of effective_at and expires_at, so one alert
    // with an invalid time makes the whole transaction fail.
    return time.isValid() ? Value<QDateTime>(time) : Value<QDateTime>::sqlNull();
}

std::optional<QDateTime> optionalTime(const std::optional<QDateTime>& time) {
    // The onset column may be null, so an invalid time is stored as absent instead of failing the
    // sync.
    return time && time->isValid() ? time : std::nullopt;
}

QString toastBody(const NormalizedAlert& alert) {
    if (alert.suggestedAction && !alert.suggestedAction->isEmpty())
        return *alert.suggestedAction;
    if (alert.headline)
        return *alert.headline;
    return alert.event;
}

// The id a property stores an alert under when another property already keeps the plain id.
QString _propertyAlertId(const QString& alertId, const std::optional<QString>& propertyId) {
    // Alert "A1" for property "P2" becomes "A1@P2"; without a property, the singleton row id takes
    // the place of "P2".
    return alertId + QLatin1Char('@') + propertyId.value_or(QString::fromLatin1(kSingletonRowId));
}

} // namespace

AlertRegionFetch _fetchAlertsForRegion(const std::optional<QString>& countryCode, double latitude,
                                       double longitude) {
    // The coordinates choose the source. The country code matters in the European case alone, to
    // find the feed.
    switch (weatherRegionFor(latitude, longitude)) {
    case WeatherRegion::unitedStates: {
        AlertRegionFetch fetch{QStringLiteral("the US National Weather Service"), std::nullopt};
        if (const auto alerts = NwsAlertsService().activeAlertsAt(latitude, longitude)) {
            // Set before the filter runs, so an answer whose warnings are all irrelevant to a
            // garden still counts as a successful, empty fetch. After a failed one the list stays
            // absent.
            fetch.alerts.emplace();
            for (const NwsAlert& alert : *alerts)
                if (isGardenRelevantAlertKind(alert.kind()))
                    fetch.alerts->push_back(alert.toNormalized());
        }
        return fetch;
    }
    case WeatherRegion::canada:
        return {QStringLiteral("Environment Canada"),
                EnvCanadaAlertsService().activeAlertsAt(latitude, longitude)};
    case WeatherRegion::europe: {
        const auto slug = meteoAlarmCountrySlug(countryCode);
        // An empty list rather than an absent one: the fetch counts as successful, and the sync
        // then clears the alerts stored for the property.
        if (!slug)
            return {QStringLiteral("MeteoAlarm"), std::vector<NormalizedAlert>{}};
        return {QStringLiteral("MeteoAlarm"),
                MeteoAlarmAlertsService().activeAlertsForCountry(*slug, latitude, longitude)};
    }
    case WeatherRegion::elsewhere:
        break;
    }
    return {QStringLiteral("the Open-Meteo forecast"),
            ForecastDerivedAlertsService().activeAlertsAt(latitude, longitude)};
}

void _syncAlerts(GardenDatabase& database, const std::vector<NormalizedAlert>& alerts,
                 const std::optional<QString>& propertyId) {
    _syncAlerts(database, alerts, propertyId, NotificationService::instance());
}

void _syncAlerts(GardenDatabase& db, const std::vector<NormalizedAlert>& alerts,
                 const std::optional<QString>& propertyId, NotificationService& notifier) {
    // One row per id: when a source gives one id to two events (MeteoAlarm keys by area and
    // kind), the first in severity order is the one stored and announced.
    std::vector<NormalizedAlert> fresh;
    QSet<QString> seen;
    // dedupeAlerts returns copies, so moving them out leaves the caller's list alone. Its order
    // puts the most severe alert first, and that one claims the id.
    for (NormalizedAlert& alert : dedupeAlerts(alerts))
        if (!seen.contains(alert.id)) {
            seen.insert(alert.id);
            fresh.push_back(std::move(alert));
        }
    // Both outlive the transaction because the notification loop reads them. The map keeps the
    // rows as they were before this sync, and storedIds[i] is the row id of fresh[i].
    QHash<QString, WeatherAlert> loaded;
    std::vector<QString> storedIds;
    db.transaction([&] {
        const SqlFilter filter =
            ActivePropertyRepository::ownedOrLegacy(QStringLiteral("\"property_id\""), propertyId);
        for (WeatherAlert& row : db.weatherAlerts().select(filter.sql, filter.binds))
            loaded.insert(row.id, std::move(row));

        // Fresh ids this property does not hold yet that another property does.
        QStringList unknown;
        // Gets one value for each "?" added, so the placeholders and binds stay equal in number.
        SqlValues unknownBinds;
        for (const NormalizedAlert& alert : fresh)
            if (!loaded.contains(alert.id)) {
                unknown << QStringLiteral("?");
                unknownBinds.push_back(alert.id);
            }
        // The query has no property filter, but ids found in this property's rows were left out
        // above, so a hit here is a row outside them.
        QSet<QString> takenElsewhere;
        if (!unknown.isEmpty())
            for (const ResultRow& r :
                 db.select(QStringLiteral("SELECT \"id\" FROM \"weather_alerts\" WHERE \"id\" IN (") +
                               unknown.join(QLatin1Char(',')) + QLatin1Char(')'),
                           unknownBinds))
                takenElsewhere.insert(r.text(QStringLiteral("id")));

        QSet<QString> keep;
        for (const NormalizedAlert& alert : fresh) {
            QString id = alert.id;
            const QString own = _propertyAlertId(alert.id, propertyId);
            // With "A1" fetched for "P2", a row "A1" already loaded keeps its id. Otherwise
            // "A1@P2" is used when that row is loaded or when "A1" belongs to another property.
            // Testing for the loaded "A1@P2" keeps the row, and its notification time, even after
            // the other property's "A1" is gone.
            if (!loaded.contains(id) && (loaded.contains(own) || takenElsewhere.contains(id)))
                id = own;
            storedIds.push_back(id);
            keep.insert(id);
        }
        QStringList stale;
        SqlValues staleBinds;
        // Compares against the ids chosen above, not the source's ids, or a row such as "A1@P2"
        // would be deleted at each sync. After an empty fetch all loaded rows are stale.
        for (auto it = loaded.constBegin(); it != loaded.constEnd(); ++it)
            if (!keep.contains(it.key())) {
                stale << QStringLiteral("?");
                staleBinds.push_back(it.key());
            }
        if (!stale.isEmpty())
            db.weatherAlerts().deleteWhere(
                QStringLiteral("\"id\" IN (") + stale.join(QLatin1Char(',')) + QLatin1Char(')'), staleBinds);

        // Taken once, so the rows of one sync share the same retrieval time.
        const QDateTime now = Clock::now();
        for (std::size_t i = 0; i < fresh.size(); ++i) {
            const NormalizedAlert& alert = fresh[i];
            // Looked up in the rows loaded at the start; a new alert has none there and begins
            // without a notification time.
            const auto previous = loaded.constFind(storedIds[i]);
            db.weatherAlerts().insertOnConflictUpdate(WeatherAlertsCompanion{
                .id = storedIds[i],
                .propertyId = propertyId,
                .event = alert.event,
                .severity = alert.severity,
                .urgency = alert.urgency,
                .headline = alert.headline,
                .description = alert.description,
                .suggestedAction = alert.suggestedAction,
                .effectiveAt = requiredTime(alert.effective),
                .expiresAt = requiredTime(alert.expires),
                .onsetAt = optionalTime(alert.onset),
                .areaDescription = alert.areaDescription,
                .retrievedAt = now,
                .notifiedAt = previous == loaded.constEnd() ? std::nullopt : previous->notifiedAt,
            });
        }
    });

    // Runs after the transaction has succeeded, so a failed write, which throws past this loop,
    // announces nothing.
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        const NormalizedAlert& alert = fresh[i];
        if (!isNotifyingAlertKind(alert.kind))
            continue;
        const auto previous = loaded.constFind(storedIds[i]);
        if (previous != loaded.constEnd() && previous->notifiedAt)
            continue;
        try {
            // Only a notification the desktop showed counts: a silent or refused one is tried
            // again by the next sync.
            if (!notifier.showNow(alert.event, toastBody(alert)))
                continue;
            // Stamped alert by alert, so a later failure does not undo earlier stamps. If this
            // update throws, the error is logged, the loop goes on, and the next sync announces
            // the alert again.
            db.weatherAlerts().update(WeatherAlertsCompanion{.notifiedAt = Clock::now()},
                                      QStringLiteral("\"id\" = ?"), {storedIds[i]});
        } catch (...) {
            print(QStringLiteral("Weather alert push failed for ") + alert.id + QStringLiteral(": ") +
                  exceptionText(std::current_exception()));
        }
    }
}

WeatherAlertSyncResult syncWeatherAlertsNow() {
    GardenDatabase db;
    return syncWeatherAlertsNow(db);
}

WeatherAlertSyncResult syncWeatherAlertsNow(GardenDatabase& db) {
    try {
        // Never beside a cycle's own sync: both would read a new alert as not yet announced.
        const auto noCycle = CycleExclusion::hold();
        return _syncWeatherAlertsHeld(db);
    } catch (...) {
        print(QStringLiteral("Manual weather-alert sync failed: ") + exceptionText(std::current_exception()));
        return {};
    }
}

// Takes no hold itself, so the caller must keep one for the whole call. Errors are logged and
// returned as a result that is not stored and names no source.
WeatherAlertSyncResult _syncWeatherAlertsHeld(GardenDatabase& db) {
    try {
        const auto profile = UserProfileRepository(db).loadActiveLocationProfile();
        if (!profile || !profile->latitude || !profile->longitude)
            return {};
        // The fetch comes before the transaction, so a slow answer does not keep the database
        // locked.
        const AlertRegionFetch fetch =
            _fetchAlertsForRegion(profile->countryCode, *profile->latitude, *profile->longitude);
        // Returning here keeps the failure apart from an empty list, which would go on to delete
        // the stored alerts.
        if (!fetch.alerts) {
            print(QStringLiteral("Manual weather-alert sync failed: could not reach or read ") +
                  fetch.source + QStringLiteral("; the stored alerts stay."));
            return {.stored = false, .failedSource = fetch.source};
        }
        _syncAlerts(db, *fetch.alerts, ActivePropertyRepository(db).resolve());
        return {.stored = true};
    } catch (...) {
        print(QStringLiteral("Manual weather-alert sync failed: ") + exceptionText(std::current_exception()));
        return {};
    }
}

} // namespace vd
