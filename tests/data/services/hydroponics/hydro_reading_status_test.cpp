#include "data/services/hydroponics/public/hydro_reading_status.h"

#include <cmath>
#include <gtest/gtest.h>

namespace vd {
namespace {

TEST(ClassifyReading, BandMarginsAndTheirEnds) {
    using S = HydroReadingStatus;
    struct Case {
        std::optional<double> min, max;
        double reading;
        S expected;
    };
    const std::vector<Case> cases{
        {1.2, 1.8, 1.5, S::inBand},
        {1.2, 1.8, 1.2, S::inBand},
        {1.2, 1.8, 1.8, S::inBand},
        {1.2, 1.8, 1.85, S::nearEdge},
        {1.2, 1.8, 1.11, S::nearEdge},
        {1.2, 1.8, 1.95, S::outOfBand},
        {1.2, 1.8, 1.0, S::outOfBand},
        {6.0, 7.0, 7.1, S::nearEdge},
        {6.0, 7.0, 7.2, S::outOfBand},
        {7.0, 7.0, 7.0, S::inBand},
        {7.0, 7.0, 7.1, S::nearEdge},
        {7.0, 7.0, 6.85, S::nearEdge},
        {7.0, 7.0, 7.3, S::outOfBand},
        {std::nullopt, 1.8, 1.5, S::noTarget},
        {1.2, std::nullopt, 1.5, S::noTarget},
        {1.8, 1.2, 1.5, S::outOfBand}, // reversed: never in band
        {1.8, 1.2, 1.8, S::outOfBand},
        {1.8, 1.2, 2.0, S::outOfBand},
        {1.2, 1.8, std::nan(""), S::outOfBand},
    };
    for (const auto& c : cases)
        EXPECT_EQ(classifyReading(c.min, c.max, c.reading), c.expected)
            << (c.min ? *c.min : -1) << ".." << (c.max ? *c.max : -1) << " @ " << c.reading;
}

} // namespace
} // namespace vd
