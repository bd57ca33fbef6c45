#pragma once

// The user's choice among the services that work with their own keys: which personal weather
// station supplies the readings ("byok.activeWeather") and the assistant's provider
// ("byok.activeAi", only carried along by sync). The station is kept in the key-value cache,
// which decides, and copied in the platform preference store, which fills an empty cache (a
// choice left by an earlier installation or received before the cache was written).
//
//   ProviderPrefs::activeStation(db);           // start-up and each cycle: cache, else the copy
//   ProviderPrefs::chooseStation(db, "davis");  // the settings screen: both stores
//
// Blocking (the database): run it off the UI thread.

#include <QString>
#include <map>
#include <optional>

namespace vd {

class GardenDatabase;

class ProviderPrefs {
public:
    static inline const QString kActiveWeather = QStringLiteral("byok.activeWeather");
    static inline const QString kActiveAi = QStringLiteral("byok.activeAi");

    // The preference store's station; nothing for none or an empty text. Store failures reach
    // the caller.
    static std::optional<QString> getActiveWeather();
    // Stores the id; nothing or an empty text removes the entry.
    static void setActiveWeather(const std::optional<QString>& serviceId);

    // Both preference entries that are set and not empty; empty on any failure.
    static std::map<QString, QString> collectActivePrefs();
    // Stores the two known keys of the map in the preference store; every other key is ignored and
    // a failure ends the walk without a report.
    static void applyActivePrefs(const std::map<QString, QString>& prefs);

    // The station the settings screen shows: the cache, else the preference store; writes nothing.
    static std::optional<QString> shownStation(GardenDatabase& db);
    // The station start-up and the periodic cycle poll: the cache, else the preference store's
    // id, which is then copied into the cache.
    static std::optional<QString> activeStation(GardenDatabase& db);
    // The settings screen's pick: first the cache, then the preference store; nothing clears both.
    static void chooseStation(GardenDatabase& db, const std::optional<QString>& serviceId);
};

} // namespace vd
