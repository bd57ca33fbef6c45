#include "data/services/apiary/public/inspection_frames.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

// 5.5 honey frames were typed: every history line and report shows 5.5, not the 6 they round to.
TEST(InspectionFramesTest, TheExactValueShowsWithTheDecimalThatWasTyped) {
    struct Case {
        std::optional<double> exact;
        std::optional<std::int64_t> whole;
        std::optional<QString> shown;
    };
    const Case cases[] = {
        {5.5, 6, QStringLiteral("5.5")},
        {6.0, 6, QStringLiteral("6")},
        {std::nullopt, 4, QStringLiteral("4")},
        {0.5, 1, QStringLiteral("0.5")},
        {std::nullopt, std::nullopt, std::nullopt},
        {2.25, 2, QStringLiteral("2.3")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InspectionFrames::text(c.exact, c.whole), c.shown);
}

} // namespace
} // namespace vd
