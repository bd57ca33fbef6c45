/*
 * Tests the wishlist, perennial plan and seed inventory services, which each keep a list of
 * varieties, on one temporary database. Adding is idempotent per variety and list, removal leaves
 * a tombstone for each deleted row, and a watched list is delivered again when joined crop data
 * changes. The last test adds from several threads, each through its own database handle, to show
 * that the one-row rule also holds between connections.
 */
#include "data/services/planning/perennial_plans_service.h"
#include "data/services/planning/seed_inventory_service.h"
#include "data/services/planning/wishlist_service.h"
#include "data/tables/deleted_rows_table.h"

#include "data/tables/seed_inventory_table.h"
#include "platform/clock.h"
#include "support/planning_rows.h"

#include <gtest/gtest.h>
#include <thread>

namespace vd {
namespace {

using namespace vd::test;

class VarietyListStoresTest : public ::testing::Test {
protected:
    void SetUp() override {
        addPlanCrop(db(), {.id = QStringLiteral("apple"), .name = QStringLiteral("Apple")});
        addPlanCrop(db(), {.id = QStringLiteral("fig"), .name = QStringLiteral("Fig")});
    }
    GardenDatabase& db() { return temp.db(); }
    TempDatabase temp;
};

TEST_F(VarietyListStoresTest, AddingTwiceKeepsOneRowAndRemovalLeavesTombstones) {
    WishlistService wishlist(db());
    PerennialPlansService plans(db());
    const QString wished = wishlist.add(unspecified(QStringLiteral("apple")));
    EXPECT_EQ(wishlist.add(unspecified(QStringLiteral("apple"))), wished);
    EXPECT_EQ(db().wishlistItems().count(), 1);
    EXPECT_TRUE(wishlist.isWishlisted(unspecified(QStringLiteral("apple"))));
    // The lists are independent: a wish for a variety does not make it planned.
    EXPECT_FALSE(plans.isPlanned(unspecified(QStringLiteral("apple"))));

    // A second plan row for one variety, as a variety merge can leave behind.
    plans.add(unspecified(QStringLiteral("fig")));
    // Inserted straight into the table, because the service's add would return the existing row
    // instead of making a second one.
    db().perennialPlans().insert(PerennialPlansCompanion{.id = QStringLiteral("merged"),
                                                         .varietyId = unspecified(QStringLiteral("fig"))});
    // Has to delete both rows, each with its own tombstone. Were one left, the variety would still
    // count as planned.
    plans.removeByVariety(unspecified(QStringLiteral("fig")));
    EXPECT_FALSE(plans.isPlanned(unspecified(QStringLiteral("fig"))));
    EXPECT_EQ(db().deletedRows().count(QStringLiteral("entity_table = 'perennial_plans'")), 2);

    wishlist.remove(wished);
    EXPECT_FALSE(wishlist.isWishlisted(unspecified(QStringLiteral("apple"))));
    EXPECT_EQ(
        db().deletedRows().count(QStringLiteral("entity_table = 'wishlist_items' AND row_id = ?"), {wished}),
        1);
}

TEST_F(VarietyListStoresTest, WatchIsNewestFirstAndFollowsRenames) {
    PerennialPlansService plans(db());
    {
        // The two adds get times a month apart, so newest first has a definite answer: fig from
        // February before apple from January.
        ScopedClock at(on(2025, 1, 1));
        plans.add(unspecified(QStringLiteral("apple")));
    }
    {
        ScopedClock at(on(2025, 2, 1));
        plans.add(unspecified(QStringLiteral("fig")));
    }
    processEvents();
    auto stream = plans.watch();
    std::vector<QStringList> seen;
    stream->listen([&](const std::vector<PerennialPlanEntry>& entries) {
        QStringList names;
        for (const auto& e : entries)
            names << e.crop.name;
        seen.push_back(names);
    });
    processEvents();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], (QStringList{QStringLiteral("Fig"), QStringLiteral("Apple")}));
    // Only the crop row changes here, not a plan, so a second list proves that the watch follows
    // the crops table too.
    db().crops().update(CropsCompanion{.name = QStringLiteral("Common fig")}, QStringLiteral("id = 'fig'"));
    processEvents();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1], (QStringList{QStringLiteral("Common fig"), QStringLiteral("Apple")}));
}

TEST_F(VarietyListStoresTest, QuickAddsFromTwoThreadsLeaveOneRow) {
    // Each round uses a new crop, so the threads race on a first insert ten times over.
    for (int round = 0; round < 10; ++round) {
        const QString crop = QStringLiteral("crop%1").arg(round);
        addPlanCrop(db(), {.id = crop, .name = crop});
        const QString variety = unspecified(crop);
        std::vector<QString> ids(4);
        std::vector<std::thread> threads;
        // Odd threads add to the wishlist and even ones to the seed inventory, giving two rivals
        // per list. The ids vector has its full size beforehand, so each thread writes its own
        // element without moving the others.
        for (std::size_t i = 0; i < ids.size(); ++i)
            threads.emplace_back([&, i] {
                auto own = temp.another();
                if (i % 2)
                    ids[i] = WishlistService(*own).add(variety);
                else
                    ids[i] = SeedInventoryService(*own).add(variety, std::nullopt, DatePrecision::day,
                                                            std::nullopt, std::nullopt, std::nullopt);
            });
        // All threads must have finished before their ids and the row counts are read.
        for (auto& t : threads)
            t.join();
        EXPECT_EQ(db().wishlistItems().count(QStringLiteral("variety_id = ?"), {variety}), 1);
        EXPECT_EQ(db().seedInventory().count(QStringLiteral("variety_id = ?"), {variety}), 1);
        // The losing thread must return the winner's id, not the id of a row that was never kept.
        EXPECT_EQ(ids[1], ids[3]);
        EXPECT_EQ(ids[0], ids[2]);
    }
}

} // namespace
} // namespace vd
