#include "data/services/apiary/public/apiary_yard_rollup_service.h"

#include "data/services/apiary/canonical_honey_unit_for_harvests.h"
#include "data/services/apiary/public/apiary_yoy_service.h"
#include "platform/clock.h"
#include "support/local_zone.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

QDateTime rollupDay(int y, int m, int d) {
    return QDate(y, m, d).startOfDay();
}

Hive rollupHive(const char* id, QDateTime established = rollupDay(2020, 1, 1),
                HiveStatus status = HiveStatus::active, std::optional<ArchivedReason> reason = {},
                QDateTime updated = rollupDay(2020, 1, 1)) {
    Hive h;
    h.id = QString::fromLatin1(id);
    h.name = h.id;
    h.establishedDate = established;
    h.status = status;
    h.archivedReason = reason;
    h.updatedAt = updated;
    return h;
}

HoneyHarvest rollupHarvest(std::optional<QString> hive, QDateTime at, double weight,
                           HoneyUnit unit = HoneyUnit::lb) {
    HoneyHarvest h;
    h.hiveId = std::move(hive);
    h.harvestedAt = at;
    h.weight = weight;
    h.unit = unit;
    return h;
}

class RollupZones : public InEveryZone<> {};

TEST_P(RollupZones, TheLastCompletedWinterByHemisphere) {
    struct Case {
        QDate today;
        std::optional<double> latitude;
        QDate start, end;
    };
    const std::vector<Case> cases{
        {{2025, 4, 14}, 50.0, {2023, 12, 1}, {2024, 3, 31}},
        {{2025, 4, 15}, 50.0, {2024, 12, 1}, {2025, 3, 31}},
        {{2025, 4, 15}, std::nullopt, {2024, 12, 1}, {2025, 3, 31}},
        {{2025, 10, 14}, -34.0, {2024, 6, 1}, {2024, 9, 30}},
        {{2025, 10, 15}, -34.0, {2025, 6, 1}, {2025, 9, 30}},
    };
    for (const Case& c : cases) {
        const CompletedWinter w =
            ApiaryYardRollupService::lastCompletedWinter(QDateTime(c.today, QTime(9, 0)), c.latitude);
        EXPECT_EQ(w.start, c.start.startOfDay()) << c.today.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(w.end, c.end.startOfDay()) << c.today.toString(Qt::ISODate).toStdString();
    }
}

TEST_P(RollupZones, WinterSurvivalOfAYard) {
    ScopedClock clock{QDateTime(QDate(2025, 6, 1), QTime(9, 0))}; // winter of Dec 2024 - Mar 2025
    struct Case {
        const char* name;
        std::vector<Hive> hives;
        std::vector<HiveEvent> events;
        YardSurvival survival;
    };
    const auto died = [](const char* hive, QDateTime at) {
        HiveEvent e;
        e.hiveId = QString::fromLatin1(hive);
        e.eventType = HiveEventType::diedOff;
        e.occurredAt = at;
        return e;
    };
    using S = HiveStatus;
    using A = ArchivedReason;
    const std::vector<Case> cases{
        {"established on 1 December", {rollupHive("a", rollupDay(2024, 12, 1))}, {}, {.noHives = true}},
        {"active", {rollupHive("a"), rollupHive("b")}, {}, {.survived = 2, .total = 2}},
        {"died off on 31 October",
         {rollupHive("a")},
         {died("a", rollupDay(2024, 10, 31))},
         {.survived = 1, .total = 1}},
        {"died off on 1 November",
         {rollupHive("a")},
         {died("a", rollupDay(2024, 11, 1))},
         {.survived = 0, .total = 1}},
        {"sold in January",
         {rollupHive("a"),
          rollupHive("b", rollupDay(2020, 1, 1), S::archived, A::sold, rollupDay(2025, 1, 10))},
         {},
         {.undetermined = true}},
        {"died out on 2 April",
         {rollupHive("a", rollupDay(2020, 1, 1), S::archived, A::diedOut, rollupDay(2025, 4, 2))},
         {},
         {.survived = 0, .total = 1}},
        {"died out on 20 May",
         {rollupHive("a", rollupDay(2020, 1, 1), S::archived, A::diedOut, rollupDay(2025, 5, 20))},
         {},
         {.survived = 1, .total = 1}},
    };
    for (const Case& c : cases) {
        QHash<QString, QString> yards;
        for (const Hive& h : c.hives)
            yards.insert(h.id, QStringLiteral("Home"));
        const auto rows =
            ApiaryYardRollupService::buildRows(c.events, {}, yards, c.hives, {}, {}, Units::imperial);
        ASSERT_EQ(rows.size(), 1u) << c.name;
        EXPECT_EQ(rows[0].survival, c.survival) << c.name;
    }
}
VD_IN_EVERY_ZONE(RollupZones);

TEST(ApiaryYardRollup, HoneySwarmsAndMitesPerYardSortedWithoutCase) {
    ScopedClock clock{QDateTime(QDate(2025, 8, 1), QTime(9, 0))};
    const std::vector<Hive> hives{rollupHive("a"), rollupHive("b"), rollupHive("c"), rollupHive("loose")};
    const QHash<QString, QString> yards{{"a", "Birch"}, {"b", "Birch"}, {"c", "apple hill"}};
    const std::vector<HoneyHarvest> harvests{
        rollupHarvest(QStringLiteral("a"), rollupDay(2025, 7, 1), 30),
        rollupHarvest(QStringLiteral("b"), rollupDay(2024, 7, 1), 90),
        rollupHarvest(std::nullopt, rollupDay(2025, 7, 1), 50), // an apiary pull counts for no yard
        rollupHarvest(QStringLiteral("c"), rollupDay(2025, 7, 2), 0)};
    Queen swarmed;
    swarmed.hiveId = QStringLiteral("a");
    swarmed.endReason = QueenEndReason::swarmed;
    swarmed.endDate = rollupDay(2025, 5, 1);
    const auto rows = ApiaryYardRollupService::buildRows({}, harvests, yards, hives, {"b", "c"}, {swarmed},
                                                         Units::imperial);
    ASSERT_EQ(rows.size(), 2u) << "a hive of no yard is left out";
    EXPECT_EQ(rows[0].yardName, QStringLiteral("apple hill"));
    EXPECT_EQ(rows[0].honeyPerHive, 0.0) << "a harvest of 0 still makes the figure";
    EXPECT_EQ(rows[0].overMite, 1);
    EXPECT_EQ(rows[1].hiveCount, 2);
    EXPECT_EQ(rows[1].honeyPerHive, 15.0);
    EXPECT_EQ(rows[1].unitLabel, QStringLiteral("lb"));
    EXPECT_EQ(rows[1].swarms, 1);

    const std::vector<Hive> lone{rollupHive("z")};
    const auto none =
        ApiaryYardRollupService::buildRows({}, {rollupHarvest(std::nullopt, rollupDay(2025, 7, 1), 5)},
                                           {{"z", "Home"}}, lone, {}, {}, Units::imperial);
    EXPECT_EQ(none[0].honeyPerHive, std::nullopt);
}

TEST(ApiaryYoy, CanonicalUnitsByTheHarvestsKinds) {
    using U = HoneyUnit;
    struct Case {
        std::vector<U> units;
        Units system;
        U expected;
    };
    const std::vector<Case> cases{{{U::gallon, U::gallon}, Units::imperial, U::gallon},
                                  {{U::gallon, U::kg}, Units::metric, U::kg},
                                  {{U::liter}, Units::metric, U::liter},
                                  {{}, Units::metric, U::kg},
                                  {{U::lb}, Units::imperial, U::lb}};
    for (const Case& c : cases) {
        std::vector<HoneyHarvest> harvests;
        for (U u : c.units)
            harvests.push_back(rollupHarvest(std::nullopt, rollupDay(2025, 1, 1), 1, u));
        EXPECT_EQ(canonicalHoneyUnitForHarvests(harvests, c.system), c.expected);
    }
}

TEST(ApiaryYoy, FifteenYearsNewestFirstWithTheSeasonToDate) {
    std::vector<HoneyHarvest> harvests{rollupHarvest(std::nullopt, rollupDay(2010, 7, 1), 4),
                                       rollupHarvest(QStringLiteral("a"), rollupDay(2025, 7, 1), 6),
                                       rollupHarvest(QStringLiteral("a"), rollupDay(2023, 7, 1), 2)};
    Queen swarmed;
    swarmed.endReason = QueenEndReason::swarmed;
    swarmed.endDate = rollupDay(2024, 5, 1);
    const std::map<int, int> flyable{{2024, 200}};
    auto rows = ApiaryYoyService::buildRows(2025, 41, harvests, {swarmed}, Units::imperial, flyable);
    ASSERT_EQ(rows.size(), 3u) << "2010 is fifteen years back";
    EXPECT_EQ(rows[0].year, 2025);
    EXPECT_EQ(rows[0].flyableDays, 41);
    EXPECT_TRUE(rows[0].flyableToDate);
    EXPECT_EQ(rows[1].year, 2024);
    EXPECT_EQ(rows[1].flyableDays, 200);
    EXPECT_EQ(rows[1].honeyTotal, std::nullopt);
    EXPECT_EQ(rows[1].unitLabel, std::nullopt);
    EXPECT_EQ(rows[1].swarmEvents.size(), 1u);
    EXPECT_EQ(rows[2].flyableDays, std::nullopt) << "a past year missing from the map";
    EXPECT_EQ(rows[2].unitLabel, QStringLiteral("lb"));
    EXPECT_FALSE(rows[2].isEmptyRow());

    harvests.push_back(rollupHarvest(std::nullopt, rollupDay(2011, 7, 1), 1));
    rows = ApiaryYoyService::buildRows(2025, std::nullopt, harvests, {}, Units::imperial, {});
    EXPECT_EQ(rows.back().year, 2011);
    EXPECT_FALSE(rows.front().flyableToDate);
}

} // namespace
} // namespace vd
