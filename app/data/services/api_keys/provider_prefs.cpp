/*
 * Keeps the picked weather station in the database cache and in the platform preference store.
 * Reads ask the cache first; activeStation also writes a fallback into the cache, so that the next
 * read ends there. collectActivePrefs and applyActivePrefs touch the preference store alone, so a
 * received station takes effect only while the cache has none.
 */
#include "data/services/api_keys/provider_prefs.h"

#include "data/repositories/weather_provider_repository.h"
#include "platform/platform.h"
#include "platform/preferences.h"

namespace vd {

namespace {
// Turns an empty text into nullopt, so callers have a single case for "no choice".
std::optional<QString> nonEmpty(const std::optional<QString>& text) {
    return text && !text->isEmpty() ? text : std::nullopt;
}
} // namespace

std::optional<QString> ProviderPrefs::getActiveWeather() {
    const auto prefs = Platform::get<Preferences>();
    // A platform without a preference store reads as no choice made.
    return prefs ? nonEmpty(prefs->getString(kActiveWeather)) : std::nullopt;
}

void ProviderPrefs::setActiveWeather(const std::optional<QString>& serviceId) {
    const auto prefs = Platform::get<Preferences>();
    if (!prefs)
        return;
    // Dereferencing serviceId below is sound because nonEmpty holds a value only when serviceId
    // does.
    if (nonEmpty(serviceId))
        prefs->setString(kActiveWeather, *serviceId);
    else
        prefs->remove(kActiveWeather);
}

std::map<QString, QString> ProviderPrefs::collectActivePrefs() {
    std::map<QString, QString> out;
    try {
        const auto prefs = Platform::get<Preferences>();
        if (!prefs)
            return out;
        for (const QString& key : {kActiveWeather, kActiveAi})
            if (const auto value = nonEmpty(prefs->getString(key)))
                out[key] = *value;
    } catch (...) {
        // A fresh map, not out: if reading the second key throws, the first is dropped too.
        return {};
    }
    return out;
}

void ProviderPrefs::applyActivePrefs(const std::map<QString, QString>& received) {
    try {
        const auto prefs = Platform::get<Preferences>();
        if (!prefs)
            return;
        // A known key missing from the map keeps its stored value, and a write made before a
        // failure stays.
        for (const auto& [key, value] : received)
            if (key == kActiveWeather || key == kActiveAi)
                prefs->setString(key, value);
    } catch (...) {
    }
}

std::optional<QString> ProviderPrefs::shownStation(GardenDatabase& db) {
    if (auto cached = WeatherProviderRepository(db).active())
        return cached;
    return getActiveWeather();
}

std::optional<QString> ProviderPrefs::activeStation(GardenDatabase& db) {
    if (auto cached = WeatherProviderRepository(db).active())
        return cached;
    const auto preferred = getActiveWeather();
    // With no station in either place nothing is written, and the cache stays empty.
    if (preferred)
        WeatherProviderRepository(db).setActive(*preferred);
    return preferred;
}

void ProviderPrefs::chooseStation(GardenDatabase& db, const std::optional<QString>& serviceId) {
    // If this write throws, the preference store keeps its former choice.
    WeatherProviderRepository(db).setActive(nonEmpty(serviceId));
    setActiveWeather(serviceId);
}

} // namespace vd
