/*
 * Turns trait scores into one composite, a verdict on it, and the fill and tone of a score's bar.
 */
#include "data/services/apiary/public/hive_genetics_verdict.h"

#include <algorithm>

namespace vd {

double geneticsComposite(const HiveGenetics& g, bool weighted) {
    if (!weighted)
        return g.compositeScore();
    double sum = g.swarmScore * 0.1;
    double weights = 0.1;
    const auto add = [&](const std::optional<double>& score, double weight) {
        if (score) {
            sum += *score * weight;
            weights += weight;
        }
    };
    // A missing score takes its weight out of the divisor too: swarm 5 and temperament 3 alone
    // give (0.5 + 1.2) / 0.5 = 3.4.
    add(g.temperamentScore, 0.4);
    add(g.hygienicScore, 0.3);
    add(g.broodScore, 0.2);
    return sum / weights;
}

GeneticsVerdict geneticsVerdict(std::int64_t ownInspections, std::int64_t minimumSamples, double composite) {
    // At least one own inspection is needed even when the minimum is 0 or less.
    if (ownInspections < std::max<std::int64_t>(1, minimumSamples))
        return GeneticsVerdict::insufficient;
    // Compared at one decimal's worth of slack so 4.0 reached by sums of tenths still counts.
    constexpr double eps = 1e-9;
    if (composite >= 4.0 - eps)
        return GeneticsVerdict::strong;
    // Exactly 2.5 falls to problematic.
    if (composite > 2.5 + eps)
        return GeneticsVerdict::average;
    return GeneticsVerdict::problematic;
}

double geneticsBarFill(std::optional<double> score) {
    if (!score)
        return 0;
    // Maps 1-5 to 0-1, so 3 fills half; a score of 1 looks the same as none.
    return (std::clamp(*score, 1.0, 5.0) - 1.0) / 4.0;
}

// Has its own lower limit, 2.0, not the verdict's 2.5.
GeneticsBarTone geneticsBarTone(double score) {
    if (score >= 4.0)
        return GeneticsBarTone::primary;
    if (score > 2.0)
        return GeneticsBarTone::tertiary;
    return GeneticsBarTone::error;
}

} // namespace vd
