#include "data/services/apiary/public/hive_seasonal_inputs.h"

#include "data/helpers/property_time_zone.h"
#include "support/local_zone.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

constexpr double kSeasonalNorth = 51.0;
constexpr double kSeasonalSouth = -34.0;

QDateTime seasonalAt(int year, int month, int day, int hour = 10) {
    return propertyDateTime(QDate(year, month, day), QTime(hour, 0));
}

HiveInspection inspectionWithHoney(const QDateTime& at, int frames, const char* perBox = nullptr) {
    HiveInspection i;
    i.id = at.toString(Qt::ISODate);
    i.hiveId = QStringLiteral("h");
    i.inspectedAt = at;
    i.framesOfHoney = frames;
    if (perBox)
        i.perBoxJson = QString::fromUtf8(perBox);
    return i;
}

HoneyHarvest harvestOf(const QDateTime& at, std::optional<int> leftBehind, std::optional<int> pulled = {}) {
    HoneyHarvest h;
    h.id = at.toString(Qt::ISODate);
    h.hiveId = QStringLiteral("h");
    h.harvestedAt = at;
    h.weight = 10;
    if (leftBehind)
        h.framesLeftBehind = std::int64_t(*leftBehind);
    if (pulled)
        h.framesPulled = std::int64_t(*pulled);
    return h;
}

class HiveSeasonalZones : public test::InEveryZone<> {
protected:
    HiveSeasonalZones() { PropertyTimeZone::clear(); }
};

TEST_P(HiveSeasonalZones, TheFallCountIsTheNewestSinceTheWinterBegan) {
    const QDateTime now = seasonalAt(2025, 9, 20);
    const auto count = [&](std::vector<HiveInspection> inspections, std::vector<HoneyHarvest> harvests,
                           const QDateTime& when, std::optional<double> latitude) {
        return HiveSeasonalInputs::latestFallCount(inspections, harvests, when, latitude);
    };
    const auto aug31 = inspectionWithHoney(seasonalAt(2025, 8, 31, 23), 8);
    const auto sep2 = inspectionWithHoney(seasonalAt(2025, 9, 2), 6, " {} ");
    EXPECT_EQ(count({sep2, aug31}, {}, now, kSeasonalNorth), (FallCount{sep2.inspectedAt, true, 6}));
    EXPECT_FALSE(count({aug31}, {}, now, kSeasonalNorth));
    // At equal times the inspection wins; a later harvest's frames left behind win over both.
    EXPECT_EQ(count({sep2}, {harvestOf(sep2.inspectedAt, 2)}, now, kSeasonalNorth)->frames, 6);
    EXPECT_EQ(count({sep2}, {harvestOf(seasonalAt(2025, 9, 5), 3)}, now, kSeasonalNorth),
              (FallCount{seasonalAt(2025, 9, 5), false, 3}));
    // January north still counts from 1 September; May south from 1 March; no latitude is north.
    const auto oct = inspectionWithHoney(seasonalAt(2025, 10, 1), 7);
    EXPECT_EQ(count({oct}, {}, seasonalAt(2026, 1, 15), kSeasonalNorth)->frames, 7);
    EXPECT_EQ(count({oct}, {}, seasonalAt(2026, 1, 15), std::nullopt)->frames, 7);
    const auto apr = inspectionWithHoney(seasonalAt(2025, 4, 2), 5);
    const auto feb = inspectionWithHoney(seasonalAt(2025, 2, 27), 9);
    EXPECT_EQ(count({apr, feb}, {}, seasonalAt(2025, 5, 15), kSeasonalSouth)->frames, 5);
    EXPECT_FALSE(count({feb}, {}, seasonalAt(2025, 5, 15), kSeasonalSouth));
}

TEST_P(HiveSeasonalZones, TheFallCheckTurnsDueTwoWeeksBeforeTheSeasonCloses) {
    const FallCheckPlace place{.latitude = kSeasonalNorth,
                               .longitude = 7.0,
                               .hasOverwinteringSeason = true,
                               .growingSeasonClose = QDate(2025, 10, 30)};
    struct Case {
        QDateTime now;
        FallCheckPlace place;
        std::vector<HoneyHarvest> harvests;
        bool due;
    };
    FallCheckPlace noCoordinates = place;
    noCoordinates.noCoordinates = true;
    FallCheckPlace mild = place;
    mild.hasOverwinteringSeason = false;
    const Case cases[] = {
        {seasonalAt(2025, 10, 10), place, {}, false},
        {seasonalAt(2025, 10, 20), place, {}, true},
        {seasonalAt(2025, 10, 10), place, {harvestOf(seasonalAt(2025, 9, 3), std::nullopt, 4)}, true},
        {seasonalAt(2025, 10, 20), noCoordinates, {}, false},
        {seasonalAt(2025, 10, 20), mild, {}, false},
        {seasonalAt(2025, 12, 20), place, {}, false},
        {seasonalAt(2025, 10, 10), FallCheckPlace{}, {}, true},
    };
    int row = 0;
    for (const Case& c : cases)
        EXPECT_EQ(HiveSeasonalInputs::fallStoresCheckDue({}, c.harvests, c.now, c.place), c.due) << row++;
    const auto counted = inspectionWithHoney(seasonalAt(2025, 9, 2), 6);
    EXPECT_FALSE(HiveSeasonalInputs::fallStoresCheckDue({counted}, {}, seasonalAt(2025, 10, 20), place));
}

TEST(HiveSeasonalInputsTest, TemperamentFactorsOfALateHotDearthInspection) {
    const QDateTime july = seasonalAt(2025, 7, 12, 18);
    TemperamentConditions c =
        HiveSeasonalInputs::snapshotConditions(QStringLiteral(R"({"tempF":95,"windMph":5})"));
    c.dearth = HiveSeasonalInputs::nectarDearth(july, kSeasonalNorth, 10.0, 20.0);
    c.pressureTrend = 0;
    EXPECT_EQ(HiveSeasonalInputs::temperamentBiasFactors(july, c),
              (std::vector{TemperamentBiasFactor::dearth, TemperamentBiasFactor::hot,
                           TemperamentBiasFactor::lateInDay}));
    // The summer months move south with the season rule.
    EXPECT_FALSE(HiveSeasonalInputs::nectarDearth(july, kSeasonalSouth, 10.0, 20.0));
    EXPECT_TRUE(HiveSeasonalInputs::nectarDearth(seasonalAt(2025, 1, 12), kSeasonalSouth, 10.0, 20.0));
    EXPECT_FALSE(HiveSeasonalInputs::nectarDearth(july, kSeasonalNorth, 10.0, 0.0));

    EXPECT_FALSE(HiveSeasonalInputs::snapshotConditions(QStringLiteral("not json")).tempF);
    const auto stopped =
        HiveSeasonalInputs::snapshotConditions(QStringLiteral(R"({"tempF":80,"windMph":"x"})"));
    EXPECT_EQ(stopped.tempF, 80.0);
    EXPECT_FALSE(stopped.windMph);
}

TEST(HiveSeasonalInputsTest, MiteHistoryRoundsEventsAndSortsNewestFirst) {
    HiveEvent half;
    half.eventType = HiveEventType::miteCount;
    half.occurredAt = seasonalAt(2025, 6, 1);
    half.value = 4.5;
    HiveEvent under = half;
    under.occurredAt = seasonalAt(2025, 6, 3);
    under.value = 4.4;
    HiveInspection inspection;
    inspection.inspectedAt = seasonalAt(2025, 6, 2);
    inspection.varroaCount = std::int64_t(7);
    const auto points = HiveSeasonalInputs::miteHistory({half, under}, {inspection});
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0].count, 4);
    EXPECT_EQ(points[1], (MiteCountPoint{inspection.inspectedAt, 7, QStringLiteral("inspection")}));
    EXPECT_EQ(points[2].count, 5);

    HiveEquipment longBars;
    longBars.unit = EquipmentUnit::bar;
    longBars.barCount = 10;
    longBars.lengthBand = BarLengthBand::long_;
    EXPECT_DOUBLE_EQ(HiveSeasonalInputs::poundsPerCountedUnit(longBars), 9);
    EXPECT_DOUBLE_EQ(HiveSeasonalInputs::poundsPerCountedUnit(HiveEquipment::empty()), 6);
}

VD_IN_EVERY_ZONE(HiveSeasonalZones);

} // namespace
} // namespace vd
