#include "shared/location/coordinate_text.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

TEST(CoordinateTextTest, ReadsTypedCoordinates) {
    struct Case {
        const char* text;
        std::optional<GeoPoint> expected;
    };
    const Case cases[] = {
        {"51.5, -0.12", GeoPoint{51.5, -0.12}},
        {"  51.5 -0.12 ", GeoPoint{51.5, -0.12}},
        {"-33.86;151.21", GeoPoint{-33.86, 151.21}},
        {"51.5° N, 0.12° W", GeoPoint{51.5, -0.12}},
        {"33.9 S 18.4 E", GeoPoint{-33.9, 18.4}},
        {"91, 10", std::nullopt},
        {"45, 181", std::nullopt},
        {"51.5 N, 0.12 N", std::nullopt},
        {"10 Downing Street", std::nullopt},
        {"51.5", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseCoordinateText(QString::fromUtf8(c.text)), c.expected) << c.text;
    EXPECT_EQ(formatCoordinates(51.5, -0.12), QStringLiteral("51.50000, -0.12000"));
}

} // namespace
} // namespace vd
