/*
 * Plays a one-way exchange between two databases: a service deletes on one, the tombstones left
 * there are replayed on the other through TombstoneRepository, and the checks read what the other
 * still holds. Both sides start from the same seed, so row ids match and a tombstone finds its
 * row. The replay carries deletions and nothing else, so rows added on the first side are not
 * expected on the second. Seeding has to come first, then the deletion, then the replay.
 */
#include "data/services/plot_links/planting_row_tombstones.h"

#include "data/repositories/device_identity_repository.h"
#include "data/repositories/tombstone_repository.h"
#include "data/services/planning/planting_loss_service.h"
#include "data/services/planning/planting_row_service.h"
#include "data/services/plots/plot_planting_service.h"
#include "data/tables/deleted_rows_table.h"
#include "support/plant_rows.h"

#include <functional>
#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

// Two installations holding the same planting: split over two rows and linked to two plots.
class PairedInstallationsTest : public ::testing::Test {
protected:
    // The tombstones carry a device id that is handed to apply, so the two databases must have
    // different ids to stand for two installations; the fixture stops here if they do not.
    void SetUp() override {
        for (GardenDatabase* db : {&here.db(), &there.db()})
            seed(*db);
        ASSERT_NE(DeviceIdentityRepository(here.db()).currentId(),
                  DeviceIdentityRepository(there.db()).currentId());
    }
    // Static and free of the fixture's members so that a test can seed databases of its own.
    // Parents go in before the rows that name them: place, plots, crop, planting, then links and
    // split.
    static void seed(GardenDatabase& db) {
        addPlace(db, QStringLiteral("home"));
        addPlot(db, QStringLiteral("a"), QStringLiteral("home"), QStringLiteral("A"));
        addPlot(db, QStringLiteral("b"), QStringLiteral("home"), QStringLiteral("B"));
        addPlantCrop(db, {.id = QStringLiteral("tom"), .name = QStringLiteral("Tomato")});
        addPlantRow(db, {.id = QStringLiteral("p1"),
                         .varietyId = QStringLiteral("tom-unspec"),
                         .quantity = 6,
                         .zoneId = QStringLiteral("a")});
        linkPlot(db, QStringLiteral("p1"), QStringLiteral("a"));
        linkPlot(db, QStringLiteral("p1"), QStringLiteral("b"));
        // The split adds up to the quantity, 4 + 2 = 6. The comma in the first label is
        // deliberate: a split row's tombstone id joins planting id and label with a comma, so this
        // label shows whether the id is taken apart correctly.
        PlantingRowService(db).setRows(QStringLiteral("p1"),
                                       {{QStringLiteral("N, by the fence"), 4}, {QStringLiteral("S"), 2}}, 6,
                                       QStringLiteral("N, by the fence"));
    }
    // What the exchange does with each tombstone of `from`: applies it on `to`.
    int applyAll(GardenDatabase& from, GardenDatabase& to) {
        int deleted = 0;
        // Counts the tombstones for which apply reports a deletion, not the tombstones read, which
        // is why a second pass over the same list can give 0.
        for (const auto& t : from.deletedRows().select())
            deleted += TombstoneRepository(to).apply(t.deletedAt, t.entityTable, t.deviceId, t.rowId) ? 1 : 0;
        return deleted;
    }
    QStringList rowsOn(GardenDatabase& db) {
        QStringList labels;
        for (const auto& r : PlantingRowService(db).rowsFor(QStringLiteral("p1")))
            labels << r.rowLabel;
        return labels;
    }
    TempDatabase here;
    TempDatabase there;
};

TEST_F(PairedInstallationsTest, ASplitRowAndAPlotLinkDeletedHereAreGoneThereAfterApply) {
    // Replacing the split drops S, keeps the fence row with a new quantity and adds W. Just S
    // leaves a tombstone.
    PlantingRowService(here.db()).setRows(QStringLiteral("p1"),
                                          {{QStringLiteral("N, by the fence"), 3}, {QStringLiteral("W"), 3}},
                                          6, QStringLiteral("W"));
    PlotPlantingService(here.db()).unlink(QStringLiteral("p1"), QStringLiteral("b"));

    // One for split row S and one for the link between p1 and plot b.
    EXPECT_EQ(applyAll(here.db(), there.db()), 2);
    EXPECT_EQ(rowsOn(there.db()), QStringList{QStringLiteral("N, by the fence")})
        << "the row whose label holds a comma stays; S is gone";
    EXPECT_EQ(PlotPlantingService(there.db()).linkedPlotIds(QStringLiteral("p1")),
              QStringList{QStringLiteral("a")});
    EXPECT_EQ(applyAll(here.db(), there.db()), 0) << "applied again: nothing left to delete";
}

TEST_F(PairedInstallationsTest, AResetOrATotalLossReachesThePairedInstallation) {
    const std::pair<const char*, std::function<void(GardenDatabase&)>> cases[] = {
        {"reset",
         [](GardenDatabase& db) {
             PlotPlantingService(db).archiveWithReason({QStringLiteral("p1")}, ArchivedReason::removed);
         }},
        {"total loss",
         [](GardenDatabase& db) {
             // Losing 6 of 6 leaves no plants, which makes this a total loss.
             PlantingLossService(db).logLoss(QStringLiteral("p1"), 6, ArchivedReason::died);
         }},
    };
    for (const auto& [name, remove] : cases) {
        SCOPED_TRACE(name);
        // A fresh pair for each case, because the first removal would leave nothing to delete for
        // the second.
        TempDatabase a;
        TempDatabase b;
        for (GardenDatabase* db : {&a.db(), &b.db()})
            seed(*db);
        remove(a.db());
        EXPECT_EQ(applyAll(a.db(), b.db()), 2);
        EXPECT_TRUE(rowsOn(b.db()).isEmpty());
        EXPECT_EQ(PlotPlantingService(b.db()).linkedPlotIds(QStringLiteral("p1")).size(), 2)
            << "the plot links stay";
    }
}

TEST_F(PairedInstallationsTest, ARowWrittenAgainIsNotDeletedThereByItsOldTombstone) {
    PlantingRowService rows(here.db());
    // An empty split removes both seeded rows, hence two tombstones.
    rows.setRows(QStringLiteral("p1"), {}, 6, QStringLiteral("S"));
    EXPECT_EQ(here.db().deletedRows().count(QStringLiteral("entity_table = 'planting_rows'")), 2);
    // Writing S again withdraws its tombstone and leaves the one for the fence row. Otherwise the
    // replay would delete S on the other side although it exists here.
    rows.setRows(QStringLiteral("p1"), {{QStringLiteral("S"), 5}, {QStringLiteral("E"), 1}}, 6,
                 QStringLiteral("S"));
    EXPECT_EQ(here.db().deletedRows().count(QStringLiteral("entity_table = 'planting_rows'")), 1);
    EXPECT_EQ(applyAll(here.db(), there.db()), 1);
    EXPECT_EQ(rowsOn(there.db()), QStringList{QStringLiteral("S")});
}

} // namespace
} // namespace vd
