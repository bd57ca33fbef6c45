#include "data/services/apiary/public/feed_rollup.h"

#include "data/helpers/property_time_zone.h"
#include "data/services/apiary/feeding_rollup_service.h"
#include "data/services/apiary/public/feeding_guidance_service.h"
#include "data/services/apiary/public/winter_readiness.h"
#include "l10n/app_localizations.h"
#include "support/local_zone.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

HiveEvent feeding(std::optional<FeedType> type, std::optional<FeedUnit> unit, std::optional<double> amount,
                  HiveEventType kind = HiveEventType::fed) {
    return HiveEvent{.hiveId = QStringLiteral("h"),
                     .eventType = kind,
                     .value = amount,
                     .feedType = type,
                     .feedUnit = unit};
}

TEST(FeedRollupTest, EachKindIsHeldInItsUnitAndWeighedAsSugar) {
    struct Case {
        const char* what;
        HiveEvent event;
        std::optional<double> held;
        double sugarLb;
        int untyped;
    };
    const Case cases[] = {
        {"2 quarts of 1:1", feeding(FeedType::syrup1to1, FeedUnit::quart, 2), 0.5, 2.25, 0},
        {"1 litre of 1:1", feeding(FeedType::syrup1to1, FeedUnit::liter, 1), 0.264172, 1.188774, 0},
        {"1 gallon of 2:1", feeding(FeedType::syrup2to1, FeedUnit::gallon, 1), 1, 6.7, 0},
        {"2 kg of fondant", feeding(FeedType::fondant, FeedUnit::kilogram, 2), 4.40924, 4.188778, 0},
        {"1 kg of dry sugar", feeding(FeedType::drySugar, FeedUnit::kilogram, 1), 2.20462, 2.20462, 0},
        {"3 lb of pollen", feeding(FeedType::pollenSub, FeedUnit::pound, 3), 3, 0, 0},
        {"nothing fed", feeding(FeedType::drySugar, FeedUnit::pound, 0), 0, 0, 0},
        {"no amount", feeding(FeedType::syrup1to1, FeedUnit::gallon, std::nullopt), std::nullopt, 0, 1},
        {"no unit", feeding(FeedType::syrup1to1, std::nullopt, 1), std::nullopt, 0, 1},
        {"no kind", feeding(std::nullopt, FeedUnit::pound, 1), std::nullopt, 0, 1},
        {"other", feeding(FeedType::other, FeedUnit::pound, 5), std::nullopt, 0, 1},
        {"fondant in gallons", feeding(FeedType::fondant, FeedUnit::gallon, 1), std::nullopt, 0, 1},
        {"2:1 in pounds", feeding(FeedType::syrup2to1, FeedUnit::pound, 1), std::nullopt, 0, 1},
        {"a mite count", feeding(FeedType::drySugar, FeedUnit::pound, 4, HiveEventType::miteCount),
         std::nullopt, 0, 0},
    };
    for (const Case& c : cases) {
        const FeedRollup r = FeedRollup::fromEvents({c.event});
        if (c.held) {
            ASSERT_EQ(r.byType.size(), 1u) << c.what;
            EXPECT_NEAR(r.byType.at(*c.event.feedType), *c.held, 1e-9) << c.what;
        } else {
            EXPECT_TRUE(r.byType.empty()) << c.what;
        }
        EXPECT_NEAR(r.sugarEquivalentLb, c.sugarLb, 1e-9) << c.what;
        EXPECT_EQ(r.untypedCount, c.untyped) << c.what;
        EXPECT_EQ(r.hasData(), c.held.has_value() || c.untyped > 0) << c.what;
    }
    EXPECT_FALSE(FeedRollup::fromEvents({}).hasData());
}

class FeedWinterZones : public test::InEveryZone<> {
protected:
    FeedWinterZones() { PropertyTimeZone::clear(); }
};

TEST_P(FeedWinterZones, AWinterStartsInSeptemberNorthAndMarchSouth) {
    struct Case {
        QDate day;
        std::optional<double> latitude;
        int year;
    };
    const Case cases[] = {
        {{2025, 8, 31}, 45, 2024},           {{2025, 9, 1}, 45, 2025},
        {{2025, 2, 28}, -33, 2024},          {{2025, 3, 1}, -33, 2025},
        {{2025, 8, 31}, std::nullopt, 2024}, {{2025, 9, 1}, std::nullopt, 2025},
    };
    for (const Case& c : cases)
        for (const QTime time : {QTime(0, 0), QTime(23, 59)})
            EXPECT_EQ(FeedingRollupService::winterStartYearFor(propertyDateTime(c.day, time), c.latitude),
                      c.year)
                << c.day.toString().toStdString();
    EXPECT_EQ(FeedingRollupService::winterLabel(2024), QStringLiteral("2024–25"));
    EXPECT_EQ(FeedingRollupService::winterLabel(1999), QStringLiteral("1999–00"));
    EXPECT_EQ(FeedingRollupService::winterLabel(2099), QStringLiteral("2099–00"));
}

TEST_P(FeedWinterZones, FeedingsGroupByWinterNewestFirst) {
    auto at = [](int y, int m, int d) {
        HiveEvent e = feeding(FeedType::drySugar, FeedUnit::pound, 1);
        e.occurredAt = propertyDateTime({y, m, d}, QTime(12, 0));
        return e;
    };
    const auto winters =
        FeedingRollupService::groupByWinter({at(2022, 10, 1), at(2025, 1, 5), at(2024, 12, 1)}, 45);
    ASSERT_EQ(winters.size(), 2u);
    EXPECT_EQ(winters[0].winterStartYear, 2024);
    EXPECT_DOUBLE_EQ(winters[0].rollup.sugarEquivalentLb, 2);
    EXPECT_EQ(winters[1].winterStartYear, 2022);
}

VD_IN_EVERY_ZONE(FeedWinterZones);

TEST(FeedingGuidanceTest, TheSeasonShiftsSouthAndColdOverridesIt) {
    const AppLocalizations& t = AppLocalizations::ofOrTemplate();
    struct Case {
        int month;
        std::optional<double> latitude;
        std::optional<double> tempF;
        FeedType feed;
        bool tooCold;
    };
    const Case cases[] = {
        {7, 45, 49, FeedType::fondant, true},
        {10, 45, 50, FeedType::fondant, true},
        {10, 45, 51, FeedType::syrup2to1, false},
        {7, 45, std::nullopt, FeedType::syrup1to1, false},
        {1, -33, std::nullopt, FeedType::syrup1to1, false},
        {4, -33, std::nullopt, FeedType::syrup2to1, false},
        {7, -33, std::nullopt, FeedType::fondant, false},
        {10, -33, std::nullopt, FeedType::syrup1to1, false},
        {1, std::nullopt, std::nullopt, FeedType::fondant, false},
    };
    for (const Case& c : cases) {
        const auto g = FeedingGuidanceService::recommend(t, QDate(2026, c.month, 10), c.latitude, c.tempF,
                                                         Units::imperial);
        EXPECT_EQ(g.feed, c.feed) << c.month;
        EXPECT_EQ(g.tooCold, c.tooCold) << c.month;
    }
    EXPECT_EQ(FeedingGuidanceService::seasonFor({2026, 1, 10}, -33), FeedingSeason::summer);
    EXPECT_EQ(FeedingGuidanceService::seasonFor({2026, 4, 10}, -33), FeedingSeason::fall);
    EXPECT_EQ(FeedingGuidanceService::seasonFor({2026, 7, 10}, -33), FeedingSeason::winter);
    EXPECT_EQ(FeedingGuidanceService::seasonFor({2026, 10, 10}, -33), FeedingSeason::spring);
}

TEST(FeedingGuidanceTest, FiguresFollowTheUnits) {
    const AppLocalizations& t = AppLocalizations::ofOrTemplate();
    const auto cold = FeedingGuidanceService::recommend(t, {2026, 1, 10}, 45, 41, Units::metric);
    ASSERT_EQ(cold.reasons.size(), 2);
    EXPECT_EQ(cold.headline, QStringLiteral("Too cold for syrup — feed solid (fondant / dry sugar)"));
    EXPECT_EQ(cold.reasons[0],
              QStringLiteral("It's 5°C. Bees can't take syrup at or below 10°C — a worker's minimum "
                             "metabolism is ~10°C, so cold syrup just sits there (MSU / Alabama "
                             "Extension)."));
    const auto imperial = FeedingGuidanceService::recommend(t, {2026, 1, 10}, 45, 41, Units::imperial);
    EXPECT_TRUE(
        imperial.reasons[0].startsWith(QStringLiteral("It's 41°F. Bees can't take syrup at or below 50°F")));
    const auto fallMetric =
        FeedingGuidanceService::recommend(t, {2026, 10, 10}, 45, std::nullopt, Units::metric);
    ASSERT_EQ(fallMetric.reasons.size(), 2);
    EXPECT_TRUE(fallMetric.reasons[1].startsWith(QStringLiteral("Aim toward ~39 kg of stored food")))
        << fallMetric.reasons[1].toStdString();
}

// The autumn card asks for the stores the winter check holds the hive to at its place.
TEST(FeedingGuidanceTest, TheAutumnAimIsTheWinterTargetOfThePlace) {
    const AppLocalizations& t = AppLocalizations::ofOrTemplate();
    struct Case {
        std::optional<double> latitude;
        QDate day;
        const char* aim;
    };
    const Case cases[] = {
        {45.0, {2026, 10, 10}, "~85 lb"}, {42.0, {2026, 10, 10}, "~85 lb"},
        {38.0, {2026, 10, 10}, "~60 lb"}, {30.0, {2026, 10, 10}, "~40 lb"},
        {-45.0, {2026, 4, 10}, "~85 lb"}, {std::nullopt, {2026, 10, 10}, "~60 lb"},
    };
    for (const Case& c : cases) {
        const auto fall =
            FeedingGuidanceService::recommend(t, c.day, c.latitude, std::nullopt, Units::imperial);
        ASSERT_EQ(fall.reasons.size(), 2);
        EXPECT_TRUE(fall.reasons[1].startsWith(QStringLiteral("Aim toward ") + QLatin1String(c.aim)))
            << fall.reasons[1].toStdString();
        EXPECT_EQ(FeedingGuidanceService::fallAimLb(c.latitude),
                  WinterReadiness::baseTargetLb(c.latitude, EquipmentUnit::frame)
                      .value_or(WinterReadiness::kDefaultBaseTargetLb));
    }
}

} // namespace
} // namespace vd
