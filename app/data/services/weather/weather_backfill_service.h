#pragma once

#include "data/services/weather/ambient_weather_service.h"

#include <QDateTime>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

namespace vd {

class GardenDatabase;

// Fills a hole in the property's Ambient Weather samples, of at most the last 7 days, from the
// station's own stored history: pages of up to 288 readings, newest first, one second apart.
// Blocking (the pauses too): the periodic cycle calls it on its worker thread.
class WeatherBackfillService {
public:
    using SleepHook = std::function<void(std::chrono::milliseconds)>;
    static constexpr qint64 kWindowSeconds = 7 * 86'400;
    static constexpr qint64 kFreshSampleSeconds = 6 * 3600;
    static constexpr int kMaxPages = 8;

    explicit WeatherBackfillService(GardenDatabase& db,
                                    AmbientWeatherService ambient = AmbientWeatherService(),
                                    SleepHook sleep = &_realSleep);

    // The number of rows added. Never fails: an error ends the call, answering the rows the pages
    // before it added (they stay). No property means the active one. Two calls in this process
    // run one after the other, so they never store the same reading twice.
    int backfillAmbientGap(const QString& apiKey, const QString& applicationKey,
                           const std::optional<QString>& propertyId = std::nullopt);

    // The time of the property's (or a legacy row's) newest Ambient Weather sample.
    std::optional<QDateTime> newestAmbientSampleTime(const std::optional<QString>& propertyId);

    static void _realSleep(std::chrono::milliseconds duration);

private:
    int fill(const QString& apiKey, const QString& applicationKey, const std::optional<QString>& propertyId,
             int& added);

    GardenDatabase& m_db;
    AmbientWeatherService m_ambient;
    SleepHook m_sleep;
};

} // namespace vd
