/*
 * Checks by table how a logical width and a pixel ratio become a decode width.
 */
#include "shared/image_decode.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

TEST(DecodeWidth, ScalesByThePixelRatioClampsAndRoundsUp) {
    struct Case {
        double logical, ratio;
        int expected;
    };
    // 90 x 1.25 is 112.5 and rounds up to 113; 5 is raised to 16 and 6000 is cut to 4096.
    const std::vector<Case> cases{
        {90, 1.5, 135}, {5, 1, 16}, {3000, 2, 4096}, {90, 1.25, 113}, {90, 1, 90}, {200, 3, 600},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decodeWidthFor(c.logical, c.ratio), c.expected) << c.logical << " x " << c.ratio;
}

} // namespace
} // namespace vd
