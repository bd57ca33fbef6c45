#pragma once

#include "data/enums.h"
#include "data/services/api_keys/api_key_storage.h"
#include "data/services/weather/public/current_weather.h"
#include "data/services/weather/weather_backfill_service.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;
struct StationProvider;

// What the cycle learnt of the weather now: the chosen station provider, the reading (station or
// forecast-service fallback) with the source of the client that gave it, and the station's error
// text for the poll status.
struct WeatherReadingOutcome {
    std::optional<QString> provider{};
    std::optional<CurrentWeather> reading{};
    WeatherSource source = WeatherSource::openMeteo;
    std::optional<QString> stationError{};
};

// The periodic cycle's weather-now steps, in order: the provider choice, the station poll, the
// Open-Meteo fallback, the poll status ("weather_last_poll"), the sample row and the Ambient gap
// backfill. Each network step is guarded and bounded by its client's limits: a station or service
// that cannot be reached is printed ("… failed: … could not reach the service") and the next step
// runs. Blocking; the cycle's worker thread runs it.
class WeatherReadingStep {
public:
    explicit WeatherReadingStep(GardenDatabase& db);
    WeatherReadingStep(GardenDatabase& db, ApiKeyStorage keys,
                       WeatherBackfillService::SleepHook backfillSleep);

    WeatherReadingOutcome run(double latitude, double longitude, const std::optional<QString>& propertyId);

    // The provider's stored keys in its credential order; none when one is missing or empty.
    std::optional<std::vector<QString>> keysFor(const StationProvider& provider);
    // The station's latest reading through its client. Throws the client's errors.
    static std::optional<CurrentWeather> pollStation(const StationProvider& provider,
                                                     const std::vector<QString>& keys);
    // The poll status: {"at","provider","error","sampledAt"}, in that order, texts or null.
    static QString pollStatusJson(const QDateTime& at, const std::optional<QString>& provider,
                                  const std::optional<QString>& error,
                                  const std::optional<QDateTime>& sampledAt);

    static QString noDataText(const QString& provider);

private:
    void pollConfiguredStation(WeatherReadingOutcome& outcome);
    void writePollStatus(const WeatherReadingOutcome& outcome);
    void storeSample(const WeatherReadingOutcome& outcome, const std::optional<QString>& propertyId);
    void backfillAmbient(const std::optional<QString>& provider, const std::optional<QString>& propertyId);

    GardenDatabase& m_db;
    ApiKeyStorage m_keys;
    WeatherBackfillService::SleepHook m_backfillSleep;
};

} // namespace vd
