/*
 * Checks how zone labels become numbers and temperature bounds, and how those decide on winter
 * protection. Labels are read leniently as to case and outer spaces, and an unreadable or absent
 * one gives no value. The bounds must work in both directions, from label to temperature and back.
 * The protection checks build on this, and prefer a measured temperature to a zone when there is
 * one.
 */
#include "data/services/climate/public/hardiness_zones.h"

#include <cmath>
#include <gtest/gtest.h>

namespace vd {
namespace {

std::optional<QString> zone(const char* text) {
    return QString::fromLatin1(text);
}

// The letter b adds half a zone, so 7B reads as 7.5, while a bare 7 equals 7a. Any other letter, a
// second letter or a third digit makes the label unreadable.
TEST(HardinessZones, ParseZone) {
    EXPECT_EQ(HardinessZones::parseZone(zone(" 7B ")), 7.5);
    EXPECT_EQ(HardinessZones::parseZone(zone("10a")), 10.0);
    EXPECT_EQ(HardinessZones::parseZone(zone("7")), 7.0);
    for (const char* bad : {"7c", "7ab", "100", "", "a7"})
        EXPECT_FALSE(HardinessZones::parseZone(zone(bad))) << bad;
    EXPECT_FALSE(HardinessZones::parseZone(std::nullopt));
}

TEST(HardinessZones, LowerBounds) {
    // Zone 1a is open at the bottom, so its bound is minus infinity, which differs from the empty
    // result for an unknown zone such as 14a.
    EXPECT_EQ(HardinessZones::zoneToMinTempC(zone("1a")), -INFINITY);
    EXPECT_EQ(HardinessZones::zoneToMinTempC(zone("1")), -INFINITY);
    EXPECT_EQ(HardinessZones::zoneToMinTempC(zone("1b")), -51.1);
    EXPECT_EQ(HardinessZones::zoneToMinTempC(zone("7")), -20.6);
    EXPECT_EQ(HardinessZones::zoneToMinTempC(zone(" 7A ")), -20.6);
    EXPECT_EQ(HardinessZones::zoneToMinTempC(zone("13b")), 15.6);
    EXPECT_FALSE(HardinessZones::zoneToMinTempC(zone("14a")));
    EXPECT_FALSE(HardinessZones::zoneToMinTempC(std::nullopt));
}

TEST(HardinessZones, LabelsFromTheSameBounds) {
    // A lower bound belongs to its own zone: -20.6 is still 7a and -20.61 already 6b. Beyond both
    // ends the outermost label applies, so -60 gives 1a and 40 gives 13b.
    const std::pair<double, const char*> cases[] = {{-20.0, "7a"}, {-51.1, "1b"}, {-60.0, "1a"},
                                                    {15.6, "13b"}, {40.0, "13b"}, {-20.6, "7a"},
                                                    {-20.61, "6b"}};
    for (const auto& [minC, label] : cases)
        EXPECT_EQ(HardinessZones::zoneForMinTempC(minC), QString::fromLatin1(label)) << minC;
    // Every label's bound maps back to that label.
    for (const char* label : {"1b", "2a", "5b", "8a", "10b", "12a", "13a", "13b"})
        EXPECT_EQ(HardinessZones::zoneForMinTempC(*HardinessZones::zoneToMinTempC(zone(label))),
                  QString::fromLatin1(label));
}

TEST(HardinessZones, WinterProtection) {
    EXPECT_FALSE(HardinessZones::needsWinterProtection(zone("7a"), zone("7a")));
    EXPECT_TRUE(HardinessZones::needsWinterProtection(zone("6b"), zone("7a")));
    EXPECT_FALSE(HardinessZones::needsWinterProtection(zone("x"), zone("7a")));
    // The temperature decides when present: -21.0 is below the 7a bound of -20.6, although the
    // last argument, 9a, is warmer than 7a.
    EXPECT_TRUE(HardinessZones::needsWinterProtectionByTemp(-21.0, zone("7a"), zone("9a")));
    // Equal to the bound is not below it, and the colder 5a is ignored.
    EXPECT_FALSE(HardinessZones::needsWinterProtectionByTemp(-20.6, zone("7a"), zone("5a")));
    // Without a temperature the zones are compared, and 6b is colder than 7a.
    EXPECT_TRUE(HardinessZones::needsWinterProtectionByTemp(std::nullopt, zone("7a"), zone("6b")));
    EXPECT_FALSE(HardinessZones::needsWinterProtectionByTemp(-30.0, zone("nonsense"), zone("6b")));
}

} // namespace
} // namespace vd
