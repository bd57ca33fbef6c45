#include "data/services/scheduler/weather_reading_step.h"

#include "data/db/garden_database.h"
#include "data/services/api_keys/provider_prefs.h"
#include "data/services/scheduler/cycle_log.h"
#include "data/services/scheduler/periodic_cycle.h"
#include "data/services/weather/ambient_weather_service.h"
#include "data/services/weather/davis_weatherlink_service.h"
#include "data/services/weather/netatmo_service.h"
#include "data/services/weather/open_meteo_current_service.h"
#include "data/services/weather/public/station_provider.h"
#include "data/services/weather/weatherflow_service.h"
#include "data/tables/kv_cache_table.h"
#include "data/tables/weather_samples_table.h"
#include "platform/clock.h"

#include <QUuid>
#include <nlohmann/json.hpp>

namespace vd {

namespace {

nlohmann::ordered_json textOrNull(const std::optional<QString>& text) {
    return text ? nlohmann::ordered_json(text->toStdString()) : nlohmann::ordered_json(nullptr);
}

} // namespace

WeatherReadingStep::WeatherReadingStep(GardenDatabase& db)
    : WeatherReadingStep(db, ApiKeyStorage(), &WeatherBackfillService::_realSleep) {}

WeatherReadingStep::WeatherReadingStep(GardenDatabase& db, ApiKeyStorage keys,
                                       WeatherBackfillService::SleepHook backfillSleep)
    : m_db(db)
    , m_keys(std::move(keys))
    , m_backfillSleep(backfillSleep
                          ? std::move(backfillSleep)
                          : WeatherBackfillService::SleepHook(&WeatherBackfillService::_realSleep)) {}

QString WeatherReadingStep::noDataText(const QString& provider) {
    return provider + QStringLiteral(" returned no data — station may be offline or keys may be invalid.");
}

std::optional<std::vector<QString>> WeatherReadingStep::keysFor(const StationProvider& provider) {
    std::vector<QString> keys;
    for (const ApiProvider credential : provider.credentials) {
        auto key = m_keys.read(credential);
        if (!key || key->trimmed().isEmpty())
            return std::nullopt;
        keys.push_back(std::move(*key));
    }
    return keys;
}

std::optional<CurrentWeather> WeatherReadingStep::pollStation(const StationProvider& provider,
                                                              const std::vector<QString>& keys) {
    switch (provider.source) {
    case WeatherSource::ambientWeather:
        return AmbientWeatherService().latest(keys.at(0), keys.at(1));
    case WeatherSource::weatherflow:
        return WeatherFlowService().latest(keys.at(0));
    case WeatherSource::davis:
        return DavisWeatherLinkService().latest(keys.at(0), keys.at(1));
    case WeatherSource::netatmo:
        return NetatmoService().latest(keys.at(0));
    case WeatherSource::manual:
    case WeatherSource::openMeteo:
        break;
    }
    return std::nullopt;
}

QString WeatherReadingStep::pollStatusJson(const QDateTime& at, const std::optional<QString>& provider,
                                           const std::optional<QString>& error,
                                           const std::optional<QDateTime>& sampledAt) {
    nlohmann::ordered_json status = nlohmann::ordered_json::object();
    status["at"] = at.toString(Qt::ISODateWithMs).toStdString();
    status["provider"] = textOrNull(provider);
    status["error"] = textOrNull(error);
    status["sampledAt"] =
        textOrNull(sampledAt ? std::optional<QString>(sampledAt->toString(Qt::ISODateWithMs)) : std::nullopt);
    return QString::fromStdString(status.dump());
}

void WeatherReadingStep::pollConfiguredStation(WeatherReadingOutcome& outcome) {
    const StationProvider* station = outcome.provider ? StationProvider::find(*outcome.provider) : nullptr;
    if (!station)
        return;
    try {
        const auto keys = keysFor(*station);
        if (!keys)
            return;
        outcome.reading = pollStation(*station, *keys);
        if (outcome.reading)
            outcome.source = station->source;
        else
            outcome.stationError = noDataText(*outcome.provider);
    } catch (...) {
        const auto error = std::current_exception();
        outcome.reading.reset();
        outcome.stationError = _sanitizeWeatherError(error);
        cyclePrint(stepFailureLine(QStringLiteral("Weather station poll (") + *outcome.provider +
                                       QStringLiteral(") failed: "),
                                   error));
    }
}

void WeatherReadingStep::writePollStatus(const WeatherReadingOutcome& outcome) {
    try {
        const QDateTime now = Clock::now();
        const auto sampledAt =
            outcome.reading ? std::optional<QDateTime>(outcome.reading->sampledAt) : std::nullopt;
        m_db.kvCache().insertOnConflictUpdate(
            KvCacheCompanion{.key = QString::fromLatin1(kWeatherLastPollKey),
                             .value = pollStatusJson(now, outcome.provider, outcome.stationError, sampledAt),
                             .updatedAt = now});
    } catch (...) {
        // The poll status is a hint for the dashboard; losing one write is harmless.
    }
}

void WeatherReadingStep::storeSample(const WeatherReadingOutcome& outcome,
                                     const std::optional<QString>& propertyId) {
    if (!outcome.reading)
        return;
    const CurrentWeather& r = *outcome.reading;
    m_db.weatherSamples().insert(
        WeatherSamplesCompanion{.id = QUuid::createUuid().toString(QUuid::WithoutBraces),
                                .propertyId = propertyId,
                                .sampledAt = r.sampledAt,
                                .tempF = r.tempF,
                                .humidity = r.humidity,
                                .windMph = r.windMph,
                                .windGustMph = r.windGustMph,
                                .precipTodayIn = r.precipTodayIn,
                                .precipPast24hIn = r.precipPast24hIn,
                                .pressureIn = r.pressureIn,
                                .source = outcome.source,
                                .rawPayloadJson = std::nullopt});
}

void WeatherReadingStep::backfillAmbient(const std::optional<QString>& provider,
                                         const std::optional<QString>& propertyId) {
    if (provider != QLatin1String("ambient"))
        return;
    const StationProvider* ambient = StationProvider::find(*provider);
    const auto keys = keysFor(*ambient);
    if (!keys)
        return;
    WeatherBackfillService(m_db, AmbientWeatherService(), m_backfillSleep)
        .backfillAmbientGap(keys->at(0), keys->at(1), propertyId);
}

WeatherReadingOutcome WeatherReadingStep::run(double latitude, double longitude,
                                              const std::optional<QString>& propertyId) {
    WeatherReadingOutcome outcome;
    cycleGuarded(QStringLiteral("Weather provider choice failed: "),
                 [&] { outcome.provider = ProviderPrefs::activeStation(m_db); });
    pollConfiguredStation(outcome);
    if (!outcome.reading)
        cycleGuarded(QStringLiteral("Open-Meteo fallback also failed: "), [&] {
            outcome.reading = OpenMeteoCurrentService().latest(latitude, longitude);
            outcome.source = WeatherSource::openMeteo;
        });
    writePollStatus(outcome);
    // A sample that cannot be stored costs this run's row only: the later steps still run.
    cycleGuarded(QStringLiteral("Weather sample insert failed: "), [&] { storeSample(outcome, propertyId); });
    cycleGuarded(QStringLiteral("Ambient gap backfill failed: "),
                 [&] { backfillAmbient(outcome.provider, propertyId); });
    return outcome;
}

} // namespace vd
