#pragma once

#include "data/enums.h"

#include <optional>

namespace vd {

struct SoilTest;

// Low / optimum / high of a soil test's phosphorus or potassium, the one reading every card and
// advisor uses: the lab's stored status first, else the Mehlich-3 index, else the value in its
// reporting unit. Bounds themselves count as optimum.
class SoilNutrientStatus {
public:
    enum class Nutrient { phosphorus, potassium };

    // None when the test says nothing about the nutrient.
    static std::optional<NutrientStatus> of(const SoilTest& test, Nutrient nutrient);
    static std::optional<NutrientStatus> from(std::optional<NutrientStatus> stored,
                                              std::optional<double> index, Nutrient nutrient,
                                              std::optional<SoilNutrientUnit> unit,
                                              std::optional<double> value);
    // A Mehlich-3 index (calcium, magnesium, sulfur and the two above): below 50 low, above 70 high.
    static std::optional<NutrientStatus> ofIndex(std::optional<double> index);
};

} // namespace vd
