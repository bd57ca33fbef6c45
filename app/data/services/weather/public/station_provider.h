#pragma once

#include "data/enums.h"
#include "data/services/api_keys/public/api_provider.h"

#include <QString>
#include <map>
#include <optional>
#include <vector>

namespace vd {

// A personal weather station service the user can choose ("byok.activeWeather"): its id, the
// credentials its client takes, in order, and the source its samples are stored with.
struct StationProvider {
    const char* id;
    std::vector<ApiProvider> credentials;
    WeatherSource source;

    // Every provider, in the order the settings list them.
    static const std::vector<StationProvider>& all();
    // The provider of a stored id; any other id means no station is configured.
    static const StationProvider* find(const QString& id);
    // Whether every credential of the provider is stored; false for an unknown id.
    static bool hasKeys(const QString& id, const std::map<ApiProvider, bool>& presence);
};

} // namespace vd
