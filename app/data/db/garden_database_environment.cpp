// Weather, forecasts, alerts, frost dates, season window and sync-state rows, scoped to one property.
#include "data/db/garden_database.h"
#include "data/tables/drought_sync_state_table.h"
#include "data/tables/forecasts_table.h"
#include "data/tables/frost_dates_table.h"
#include "data/tables/inat_observations_table.h"
#include "data/tables/inat_sync_state_table.h"
#include "data/tables/kv_cache_table.h"
#include "data/tables/season_windows_table.h"
#include "data/tables/weather_alerts_table.h"
#include "data/tables/weather_samples_table.h"
#include "platform/clock.h"

#include <QUuid>

namespace vd {

namespace {

// Reads and writes the weather, frost, season and sync rows of one property, taken from the
// argument or else from the active property. That property is resolved read-only, so a read here
// never stores a choice. List queries return the property's rows together with those that have no
// owner, while lookups of season, frost and sync state prefer the property's row and use the
// unowned one only when it is missing. Forecasts and frost dates are saved by deleting and
// inserting in one transaction.
const QString kPropertyIdColumn = QStringLiteral("\"property_id\"");

} // namespace

std::vector<WeatherAlert> GardenDatabase::activeWeatherAlerts(const std::optional<QString>& propertyId) {
    const auto filter = _ownedOrLegacy(kPropertyIdColumn, propertyId ? propertyId : _resolveActivePropertyIdReadOnly());
    return weatherAlerts().select(filter.sql, filter.binds);
}

std::vector<WeatherSample> GardenDatabase::activeWeatherSamples(const std::optional<QString>& propertyId,
                                                                const std::optional<QDateTime>& since) {
    auto filter = _ownedOrLegacy(kPropertyIdColumn, propertyId ? propertyId : _resolveActivePropertyIdReadOnly());
    if (since) {
        // Works as a plain append because the filter is either a single test or bracketed. The
        // bind must follow the property's, since the marks are filled in order. Times compare as
        // whole seconds since 1970, the start included: one day after the epoch binds 86400.
        filter.sql += QStringLiteral(" AND \"sampled_at\" >= ?");
        filter.binds.push_back(since->toSecsSinceEpoch());
    }
    return weatherSamples().select(filter.sql, filter.binds, QStringLiteral("\"sampled_at\" DESC"));
}

std::optional<WeatherSample> GardenDatabase::latestWeatherSample() {
    const auto filter = _ownedOrLegacy(kPropertyIdColumn, _resolveActivePropertyIdReadOnly());
    // Newest first with a limit of 1; an unowned sample wins if it is newer than the property's
    // own.
    const auto rows = weatherSamples().select(filter.sql, filter.binds, QStringLiteral("\"sampled_at\" DESC"), 1);
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

std::vector<Forecast> GardenDatabase::activeForecasts() {
    const auto filter = _ownedOrLegacy(kPropertyIdColumn, _resolveActivePropertyIdReadOnly());
    return forecasts().select(filter.sql, filter.binds);
}

std::optional<SeasonWindowRow> GardenDatabase::activeSeasonWindow(const std::optional<QString>& propertyId) {
    const auto pid = propertyId ? propertyId : _resolveActivePropertyIdReadOnly();
    // Two queries rather than _ownedOrLegacy(), which could return either row: the property's own
    // window must win whenever it exists.
    if (pid)
        if (auto own = seasonWindows().selectOne(QStringLiteral("\"property_id\" = ?"), {*pid}))
            return own;
    return seasonWindows().selectOne(QStringLiteral("\"property_id\" IS NULL"));
}

std::optional<FrostDate> GardenDatabase::activeFrostDates() {
    if (const auto pid = _resolveActivePropertyIdReadOnly())
        if (auto own = frostDates().selectOne(QStringLiteral("\"property_id\" = ?"), {*pid}))
            return own;
    return frostDates().selectOne(QStringLiteral("\"property_id\" IS NULL"));
}

std::optional<DroughtSyncStateData> GardenDatabase::activeDroughtState() {
    // State rows are keyed by id: the property's id, or the singleton id for the state kept
    // without a property.
    if (const auto pid = _resolveActivePropertyIdReadOnly())
        if (auto own = droughtSyncState().findById(*pid))
            return own;
    return droughtSyncState().findById(QString::fromLatin1(kSingletonRowId));
}

std::optional<InatSyncStateData> GardenDatabase::activeInatSyncState() {
    if (const auto pid = _resolveActivePropertyIdReadOnly())
        if (auto own = inatSyncState().findById(*pid))
            return own;
    return inatSyncState().findById(QString::fromLatin1(kSingletonRowId));
}

std::vector<InatObservation> GardenDatabase::activeInatObservations(const std::optional<QString>& propertyId) {
    const auto filter = _ownedOrLegacy(kPropertyIdColumn, propertyId ? propertyId : _resolveActivePropertyIdReadOnly());
    return inatObservations().select(filter.sql, filter.binds);
}

QString GardenDatabase::droughtStateRowId() {
    // The id of the state row that belongs to the active property. It is the property's even while
    // activeDroughtState() still falls back to the singleton row, so a row written under it takes
    // over from then on.
    return _resolveActivePropertyIdReadOnly().value_or(QString::fromLatin1(kSingletonRowId));
}

QString GardenDatabase::inatStateRowId(const std::optional<QString>& propertyId) {
    const auto pid = propertyId ? propertyId : _resolveActivePropertyIdReadOnly();
    return pid.value_or(QString::fromLatin1(kSingletonRowId));
}

std::optional<QString> GardenDatabase::getActiveWeatherProvider() {
    const auto row = kvCache().selectOne(QStringLiteral("\"key\" = ?"), {QString::fromLatin1(kActiveWeatherKey)});
    // An empty value reads as no choice, matching the setter, which deletes the row for an empty
    // name.
    if (!row || row->value.isEmpty())
        return std::nullopt;
    return row->value;
}

void GardenDatabase::setActiveWeatherProvider(const std::optional<QString>& providerName) {
    const QString key = QString::fromLatin1(kActiveWeatherKey);
    if (!providerName || providerName->isEmpty()) {
        kvCache().deleteWhere(QStringLiteral("\"key\" = ?"), {key});
        return;
    }
    kvCache().insertOnConflictUpdate(KvCacheCompanion{.key = key, .value = *providerName, .updatedAt = Clock::now()});
}

void GardenDatabase::replaceForecasts(const std::vector<ForecastsCompanion>& rows,
                                      const std::optional<QString>& propertyId) {
    const auto pid = propertyId ? propertyId : _resolveActivePropertyIdReadOnly();
    const auto filter = _ownedOrLegacy(kPropertyIdColumn, pid);
    // One transaction, so a failed insert brings the old forecasts back. The delete also takes
    // unowned rows, since activeForecasts() would otherwise go on showing them beside the new
    // ones; an empty `rows` just clears.
    transaction([&] {
        forecasts().deleteWhere(filter.sql, filter.binds);
        for (auto row : rows) {
            // Overrides whatever owner the caller set; the loop copies each row for this.
            row.propertyId = pid;
            forecasts().insert(row);
        }
    });
}

void GardenDatabase::saveFrostDates(const QDateTime& lastSpringFrostAvg, const QDateTime& firstFallFrostAvg,
                                    std::int64_t growingSeasonDays, const QString& source, double latitude,
                                    double longitude) {
    const auto pid = _resolveActivePropertyIdReadOnly();
    transaction([&] {
        // Matches the exact owner, unlike replaceForecasts(): the unowned row survives, as other
        // properties may still fall back to it in activeFrostDates().
        if (pid)
            frostDates().deleteWhere(QStringLiteral("\"property_id\" = ?"), {*pid});
        else
            frostDates().deleteWhere(QStringLiteral("\"property_id\" IS NULL"));
        // Each save gets a fresh id, so no id conflict would replace the former row; the delete
        // above does that.
        frostDates().insert(FrostDatesCompanion{
            .id = QUuid::createUuid().toString(QUuid::WithoutBraces),
            .propertyId = pid,
            .latitude = latitude,
            .longitude = longitude,
            .lastSpringFrostAvg = lastSpringFrostAvg,
            .firstFallFrostAvg = firstFallFrostAvg,
            .growingSeasonDays = growingSeasonDays,
            .source = source,
        });
    });
}

void GardenDatabase::saveSeasonWindow(double latitude, double longitude, const QString& model,
                                      const QString& detectedModel, std::optional<std::int64_t> seasonOpenDoy,
                                      std::optional<std::int64_t> seasonCloseDoy,
                                      const std::optional<QDateTime>& calculatedAt,
                                      const std::optional<QString>& propertyId) {
    // The property's id doubles as row id, so saving twice for one property updates one row. The
    // owner column is set as well because activeSeasonWindow() searches by it; without a property
    // it is null, which is what the fallback there looks for.
    const auto pid = propertyId ? propertyId : _resolveActivePropertyIdReadOnly();
    // `source` is left out: a new row takes its default, an existing row keeps its value.
    seasonWindows().insertOnConflictUpdate(SeasonWindowsCompanion{
        .id = pid.value_or(QString::fromLatin1(kSingletonRowId)),
        .propertyId = pid,
        .latitude = latitude,
        .longitude = longitude,
        .model = model,
        .detectedModel = detectedModel,
        .seasonOpenDoy = seasonOpenDoy,
        .seasonCloseDoy = seasonCloseDoy,
        .calculatedAt = calculatedAt.value_or(Clock::now()),
    });
}

} // namespace vd
