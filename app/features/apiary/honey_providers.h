#pragma once

#include "data/services/apiary/public/bucket_calibration.h"
#include "data/services/apiary/public/harvest_curing_run_up.h"
#include "shared/providers/providers.h"

#include <QDate>
#include <QString>
#include <compare>
#include <optional>
#include <vector>

namespace vd {

// The day of a pull and its hive (empty for an apiary-level pull).
struct HarvestCuringKey {
    QDate day;
    QString hiveId;
    friend bool operator<(const HarvestCuringKey& a, const HarvestCuringKey& b) {
        return std::tie(a.day, a.hiveId) < std::tie(b.day, b.hiveId);
    }
};

// The rain of the fortnight before the pull; none when it cannot be had (offline among others).
extern const Family<FutureProvider<std::optional<HarvestCuringRunUp>>, HarvestCuringKey>
    harvestCuringRunUpProvider;
// Every saved bucket by name.
extern const StreamProvider<std::vector<Bucket>> bucketsProvider;

} // namespace vd
