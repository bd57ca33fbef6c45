#pragma once

#include "data/services/apiary/public/hive_attention.h"
#include "data/tables/hive_inspections_table.h"

#include <QDateTime>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// Whether a hive needs a look, from its newest inspections (newest first) and the thresholds.
class HiveAttentionCheck {
public:
    // The active profile's five thresholds; the defaults without a profile.
    static HiveAttentionThresholds thresholdsOf(GardenDatabase& db);
    static HiveAttention evaluate(const std::vector<HiveInspection>& newestFirst,
                                  const HiveAttentionThresholds& thresholds, const QDateTime& now);
};

} // namespace vd
