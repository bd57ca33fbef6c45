#pragma once

#include <QString>
#include <optional>

namespace vd {

class GardenDatabase;

// The chosen personal weather provider, stored in kv_cache "byok.activeWeather".
class WeatherProviderRepository {
public:
    static constexpr const char* kActiveProviderKey = "byok.activeWeather";

    explicit WeatherProviderRepository(GardenDatabase& database)
        : m_db(database) {}

    std::optional<QString> active();
    // None or an empty name deletes the choice.
    void setActive(const std::optional<QString>& providerName);

private:
    GardenDatabase& m_db;
};

} // namespace vd
