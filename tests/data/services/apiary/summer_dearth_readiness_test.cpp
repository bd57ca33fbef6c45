/*
 * Pins the readiness of hives for a summer dearth, from the season window to the verdict. The
 * window's close day gives the start of the dearth, building the rows gathers inspections,
 * feedings and harvests from that moment on, and the resulting stores are weighed against a target
 * for the equipment. Day boundaries follow the property's time zone, so the window tests repeat in
 * several zones and one test fixes Berlin.
 */
#include "data/services/apiary/public/summer_dearth_readiness.h"

#include "data/helpers/property_time_zone.h"
#include "data/services/apiary/public/hive_equipment.h"
#include "support/local_zone.h"

#include <QTimeZone>
#include <gtest/gtest.h>

namespace vd {
namespace {

using DF = DearthReadinessFactor;
using DV = DearthReadinessVerdict;

// Takes the open day before the close day, although the dearth runs the other way round: with 260
// and 160 it lasts from day 160 to day 259.
SeasonWindowRow dearthWindow(const char* model, std::optional<std::int64_t> open,
                             std::optional<std::int64_t> close) {
    return SeasonWindowRow{
        .model = QString::fromLatin1(model), .seasonOpenDoy = open, .seasonCloseDoy = close};
}

// An empty frame count means that nobody counted, which is judged differently from 0 frames. Each
// frame weighs 6 lb here, so 2 frames and 3 lb fed make 15 lb.
WinterStores deepStores(std::optional<int> frames, double fedLb = 0) {
    return WinterStores{.honeyFrames = frames, .lbPerFrame = 6, .fedLb = fedLb, .hasEquipment = true};
}

class SummerDearthZones : public test::InEveryZone<> {
protected:
    // Clears the property zone before each test, so that one set elsewhere cannot decide the
    // result.
    SummerDearthZones() { PropertyTimeZone::clear(); }
};

TEST_P(SummerDearthZones, OnlyAHeatBasedWindowHasADearthBetweenItsCloseAndOpenDays) {
    struct Case {
        SeasonWindowRow window;
        int day;
        bool inDearth;
    };
    // The close day belongs to the dearth and the open day does not. Equal days leave no dearth at
    // all, and neither does a missing open day.
    const Case cases[] = {
        {dearthWindow("frostBased", 260, 160), 200, false},
        {dearthWindow("heatBased", 260, 160), 159, false},
        {dearthWindow("heatBased", 260, 160), 160, true},
        {dearthWindow("heatBased", 260, 160), 259, true},
        {dearthWindow("heatBased", 260, 160), 260, false},
        {dearthWindow("heatBased", 160, 160), 160, false},
        {dearthWindow("heatBased", std::nullopt, 160), 200, false},
    };
    for (const Case& c : cases) {
        // Counted in calendar days: the late evening of a day is still that day across the spring
        // clock change.
        for (const QTime time : {QTime(0, 0), QTime(23, 30)}) {
            // Day 1 is 1 January, hence the minus one: day 160 is reached by adding 159 days and
            // falls on 9 June in 2026.
            const QDateTime now = propertyDateTime(QDate(2026, 1, 1).addDays(c.day - 1), time);
            EXPECT_EQ(SummerDearthReadiness::isWithinSummerDearth(c.window, now), c.inDearth) << c.day;
        }
    }
}

TEST_P(SummerDearthZones, TheDearthStartsAtTheFirstMomentOfTheCloseDay) {
    const QDateTime now = propertyDateTime({2026, 7, 20}, QTime(12, 0));
    const auto start = SummerDearthReadiness::dearthStart(dearthWindow("heatBased", 260, 160), now);
    ASSERT_TRUE(start);
    // One second before the start is still 8 June in property time, so the start is the very first
    // instant of day 160. Without a close day there is no start.
    EXPECT_EQ(asPropertyTime(*start).date(), QDate(2026, 6, 9));
    EXPECT_EQ(asPropertyTime(start->addSecs(-1)).date(), QDate(2026, 6, 8));
    EXPECT_FALSE(SummerDearthReadiness::dearthStart(dearthWindow("heatBased", 260, std::nullopt), now));
}

VD_IN_EVERY_ZONE(SummerDearthZones);

TEST(SummerDearthReadinessTest, TheEveningBeforeTheStartInBerlinIsOutside) {
    test::LocalZone berlin("Europe/Berlin");
    PropertyTimeZone::clear();
    const QDateTime now = propertyDateTime({2026, 7, 20}, QTime(12, 0));
    const QDateTime start = *SummerDearthReadiness::dearthStart(dearthWindow("heatBased", 260, 160), now);
    const Hive hive{.id = QStringLiteral("h"), .name = QStringLiteral("H")};
    // The single hive gives a single row, hence the index 0. An inspection before the start is
    // ignored, which leaves the hive without data and the verdict at needsCheck, even one second
    // too early; at the start itself it counts. In Berlin that start is 22:00 UTC on 8 June.
    const auto inspected = [&](const QDateTime& at) {
        return SummerDearthReadiness::buildRows(
            {.hives = {hive},
             .dearthStart = start,
             .inspections = {
                 HiveInspection{.hiveId = QStringLiteral("h"), .inspectedAt = at, .framesOfHoney = 8}}})[0];
    };
    EXPECT_EQ(inspected(propertyDateTime({2026, 6, 8}, QTime(23, 30))).verdict, DV::needsCheck);
    EXPECT_EQ(inspected(start.addSecs(-1)).verdict, DV::needsCheck);
    EXPECT_EQ(inspected(start).verdict, DV::ready);
}

TEST(SummerDearthReadinessTest, TheTargetIsTwoFramesAndLowIsUnderFour) {
    struct Case {
        WinterStores stores;
        bool mites;
        DV verdict;
        std::vector<DF> factors;
    };
    // The target is 12 lb, two frames of 6. Below it the hive is at risk, as with 11.9 lb; from 12
    // lb up to but not including 24 it is short; at 24 it is ready unless mites pull it down to
    // short. Without a frame count or feed the verdict is needsCheck and mites are not even
    // listed, but 3 lb of feed alone is enough data to be judged at risk.
    const Case cases[] = {
        {deepStores(0, 11.9), false, DV::atRisk, {DF::lowStores}},
        {deepStores(2), false, DV::short_, {DF::lowStores}},
        {deepStores(4), false, DV::ready, {}},
        {deepStores(4), true, DV::short_, {DF::mites}},
        {deepStores(1), true, DV::atRisk, {DF::lowStores, DF::mites}},
        {deepStores(std::nullopt), true, DV::needsCheck, {DF::noStoresData}},
        {deepStores(std::nullopt, 3), false, DV::atRisk, {DF::lowStores}},
    };
    for (const Case& c : cases) {
        const auto row =
            SummerDearthReadiness::assess(QStringLiteral("h"), QStringLiteral("H"), c.mites, c.stores);
        EXPECT_DOUBLE_EQ(row.targetLb, 12);
        EXPECT_EQ(row.verdict, c.verdict) << c.stores.totalLb();
        EXPECT_EQ(row.factors, c.factors) << c.stores.totalLb();
    }
    HiveEquipment warre;
    warre.unit = EquipmentUnit::box;
    warre.boxCount = 3;
    // The target depends on the kind of equipment: hives measured in boxes or bars get other
    // figures than the 12 lb above, even with no stores given.
    EXPECT_DOUBLE_EQ(SummerDearthReadiness::assess({}, {}, false, WinterStores::of(warre, {}, 0)).targetLb,
                     54);
    HiveEquipment bars;
    bars.unit = EquipmentUnit::bar;
    bars.barCount = 20;
    EXPECT_DOUBLE_EQ(SummerDearthReadiness::assess({}, {}, false, WinterStores::of(bars, {}, 0)).targetLb,
                     14);
}

TEST(SummerDearthReadinessTest, FeedingsSinceTheStartCountAndPulledFramesDoNot) {
    PropertyTimeZone::clear();
    const QDateTime start = propertyDateTime({2026, 6, 9}, QTime(0, 0));
    const QString h = QStringLiteral("h");
    DearthReadinessInputs in{.hives = {Hive{.id = h, .name = QStringLiteral("H")}}, .dearthStart = start};
    // The start is inclusive for feedings: the 3 lb given at that instant count, the 30 lb given
    // one second earlier do not. 3 lb is under the target of 12, so the hive is at risk.
    in.events = {HiveEvent{.hiveId = h,
                           .eventType = HiveEventType::fed,
                           .occurredAt = start,
                           .value = 3,
                           .feedType = FeedType::drySugar,
                           .feedUnit = FeedUnit::pound},
                 HiveEvent{.hiveId = h,
                           .eventType = HiveEventType::fed,
                           .occurredAt = start.addSecs(-1),
                           .value = 30,
                           .feedType = FeedType::drySugar,
                           .feedUnit = FeedUnit::pound}};
    auto rows = SummerDearthReadiness::buildRows(in);
    EXPECT_DOUBLE_EQ(rows[0].stores.fedLb, 3);
    EXPECT_EQ(rows[0].verdict, DV::atRisk);

    in.inspections = {HiveInspection{.hiveId = h, .inspectedAt = start.addDays(1), .framesOfHoney = 4}};
    // Pulled frames are not subtracted from the earlier count of 4, so the hive stays ready. A
    // harvest that states the frames left behind is a count in its own right: being later, its 1
    // replaces the 4.
    in.harvests = {HoneyHarvest{.hiveId = h, .harvestedAt = start.addDays(2), .framesPulled = 4}};
    rows = SummerDearthReadiness::buildRows(in);
    EXPECT_EQ(rows[0].verdict, DV::ready);
    in.harvests.push_back(HoneyHarvest{.hiveId = h, .harvestedAt = start.addDays(3), .framesLeftBehind = 1});
    EXPECT_EQ(SummerDearthReadiness::buildRows(in)[0].stores.honeyFrames, 1);
}

// Sugar fed before the frames were counted is in those frames already: it is not added again.
TEST(SummerDearthReadinessTest, FeedCountsOnlyAfterTheLastFrameCount) {
    PropertyTimeZone::clear();
    const QDateTime start = propertyDateTime({2026, 6, 9}, QTime(0, 0));
    const QString h = QStringLiteral("h");
    const auto fed = [&](const QDateTime& at, double lb) {
        return HiveEvent{.hiveId = h,
                         .eventType = HiveEventType::fed,
                         .occurredAt = at,
                         .value = lb,
                         .feedType = FeedType::drySugar,
                         .feedUnit = FeedUnit::pound};
    };
    DearthReadinessInputs in{.hives = {Hive{.id = h, .name = QStringLiteral("H")}}, .dearthStart = start};
    // The frames are counted on day 3, so the 20 lb of day 1 drop out and the 4 lb of day 5 stay.
    // That makes 2 * 6 + 4 = 16 lb, which is short; adding the 20 lb as well would give 36 and
    // wrongly read as ready.
    in.events = {fed(start.addDays(1), 20), fed(start.addDays(5), 4)};
    in.inspections = {HiveInspection{.hiveId = h, .inspectedAt = start.addDays(3), .framesOfHoney = 2}};
    const auto rows = SummerDearthReadiness::buildRows(in);
    EXPECT_DOUBLE_EQ(rows[0].stores.fedLb, 4);
    EXPECT_DOUBLE_EQ(rows[0].stores.totalLb(), 2 * 6 + 4);
    EXPECT_EQ(rows[0].verdict, DV::short_);
}

} // namespace
} // namespace vd
