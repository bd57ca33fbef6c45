/*
 * Turns daily weather days into stored forecast rows and hands the same days back to the cycle. A
 * US place tries its national service first; an empty list after that attempt, whatever the
 * reason, leads to the Open-Meteo series. Both paths share one vector and one storing helper, so
 * the caller gets a list only when its rows were also written.
 */
#include "data/services/scheduler/forecast_step.h"

#include "data/repositories/forecast_repository.h"
#include "data/services/irrigation/irrigation_advisor.h"
#include "data/services/scheduler/cycle_log.h"
#include "data/services/scheduler/periodic_cycle.h"
#include "data/services/weather/forecast_rain.h"
#include "data/services/weather/nws_forecast_service.h"
#include "data/services/weather/open_meteo_et_service.h"
#include "data/tables/forecasts_table.h"
#include "platform/clock.h"

#include <QUuid>

namespace vd {

namespace {
constexpr int kFallbackPastDays = 0;
constexpr int kFallbackForecastDays = 7;
} // namespace

DailyForecast ForecastStep::fromSeriesDay(const EtPrecipDay& day) {
    return DailyForecast{.date = day.date,
                         .lowF = day.minTempF,
                         .highF = day.maxTempF,
                         .precipProbability = std::nullopt,
                         .precipAmountIn = day.precipIn,
                         .summary = std::nullopt};
}

// One timestamp is taken for the whole batch, so rows from one fetch share the same retrieval
// time. Each row gets a fresh id, so storing the same day again makes a new row instead of reusing
// the old id.
void ForecastStep::store(const std::vector<DailyForecast>& days, ForecastSource source,
                         const std::optional<QString>& propertyId) {
    const QDateTime now = Clock::now();
    std::vector<ForecastsCompanion> rows;
    rows.reserve(days.size());
    for (const DailyForecast& day : days)
        rows.push_back(ForecastsCompanion{.id = QUuid::createUuid().toString(QUuid::WithoutBraces),
                                          .retrievedAt = now,
                                          .validForDate = day.date,
                                          .lowF = day.lowF,
                                          .highF = day.highF,
                                          .precipProbability = day.precipProbability,
                                          .precipAmountIn = day.precipAmountIn,
                                          .summary = day.summary,
                                          .source = source});
    ForecastRepository(m_db).replace(rows, propertyId);
}

std::vector<DailyForecast> ForecastStep::run(double latitude, double longitude, WeatherRegion region,
                                             const std::optional<QString>& propertyId) {
    std::vector<DailyForecast> forecast;
    if (region == WeatherRegion::unitedStates) {
        // The early return for an empty answer still counts as a success here, but it leaves the
        // list empty, and that is what sends the run on to the fallback.
        const bool stored = cycleGuarded(QStringLiteral("NWS forecast failed: "), [&] {
            forecast = NwsForecastService().forecast(latitude, longitude);
            if (forecast.empty())
                return;
            // The US forecast carries no rain amount: the advisor's series gives it, so the card,
            // the reminders and the advisor read one figure.
            ForecastRain::fillFromSeries(forecast, IrrigationAdvisor(&m_db).series(latitude, longitude));
            store(forecast, ForecastSource::nws, propertyId);
        });
        // The list may already be filled when the rain look-up or the storing throws. Clearing it
        // drops days that were not stored and lets the fallback run.
        if (!stored)
            forecast.clear();
    }
    if (!forecast.empty())
        return forecast;

    // Days are added one by one before anything is stored, so an error halfway could leave a
    // partial list; it is cleared below for the same reason as above.
    const bool stored = cycleGuarded(QStringLiteral("Open-Meteo forecast fallback failed: "), [&] {
        for (const EtPrecipDay& day :
             OpenMeteoEtService().dailySeries(latitude, longitude, kFallbackPastDays, kFallbackForecastDays))
            forecast.push_back(fromSeriesDay(day));
        // With no days the store is skipped, because replacing with an empty batch would touch the
        // stored forecasts that the message says are kept.
        if (forecast.empty())
            cyclePrint(QStringLiteral("Open-Meteo forecast fallback gave no days (the service could not be "
                                      "reached or read); the stored forecasts stay."));
        else
            store(forecast, ForecastSource::openMeteo, propertyId);
    });
    if (!stored)
        forecast.clear();
    return forecast;
}

} // namespace vd
