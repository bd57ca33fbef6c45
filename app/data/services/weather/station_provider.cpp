/*
 * Holds a fixed table of station services and answers lookups by stored id, so that a credential
 * check fails the same way for an unknown id as for a missing key.
 */
#include "data/services/weather/public/station_provider.h"

namespace vd {

const std::vector<StationProvider>& StationProvider::all() {
    // Built on the first call and constant afterwards, so pointers from find() stay valid until
    // the program ends.
    static const std::vector<StationProvider> providers{
        {"ambient",
         {ApiProvider::ambientWeatherApi, ApiProvider::ambientWeatherApp},
         WeatherSource::ambientWeather},
        {"weatherflow", {ApiProvider::weatherflowToken}, WeatherSource::weatherflow},
        {"davis", {ApiProvider::davisApiKey, ApiProvider::davisApiSecret}, WeatherSource::davis},
        {"netatmo", {ApiProvider::netatmoAccessToken}, WeatherSource::netatmo},
    };
    return providers;
}

const StationProvider* StationProvider::find(const QString& id) {
    for (const StationProvider& provider : all())
        if (id == QLatin1String(provider.id))
            return &provider;
    return nullptr;
}

bool StationProvider::hasKeys(const QString& id, const std::map<ApiProvider, bool>& presence) {
    const StationProvider* provider = find(id);
    if (!provider)
        return false;
    // A credential absent from the map counts as not stored: "ambient" with just its first key
    // present answers false.
    for (const ApiProvider credential : provider->credentials) {
        const auto it = presence.find(credential);
        if (it == presence.end() || !it->second)
            return false;
    }
    return true;
}

} // namespace vd
