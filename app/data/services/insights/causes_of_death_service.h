#pragma once

#include "data/services/insights/public/causes_of_death.h"

#include <QDateTime>
#include <QSet>
#include <QString>
#include <optional>
#include <tuple>
#include <vector>

namespace vd {

class GardenDatabase;

// Counts plant deaths of a scope (one place with the plantings of none, or every place) from
// archived plantings and partial-loss events. The perennial flag comes from each planting's crop
// through joins, so no id list is ever bound (a list of every id outgrows SQLite's variables).
class CausesOfDeathService {
public:
    explicit CausesOfDeathService(GardenDatabase& db)
        : m_db(db) {}

    // Largest count first; equal counts keep the order first met (whole plantings before
    // partial losses).
    std::vector<CauseOfDeathCount> causes(DeathWindow window, const std::optional<QString>& scopePropertyId,
                                          const QDateTime& now) const;
    // Newest first.
    std::vector<CauseOfDeathEntry> deathsFor(const DeathsForCauseKey& key,
                                             const std::optional<QString>& scopePropertyId,
                                             const QDateTime& now) const;

    // The earliest time a window counts: 365 days before `now`; none for all time.
    static std::optional<QDateTime> cutoff(DeathWindow window, const QDateTime& now);
    static const QSet<QString>& tables();

private:
    GardenDatabase& m_db;
};

} // namespace vd
