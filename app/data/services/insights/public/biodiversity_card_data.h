#pragma once

#include "data/services/natives/public/biodiversity_score.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace vd {

// What the biodiversity card and its detail screen show of the active place.
struct BiodiversityCardData {
    bool hasUsername = false;
    std::optional<BiodiversityScore> score;
    // The species counts of the county's top iNaturalist observers; empty when unknown.
    std::vector<int> countyBenchmark;
    std::optional<QDateTime> lastSyncedAt;
    std::optional<QString> lastError;
    int observationCount = 0;
    std::optional<QString> countyName;
};

// How a sync the user asked for went: a run that stored an error in the sync state failed too.
struct InatSyncOutcome {
    bool succeeded = false;
    std::optional<QString> error;
};

} // namespace vd
