#include "data/services/fertilizer/fertilizer_log_queries.h"

#include "data/services/fertilizer/fertilizer_log_mutator.h"
#include "data/tables/fertigation_events_table.h"
#include "data/tables/fertigation_setups_table.h"
#include "data/tables/irrigation_zones_table.h"
#include "data/tables/zones_table.h"
#include "platform/clock.h"
#include "support/plant_rows.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

const QDateTime kQueriesNow(QDate(2026, 7, 1), QTime(10, 0));

class FertilizerLogQueriesTest : public ::testing::Test {
protected:
    void SetUp() override {
        addPlace(db(), QStringLiteral("home"));
        db().irrigationZones().insert({.id = QStringLiteral("drip"),
                                       .propertyId = QStringLiteral("home"),
                                       .name = QStringLiteral("Drip line")});
        db().zones().insert({.id = QStringLiteral("bed-a"),
                             .propertyId = QStringLiteral("home"),
                             .irrigationZoneId = QStringLiteral("drip"),
                             .name = QStringLiteral("Bed A"),
                             .widthFt = 4.0,
                             .lengthFt = 25.0});
        db().zones().insert({.id = QStringLiteral("bed-b"),
                             .propertyId = QStringLiteral("home"),
                             .irrigationZoneId = QStringLiteral("drip"),
                             .name = QStringLiteral("Bed B")});
    }
    GardenDatabase& db() { return temp.db(); }
    void feed(const QString& target, EntityType type, const QDateTime& at, std::optional<double> lb,
              std::optional<double> nPct = 10.0, std::optional<double> area = std::nullopt) {
        db().fertilizerApplications().insert(
            {.id = QStringLiteral("a%1").arg(++ids),
             .targetType = type,
             .targetId = target,
             .appliedAt = at,
             .productNPct = nPct,
             .amountLb = lb,
             .areaSqft = area,
             .lbN = lb && nPct ? std::optional(*lb * *nPct / 100) : std::nullopt});
    }
    void setup(const QString& id, const QString& key, double nFraction, std::optional<double> coverage) {
        db().fertigationSetups().insert({.id = id,
                                         .propertyId = QStringLiteral("home"),
                                         .attachedUnitKey = key,
                                         .tankGal = 5.0,
                                         .dilutionRatio = 100,
                                         .systemFlowGph = 60.0,
                                         .fertilizerNPct = nFraction,
                                         .coverageSqft = coverage});
    }
    void event(const QString& setupId, FertigationEventType type, const QDateTime& at,
               std::optional<double> lb) {
        db().fertigationEvents().insert({.id = QStringLiteral("e%1").arg(++ids),
                                         .setupId = setupId,
                                         .type = type,
                                         .occurredAt = at,
                                         .quantityLb = lb});
    }
    FertSeasonSummary summary(const QString& id, EntityType type, std::optional<double> area = std::nullopt) {
        return FertilizerLogQueries(db()).seasonSummary(area, id, type, kQueriesNow);
    }

    TempDatabase temp;
    ScopedClock clock{kQueriesNow};
    int ids = 0;
};

TEST_F(FertilizerLogQueriesTest, OnlyThisCalendarYearsFeedingsOfTheTargetCount) {
    const QString p = QStringLiteral("p1");
    feed(p, EntityType::planting, QDateTime(QDate(2025, 12, 31), QTime(23, 59)), 5.0); // last year
    feed(p, EntityType::planting, QDateTime(QDate(2026, 1, 1), QTime(0, 0)), 2.0);
    feed(p, EntityType::planting, QDateTime(QDate(2026, 12, 31), QTime(23, 59)), 1.0, 10.0, 30.0);
    feed(p, EntityType::planting, QDateTime(QDate(2027, 1, 1), QTime(0, 0)), 9.0); // next year
    feed(p, EntityType::zone, kQueriesNow, 9.0);                                   // same id, other type
    feed(QStringLiteral("p2"), EntityType::planting, kQueriesNow, 9.0);
    const auto s = summary(p, EntityType::planting);
    EXPECT_EQ(s.applicationCount, 2);
    EXPECT_DOUBLE_EQ(s.totalLbN, 0.3);
    EXPECT_FALSE(s.hasUnknownN);
    EXPECT_EQ(s.areaSqft, 30.0);
    EXPECT_EQ(s.fertigationLbN, 0);
    EXPECT_EQ(summary(p, EntityType::planting, 12.0).areaSqft, 12.0);
}

TEST_F(FertilizerLogQueriesTest, AFeedingWithoutAnAmountMakesTheNitrogenUnknown) {
    FertilizerLogMutator(db()).logApplication(
        kQueriesNow, {2.0, std::nullopt}, std::nullopt,
        {{EntityType::planting, QStringLiteral("p1"), std::nullopt, {}},
         {EntityType::planting, QStringLiteral("p2"), std::nullopt, {}}});
    EXPECT_TRUE(summary(QStringLiteral("p2"), EntityType::planting).hasUnknownN);
    const auto none = summary(QStringLiteral("nobody"), EntityType::planting);
    EXPECT_EQ(none.applicationCount, 0);
    EXPECT_FALSE(none.hasUnknownN);
    EXPECT_FALSE(none.areaSqft);
}

// The zone editor keys set-ups to the irrigation zone; a plot on that zone gets its share.
TEST_F(FertilizerLogQueriesTest, APlotGetsItsShareOfItsIrrigationZonesFertigation) {
    setup(QStringLiteral("tank"), QStringLiteral("irrigationZone:drip"), 0.2, 400.0);
    event(QStringLiteral("tank"), FertigationEventType::refilled, kQueriesNow, 4.0); // 0.8 lb N
    event(QStringLiteral("tank"), FertigationEventType::refilled, kQueriesNow, std::nullopt);
    event(QStringLiteral("tank"), FertigationEventType::drained, kQueriesNow, 4.0);
    event(QStringLiteral("tank"), FertigationEventType::paused, kQueriesNow, 4.0);
    event(QStringLiteral("tank"), FertigationEventType::refilled, QDateTime(QDate(2025, 6, 1), QTime(8, 0)),
          4.0);
    // Bed A covers 100 of the set-up's 400 sq ft.
    EXPECT_DOUBLE_EQ(summary(QStringLiteral("bed-a"), EntityType::zone).fertigationLbN, 0.2);
    // Bed B has no size: the zone's two plots share equally.
    EXPECT_DOUBLE_EQ(summary(QStringLiteral("bed-b"), EntityType::zone).fertigationLbN, 0.4);
    EXPECT_EQ(summary(QStringLiteral("bed-a"), EntityType::planting).fertigationLbN, 0);
}

TEST_F(FertilizerLogQueriesTest, OlderPlotAndPropertyKeysStillCountWhole) {
    setup(QStringLiteral("plot-tank"), QStringLiteral("zone:bed-b"), 0.1, std::nullopt);
    setup(QStringLiteral("home-tank"), QStringLiteral("property:home"), 0.5, std::nullopt);
    setup(QStringLiteral("no-n"), QStringLiteral("zone:bed-b"), 0.0, std::nullopt);
    event(QStringLiteral("plot-tank"), FertigationEventType::refilled, kQueriesNow, 3.0);
    event(QStringLiteral("home-tank"), FertigationEventType::refilled, kQueriesNow, 2.0);
    event(QStringLiteral("no-n"), FertigationEventType::refilled, kQueriesNow, 2.0);
    feed(QStringLiteral("bed-b"), EntityType::zone, kQueriesNow, 1.0);
    const auto bed = summary(QStringLiteral("bed-b"), EntityType::zone);
    EXPECT_DOUBLE_EQ(bed.fertigationLbN, 0.3);
    EXPECT_DOUBLE_EQ(bed.totalLbN, 0.4);
    EXPECT_DOUBLE_EQ(summary(QStringLiteral("home"), EntityType::property).fertigationLbN, 1.0);
}

TEST_F(FertilizerLogQueriesTest, ApplicationsOfATargetNewestFirstAndFollowingTheTable) {
    feed(QStringLiteral("p1"), EntityType::planting, kQueriesNow.addDays(-3), 1.0);
    feed(QStringLiteral("p1"), EntityType::planting, kQueriesNow.addDays(-1), 1.0);
    feed(QStringLiteral("p2"), EntityType::planting, kQueriesNow, 1.0);
    const auto rows =
        FertilizerLogQueries(db()).applicationsForTarget(QStringLiteral("p1"), EntityType::planting);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].id, QStringLiteral("a2"));

    auto stream =
        FertilizerLogQueries::watchApplicationsForTarget(db(), QStringLiteral("p1"), EntityType::planting);
    std::size_t seen = 0;
    stream->listen([&](const std::vector<FertilizerApplication>& list) { seen = list.size(); });
    processEvents();
    EXPECT_EQ(seen, 2u);
    feed(QStringLiteral("p1"), EntityType::planting, kQueriesNow, 1.0);
    processEvents();
    EXPECT_EQ(seen, 3u);
}

} // namespace
} // namespace vd
