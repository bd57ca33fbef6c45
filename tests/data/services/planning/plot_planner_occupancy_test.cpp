/*
 * Tests how the planner fills, reads and empties plots through plantings and their links to zones.
 * Reserving a crop either takes a planned planting that stands nowhere or creates one, and
 * unassigning removes the link but keeps the planting. Reading groups the occupants of one place
 * by plot, once as a query and once as a stream. Clearing and sowing then move plantings on to
 * archived or active. The tests check plantings, links and tombstones together, because the
 * operations have to keep the three in step.
 */
#include "data/services/planning/plot_planner_service.h"
#include "data/services/plot_links/plot_link_key.h"
#include "data/tables/deleted_rows_table.h"

#include "platform/clock.h"
#include "support/planning_rows.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

class PlotPlannerOccupancyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Home gets the higher of the two numbers, and planner calls that name no place work on
        // home. The cabin with its plot "far" is there to show that another place stays out of the
        // results.
        addPlanningPlace(db(), QStringLiteral("home"), 1'700'000'100);
        addPlanningPlace(db(), QStringLiteral("cabin"), 1'700'000'000);
        for (const char* plot : {"bed1", "bed2"})
            addPlanningPlot(db(), QString::fromLatin1(plot));
        addPlanningPlot(db(), QStringLiteral("far"), {}, ZoneKind::bed, QStringLiteral("cabin"));
        addPlanCrop(db(), {.id = QStringLiteral("tomato"),
                           .name = QStringLiteral("Tomato"),
                           .family = RotationFamily::solanaceae});
        addPlanCrop(db(),
                    {.id = QStringLiteral("apple"), .name = QStringLiteral("Apple"), .perennial = true});
    }
    GardenDatabase& db() { return temp.db(); }
    // Each call builds a new planner, so what one call leaves for the next is only what the
    // database holds.
    PlotPlannerService planner() { return PlotPlannerService(db(), frost); }
    std::vector<Planting> plannedTomatoes() {
        // Ordering by rowid returns the plantings in the order they were inserted, so index 0 is
        // the first reservation.
        return db().plantings().select(QStringLiteral("variety_id = ? AND status = 'planned'"),
                                       {unspecified(QStringLiteral("tomato"))}, QStringLiteral("rowid"));
    }
    int links(const QString& plantingId) {
        return int(db().plantingZones().count(QStringLiteral("planting_id = ?"), {plantingId}));
    }

    TempDatabase temp;
    ScopedClock clock{on(2025, 3, 10)};
    FixedFrostDates frost;
};

TEST_F(PlotPlannerOccupancyTest, ReserveMakesOnePlannedPlantingPerPlacement) {
    const QString tomato = unspecified(QStringLiteral("tomato"));
    // Nothing is planned yet, so this creates a planting. It stands in bed1 from then on and is no
    // longer free, so the call for bed2 creates another.
    planner().reserveCropInZone(tomato, QStringLiteral("bed1"));
    planner().reserveCropInZone(tomato, QStringLiteral("bed2"));
    auto planned = plannedTomatoes();
    ASSERT_EQ(planned.size(), 2u) << "the first reservation is placed, so the second makes its own";
    EXPECT_EQ(planned[0].startedDate, Clock::now());
    EXPECT_EQ(planned[0].startedMethod, StartedMethod::directSow);
    EXPECT_FALSE(planned[0].needsPlacement);
    EXPECT_EQ(planned[0].propertyId, QStringLiteral("home"));

    // Both plantings are placed by now, so asking for bed1 again adds a third instead of linking
    // an existing one twice.
    planner().reserveCropInZone(tomato, QStringLiteral("bed1"));
    EXPECT_EQ(plannedTomatoes().size(), 3u) << "its only planned planting already stands there";
}

TEST_F(PlotPlannerOccupancyTest, AFailedLinkLeavesNoPlanting) {
    // The plot does not exist, so the link cannot be written. A planting created for it must be
    // undone too, or it would remain as a plan without a plot.
    EXPECT_ANY_THROW(
        planner().reserveCropInZone(unspecified(QStringLiteral("tomato")), QStringLiteral("no such plot")));
    EXPECT_TRUE(plannedTomatoes().empty()) << "planting and link are written together or not at all";
}

TEST_F(PlotPlannerOccupancyTest, UnassignThenReserveReusesThePlanting) {
    const QString tomato = unspecified(QStringLiteral("tomato"));
    planner().reserveCropInZone(tomato, QStringLiteral("bed1"));
    // The id is kept as a copy, because the vector it comes from ends with this statement, and the
    // later checks must follow the same planting.
    const QString id = plannedTomatoes().front().id;
    planner().unassignFromZone(id, QStringLiteral("bed1"));
    EXPECT_EQ(links(id), 0);
    // Only the link is gone. The planting is still planned and now stands nowhere, which is the
    // state in which a reservation may reuse it.
    EXPECT_EQ(plannedTomatoes().size(), 1u);
    const auto tombstone =
        db().deletedRows().selectOne(QStringLiteral("entity_table = 'planting_zones' AND row_id = ?"),
                                     {plotLinkRowId(id, QStringLiteral("bed1"))});
    ASSERT_TRUE(tombstone) << "the paired installation must drop the link too";

    planner().reserveCropInZone(tomato, QStringLiteral("bed2"));
    ASSERT_EQ(plannedTomatoes().size(), 1u);
    // One planting and one link, now to bed2, show that the old planting was moved and no second
    // one was made.
    EXPECT_EQ(links(id), 1);
    EXPECT_EQ(db().plantingZones().count(QStringLiteral("planting_id = ? AND zone_id = 'bed2'"), {id}), 1);

    // Linking the pair again lifts its tombstone.
    planner().unassignFromZone(id, QStringLiteral("bed2"));
    // The unassign before this wrote a tombstone for the same pair. If it stayed, it would tell a
    // paired installation to drop a link that exists again.
    planner().reserveCropInZone(tomato, QStringLiteral("bed2"));
    EXPECT_EQ(
        db().deletedRows().count(QStringLiteral("row_id = ?"), {plotLinkRowId(id, QStringLiteral("bed2"))}),
        0);
}

TEST_F(PlotPlannerOccupancyTest, ReserveNeverReusesAnotherPlacesPlan) {
    addPlanPlanting(db(), {.id = QStringLiteral("cabinplan"),
                           .varietyId = unspecified(QStringLiteral("tomato")),
                           .status = PlantingStatus::planned,
                           .placeId = QStringLiteral("cabin")});
    addPlanPlanting(db(), {.id = QStringLiteral("noplace"),
                           .varietyId = unspecified(QStringLiteral("tomato")),
                           .status = PlantingStatus::planned,
                           .placeId = std::nullopt});
    planner().reserveCropInZone(unspecified(QStringLiteral("tomato")), QStringLiteral("bed1"));
    // The cabin's plan is free and was inserted first, yet it is passed over because it belongs to
    // another place. The plan without a place is free for any, so the reservation in bed1 takes
    // it.
    EXPECT_EQ(links(QStringLiteral("cabinplan")), 0);
    EXPECT_EQ(links(QStringLiteral("noplace")), 1);
}

TEST_F(PlotPlannerOccupancyTest, OccupantsAreTheActivePlacesGrowingAndPlanned) {
    // One planting in two plots must show up under both of them.
    addPlantingIn(db(), {.id = QStringLiteral("grow"), .varietyId = unspecified(QStringLiteral("tomato"))},
                  {QStringLiteral("bed1"), QStringLiteral("bed2")});
    addPlantingIn(db(),
                  {.id = QStringLiteral("plan"),
                   .varietyId = unspecified(QStringLiteral("apple")),
                   .status = PlantingStatus::planned},
                  {QStringLiteral("bed1")});
    addPlantingIn(db(),
                  {.id = QStringLiteral("done"),
                   .varietyId = unspecified(QStringLiteral("tomato")),
                   .status = PlantingStatus::archived},
                  {QStringLiteral("bed2")});
    addPlantingIn(db(),
                  {.id = QStringLiteral("away"),
                   .varietyId = unspecified(QStringLiteral("tomato")),
                   .placeId = QStringLiteral("cabin")},
                  {QStringLiteral("far")});
    const auto byPlot = planner().occupantsByZone();
    // Only bed1 and bed2 have entries: "far" belongs to the cabin. In bed2 the archived planting
    // is left out, so "grow" stands there alone.
    ASSERT_EQ(byPlot.size(), 2u);
    ASSERT_EQ(byPlot.at(QStringLiteral("bed1")).size(), 2u);
    EXPECT_EQ(
        byPlot.at(QStringLiteral("bed1"))[0],
        (PlotOccupantRow{QStringLiteral("grow"), QStringLiteral("Tomato"), QStringLiteral("Unspecified"),
                         RotationFamily::solanaceae, PlantingStatus::active, false}));
    EXPECT_EQ(byPlot.at(QStringLiteral("bed1"))[1].status, PlantingStatus::planned);
    EXPECT_TRUE(byPlot.at(QStringLiteral("bed1"))[1].isPerennial);
    EXPECT_EQ(byPlot.at(QStringLiteral("bed2")).size(), 1u);

    const auto cabin = planner().occupantsByZone(QStringLiteral("cabin"));
    ASSERT_EQ(cabin.size(), 1u);
    EXPECT_TRUE(cabin.contains(QStringLiteral("far")));
}

TEST_F(PlotPlannerOccupancyTest, TheOccupantStreamFollowsReservations) {
    // Delivers what SetUp left pending before the stream exists, so that it cannot add an extra
    // entry to the sizes counted below.
    processEvents();
    auto stream = PlotPlannerService::watchOccupants(db());
    std::vector<std::size_t> sizes;
    stream->listen(
        [&](const PlotPlannerService::OccupantsByZone& byPlot) { sizes.push_back(byPlot.size()); });
    // The empty first result has to arrive before the reservation, otherwise the 0 could be
    // missing from the list.
    processEvents();
    planner().reserveCropInZone(unspecified(QStringLiteral("tomato")), QStringLiteral("bed2"));
    processEvents();
    // Each number is the count of occupied plots in one emission. The reservation writes both a
    // planting and a link, but only a single further emission is expected.
    EXPECT_EQ(sizes, (std::vector<std::size_t>{0, 1}));
}

TEST_F(PlotPlannerOccupancyTest, ClearingArchivesOnlyWhatGrows) {
    addPlantingIn(db(), {.id = QStringLiteral("grow"), .varietyId = unspecified(QStringLiteral("tomato"))},
                  {QStringLiteral("bed1")});
    addPlantingIn(db(),
                  {.id = QStringLiteral("plan"),
                   .varietyId = unspecified(QStringLiteral("tomato")),
                   .status = PlantingStatus::planned},
                  {QStringLiteral("bed1")});
    EXPECT_TRUE(planner().zoneHasActiveOccupants(QStringLiteral("bed1")));
    planner().archiveActiveOccupants(QStringLiteral("bed1"));
    // The planned tomato is still linked to bed1, so this also shows that a plan does not count as
    // an active occupant.
    EXPECT_FALSE(planner().zoneHasActiveOccupants(QStringLiteral("bed1")));
    const Planting grown = *db().plantings().findById(QStringLiteral("grow"));
    EXPECT_EQ(grown.status, PlantingStatus::archived);
    EXPECT_EQ(grown.archivedReason, ArchivedReason::removedToMakeRoom);
    EXPECT_EQ(grown.archivedAt, Clock::now());
    EXPECT_EQ(grown.updatedAt, Clock::now());
    EXPECT_EQ(links(QStringLiteral("grow")), 1) << "kept for the plot's rotation history";
    EXPECT_EQ(db().plantings().findById(QStringLiteral("plan"))->status, PlantingStatus::planned);
    // The plan survives the clearing and is the only entry, as the archived planting is no longer
    // waiting to be sown.
    EXPECT_EQ(planner().unsownPlantingsInZone(QStringLiteral("bed1")),
              (std::vector<PlantingListRow>{
                  {QStringLiteral("plan"), QStringLiteral("Tomato"), QStringLiteral("Unspecified")}}));
}

TEST_F(PlotPlannerOccupancyTest, SowingSetsDatesAndOnlyTheGivenCountsAndRows) {
    for (const char* id : {"a", "b"})
        addPlantingIn(db(),
                      {.id = QString::fromLatin1(id),
                       .varietyId = unspecified(QStringLiteral("tomato")),
                       .status = PlantingStatus::planned,
                       .quantity = 5,
                       .rowLabel = QStringLiteral("Old")},
                      {QStringLiteral("bed1")});
    // Two days before the fixture's clock, so the checks can tell the given sowing date from the
    // time of the update.
    const QDateTime sown = on(2025, 3, 8);
    // Counts and row labels are looked up by planting id, and each map names only one of the two
    // plantings. The id "missing" matches no planting and must be skipped without stopping the
    // others.
    planner().markZoneAsSowed({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("missing")},
                              {{QStringLiteral("a"), 12}}, {{QStringLiteral("b"), QStringLiteral("Row 2")}},
                              sown);
    const Planting a = *db().plantings().findById(QStringLiteral("a"));
    const Planting b = *db().plantings().findById(QStringLiteral("b"));
    for (const Planting& p : {a, b}) {
        EXPECT_EQ(p.status, PlantingStatus::active);
        EXPECT_EQ(p.startedDate, sown);
        EXPECT_EQ(p.transplantedDate, sown);
        EXPECT_EQ(p.updatedAt, Clock::now()) << "a sown planting must reach a paired installation";
    }
    // Planting a has a new count but no label entry, and b the reverse. What is not given keeps
    // its stored value, so a stays on "Old" and b stays at 5.
    EXPECT_EQ(a.quantity, 12);
    EXPECT_EQ(a.rowLabel, QStringLiteral("Old"));
    EXPECT_EQ(b.quantity, 5);
    EXPECT_EQ(b.rowLabel, QStringLiteral("Row 2"));
}

} // namespace
} // namespace vd
