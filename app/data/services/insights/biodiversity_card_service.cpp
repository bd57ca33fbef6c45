/*
 * Gathers what the biodiversity card shows from the database: the computed score, the stored state
 * of the last sync and the user's observations. The sync state and the place are looked up for the
 * active property in each call, so nothing is cached between calls. Observations without a
 * property count for whichever place is active.
 */
#include "data/services/insights/biodiversity_card_service.h"

#include "data/db/garden_database.h"
#include "data/repositories/active_property_repository.h"
#include "data/repositories/inat_observation_repository.h"
#include "data/repositories/inat_sync_state_repository.h"
#include "data/services/natives/biodiversity_service.h"
#include "data/tables/inat_sync_state_table.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace vd {

// Parses with exceptions turned off, so broken text comes back as a discarded value. One bad
// element empties the whole result instead of being skipped: "[12, 7.9]" gives 12 and 7, while
// "[12, null]" gives nothing.
std::vector<int> BiodiversityCardService::decodeBenchmark(const std::optional<QString>& json) {
    if (!json)
        return {};
    const auto parsed = nlohmann::json::parse(json->toStdString(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_array())
        return {};
    std::vector<int> out;
    for (const auto& v : parsed) {
        if (!v.is_number())
            return {};
        const double n = v.get<double>();
        if (!std::isfinite(n))
            return {};
        out.push_back(static_cast<int>(std::trunc(n)));
    }
    return out;
}

const QSet<QString>& BiodiversityCardService::tables() {
    static const QSet<QString> kTables{QStringLiteral("inat_sync_state"), QStringLiteral("inat_observations"),
                                       QStringLiteral("plantings")};
    return kTables;
}

BiodiversityCardData BiodiversityCardService::read(bool hasUsername) const {
    BiodiversityCardData out;
    out.hasUsername = hasUsername;
    out.score = BiodiversityService(m_db).compute();
    if (const auto state = InatSyncStateRepository(m_db).forActiveProperty()) {
        out.countyBenchmark = decodeBenchmark(state->countyObserverSpeciesCountsJson);
        out.lastSyncedAt = state->lastSyncedAt;
        out.lastError = state->lastError;
        out.countyName = state->countyName;
    }
    // Without an active place ?1 is bound to NULL; "property_id = NULL" is never true in SQL, so
    // just the observations without a place are counted.
    const auto active = ActivePropertyRepository(m_db).resolveReadOnly();
    const auto row = m_db.selectFirst(
        QStringLiteral(
            "SELECT COUNT(*) AS n FROM inat_observations WHERE property_id IS NULL OR property_id = ?1"),
        {active ? SqlValue(*active) : SqlValue()});
    out.observationCount = row ? static_cast<int>(row->integer(QStringLiteral("n"))) : 0;
    return out;
}

std::vector<InatObservation> BiodiversityCardService::recentObservations(const QDateTime& now) const {
    const QDateTime from = now.addSecs(-30LL * 24 * 60 * 60);
    std::vector<InatObservation> out;
    for (auto& o : InatObservationRepository(m_db).forProperty())
        if (o.observedOn > from)
            out.push_back(std::move(o));
    std::stable_sort(out.begin(), out.end(), [](const InatObservation& a, const InatObservation& b) {
        return a.observedOn > b.observedOn;
    });
    // Cutting must follow the sort, otherwise the 15 kept would depend on the order the repository
    // returned them in.
    if (out.size() > 15)
        out.resize(15);
    return out;
}

std::optional<QString> BiodiversityCardService::syncErrorSince(const QDateTime& startedAt) const {
    const auto state = InatSyncStateRepository(m_db).forActiveProperty();
    if (!state || !state->lastError || state->lastError->trimmed().isEmpty())
        return std::nullopt;
    // A sync time equal to startedAt counts as this run's, so the caller has to pass a start no
    // finer than the stored times.
    if (state->lastSyncedAt && *state->lastSyncedAt >= startedAt)
        return std::nullopt;
    return state->lastError;
}

} // namespace vd
