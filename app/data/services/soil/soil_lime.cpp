#include "data/services/soil/public/soil_lime.h"

#include "data/tables/soil_tests_table.h"

#include <algorithm>

namespace vd {

double SoilLime::ratePerPhUnit(std::optional<SoilType> texture) {
    // Sand buffers little, clay a lot: the usual extension rates for calcitic lime.
    if (!texture)
        return 90;
    switch (*texture) {
    case SoilType::sandy:
        return 45;
    case SoilType::sandyLoam:
        return 65;
    case SoilType::clayLoam:
        return 120;
    case SoilType::clay:
        return 150;
    case SoilType::loam:
    case SoilType::raisedBedMix:
    case SoilType::mixed:
        return 90;
    }
    return 90;
}

std::optional<double> SoilLime::lbPer1000Sqft(const SoilTest& test, std::optional<double> targetPh) {
    if (test.limeRecLbPer1000Sqft && *test.limeRecLbPer1000Sqft > 0)
        return *test.limeRecLbPer1000Sqft;
    const double target = targetPh.value_or(kGeneralTargetPh);
    if (!test.ph || *test.ph >= target)
        return std::nullopt;
    const double rate =
        std::clamp((target - *test.ph) * ratePerPhUnit(test.soilTexture), 0.0, kMaxLbPer1000Sqft);
    if (rate <= 0)
        return std::nullopt;
    return rate;
}

} // namespace vd
