#include "support/penman_monteith.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace test::fao56;

// The worked examples of FAO-56 (Examples 17, 18 and 19): the helper that the irrigation tests
// serve their ET from must reproduce the paper first.
TEST(PenmanMonteith, ReproducesTheDailyBrusselsExample) {
    const double latitude = radians(50, 48);
    const double ea = (saturationVapour(12.3) * 0.84 + saturationVapour(21.5) * 0.63) / 2;
    const double es = (saturationVapour(21.5) + saturationVapour(12.3)) / 2;
    const double rn = dailyNetRadiation(latitude, 187, 100, 9.25, 21.5, 12.3, ea);
    EXPECT_NEAR(rn, 13.28, 0.02);
    const double u2 = windAt2m(10.0 / 3.6, 10);
    EXPECT_NEAR(u2, 2.078, 0.001);
    EXPECT_NEAR(dailyEt0(rn, 0, (21.5 + 12.3) / 2, u2, es, ea, 100), 3.9, 0.05);
    EXPECT_NEAR(ea, 1.409, 0.001);
}

TEST(PenmanMonteith, ReproducesTheMonthlyBangkokExample) {
    const double latitude = radians(13, 44);
    const double rn = dailyNetRadiation(latitude, 105, 2, 8.5, 34.8, 25.6, 2.85);
    EXPECT_NEAR(rn, 14.33, 0.02);
    const double soilHeat = 0.14 * (30.2 - 29.2);
    const double es = (saturationVapour(34.8) + saturationVapour(25.6)) / 2;
    EXPECT_NEAR(dailyEt0(rn, soilHeat, (34.8 + 25.6) / 2, 2, es, 2.85, 2), 5.72, 0.01);
}

TEST(PenmanMonteith, ReproducesTheHourlyNDiayeExample) {
    const double latitude = radians(16, 13);
    const double ra = hourlyRa(latitude, 16.25, 15, 274, 14.5);
    EXPECT_NEAR(ra, 3.543, 0.005);
    const double rso = (0.75 + 2e-5 * 8) * ra;
    const double eaDay = saturationVapour(38) * 0.52;
    const double rnDay = hourlyNetRadiation(2.450, 2.450 / rso, 38, eaDay);
    EXPECT_NEAR(rnDay, 1.749, 0.005);
    EXPECT_NEAR(hourlyEt0(rnDay, true, 38, 3.3, 52, 8), 0.63, 0.005);

    const double eaNight = saturationVapour(28) * 0.90;
    const double rnNight = hourlyNetRadiation(0, 0.8, 28, eaNight);
    EXPECT_NEAR(rnNight, -0.100, 0.002);
    EXPECT_NEAR(hourlyEt0(rnNight, false, 28, 1.9, 90, 8), 0.0, 0.005);
}

} // namespace
} // namespace vd
