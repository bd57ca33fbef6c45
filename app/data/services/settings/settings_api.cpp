#include "data/services/settings/public/settings_api.h"

#include "data/api/on_data.h"
#include "data/api/on_worker.h"
#include "data/db/garden_database.h"
#include "data/helpers/cache_store.h"
#include "data/helpers/crash_log.h"
#include "data/repositories/user_profile_repository.h"
#include "data/services/settings/preference_mutator.h"

namespace vd {

SettingsApi::SettingsApi(std::shared_ptr<GardenDatabase> db)
    : m_db(std::move(db)) {}

QFuture<Result<std::optional<UserProfileData>>> SettingsApi::householdProfile() const {
    return onData([db = m_db] { return UserProfileRepository(*db).loadProfile(); });
}

QFuture<Result<std::optional<UserProfileData>>> SettingsApi::activeProfile() const {
    return onData([db = m_db] { return UserProfileRepository(*db).loadActiveLocationProfile(); });
}

std::shared_ptr<QueryStream<std::optional<StoredSeasonModels>>> SettingsApi::watchStoredSeasonWindow() const {
    // The active place's id lives in the key-value cache.
    return m_db->watch<std::optional<StoredSeasonModels>>(
        {QStringLiteral("season_windows"), QStringLiteral("properties"), QStringLiteral("kv_cache")},
        [db = m_db] { return PreferenceMutator(*db).storedSeasonWindow(); });
}

std::shared_ptr<QueryStream<std::optional<StoredFrostDates>>> SettingsApi::watchFrostDates() const {
    return m_db->watch<std::optional<StoredFrostDates>>(
        {QStringLiteral("frost_dates"), QStringLiteral("properties"), QStringLiteral("kv_cache")},
        [db = m_db] { return PreferenceMutator(*db).storedFrostDates(); });
}

QFuture<Result<PreferenceWrite>> SettingsApi::setFrostDates(QDate lastSpring, QDate firstFall) const {
    return onData([db = m_db, lastSpring, firstFall] {
        return PreferenceMutator(*db).setFrostDates(lastSpring, firstFall);
    });
}

QFuture<Result<PreferenceWrite>> SettingsApi::updateProfile(ProfileUpdate update) const {
    return onData(
        [db = m_db, update = std::move(update)] { return PreferenceMutator(*db).updateProfile(update); });
}

QFuture<Result<PreferenceWrite>> SettingsApi::setKind(PropertyKind kind) const {
    return onData([db = m_db, kind] { return PreferenceMutator(*db).setKind(kind); });
}

QFuture<Result<PreferenceWrite>> SettingsApi::setHardinessZone(std::optional<QString> zone,
                                                               bool usdaScale) const {
    return onData(
        [db = m_db, zone, usdaScale] { return PreferenceMutator(*db).setHardinessZone(zone, usdaScale); });
}

QFuture<Result<CalendarWrite>> SettingsApi::setGrowingCalendar(std::optional<SeasonModel> pick,
                                                               std::optional<double> latitude,
                                                               std::optional<double> longitude) const {
    // The season window comes from the climate archive: its writes go to the data thread.
    return onWorker([db = m_db, pick, latitude, longitude] {
        return PreferenceMutator(*db).setGrowingCalendar(pick, latitude, longitude);
    });
}

QFuture<Result<std::optional<QString>>> SettingsApi::storedChartStyle() const {
    return onData([db = m_db]() -> std::optional<QString> {
        const auto entry = CacheStore(*db).read(CacheStore::kChartStyle);
        if (!entry || !entry->value.is_string())
            return std::nullopt;
        return QString::fromStdString(entry->value.get<std::string>());
    });
}

QFuture<Result<void>> SettingsApi::saveChartStyle(QString style) const {
    return onData([db = m_db, style] {
        CacheStore(*db).write(CacheStore::kChartStyle, nlohmann::ordered_json(style.toStdString()));
    });
}

QFuture<Result<QString>> SettingsApi::crashLogText() const {
    return onWorker([] { return CrashLog::instance().read(); });
}

QFuture<Result<void>> SettingsApi::clearCrashLog() const {
    return onWorker([] { CrashLog::instance().clear(); });
}

} // namespace vd
