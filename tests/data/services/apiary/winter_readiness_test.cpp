/*
 * Checks WinterReadiness, which judges whether hives have the stores, bees and mite control to get
 * through winter. Some tests hand finished evidence to assess, others give buildRows raw hives,
 * inspections, events, treatments and harvests and look at what it picks out of them. Records
 * count only from the start of the current winter, which depends on the hemisphere, and a newer
 * record can replace or answer an older one. The date rules are run as parameterised tests across
 * time zones; the last cases cover the order of rows and the totals per yard.
 */
#include "data/services/apiary/public/winter_readiness.h"

#include "data/helpers/property_time_zone.h"
#include "data/services/apiary/public/hive_equipment.h"
#include "support/local_zone.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using F = WinterReadinessFactor;
using V = WinterReadinessVerdict;

constexpr double kReadyNorth = 45.0;
constexpr double kReadySouth = -35.0;

// `e.boxes` holds that many identical brood boxes of ten deep frames; the JSON text is the form a
// hive row stores.
QString deepFrames(int boxes = 1) {
    HiveEquipment e;
    e.boxes.assign(static_cast<std::size_t>(boxes), HiveBox{FrameSize::deep, 10, HiveBoxRole::brood});
    return e.toJsonString();
}

// Gives the hive known frame sizes by default, so a verdict is not clouded by missing equipment.
Hive readyHive(const QString& id, const QString& name, std::optional<QString> equipment = deepFrames()) {
    return Hive{.id = id, .name = name, .equipmentJson = equipment};
}

// A count that is left out stays unset, which means "not counted" and is not the same as zero.
HiveInspection counted(const QString& hive, const QDateTime& at, std::optional<std::int64_t> honey,
                       std::optional<std::int64_t> bees = std::nullopt,
                       std::optional<std::int64_t> varroa = std::nullopt) {
    return HiveInspection{.hiveId = hive,
                          .inspectedAt = at,
                          .framesOfBees = bees,
                          .framesOfHoney = honey,
                          .varroaCount = varroa};
}

// Total stores are frames × 6 lb plus the feed, so 20 frames make 120 lb. Unset frames leave the
// feed alone to count, and `byBox` false marks the frame weight as an estimate.
WinterStores framedStores(std::optional<int> frames, double fedLb = 0, bool byBox = true) {
    return WinterStores{.honeyFrames = frames,
                        .lbPerFrame = 6,
                        .fedLb = fedLb,
                        .capacityLb = 60,
                        .unit = EquipmentUnit::frame,
                        .hasEquipment = true,
                        .byBox = byBox};
}

// The zone is cleared in the constructor, so each parameterised run starts without a property zone
// left over from another test.
class WinterReadinessZones : public test::InEveryZone<> {
protected:
    WinterReadinessZones() { PropertyTimeZone::clear(); }
};

TEST_P(WinterReadinessZones, TheSeasonAndTheFallWindowFollowTheHemisphere) {
    struct Case {
        QDate day;
        std::optional<double> latitude;
        bool inSeason, inFall;
    };
    // In the north the season opens on 1 October and still holds on 31 March, while the fall
    // window already covers 30 September and is over by 1 December. The equator and an unknown
    // latitude follow the north; at -10 the month of May is in season.
    const Case cases[] = {
        {{2025, 9, 30}, kReadyNorth, false, true}, {{2025, 10, 1}, kReadyNorth, true, true},
        {{2025, 9, 30}, 0.0, false, true},         {{2025, 10, 1}, std::nullopt, true, true},
        {{2025, 5, 15}, -10.0, true, true},        {{2025, 3, 31}, kReadyNorth, true, false},
        {{2025, 12, 1}, kReadyNorth, true, false}, {{2025, 10, 1}, kReadySouth, false, false},
    };
    for (const Case& c : cases) {
        // The first and the last minute of a day must agree, so the limits fall on the property's
        // midnights in every zone.
        for (const QTime time : {QTime(0, 0), QTime(23, 59)}) {
            const QDateTime now = propertyDateTime(c.day, time);
            EXPECT_EQ(WinterReadiness::inSeason(now, c.latitude), c.inSeason)
                << c.day.toString().toStdString();
            EXPECT_EQ(WinterReadiness::inFallStoresWindow(now, c.latitude), c.inFall)
                << c.day.toString().toStdString();
        }
    }
    const QDateTime august = propertyDateTime({2025, 8, 10}, QTime(12, 0));
    // An unknown answer on whether there is a winter still shows the line in season; only a
    // definite false hides it, and out of season it stays hidden.
    EXPECT_FALSE(WinterReadiness::showWinterStoresLine(august, kReadyNorth, std::nullopt));
    const QDateTime november = propertyDateTime({2025, 11, 10}, QTime(12, 0));
    EXPECT_TRUE(WinterReadiness::showWinterStoresLine(november, kReadyNorth, std::nullopt));
    EXPECT_FALSE(WinterReadiness::showWinterStoresLine(november, kReadyNorth, false));
}

// 15 January counts the October inspection of the winter that began in September; 15 May south
// counts April (the winter began in March) but not February (the summer before).
TEST_P(WinterReadinessZones, TheCountingWindowOpensAtTheCurrentWintersStart) {
    struct Case {
        QDate today;
        double latitude;
        QDate inspected;
        bool counts;
    };
    const Case cases[] = {
        {{2026, 1, 15}, kReadyNorth, {2025, 10, 20}, true},
        {{2026, 1, 15}, kReadyNorth, {2025, 8, 31}, false},
        {{2025, 5, 15}, kReadySouth, {2025, 4, 10}, true},
        {{2025, 5, 15}, kReadySouth, {2025, 2, 20}, false},
        {{2025, 5, 15}, kReadySouth, {2025, 3, 1}, true},
    };
    for (const Case& c : cases) {
        WinterReadinessInputs in{.hives = {readyHive(QStringLiteral("h"), QStringLiteral("H"))},
                                 .latitude = c.latitude,
                                 .now = propertyDateTime(c.today, QTime(9, 0))};
        // Inspections sit at midnight, so the case of 1 March proves that the opening instant
        // itself is inside the window.
        in.inspections = {counted(QStringLiteral("h"), propertyDateTime(c.inspected, QTime(0, 0)), 20, 8)};
        const auto rows = WinterReadiness::buildRows(in);
        ASSERT_EQ(rows.size(), 1u);
        // A count outside the window is treated as no count at all: the honey frames stay unset
        // and the verdict asks for a check instead of judging old numbers.
        EXPECT_EQ(rows[0].stores.honeyFrames.has_value(), c.counts) << c.inspected.toString().toStdString();
        EXPECT_EQ(rows[0].verdict == V::needsCheck, !c.counts);
    }
}

TEST_P(WinterReadinessZones, AFeedingOfTheSameWinterCountsWithoutAHoneyCount) {
    const QDateTime now = propertyDateTime({2026, 1, 15}, QTime(9, 0));
    WinterReadinessInputs in{
        .hives = {readyHive(QStringLiteral("h"), QStringLiteral("H"))}, .latitude = kReadyNorth, .now = now};
    const auto rows = WinterReadiness::buildRows(in);
    // With neither a honey count nor a feeding there is nothing to measure, so the hive needs a
    // check and is not called at risk.
    EXPECT_EQ(rows[0].verdict, V::needsCheck);
    EXPECT_EQ(rows[0].factors, std::vector<F>{F::noStoresData});
    // The feedings lie a minute apart around midnight on 1 September. Only the 10 lb count; had
    // the 50 slipped in, the sum would be 60.
    in.events = {HiveEvent{.hiveId = QStringLiteral("h"),
                           .eventType = HiveEventType::fed,
                           .occurredAt = propertyDateTime({2025, 9, 1}, QTime(0, 0)),
                           .value = 10,
                           .feedType = FeedType::drySugar,
                           .feedUnit = FeedUnit::pound},
                 HiveEvent{.hiveId = QStringLiteral("h"),
                           .eventType = HiveEventType::fed,
                           .occurredAt = propertyDateTime({2025, 8, 31}, QTime(23, 59)),
                           .value = 50,
                           .feedType = FeedType::drySugar,
                           .feedUnit = FeedUnit::pound}};
    const auto fed = WinterReadiness::buildRows(in);
    EXPECT_DOUBLE_EQ(fed[0].stores.fedLb, 10);
    // One feeding is enough to judge the hive, and 10 lb is far below any target at this latitude.
    EXPECT_EQ(fed[0].verdict, V::atRisk);
}

// Parameterised tests run only for the zones they are instantiated with, so the suite above
// depends on this line.
VD_IN_EVERY_ZONE(WinterReadinessZones);

TEST(WinterReadinessTest, FlyableDaysOfTheWinterMonthsSayWhetherAndHowHardItIs) {
    struct Case {
        FlyableNormals normals;
        std::optional<double> latitude;
        bool hasWinter;
        WinterSeverity severity;
    };
    // The three winter months are summed, December to February in the north and June to August in
    // the south. A sum of 70 means no winter to prepare for, 69 still does. For severity, 9 is
    // hard, 10 average and 25 mild. Normals that miss the winter months altogether sum to 0 and
    // read as hard, while an empty set or an unknown latitude reads as average.
    const Case cases[] = {
        {{{12, 30}, {1, 20}, {2, 19}}, kReadyNorth, true, WinterSeverity::mild},
        {{{12, 30}, {1, 20}, {2, 20}}, kReadyNorth, false, WinterSeverity::mild},
        {{{6, 30}, {7, 20}, {8, 20}}, kReadySouth, false, WinterSeverity::mild},
        {{{6, 30}, {7, 20}, {8, 20}}, kReadyNorth, true, WinterSeverity::hard},
        {{{4, 12}}, kReadyNorth, true, WinterSeverity::hard},
        {{}, kReadyNorth, true, WinterSeverity::average},
        {{{12, 8}, {1, 8}, {2, 8}}, std::nullopt, true, WinterSeverity::average},
        {{{12, 25}}, kReadyNorth, true, WinterSeverity::mild},
        {{{12, 9}}, kReadyNorth, true, WinterSeverity::hard},
        {{{12, 10}}, kReadyNorth, true, WinterSeverity::average},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WinterReadiness::hasOverwinteringSeason(c.normals, c.latitude), c.hasWinter);
        EXPECT_EQ(WinterReadiness::severityFromFlyable(c.normals, c.latitude), c.severity);
    }
}

TEST(WinterReadinessTest, TheTargetFollowsLatitudeUnitAndSeverity) {
    struct Case {
        std::optional<double> latitude;
        EquipmentUnit unit;
        WinterSeverity severity;
        int target;
    };
    // The sign of the latitude is dropped, so -42 falls in the coldest band, which 41.9 just
    // misses; the next limit lies between 35.9 and 36. Boxes and bars have lower targets than
    // frames.
    const Case cases[] = {
        {45, EquipmentUnit::frame, WinterSeverity::hard, 98},
        {-42, EquipmentUnit::frame, WinterSeverity::mild, 77},
        {41.9, EquipmentUnit::frame, WinterSeverity::average, 60},
        {36, EquipmentUnit::box, WinterSeverity::hard, 40},
        {50, EquipmentUnit::bar, WinterSeverity::hard, 57},
        {45, EquipmentUnit::box, WinterSeverity::hard, 52},
        {35.9, EquipmentUnit::frame, WinterSeverity::hard, 46},
        {10, EquipmentUnit::bar, WinterSeverity::mild, 27},
        {std::nullopt, EquipmentUnit::bar, WinterSeverity::hard, 69},
        {std::nullopt, EquipmentUnit::frame, WinterSeverity::mild, 54},
    };
    for (const Case& c : cases) {
        // Without a latitude there is no base, and targetLb starts from 60 instead: hard gives 69,
        // which is 60 × 1.15, and mild gives 54, which is 60 × 0.9.
        const auto base = WinterReadiness::baseTargetLb(c.latitude, c.unit);
        EXPECT_EQ(WinterReadiness::targetLb(base, c.severity), c.target);
        EXPECT_EQ(base.has_value(), c.latitude.has_value());
    }
    // No base is given, so the row takes the default of 60 and says so, letting a reader tell it
    // from a target based on place.
    const auto row =
        WinterReadiness::assess({.severity = WinterSeverity::average, .stores = framedStores(20)});
    EXPECT_EQ(row.targetLb, 60);
    EXPECT_TRUE(row.defaultTarget);
}

TEST(WinterReadinessTest, TheVerdictWeighsStoresClusterMitesAndWind) {
    // One row of evidence with the expected verdict and reasons; `what` names the case when a
    // check fails.
    struct Case {
        const char* what;
        int base;
        WinterStores stores;
        std::optional<int> cluster;
        bool mites;
        std::optional<WindExposure> wind;
        V verdict;
        std::vector<F> factors;
    };
    // Base 100 (average): the total in pounds is the ratio in hundredths.
    const Case cases[] = {
        {"ratio 0.61", 98, framedStores(10), 8, false, {}, V::short_, {F::belowGuideline}},
        {"weak cluster", 100, framedStores(20), 3, false, {}, V::atRisk, {F::weakCluster}},
        {"light cluster 4", 100, framedStores(20), 4, false, {}, V::short_, {F::lightCluster}},
        {"light cluster 5", 100, framedStores(20), 5, false, {}, V::short_, {F::lightCluster}},
        {"cluster 6", 100, framedStores(20), 6, false, {}, V::ready, {}},
        {"light and mites", 100, framedStores(20), 5, true, {}, V::atRisk, {F::lightCluster, F::mites}},
        {"two reasons at most",
         100,
         framedStores(0, 50),
         3,
         true,
         WindExposure::exposed,
         V::atRisk,
         {F::lowStores, F::weakCluster}},
        {"exposed at 0.95",
         100,
         framedStores(0, 95),
         8,
         false,
         WindExposure::exposed,
         V::short_,
         {F::windExposed}},
        {"exposed at 1.0", 100, framedStores(0, 100), 8, false, WindExposure::exposed, V::ready, {}},
        {"mites alone", 100, framedStores(20), 8, true, {}, V::short_, {F::mites}},
        {"fed only", 100, framedStores(std::nullopt, 100), 8, false, {}, V::ready, {}},
    };
    for (const Case& c : cases) {
        // Severity is left at its default, which keeps the base target unscaled.
        WinterEvidence e{.hiveId = QStringLiteral("h"),
                         .name = QStringLiteral("H"),
                         .clusterFrames = c.cluster,
                         .baseTargetLb = c.base,
                         .mitesUntreated = c.mites,
                         .stores = c.stores,
                         .windExposure = c.wind};
        const auto row = WinterReadiness::assess(e);
        EXPECT_EQ(row.verdict, c.verdict) << c.what;
        // The vectors are compared whole, so the order of the reasons matters as well as which
        // ones appear.
        EXPECT_EQ(row.factors, c.factors) << c.what;
    }
}

TEST(WinterReadinessTest, DataNotesSayHowFirmTheNumberIs) {
    const auto notes = [](WinterStores stores, std::optional<int> cluster) {
        // The low base of 10 lb keeps stores well above target, so what is left to see is how sure
        // the data is.
        return WinterReadiness::assess({.clusterFrames = cluster, .baseTargetLb = 10, .stores = stores})
            .dataNotes;
    };
    EXPECT_EQ(notes(framedStores(10, 0, true), std::nullopt), std::vector<F>{F::noClusterCount});
    EXPECT_EQ(notes(framedStores(10, 0, false), 8), std::vector<F>{F::equipmentRough});
    WinterStores bare = framedStores(10, 0, false);
    // With no equipment at all the note changes to missing frame sizes and replaces the rough one;
    // the two do not appear together.
    bare.hasEquipment = false;
    EXPECT_EQ(notes(bare, 8), std::vector<F>{F::noFrameSizes});
    // Hives measured in boxes are not asked for a cluster count, so even an unset one gives no
    // note.
    WinterStores warre = framedStores(2, 0, true);
    warre.unit = EquipmentUnit::box;
    EXPECT_TRUE(notes(warre, std::nullopt).empty());
    // Two boxes at 27 lb make 54 against 35. The cluster of 2 would be weak in a framed hive but
    // does not count against this one.
    warre.lbPerFrame = 27;
    EXPECT_EQ(WinterReadiness::assess({.clusterFrames = 2, .baseTargetLb = 35, .stores = warre}).verdict,
              V::ready);
}

// Supplies one well-stocked hive in mid-November, inspected on 1 October, which the tests alter a
// record at a time.
class WinterRowsTest : public ::testing::Test {
protected:
    WinterRowsTest() { PropertyTimeZone::clear(); }
    const QDateTime now = propertyDateTime({2025, 11, 15}, QTime(12, 0));
    const QDateTime count = propertyDateTime({2025, 10, 1}, QTime(10, 0));
    WinterReadinessInputs inputs() {
        WinterReadinessInputs in{.hives = {readyHive(QStringLiteral("h"), QStringLiteral("Hive"))},
                                 .latitude = kReadyNorth,
                                 .miteThreshold = 3,
                                 .now = now};
        // Twenty honey frames and eight of bees are ample, while the mite count of 3 equals the
        // threshold, so mites are the one reason unless a test changes that.
        in.inspections = {counted(QStringLiteral("h"), count, 20, 8, 3)};
        // Only types in this list answer a mite count; other treatments are recorded for the hive
        // but do not clear it.
        in.varroaTreatmentTypeIds = {QStringLiteral("oxalic")};
        return in;
    }
    // The target id is the same for every target type, so a bird treatment can be told apart by
    // its type alone.
    static Treatment treatedAt(const QDateTime& at, EntityType type = EntityType::hive,
                               const char* typeId = "oxalic") {
        return Treatment{.targetType = type,
                         .targetId = QStringLiteral("h"),
                         .treatmentTypeId = QString::fromLatin1(typeId),
                         .appliedAt = at};
    }
};

TEST_F(WinterRowsTest, ACountAtTheThresholdIsOverItUntilATreatmentAtOrAfterIt) {
    struct Case {
        const char* what;
        std::vector<Treatment> treatments;
        std::vector<HiveEvent> events;
        bool untreated;
    };
    // A treatment clears the count from the same instant on, not a second before. A manual event
    // clears it by itself, but when a treatment record accompanies it, that record's type decides.
    // A newer mite count takes over from the inspection and is rounded first: 2.4 becomes 2 and
    // passes, 2.5 becomes 3 and is over again, and the earlier treatment cannot answer it.
    const Case cases[] = {
        {"no treatment", {}, {}, true},
        {"a second before", {treatedAt(count.addSecs(-1))}, {}, true},
        {"the same instant", {treatedAt(count)}, {}, false},
        {"later", {treatedAt(count.addDays(3))}, {}, false},
        {"a bird's treatment", {treatedAt(count, EntityType::bird)}, {}, true},
        {"a manual treatment event",
         {},
         {HiveEvent{
             .hiveId = QStringLiteral("h"), .eventType = HiveEventType::treatedManual, .occurredAt = count}},
         false},
        // Only a varroa treatment answers the count.
        {"a beetle trap", {treatedAt(count.addDays(3), EntityType::hive, "beetle-trap")}, {}, true},
        {"a nosema feed", {treatedAt(count.addDays(3), EntityType::hive, "fumagillin")}, {}, true},
        {"a manual event logged with a sugar dusting",
         {treatedAt(count.addDays(3), EntityType::hive, "sugar")},
         {HiveEvent{.hiveId = QStringLiteral("h"),
                    .eventType = HiveEventType::treatedManual,
                    .occurredAt = count.addDays(3)}},
         true},
        {"a manual event logged with oxalic acid",
         {treatedAt(count.addDays(3))},
         {HiveEvent{.hiveId = QStringLiteral("h"),
                    .eventType = HiveEventType::treatedManual,
                    .occurredAt = count.addDays(3)}},
         false},
        {"a newer lower count",
         {},
         {HiveEvent{.hiveId = QStringLiteral("h"),
                    .eventType = HiveEventType::miteCount,
                    .occurredAt = count.addDays(1),
                    .value = 2.4}},
         false},
        {"a newer count of 2.5 rounds to 3",
         {treatedAt(count)},
         {HiveEvent{.hiveId = QStringLiteral("h"),
                    .eventType = HiveEventType::miteCount,
                    .occurredAt = count.addDays(1),
                    .value = 2.5}},
         true},
    };
    for (const Case& c : cases) {
        WinterReadinessInputs in = inputs();
        in.treatments = c.treatments;
        in.events = c.events;
        const auto rows = WinterReadiness::buildRows(in);
        // Looks for the mite reason alone, so these cases do not depend on the verdict or on other
        // reasons.
        const bool mites =
            std::find(rows[0].factors.begin(), rows[0].factors.end(), F::mites) != rows[0].factors.end();
        EXPECT_EQ(mites, c.untreated) << c.what;
    }
}

// Sugar fed before the frames were counted is in those frames already: a short hive fed in
// September and counted in October must not read "ready" on the sum of both.
TEST_F(WinterRowsTest, FeedCountsOnlyAfterTheLastFrameCount) {
    const auto fed = [](const QDateTime& at, double lb) {
        return HiveEvent{.hiveId = QStringLiteral("h"),
                         .eventType = HiveEventType::fed,
                         .occurredAt = at,
                         .value = lb,
                         .feedType = FeedType::drySugar,
                         .feedUnit = FeedUnit::pound};
    };
    WinterReadinessInputs in = inputs();
    in.inspections = {counted(QStringLiteral("h"), count, 8, 8)};
    // Both feedings are inside the winter that began on 1 September, so only the count between
    // them can exclude the 40 lb.
    in.events = {fed(count.addDays(-10), 40), fed(count.addDays(2), 5)};
    const auto rows = WinterReadiness::buildRows(in);
    EXPECT_DOUBLE_EQ(rows[0].stores.fedLb, 5);
    // Eight frames at 6 lb plus the later 5 make 53; adding the 40 as well would give 93.
    EXPECT_DOUBLE_EQ(rows[0].stores.totalLb(), 8 * 6 + 5);
    EXPECT_NE(rows[0].verdict, V::ready);
    // Without a frame count every feeding of the winter counts.
    in.inspections.clear();
    // With the inspection gone there are no frames the sugar could already be in, so 40 + 5 both
    // count.
    EXPECT_DOUBLE_EQ(WinterReadiness::buildRows(in)[0].stores.fedLb, 45);
}

TEST_F(WinterRowsTest, FramesPulledSinceTheCountAskForACountUntilAHarvestLeavesSome) {
    WinterReadinessInputs in = inputs();
    const QString hive = QStringLiteral("h");
    // Taking 6 frames does not tell how many are left, so the count of 20 can no longer be trusted
    // and a new one is asked for.
    in.harvests = {HoneyHarvest{.hiveId = hive, .harvestedAt = count.addDays(2), .framesPulled = 6}};
    auto rows = WinterReadiness::buildRows(in);
    EXPECT_EQ(rows[0].verdict, V::needsCheck);
    EXPECT_EQ(rows[0].factors, std::vector<F>{F::pulledSinceLastCount});
    EXPECT_TRUE(rows[0].dataNotes.empty());

    in.harvests.push_back(
        HoneyHarvest{.hiveId = hive, .harvestedAt = count.addDays(4), .framesLeftBehind = 12});
    rows = WinterReadiness::buildRows(in);
    EXPECT_NE(rows[0].verdict, V::needsCheck);
    // The frames left behind serve as a fresh count and replace the 20 instead of being subtracted
    // from it. Such a number comes without a box-by-box view, hence the rough note.
    EXPECT_EQ(rows[0].stores.honeyFrames, 12);
    EXPECT_EQ(rows[0].dataNotes, std::vector<F>{F::equipmentRough});

    // Pulled before the count: nothing to recount.
    in.harvests = {HoneyHarvest{.hiveId = hive, .harvestedAt = count.addDays(-2), .clearedAllSurplus = true}};
    EXPECT_NE(WinterReadiness::buildRows(in)[0].verdict, V::needsCheck);
}

TEST_F(WinterRowsTest, TheFirstOfTwoCountsAtOneTimeWinsAndOtherHivesRowsAreIgnored) {
    WinterReadinessInputs in = inputs();
    // Two counts share one instant and the first listed wins, so the order of the input matters on
    // a tie. The later count of 99 belongs to another hive and would win if hives were not
    // matched.
    in.inspections = {counted(QStringLiteral("h"), count, 10, 8), counted(QStringLiteral("h"), count, 30, 8),
                      counted(QStringLiteral("other"), count.addDays(1), 99, 8)};
    // An entry in `names` takes the place of the hive's own name in the row.
    in.names.insert(QStringLiteral("h"), QStringLiteral("Shown name"));
    const auto rows = WinterReadiness::buildRows(in);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].stores.honeyFrames, 10);
    EXPECT_EQ(rows[0].name, QStringLiteral("Shown name"));
}

TEST_F(WinterRowsTest, RowsSortByUrgencyThenNameAndYardsByRisk) {
    WinterReadinessInputs in = inputs();
    // The input order is neither by name nor by urgency, and "alpha" is the ready hive, so a sort
    // by name alone would put it first.
    in.hives = {readyHive(QStringLiteral("ready"), QStringLiteral("alpha")),
                readyHive(QStringLiteral("check"), QStringLiteral("Beta")),
                readyHive(QStringLiteral("risk2"), QStringLiteral("zulu")),
                readyHive(QStringLiteral("risk1"), QStringLiteral("Yankee"))};
    // One honey frame is 6 lb, which puts both risk hives at the top; "check" has no inspection,
    // so it ranks between them and the ready one.
    in.inspections = {counted(QStringLiteral("ready"), count, 20, 8),
                      counted(QStringLiteral("risk1"), count, 1, 8),
                      counted(QStringLiteral("risk2"), count, 1, 8)};
    const auto rows = WinterReadiness::buildRows(in);
    QStringList order;
    for (const auto& r : rows)
        order << r.hiveId;
    EXPECT_EQ(order, (QStringList{QStringLiteral("risk1"), QStringLiteral("risk2"), QStringLiteral("check"),
                                  QStringLiteral("ready")}));

    const auto row = [](const char* id, V verdict) {
        return HiveWinterReadiness{.hiveId = QString::fromLatin1(id), .verdict = verdict};
    };
    const std::vector<HiveWinterReadiness> all{
        row("a1", V::atRisk), row("b1", V::atRisk), row("b2", V::short_), row("b3", V::short_),
        row("c1", V::atRisk), row("c2", V::short_), row("c3", V::short_), row("c4", V::ready),
        row("n", V::atRisk),  row("e", V::atRisk)};
    // Hive "n" has no yard and "e" an empty one; both are at risk, yet neither makes a summary,
    // which leaves three yards.
    const QHash<QString, QString> yards{{"a1", "A"}, {"b1", "b"}, {"b2", "b"}, {"b3", "b"}, {"c1", "C"},
                                        {"c2", "C"}, {"c3", "C"}, {"c4", "C"}, {"e", ""}};
    const auto summaries = WinterReadiness::rollUpByYard(all, yards);
    ASSERT_EQ(summaries.size(), 3u);
    // Yards b and C tie with one hive at risk and two short, so the name decides, ignoring case;
    // byte order would put C first. A also has one at risk but none short, so it comes last.
    EXPECT_EQ(summaries[0].yard, QStringLiteral("b"));
    // The figures are at risk, short, ready and needing a check, in that order.
    EXPECT_EQ(summaries[1], (WinterReadinessYardSummary{QStringLiteral("C"), 1, 2, 1, 0}));
    EXPECT_EQ(summaries[2].yard, QStringLiteral("A"));
}

// The hives come from the report's read in stored (byte) order, which for most names is already
// their order regardless of case.
TEST_F(WinterRowsTest, RowsSortByUrgencyThenNameHoweverTheHivesCameIn) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> hives; // id, name; in the order given
        QStringList expected;
    };
    // "Banana" and "banana" are equal when case is ignored, so r2 must stay ahead of r3 as they
    // came in: the sort has to be stable. The second case arrives in byte order, where "Zed"
    // precedes "apple", and must be reordered within each verdict.
    const std::vector<Case> cases{
        {"already by name, ties and case",
         {{"r1", "apple"},
          {"k1", "Apple"},
          {"r2", "Banana"},
          {"k2", "banana"},
          {"r3", "banana"},
          {"k3", "cherry"},
          {"r4", "Cherry"}},
         {"r1", "r2", "r3", "r4", "k1", "k2", "k3"}},
        {"bytes order capitals first",
         {{"r1", "Zed"}, {"k1", "Yew"}, {"r2", "apple"}, {"k2", "birch"}, {"r3", "zed"}},
         {"r2", "r1", "r3", "k2", "k1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WinterReadinessInputs in = inputs();
        in.hives.clear();
        // The fixture's own inspection is removed, so whether a hive has been counted depends on
        // the loop below alone.
        in.inspections.clear();
        for (const auto& [id, name] : c.hives) {
            in.hives.push_back(readyHive(QString::fromLatin1(id), QString::fromLatin1(name)));
            // "r" hives are at risk, "k" hives have no count and ask for a check.
            if (id[0] == 'r')
                in.inspections.push_back(counted(QString::fromLatin1(id), count, 1, 8));
        }
        QStringList order;
        for (const auto& r : WinterReadiness::buildRows(in))
            order << r.hiveId;
        EXPECT_EQ(order, c.expected);
    }
}

} // namespace
} // namespace vd
