#pragma once

#include "data/enums.h"

#include <optional>

namespace vd {

struct SoilTest;

// How much lime a soil test calls for, the one figure the interpretation card and the fertiliser
// advisor both show: the lab's own recommendation when it gives one, else the texture's rate per
// pH unit up to the target pH (the crop's low end, or 6.5 for a general garden), at most
// 50 lb per 1000 sq ft in one go.
class SoilLime {
public:
    static constexpr double kGeneralTargetPh = 6.5;
    static constexpr double kMaxLbPer1000Sqft = 50;

    // lb per 1000 sq ft for each pH unit to raise.
    static double ratePerPhUnit(std::optional<SoilType> texture);
    // None when no lime is due.
    static std::optional<double> lbPer1000Sqft(const SoilTest& test,
                                               std::optional<double> targetPh = std::nullopt);
};

} // namespace vd
