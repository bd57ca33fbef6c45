#include "data/services/apiary/hive_attention_check.h"

#include "data/helpers/property_time_zone.h"
#include "data/repositories/user_profile_repository.h"
#include "data/services/apiary/inspection_staleness.h"
#include "data/services/apiary/public/mite_threshold.h"

#include <algorithm>

namespace vd {

namespace {

// The mean of the newest `samples` ratings (inspections without one skipped); none with fewer.
// A stored sample count below 1 counts as 1: a mean needs at least one rating.
template <class Rating>
std::optional<double> meanOfNewest(const std::vector<HiveInspection>& newestFirst, int samples,
                                   Rating rating) {
    samples = std::max(1, samples);
    double sum = 0;
    int taken = 0;
    for (const HiveInspection& inspection : newestFirst) {
        if (const std::optional<std::int64_t> value = rating(inspection)) {
            sum += static_cast<double>(*value);
            if (++taken == samples)
                return sum / taken;
        }
    }
    return std::nullopt;
}

} // namespace

HiveAttentionThresholds HiveAttentionCheck::thresholdsOf(GardenDatabase& db) {
    HiveAttentionThresholds thresholds;
    if (const auto profile = UserProfileRepository(db).loadProfile()) {
        thresholds.varroa = static_cast<int>(profile->hiveVarroaAlertThreshold);
        thresholds.broodPatternMin = static_cast<int>(profile->hiveBroodPatternAlertMin);
        thresholds.temperamentMax = static_cast<int>(profile->hiveTemperamentAlertMax);
        thresholds.staleDays = static_cast<int>(profile->hiveInspectionStaleDays);
        thresholds.minSamples = static_cast<int>(profile->hiveTraitMinSamples);
        thresholds.latitude = profile->latitude;
    }
    return thresholds;
}

HiveAttention HiveAttentionCheck::evaluate(const std::vector<HiveInspection>& newestFirst,
                                           const HiveAttentionThresholds& thresholds, const QDateTime& now) {
    HiveAttention out;
    if (newestFirst.empty()) {
        out.reasons = {HiveAttentionReason::neverInspected};
        out.urgency = HiveAttentionUrgency::amber;
        return out;
    }
    const HiveInspection& newest = newestFirst.front();
    out.daysSinceInspection = InspectionStaleness::daysSince(newest.inspectedAt, now);
    if (InspectionStaleness::isOverdue(newest.inspectedAt, now, thresholds.staleDays))
        out.reasons.push_back(HiveAttentionReason::staleInspection);
    if (newest.varroaCount &&
        MiteThreshold::over(*newest.varroaCount, newest.varroaSampleBees, thresholds.varroa,
                            asPropertyTime(newest.inspectedAt).date(), thresholds.latitude))
        out.reasons.push_back(HiveAttentionReason::highVarroa);
    const auto brood = meanOfNewest(newestFirst, thresholds.minSamples,
                                    [](const HiveInspection& i) { return i.broodPatternRating; });
    if (brood && *brood <= thresholds.broodPatternMin)
        out.reasons.push_back(HiveAttentionReason::poorBroodPattern);
    const auto temper = meanOfNewest(newestFirst, thresholds.minSamples,
                                     [](const HiveInspection& i) { return i.temperament; });
    if (temper && *temper >= thresholds.temperamentMax)
        out.reasons.push_back(HiveAttentionReason::hotTemperament);
    if (newest.eggsSeen == TriBool::no && newest.larvaeSeen == TriBool::no &&
        newest.cappedBroodSeen == TriBool::no)
        out.reasons.push_back(HiveAttentionReason::possiblyQueenless);
    if (out.reasons.empty()) {
        out.urgency = HiveAttentionUrgency::none;
        out.daysSinceInspection = std::nullopt;
    } else if (out.reasons.size() == 1 && out.reasons.front() == HiveAttentionReason::staleInspection)
        out.urgency = HiveAttentionUrgency::amber;
    else
        out.urgency = HiveAttentionUrgency::red;
    return out;
}

} // namespace vd
