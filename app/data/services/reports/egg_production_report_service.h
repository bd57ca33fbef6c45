#pragma once

#include "data/services/reports/public/egg_production_report.h"

#include <optional>

namespace vd {

class GardenDatabase;
struct RowTallyShape;

// The eggs by stored day, kind, stash, size and flock (see ensureRowTally); the season in review
// sums its months from it too.
const RowTallyShape& eggReportDayShape();

// Which days' bird events a report marks: every day's, or only those its screen can show (the
// last 30 days and this year's), which is far fewer after years of events.
enum class EggEventDays { every, shown };

// Whether a report brings the last 7 and 30 days' hens, or leaves them to recentBirds.
enum class EggRecentBirdLists { read, later };

// The egg report of one flock, or of every flock of a place (with those of none), of any status.
class EggProductionReportService {
public:
    explicit EggProductionReportService(GardenDatabase& db)
        : m_db(db) {}

    // Every figure from grouped reads of the logs; each per-bird list's first hens.
    EggProductionReportData build(const std::optional<QString>& flockId,
                                  const std::optional<QString>& propertyId,
                                  EggEventDays eventDays = EggEventDays::every,
                                  EggRecentBirdLists recent = EggRecentBirdLists::read);
    // The first hens of the last 7 and 30 days, as build brings them.
    EggRecentBirds recentBirds(const std::optional<QString>& flockId,
                               const std::optional<QString>& propertyId);
    // The hens of a per-bird list after `after` (none: from the first), at most `limit`.
    std::vector<BirdEggSummary> birds(const EggBirdsQuery& query, const std::optional<EggBirdKey>& after,
                                      int limit);

private:
    GardenDatabase& m_db;
};

} // namespace vd
