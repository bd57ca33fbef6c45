#include "data/services/apiary/apiary_season.h"

#include "data/helpers/property_time_zone.h"
#include "support/local_zone.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

constexpr double kSeasonNorthLat = 52.5;
constexpr double kSeasonSouthLat = -37.8;

class ApiarySeasonZones : public test::InEveryZone<> {
protected:
    ApiarySeasonZones() { PropertyTimeZone::clear(); }
};

TEST_P(ApiarySeasonZones, AWinterStartsOnTheFirstOfSeptemberNorthAndOfMarchSouth) {
    struct Case {
        QDate date;
        std::optional<double> latitude;
        int startYear;
    };
    const Case cases[] = {
        {{2025, 8, 31}, kSeasonNorthLat, 2024},
        {{2025, 9, 1}, kSeasonNorthLat, 2025},
        {{2025, 2, 28}, kSeasonSouthLat, 2024},
        {{2025, 3, 1}, kSeasonSouthLat, 2025},
        {{2026, 1, 15}, kSeasonNorthLat, 2025},
        {{2025, 5, 15}, kSeasonSouthLat, 2025},
        {{2025, 9, 1}, std::nullopt, 2025},
        {{2025, 8, 31}, std::nullopt, 2024},
        {{2025, 3, 1}, 0.0, 2024},
    };
    for (const Case& c : cases) {
        const QString label = c.date.toString(Qt::ISODate) + QStringLiteral(" at ") +
                              (c.latitude ? QString::number(*c.latitude) : QStringLiteral("none"));
        EXPECT_EQ(ApiarySeason::winterStartYearFor(c.date, c.latitude), c.startYear) << label.toStdString();
    }
}

TEST_P(ApiarySeasonZones, TheCountWindowOpensAtTheCurrentWintersFirstMoment) {
    struct Case {
        QDate today;
        std::optional<double> latitude;
        QDate opens;
    };
    const Case cases[] = {
        {{2026, 1, 15}, kSeasonNorthLat, {2025, 9, 1}}, {{2025, 5, 15}, kSeasonSouthLat, {2025, 3, 1}},
        {{2025, 9, 1}, kSeasonNorthLat, {2025, 9, 1}},  {{2025, 2, 28}, kSeasonSouthLat, {2024, 3, 1}},
        {{2026, 1, 15}, std::nullopt, {2025, 9, 1}},
    };
    for (const Case& c : cases) {
        const QDateTime now(c.today, QTime(10, 0));
        const QDateTime start = ApiarySeason::countWindowStart(now, c.latitude);
        EXPECT_EQ(start.date(), c.opens) << c.today.toString(Qt::ISODate).toStdString();
        // The first moment of that day: a second earlier is the day before.
        EXPECT_EQ(start.addSecs(-1).date(), c.opens.addDays(-1));
    }
}

TEST(ApiarySeasonTest, NorthernWindowsMoveSixMonthsSouth) {
    struct Case {
        int month;
        std::optional<double> latitude;
        bool fall, readiness, dearth;
    };
    const Case cases[] = {
        {10, kSeasonNorthLat, true, true, false},  {4, kSeasonSouthLat, true, true, false},
        {4, kSeasonNorthLat, false, false, false}, {10, kSeasonSouthLat, false, false, false},
        {7, kSeasonNorthLat, false, false, true},  {1, kSeasonSouthLat, false, false, true},
        {1, std::nullopt, false, true, false},     {3, kSeasonNorthLat, false, true, false},
        {9, kSeasonSouthLat, false, true, false},  {9, kSeasonNorthLat, true, false, true},
    };
    for (const Case& c : cases) {
        const QDate date(2025, c.month, 10);
        EXPECT_EQ(ApiarySeason::inFallStoresWindow(date, c.latitude), c.fall) << c.month;
        EXPECT_EQ(ApiarySeason::inWinterReadinessSeason(date, c.latitude), c.readiness) << c.month;
        EXPECT_EQ(ApiarySeason::inSummerDearthMonths(date, c.latitude), c.dearth) << c.month;
    }
    EXPECT_EQ(ApiarySeason::coreWinterMonths(kSeasonNorthLat), (std::array<int, 3>{12, 1, 2}));
    EXPECT_EQ(ApiarySeason::coreWinterMonths(kSeasonSouthLat), (std::array<int, 3>{6, 7, 8}));
}

VD_IN_EVERY_ZONE(ApiarySeasonZones);

} // namespace
} // namespace vd
