/*
 * Runs the seed inventory service against a temporary database with the clock held at 1 June 2025.
 * The fixture stores places, crops and one named variety; the tests add plantings and seeds, then
 * read back what the service derives from them: last planted year, staleness, sort order and
 * tombstones. State passes between service calls through the database, because the fixture builds
 * a new service each time. A watch receives its lists through the event loop, so the watch test
 * pumps events before it counts them.
 */
#include "data/services/planning/seed_inventory_service.h"

#include "data/tables/deleted_rows_table.h"
#include "data/tables/seed_inventory_table.h"
#include "platform/clock.h"
#include "support/planning_rows.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

class SeedInventoryServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        addPlanningPlace(db());
        // Needed by the onion planting, which has to count although it was grown away from the
        // first place.
        addPlanningPlace(db(), QStringLiteral("cabin"), 1'600'000'000);
        addPlanCrop(db(), {.id = QStringLiteral("tomato"),
                           .name = QStringLiteral("Tomato"),
                           .family = RotationFamily::solanaceae});
        addPlanCrop(db(), {.id = QStringLiteral("onion"),
                           .name = QStringLiteral("Onion"),
                           .family = RotationFamily::alliaceae});
        // Basil is given no family, which exercises the rest period used when no family sets one.
        addPlanCrop(db(), {.id = QStringLiteral("basil"), .name = QStringLiteral("Basil")});
        addPlanCrop(db(), {.id = QStringLiteral("kale"),
                           .name = QStringLiteral("Kale"),
                           .family = RotationFamily::brassicaceae});
        db().varieties().insert(VarietiesCompanion{.id = QStringLiteral("roma"),
                                                   .cropId = QStringLiteral("tomato"),
                                                   .name = QStringLiteral("Roma")});
    }
    GardenDatabase& db() { return temp.db(); }
    // Built anew on each call, so an expectation passes on what the database holds and not on
    // something an earlier service object kept.
    SeedInventoryService seeds() { return SeedInventoryService(db()); }
    QString add(const QString& varietyId) {
        return seeds().add(varietyId, std::nullopt, DatePrecision::day, std::nullopt, std::nullopt,
                           std::nullopt);
    }
    // The reference points into the caller's list, which has to outlive it. A missing variety
    // throws, so the test stops there instead of comparing a wrong entry.
    const SeedInventoryEntry& entryOf(const SeedInventoryService::EntryList& list, const QString& varietyId) {
        for (const auto& e : list)
            if (e.variety.id == varietyId)
                return e;
        throw std::runtime_error("no entry");
    }

    // Declared before the clock, so it is constructed first and destroyed last; both exist before
    // SetUp writes its rows.
    TempDatabase temp;
    ScopedClock clock{on(2025, 6, 1)};
};

// A planting counts up to the year it was archived. Judged by its start in 2021, the tomato would
// already be stale in 2024, the first year checked below.
TEST_F(SeedInventoryServiceTest, StalenessFollowsTheFamilysRestYears) {
    // All grown in 2023, one at the other place; the 2021 tomato was archived in 2023.
    addPlanPlanting(db(), {.id = QStringLiteral("t"),
                           .varietyId = unspecified(QStringLiteral("tomato")),
                           .status = PlantingStatus::archived,
                           .started = on(2021, 5, 1),
                           .archivedAt = on(2023, 8, 1)});
    addPlanPlanting(db(), {.id = QStringLiteral("o"),
                           .varietyId = unspecified(QStringLiteral("onion")),
                           .started = on(2023, 5, 1),
                           .placeId = QStringLiteral("cabin")});
    addPlanPlanting(db(), {.id = QStringLiteral("b"),
                           .varietyId = unspecified(QStringLiteral("basil")),
                           .started = on(2023, 5, 1)});
    // A planned planting has not been grown, so its 2023 start must not count and kale stays
    // without a last planted year.
    addPlanPlanting(db(), {.id = QStringLiteral("k"),
                           .varietyId = unspecified(QStringLiteral("kale")),
                           .status = PlantingStatus::planned,
                           .started = on(2023, 5, 1)});
    for (const char* v : {"tomato-unspec", "roma", "onion-unspec", "basil-unspec", "kale-unspec"})
        add(QString::fromLatin1(v));
    const auto list = SeedInventoryService::entries(db());
    struct Case {
        const char* variety;
        std::optional<int> lastPlanted;
        int firstStaleYear; // 0: stale every year
    };
    // The first stale year is the last planted year plus the rest: 2023 + 3 = 2026 for tomato,
    // 2023 + 4 = 2027 for onion, 2023 + 2 = 2025 for basil. Roma has no planting of its own and
    // takes 2023 from the tomato's unspecified variety.
    const std::vector<Case> cases{
        {"tomato-unspec", 2023, 2026},    {"roma", 2023, 2026},
        {"onion-unspec", 2023, 2027},     {"basil-unspec", 2023, 2025},
        {"kale-unspec", std::nullopt, 0},
    };
    for (const auto& c : cases) {
        const auto& e = entryOf(list, QString::fromLatin1(c.variety));
        EXPECT_EQ(e.lastPlantedYear, c.lastPlanted) << c.variety;
        // The range begins before the earliest threshold, 2025, and ends after the latest, 2027,
        // so both sides of each change are checked.
        for (int year = 2024; year <= 2028; ++year)
            EXPECT_EQ(e.isStale(year), year >= c.firstStaleYear) << c.variety << " in " << year;
    }
    QStringList stale;
    for (const auto& e : seeds().staleCandidates(on(2025, 6, 1)))
        stale << e.variety.id;
    // Basil reaches its threshold in 2025, while tomato and onion are still resting. Kale comes
    // second here, although the watched list puts never planted seeds first.
    EXPECT_EQ(stale, (QStringList{QStringLiteral("basil-unspec"), QStringLiteral("kale-unspec")}));
}

TEST_F(SeedInventoryServiceTest, AddingTwiceKeepsOneRow) {
    const QString first = add(QStringLiteral("roma"));
    // The second add hands back the id of the existing row, so callers need not check for a
    // duplicate first.
    EXPECT_EQ(add(QStringLiteral("roma")), first);
    EXPECT_EQ(db().seedInventory().count(), 1);
    EXPECT_TRUE(seeds().hasVariety(QStringLiteral("roma")));
    EXPECT_FALSE(seeds().hasVariety(QStringLiteral("kale-unspec")));
}

TEST_F(SeedInventoryServiceTest, UpdateStampsAndRemoveLeavesATombstone) {
    const QString id = add(QStringLiteral("roma"));
    // Later than the fixture's clock, so the expected stamp can only come from the update and not
    // from the add.
    ScopedClock later(on(2025, 7, 1));
    seeds().update(id, on(2024, 1, 1), DatePrecision::year, QStringLiteral("half a packet"),
                   QStringLiteral("swap"), std::nullopt);
    const auto row = *db().seedInventory().findById(id);
    EXPECT_EQ(row.acquiredDatePrecision, DatePrecision::year);
    EXPECT_EQ(row.quantityNote, QStringLiteral("half a packet"));
    EXPECT_EQ(row.updatedAt, on(2025, 7, 1));
    seeds().remove(id);
    EXPECT_EQ(db().seedInventory().count(), 0);
    EXPECT_EQ(
        db().deletedRows().count(QStringLiteral("entity_table = 'seed_inventory' AND row_id = ?"), {id}), 1)
        << "a paired installation must not bring the seed back";
    EXPECT_EQ(db().deletedRows().count(QStringLiteral("payload_json IS NOT NULL")), 0)
        << "not offered on the recently-deleted screen";
    seeds().remove(id);
    EXPECT_EQ(db().deletedRows().count(), 1) << "removing nothing records nothing new";
}

TEST_F(SeedInventoryServiceTest, WatchSortsNeverPlantedFirstAndFollowsSeedEdits) {
    addPlanPlanting(
        db(), {.id = QStringLiteral("t"), .varietyId = QStringLiteral("roma"), .started = on(2022, 5, 1)});
    addPlanPlanting(db(), {.id = QStringLiteral("b"),
                           .varietyId = unspecified(QStringLiteral("basil")),
                           .started = on(2024, 5, 1)});
    // Added in an order that differs from the expected one, so plain insertion order cannot pass
    // for sorting.
    add(QStringLiteral("basil-unspec"));
    add(QStringLiteral("roma"));
    add(QStringLiteral("kale-unspec"));
    // Handles what the adds have queued before the watch starts, so that it cannot show up as an
    // extra list.
    processEvents();
    // The temporary service is gone after this statement; the stream has to keep working without
    // it.
    auto stream = seeds().watch();
    std::vector<QStringList> seen;
    stream->listen([&](const SeedInventoryService::EntryList& list) {
        QStringList ids;
        for (const auto& e : list)
            ids << e.variety.id;
        seen.push_back(ids);
    });
    processEvents();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], (QStringList{QStringLiteral("kale-unspec"), QStringLiteral("roma"),
                                    QStringLiteral("basil-unspec")}));

    addPlanPlanting(db(), {.id = QStringLiteral("k"),
                           .varietyId = unspecified(QStringLiteral("kale")),
                           .started = on(2025, 5, 1)});
    processEvents();
    EXPECT_EQ(seen.size(), 1u) << "a planting alone does not re-run the list";
    add(QStringLiteral("onion-unspec"));
    processEvents();
    ASSERT_EQ(seen.size(), 2u);
    // The re-run also picks up the planting made before it: kale moves from first to last with
    // 2025, behind roma with 2022 and basil with 2024.
    EXPECT_EQ(seen[1], (QStringList{QStringLiteral("onion-unspec"), QStringLiteral("roma"),
                                    QStringLiteral("basil-unspec"), QStringLiteral("kale-unspec")}));
}

} // namespace
} // namespace vd
