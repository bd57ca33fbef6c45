#pragma once

#include <optional>

namespace vd {

struct Zone;

// A plot's area in square feet: the override when it is greater than 0, else width times length
// when both are greater than 0; otherwise the plot has no area.
class PlotArea {
public:
    static std::optional<double> squareFeet(std::optional<double> widthFt, std::optional<double> lengthFt,
                                            std::optional<double> areaSqftOverride);
    static std::optional<double> of(const Zone& plot);
};

} // namespace vd
