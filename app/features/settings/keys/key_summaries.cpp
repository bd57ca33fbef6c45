#include "features/settings/keys/key_summaries.h"

#include <initializer_list>

namespace vd {

namespace {
const QString kNotConfigured = QStringLiteral("Not configured");

bool stored(const KeyPresence& presence, std::initializer_list<ApiProvider> providers) {
    for (const ApiProvider p : providers) {
        const auto it = presence.find(p);
        if (it == presence.end() || !it->second)
            return false;
    }
    return true;
}

struct Box {
    double south, north, west, east;
};
constexpr Box kUnitedStates[] = {{24.5, 49.5, -125, -66.5}, {51, 72, -180, -130}, {18.5, 23, -161, -154.5}};
} // namespace

bool inUnitedStates(std::optional<double> latitude, std::optional<double> longitude) {
    if (!latitude || !longitude)
        return false;
    for (const Box& b : kUnitedStates)
        if (*latitude >= b.south && *latitude <= b.north && *longitude >= b.west && *longitude <= b.east)
            return true;
    return false;
}

QString weatherKeysSummary(const KeyPresence& p) {
    using A = ApiProvider;
    if (stored(p, {A::ambientWeatherApi, A::ambientWeatherApp}))
        return QStringLiteral("Ambient Weather — active");
    if (stored(p, {A::weatherflowToken}))
        return QStringLiteral("WeatherFlow — active");
    if (stored(p, {A::davisApiKey, A::davisApiSecret}))
        return QStringLiteral("Davis WeatherLink — active");
    if (stored(p, {A::netatmoAccessToken}))
        return QStringLiteral("Netatmo — active");
    return kNotConfigured;
}

QString aiKeysSummary(const KeyPresence& p) {
    const bool groq = stored(p, {ApiProvider::groq});
    const bool openai = stored(p, {ApiProvider::openai});
    if (groq && openai)
        return QStringLiteral("Groq + OpenAI — Groq preferred");
    if (groq)
        return QStringLiteral("Groq — active");
    if (openai)
        return QStringLiteral("OpenAI — active");
    return kNotConfigured;
}

QString plantIdKeysSummary(const KeyPresence& p) {
    const bool plantnet = stored(p, {ApiProvider::plantnet});
    const bool inat = stored(p, {ApiProvider::inaturalistUsername});
    if (plantnet && inat)
        return QStringLiteral("Pl@ntNet + iNat username set");
    if (plantnet)
        return QStringLiteral("Pl@ntNet set");
    if (inat)
        return QStringLiteral("iNaturalist username set");
    return kNotConfigured;
}

QString plantInfoKeysSummary(const KeyPresence& p, bool unitedStates) {
    int counted = 2;
    int set = int(stored(p, {ApiProvider::trefle})) + int(stored(p, {ApiProvider::perenual}));
    if (unitedStates) {
        ++counted;
        set += int(stored(p, {ApiProvider::floraapi}));
    }
    if (set == 0)
        return kNotConfigured;
    return QStringLiteral("%1 of %2 set").arg(set).arg(counted);
}

} // namespace vd
