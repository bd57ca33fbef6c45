#pragma once

#include "data/api/result.h"
#include "data/services/insights/causes_of_death_service.h"
#include "data/services/insights/climate_summary_service.h"
#include "data/services/insights/soil_summary_service.h"

#include <QFuture>
#include <memory>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// The insights screen's analyses: soil, climate and the causes of plant death. A scope is one
// place (with the rows of none) or, without an id, every place.
class InsightsApi {
public:
    explicit InsightsApi(std::shared_ptr<GardenDatabase> db);

    QFuture<Result<SoilSummary>> soilSummary(std::optional<QString> scopePropertyId) const;
    // The stored part on the data thread, then the season from the climate archive on a worker
    // of its own (within its time-outs); a failed season lookup leaves the season out.
    QFuture<Result<ClimateSummary>> climateSummary() const;
    QFuture<Result<std::vector<CauseOfDeathCount>>>
    causesOfDeath(DeathWindow window, std::optional<QString> scopePropertyId) const;
    QFuture<Result<std::vector<CauseOfDeathEntry>>>
    deathsForCause(DeathsForCauseKey key, std::optional<QString> scopePropertyId) const;

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
