#include "data/services/apiary/hive_attention_check.h"

namespace vd {

namespace {

// The mean of the newest `samples` ratings (inspections without one skipped); none with fewer.
template <class Rating>
std::optional<double> meanOfNewest(const std::vector<HiveInspection>& newestFirst, int samples,
                                   Rating rating) {
    if (samples <= 0)
        return std::nullopt;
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

HiveAttention HiveAttentionCheck::evaluate(const std::vector<HiveInspection>& newestFirst,
                                           const HiveAttentionThresholds& thresholds, const QDateTime& now) {
    HiveAttention out;
    if (newestFirst.empty()) {
        out.reasons = {HiveAttentionReason::neverInspected};
        out.urgency = HiveAttentionUrgency::amber;
        return out;
    }
    const HiveInspection& newest = newestFirst.front();
    const qint64 days = std::max<qint64>(0, newest.inspectedAt.secsTo(now) / 86'400);
    out.daysSinceInspection = static_cast<int>(days);
    if (days > thresholds.staleDays)
        out.reasons.push_back(HiveAttentionReason::staleInspection);
    if (newest.varroaCount && *newest.varroaCount >= thresholds.varroa)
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
    if (out.reasons.empty())
        out.urgency = HiveAttentionUrgency::none;
    else if (out.reasons.size() == 1 && out.reasons.front() == HiveAttentionReason::staleInspection)
        out.urgency = HiveAttentionUrgency::amber;
    else
        out.urgency = HiveAttentionUrgency::red;
    return out;
}

} // namespace vd
