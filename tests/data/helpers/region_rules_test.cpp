#include "data/helpers/region_rules.h"

#include "support/child_test.h"

#include <QLocale>
#include <cstdio>
#include <gtest/gtest.h>

namespace vd {
namespace {

using HS = HardinessScale;

TEST(RegionRulesTest, HardinessScaleByCoordinates) {
    struct Case {
        std::optional<double> lat, lon;
        HS expected;
    };
    const std::vector<Case> cases{
        {49.5, -66.5, HS::usda}, // bounds are inclusive
        {24.5, -125, HS::usda},     {24.4, -100, HS::none},       {49.6, -70, HS::canadian},
        {45, -100, HS::usda}, // contiguous US wins over Canada
        {60, -135, HS::usda}, // Alaska wins over Canada
        {60, -129.9, HS::canadian}, {51, -180, HS::usda},         {21.3, -157.8, HS::usda}, // Hawaii
        {18.5, -154.5, HS::usda},   {83.5, -52, HS::canadian},    {-33.9, 151.2, HS::australian},
        {-44, 112, HS::australian}, {-41.3, 174.8, HS::none}, // New Zealand
        {51.5, -0.1, HS::heinze},   {34, -25, HS::heinze},        {72, 60, HS::heinze},
        {25.2, 55.3, HS::none},     {45, std::nullopt, HS::none}, {std::nullopt, -100, HS::none},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hardinessScaleFor(c.lat, c.lon), c.expected)
            << c.lat.value_or(999) << ", " << c.lon.value_or(999);
        EXPECT_EQ(showsHardinessZone(c.lat, c.lon), c.expected != HS::none);
    }
}

TEST(RegionRulesTest, EnginesSeeOnlyUsdaZones) {
    const std::optional<QString> zone = QStringLiteral("7b");
    EXPECT_EQ(usdaZoneForEngine(zone, 40, -90), zone);
    EXPECT_EQ(usdaZoneForEngine(zone, 60, -135), zone);
    EXPECT_EQ(usdaZoneForEngine(zone, 51.5, -0.1), std::nullopt);
    EXPECT_EQ(usdaZoneForEngine(zone, 50, -100), std::nullopt); // Canada
    EXPECT_EQ(usdaZoneForEngine(zone, 40, std::nullopt), std::nullopt);
    EXPECT_EQ(usdaZoneForEngine(std::nullopt, 40, -90), std::nullopt);
}

TEST(RegionRulesTest, ZoneChoicesAndLabels) {
    struct Case {
        HS scale;
        int count;
        const char* first;
        const char* last;
        const char* label;
    };
    for (const auto& c : std::vector<Case>{{HS::usda, 26, "1a", "13b", "USDA"},
                                           {HS::heinze, 11, "1", "11", "European"},
                                           {HS::canadian, 20, "0a", "9b", "Canadian"},
                                           {HS::australian, 7, "1", "7", "Australian"}}) {
        const auto& options = hardinessZoneOptions(c.scale);
        ASSERT_EQ(options.size(), c.count) << c.label;
        EXPECT_EQ(options.first(), QLatin1String(c.first));
        EXPECT_EQ(options.last(), QLatin1String(c.last));
        EXPECT_EQ(hardinessScaleLabel(c.scale), QLatin1String(c.label));
    }
    EXPECT_TRUE(hardinessZoneOptions(HS::none).isEmpty());
    EXPECT_TRUE(hardinessScaleLabel(HS::none).isEmpty());
}

TEST(RegionRulesTest, CountryRules) {
    struct Case {
        std::optional<QString> code;
        bool gulf;
        WeekStart week;
        Units units;
    };
    const std::vector<Case> cases{
        {"ae", true, WeekStart::saturday, Units::metric},  {"SA", true, WeekStart::saturday, Units::metric},
        {"EG", false, WeekStart::saturday, Units::metric}, {"eg", false, WeekStart::saturday, Units::metric},
        {"GB", false, WeekStart::monday, Units::metric},   {"IN", false, WeekStart::sunday, Units::metric},
        {"us", false, WeekStart::sunday, Units::imperial}, {"LR", false, WeekStart::monday, Units::imperial},
        {"MM", false, WeekStart::monday, Units::imperial}, {"", false, WeekStart::monday, Units::metric},
    };
    for (const auto& c : cases) {
        const std::string name = c.code->toStdString();
        EXPECT_EQ(isGulfCountry(c.code), c.gulf) << name;
        EXPECT_EQ(weekStartForCountry(c.code), c.week) << name;
        EXPECT_EQ(unitsForCountry(c.code), c.units) << name;
    }
    EXPECT_FALSE(isGulfCountry(std::nullopt));
}

TEST(RegionRulesTest, HijriSwitchPlaces) {
    EXPECT_TRUE(offersHijriDates(QString("qa"), std::nullopt, std::nullopt));
    EXPECT_TRUE(offersHijriDates(std::nullopt, 16, 34));
    EXPECT_TRUE(offersHijriDates(QString("EG"), 30.5, 60));
    EXPECT_FALSE(offersHijriDates(QString("EG"), 30.6, 45));
    EXPECT_FALSE(offersHijriDates(std::nullopt, 25, std::nullopt));
}

class DeviceLocaleTest : public ::testing::Test {
protected:
    void TearDown() override { setDeviceLocaleNameForTesting(std::nullopt); }
};

TEST_F(DeviceLocaleTest, RegionOfTheLocaleName) {
    const std::vector<std::pair<const char*, std::optional<QString>>> cases{
        {"en_US.UTF-8", "US"}, {"en-GB", "GB"},   {"sr_Latn_RS", "RS"}, {"ar_ae", "AE"},
        {"de_DE@euro", "DE"},  {"my_BU", "MM"},   {"de_DD", "DE"},      {"fr_FX", "FR"},
        {"pt_TP", "TL"},       {"ar_YD", "YE"},   {"fr_ZR", "CD"},      {"fr", std::nullopt},
        {"C", std::nullopt},   {"", std::nullopt}};
    for (const auto& [name, region] : cases)
        EXPECT_EQ(regionCodeOfLocaleName(name), region) << name;
}

TEST_F(DeviceLocaleTest, DefaultsComeFromTheDeviceCountry) {
    setDeviceLocaleNameForTesting(QString("ar_SA.UTF-8"));
    EXPECT_EQ(weekStartForCountry(), WeekStart::saturday);
    EXPECT_EQ(unitsForCountry(), Units::metric);
    setDeviceLocaleNameForTesting(QString("en_US"));
    EXPECT_EQ(weekStartForCountry(), WeekStart::sunday);
    EXPECT_EQ(unitsForCountry(), Units::imperial);
    setDeviceLocaleNameForTesting(QString("my_BU"));
    EXPECT_EQ(unitsForCountry(), Units::imperial);
    // A device locale without a region: Monday and metric.
    setDeviceLocaleNameForTesting(QString("fr"));
    EXPECT_EQ(weekStartForCountry(), WeekStart::monday);
    EXPECT_EQ(unitsForCountry(), Units::metric);
    EXPECT_EQ(weekStartForCountry(QString("IN")), WeekStart::sunday); // a given code beats the device
}

// What the device says without a test hook: a child process started with LANG set (and the
// other locale variables unset) prints its region, week start and units.
TEST_F(DeviceLocaleTest, DISABLED_ChildReportsTheDeviceDefaults) {
    std::printf("qt=%s region=%s week=%s units=%s\n", qPrintable(QLocale::system().name()),
                qPrintable(deviceCountryCode().value_or(QStringLiteral("-"))),
                enumName(weekStartForCountry()).toUtf8().constData(),
                enumName(unitsForCountry()).toUtf8().constData());
}

TEST_F(DeviceLocaleTest, WhatQtReportsForLangGivesARegionOnlyWhereOneIsNamed) {
    struct Case {
        const char* lang;
        const char* region;
        const char* week;
        const char* units;
    };
    const Case cases[] = {
        {"fr", "-", "monday", "metric"}, // Qt says fr_FR: France was never chosen
        {"fr_CA.UTF-8", "CA", "sunday", "metric"},
        {"ar", "-", "monday", "metric"}, // Qt says ar_EG
        {"C", "-", "monday", "metric"},
        {"en_US.UTF-8", "US", "sunday", "imperial"},
    };
    for (const auto& c : cases) {
        const auto child = test::runChildTest(
            QStringLiteral("DeviceLocaleTest.DISABLED_ChildReportsTheDeviceDefaults"),
            {{QStringLiteral("LANG"), QString::fromLatin1(c.lang)}},
            {QStringLiteral("LC_ALL"), QStringLiteral("LC_MESSAGES"), QStringLiteral("LANGUAGE")});
        const QString expected = QStringLiteral("region=%1 week=%2 units=%3").arg(c.region, c.week, c.units);
        EXPECT_TRUE(child.output.contains(expected)) << c.lang << ": " << child.output.toStdString();
    }
}

} // namespace
} // namespace vd
