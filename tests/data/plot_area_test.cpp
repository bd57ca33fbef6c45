#include "data/plot_area.h"

#include <gtest/gtest.h>

using vd::PlotArea;

TEST(PlotArea, OverrideThenWidthTimesLength) {
    struct Case {
        std::optional<double> width, length, override_;
        std::optional<double> area;
    };
    const Case cases[] = {
        {10, 4, std::nullopt, 40},
        {10, 4, 25, 25},
        {10, std::nullopt, std::nullopt, std::nullopt},
        {10, 4, 0, 40},
        {10, 4, -5, 40},
        {0, 4, std::nullopt, std::nullopt},
        {-2, -3, std::nullopt, std::nullopt},
        {std::nullopt, std::nullopt, 12.5, 12.5},
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlotArea::squareFeet(c.width, c.length, c.override_), c.area)
            << c.width.value_or(-1) << " x " << c.length.value_or(-1) << " / " << c.override_.value_or(-1);
}
