/*
 * Turns the map of stored keys into the one-line summaries of the settings rows, and decides from
 * coordinates whether a place counts as in the United States. The summaries rest on stored, which
 * asks whether a whole group of keys is there.
 */
#include "features/settings/keys/key_summaries.h"
#include "l10n/app_localizations.h"

#include <initializer_list>

namespace vd {

namespace {
QString notConfigured() {
    const auto& t = AppLocalizations::ofOrTemplate();
    return t.settingsNotConfigured();
}

// True only if each listed provider is in the map with true, so a pair with one half missing is
// not stored.
bool stored(const KeyPresence& presence, std::initializer_list<ApiProvider> providers) {
    for (const ApiProvider p : providers) {
        const auto it = presence.find(p);
        if (it == presence.end() || !it->second)
            return false;
    }
    return true;
}

// Limits in degrees, with west longitudes negative; the edges belong to the box.
struct Box {
    double south, north, west, east;
};
constexpr Box kUnitedStates[] = {{24.5, 49.5, -125, -66.5}, {51, 72, -180, -130}, {18.5, 23, -161, -154.5}};
} // namespace

// A missing coordinate answers false. For example, 21, -157 lies south of the first two boxes but
// inside the third, so the answer is true; 48, 2 is east of them all and gives false.
bool inUnitedStates(std::optional<double> latitude, std::optional<double> longitude) {
    if (!latitude || !longitude)
        return false;
    for (const Box& b : kUnitedStates)
        if (*latitude >= b.south && *latitude <= b.north && *longitude >= b.west && *longitude <= b.east)
            return true;
    return false;
}

QString weatherKeysSummary(const KeyPresence& p) {
    const auto& t = AppLocalizations::ofOrTemplate();
    using A = ApiProvider;
    // The order of these tests is the priority: the first complete service is named and later ones
    // are not mentioned. With only one Ambient key and a WeatherFlow token, WeatherFlow is
    // reported.
    if (stored(p, {A::ambientWeatherApi, A::ambientWeatherApp}))
        return t.settingsAmbientWeatherActive();
    if (stored(p, {A::weatherflowToken}))
        return t.settingsWeatherflowActive();
    if (stored(p, {A::davisApiKey, A::davisApiSecret}))
        return t.settingsDavisWeatherlinkActive();
    if (stored(p, {A::netatmoAccessToken}))
        return t.settingsNetatmoActive();
    return notConfigured();
}

QString aiKeysSummary(const KeyPresence& p) {
    const auto& t = AppLocalizations::ofOrTemplate();
    const bool groq = stored(p, {ApiProvider::groq});
    const bool openai = stored(p, {ApiProvider::openai});
    if (groq && openai)
        return t.settingsGroqOpenaiGroqPreferred();
    if (groq)
        return t.settingsGroqActive();
    if (openai)
        return t.settingsOpenaiActive();
    return notConfigured();
}

QString plantIdKeysSummary(const KeyPresence& p) {
    const auto& t = AppLocalizations::ofOrTemplate();
    const bool plantnet = stored(p, {ApiProvider::plantnet});
    const bool inat = stored(p, {ApiProvider::inaturalistUsername});
    if (plantnet && inat)
        return t.settingsPlNtnetInatUsername();
    if (plantnet)
        return t.settingsPlNtnetSet();
    if (inat)
        return t.settingsInaturalistUsernameSet();
    return notConfigured();
}

QString plantInfoKeysSummary(const KeyPresence& p, bool unitedStates) {
    const auto& t = AppLocalizations::ofOrTemplate();
    int counted = 2;
    int set = int(stored(p, {ApiProvider::trefle})) + int(stored(p, {ApiProvider::perenual}));
    // Outside the United States a stored FloraAPI key is left out of both numbers. With Trefle and
    // FloraAPI stored the counts are 2 of 3 inside and 1 of 2 outside; with FloraAPI alone,
    // outside reads as not configured.
    if (unitedStates) {
        ++counted;
        set += int(stored(p, {ApiProvider::floraapi}));
    }
    if (set == 0)
        return notConfigured();
    return t.settingsKeysSetOfCounted(set, counted);
}

} // namespace vd
