#pragma once

#include "data/api/result.h"
#include "data/services/advisories/public/biocontrol_entry.h"
#include "data/services/inaturalist/public/inat_observations_row.h"
#include "data/services/insights/public/biodiversity_card_data.h"
#include "data/services/insights/public/causes_of_death.h"
#include "data/services/insights/public/climate_summary.h"
#include "data/services/insights/public/pest_alerts_bundle.h"
#include "data/services/insights/public/soil_summary.h"
#include "data/services/insights/public/week_digest_answer.h"

#include <QFuture>
#include <QSet>
#include <QString>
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

    // The tables each analysis reads, for a screen to ask again after a write to one of them.
    static const QSet<QString>& soilSummaryTables();
    static const QSet<QString>& climateSummaryTables();
    static const QSet<QString>& causesOfDeathTables();
    static const QSet<QString>& biodiversityTables();

    QFuture<Result<SoilSummary>> soilSummary(std::optional<QString> scopePropertyId) const;
    // The stored part on the data thread, then the season from the climate archive on a worker
    // of its own (within its time-outs); a failed season lookup leaves the season out.
    QFuture<Result<ClimateSummary>> climateSummary() const;
    QFuture<Result<std::vector<CauseOfDeathCount>>>
    causesOfDeath(DeathWindow window, std::optional<QString> scopePropertyId) const;
    QFuture<Result<std::vector<CauseOfDeathEntry>>>
    deathsForCause(DeathsForCauseKey key, std::optional<QString> scopePropertyId) const;

    // The user name from the keyring (on a worker), then the score and the sync state.
    QFuture<Result<BiodiversityCardData>> biodiversity() const;
    QFuture<Result<std::vector<InatObservation>>> recentObservations() const;
    // The user name, then the sync state on the data thread, then the county counts from
    // iNaturalist on a worker of its own (within the pest service's deadlines; a failed request
    // falls back to the cached counts).
    QFuture<Result<PestAlertsBundle>> pestAlerts() const;
    // The week's digest with the active place's irrigation advice and the pest alerts; a failed
    // pest look-up leaves those entries out and says why.
    QFuture<Result<WeekDigestAnswer>> weekDigest() const;
    // The curated biocontrols of a pest from the shipped catalogue.
    QFuture<Result<std::vector<BiocontrolEntry>>> biocontrolsForPest(QString pestName) const;
    // "Sync iNaturalist now" on a worker of its own (bounded by the client's deadlines); a run
    // that stored an error in the sync state answers that error.
    QFuture<Result<InatSyncOutcome>> syncInaturalist() const;

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
