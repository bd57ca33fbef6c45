#pragma once

#include "data/enums.h"

#include <QDateTime>
#include <QSet>
#include <QString>
#include <optional>
#include <tuple>
#include <vector>

namespace vd {

class GardenDatabase;

// How far back the causes of death look.
enum class DeathWindow { last12Months, allTime };

// Plants lost to one cause, annuals and perennials apart.
struct CauseOfDeathCount {
    ArchivedReason cause = ArchivedReason::died;
    int count = 0;
    bool perennial = false;
    bool operator==(const CauseOfDeathCount&) const = default;
};

// One loss behind a cause: a whole planting archived for it, or a partial loss of one.
struct CauseOfDeathEntry {
    QString plantingId;
    QString label;
    int quantity = 1;
    bool partial = false;
    QDateTime date;
};

// Which losses a drill-down lists.
struct DeathsForCauseKey {
    ArchivedReason cause = ArchivedReason::died;
    bool perennial = false;
    DeathWindow window = DeathWindow::last12Months;
    bool operator==(const DeathsForCauseKey&) const = default;
    bool operator<(const DeathsForCauseKey& o) const {
        return std::tie(cause, perennial, window) < std::tie(o.cause, o.perennial, o.window);
    }
};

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
