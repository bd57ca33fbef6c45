#include "data/services/insights/insights_api.h"

#include "data/api/on_data.h"
#include "data/db/garden_database.h"
#include "data/services/climate/frost_date_service.h"
#include "platform/clock.h"

#include <QtConcurrent/QtConcurrentRun>

namespace vd {

InsightsApi::InsightsApi(std::shared_ptr<GardenDatabase> db)
    : m_db(std::move(db)) {}

QFuture<Result<SoilSummary>> InsightsApi::soilSummary(std::optional<QString> scopePropertyId) const {
    return onData([db = m_db, scopePropertyId] {
        return SoilSummaryService(*db).summary(scopePropertyId, Clock::now());
    });
}

QFuture<Result<ClimateSummary>> InsightsApi::climateSummary() const {
    return QtConcurrent::run([db = m_db]() -> Result<ClimateSummary> {
        struct Stored {
            ClimateSummary summary;
            std::optional<std::pair<double, double>> at;
        };
        auto read = onData([db] {
            ClimateSummaryService service(*db);
            return Stored{service.stored(Clock::now()), service.coordinates()};
        });
        read.waitForFinished();
        Result<Stored> stored = read.result();
        if (!stored.ok())
            return stored.failure();
        Stored found = std::move(stored).value();
        if (found.at) {
            // Never failing: no answer in time gives no season.
            const auto window = caughtFailure(
                [&] { return FrostDateService().resolveGrowingWindow(found.at->first, found.at->second); });
            if (window.ok())
                ClimateSummaryService::addSeason(found.summary, window.value());
        }
        return found.summary;
    });
}

QFuture<Result<std::vector<CauseOfDeathCount>>>
InsightsApi::causesOfDeath(DeathWindow window, std::optional<QString> scopePropertyId) const {
    return onData([db = m_db, window, scopePropertyId] {
        return CausesOfDeathService(*db).causes(window, scopePropertyId, Clock::now());
    });
}

QFuture<Result<std::vector<CauseOfDeathEntry>>>
InsightsApi::deathsForCause(DeathsForCauseKey key, std::optional<QString> scopePropertyId) const {
    return onData([db = m_db, key, scopePropertyId] {
        return CausesOfDeathService(*db).deathsFor(key, scopePropertyId, Clock::now());
    });
}

} // namespace vd
