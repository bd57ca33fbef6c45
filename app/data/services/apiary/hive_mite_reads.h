#pragma once

#include "data/sql_filter.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace vd {

class GardenDatabase;
class RawRow;
class ResultRow;

// The one reader of the inspections' stored mite counts (hive_inspections.varroa_count) for the
// varroa analysis and for the domains that show them (the dashboard, the assistant): a change to
// how the count is stored is made here, not in each of them. The apiary's rules read it with
// their other counts (apiary_rule_reads.cpp); the newest reading of each hive is kept by
// HiveMiteReadingTally.
class HiveMiteReads {
public:
    // Each inspection that counted mites, by hive and then by time (at one instant in no set
    // order), as hive_id (0), inspected_at (1), varroa_count (2) and its place in the stored order
    // (3).
    static void forEachCountedInspection(GardenDatabase& db, const std::function<void(const RawRow&)>& onRow);
    // Each hive's latest inspection, counted or not, as id (0) and inspected_at (1, NULL for a
    // hive never inspected): a look into the time index a hive.
    static void forEachHivesLastInspection(GardenDatabase& db,
                                           const std::function<void(const RawRow&)>& onRow);

    // The latest inspection of each active hive, as hive_id (0), inspected_at (1), varroa_count
    // (2), temperament (3) and brood_pattern_rating (4), NULL where not recorded.
    static std::vector<ResultRow> latestOfActiveHives(GardenDatabase& db);

    struct Reading {
        std::int64_t at;
        std::int64_t count;
    };
    // The newest mite reading of each active hive that `hives` (a filter over the hives as `h`)
    // lets through, by hive id: an inspection's varroa count, replaced by a counted-mites event
    // only when that event is strictly newer. A hive with neither is left out.
    static std::map<QString, Reading> newestOfActiveHives(GardenDatabase& db, const SqlFilter& hives);
};

} // namespace vd
