/*
 * Tests the list of plantings that are started but not yet placed in a plot. add() writes
 * plantings in different states, items() reads the matching ones for a place, and watch() delivers
 * the list again after a change. The remaining functions are static and work on a list or a date
 * alone, so their test needs no database.
 */
#include "data/services/planning/nursery_service.h"

#include "support/planning_rows.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using test::addPlanCrop;
using test::addPlanPlanting;
using test::on;

class NurseryServiceTest : public ::testing::Test {
protected:
    // With two places present, items() without an argument has to choose one; the tests expect
    // "home", whose number is the higher. Roma is a named variety, while the beans use their
    // crop's unspecified one.
    void SetUp() override {
        test::addPlanningPlace(db(), QStringLiteral("away"), 1'600'000'000);
        test::addPlanningPlace(db(), QStringLiteral("home"), 1'700'000'000);
        addPlanCrop(db(), {.id = "tomato", .name = "Tomato"});
        addPlanCrop(db(), {.id = "bean", .name = "bean"});
        db().varieties().insert(VarietiesCompanion{.id = "roma", .cropId = "tomato", .name = "Roma"});
    }
    // placed is stored as the planting's quantity and sown as sown_quantity. The latter is written
    // by a separate UPDATE and only if given, so a test can have a planting without a sown count.
    void add(const char* id, const char* variety, PlantingStatus status, bool needsPlacement,
             std::optional<QString> place, QDateTime started, std::optional<std::int64_t> sown = std::nullopt,
             std::optional<std::int64_t> placed = std::nullopt) {
        addPlanPlanting(db(), {.id = id,
                               .varietyId = variety,
                               .status = status,
                               .started = started,
                               .placeId = place,
                               .needsPlacement = needsPlacement,
                               .quantity = placed});
        if (sown)
            db().execute(QStringLiteral("UPDATE plantings SET sown_quantity = ? WHERE id = ?"),
                         {*sown, QString::fromLatin1(id)});
    }
    GardenDatabase& db() { return m_file.db(); }
    test::TempDatabase m_file;
};

TEST_F(NurseryServiceTest, ListsActiveUnplacedPlantingsOfThisPlaceAndOfNone) {
    // Only the first two belong in the list. The others each differ in one respect: another place,
    // planned, archived, or already placed.
    add("roma", "roma", PlantingStatus::active, true, QStringLiteral("home"), on(2026, 3, 2), 12, 5);
    add("legacy", "bean-unspec", PlantingStatus::active, true, std::nullopt, on(2026, 3, 1));
    add("other-place", "bean-unspec", PlantingStatus::active, true, QStringLiteral("away"), on(2026, 3, 1));
    add("planned", "bean-unspec", PlantingStatus::planned, true, QStringLiteral("home"), on(2026, 3, 1));
    add("archived", "bean-unspec", PlantingStatus::archived, true, QStringLiteral("home"), on(2026, 3, 1));
    add("placed", "bean-unspec", PlantingStatus::active, false, QStringLiteral("home"), on(2026, 3, 1));
    const auto items = NurseryService(db()).items();
    ASSERT_EQ(items.size(), 2u);
    // "legacy" has no place and is listed everywhere. It comes first because it started a day
    // before "roma".
    EXPECT_EQ(items[0].plantingId, "legacy");
    EXPECT_EQ(items[0].label, "bean");
    EXPECT_EQ(items[1].label, "Tomato — Roma");
    // 12 sown less 5 placed leaves 7. Without a sown count there is nothing to subtract from, so
    // the text is empty.
    EXPECT_EQ(NurseryService::remainingText(items[1]), "Remaining: 7 of 12");
    EXPECT_EQ(NurseryService::remainingText(items[0]), "");
    // Another place sees its own and the placeless one.
    EXPECT_EQ(NurseryService(db()).items(QStringLiteral("away")).size(), 2u);
}

TEST_F(NurseryServiceTest, StreamDropsAPlantingOncePlaced) {
    add("roma", "roma", PlantingStatus::active, true, QStringLiteral("home"), on(2026, 3, 2), 12);
    auto stream = NurseryService::watch(db());
    std::vector<NurseryItem> last;
    // Each delivery replaces the list, so after events are processed last holds the newest state.
    stream->listen([&](const std::vector<NurseryItem>& items) { last = items; });
    test::processEvents();
    ASSERT_EQ(last.size(), 1u);
    // Placing 5 of 12 changes the remaining count but keeps the planting listed; only clearing
    // needsPlacement takes it out.
    db().plantings().update(PlantingsCompanion{.quantity = std::int64_t{5}}, QStringLiteral("\"id\" = ?"),
                            {QStringLiteral("roma")});
    test::processEvents();
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(NurseryService::remainingText(last[0]), "Remaining: 7 of 12");
    db().plantings().update(PlantingsCompanion{.needsPlacement = false}, QStringLiteral("\"id\" = ?"),
                            {QStringLiteral("roma")});
    test::processEvents();
    EXPECT_TRUE(last.empty());
}

TEST(NurseryItemsTest, SearchSortAndAge) {
    const std::vector<NurseryItem> items = {
        {.plantingId = "1", .label = "Tomato — Roma", .startedDate = on(2026, 3, 1)},
        {.plantingId = "2", .label = "Carrot", .startedDate = on(2026, 3, 5)},
        {.plantingId = "3", .label = "bean", .startedDate = on(2026, 3, 3)},
    };
    auto ids = [](const std::vector<NurseryItem>& v) {
        QStringList out;
        for (const auto& i : v)
            out << i.plantingId;
        return out.join(',');
    };
    // oldestFirst returns the list in the order given, here 1, 2, 3, while newestFirst sorts by
    // date. Alphabetical order ignores case; otherwise "bean" would come after "Tomato".
    EXPECT_EQ(ids(NurseryService::visibleItems(items, "", NurserySort::oldestFirst)), "1,2,3");
    EXPECT_EQ(ids(NurseryService::visibleItems(items, "", NurserySort::alphabetical)), "3,2,1");
    EXPECT_EQ(ids(NurseryService::visibleItems(items, "", NurserySort::newestFirst)), "2,3,1");
    // The search text is trimmed and matched without regard to case, so "  tom " finds "Tomato".
    EXPECT_EQ(ids(NurseryService::visibleItems(items, "  tom ", NurserySort::oldestFirst)), "1");
    EXPECT_EQ(ids(NurseryService::visibleItems(items, "zzz", NurserySort::oldestFirst)), "");

    // Age counts calendar days, not hours: 23:00 the evening before is only 10 hours back but
    // reads "1 day ago". A start later today or in the future reads "today" and never a negative
    // age.
    const QDateTime now = on(2026, 3, 10, 9);
    EXPECT_EQ(NurseryService::ageText(on(2026, 3, 10, 23), now), "today");
    EXPECT_EQ(NurseryService::ageText(on(2026, 4, 1), now), "today");
    EXPECT_EQ(NurseryService::ageText(on(2026, 3, 9, 23), now), "1 day ago");
    EXPECT_EQ(NurseryService::ageText(on(2026, 3, 5), now), "5 days ago");
    EXPECT_EQ(NurseryService::methodLabel(StartedMethod::transplant), "Indoor sow");
}

} // namespace
} // namespace vd
