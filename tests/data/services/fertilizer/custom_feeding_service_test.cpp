/*
 * Checks how a crop's custom feeding schedule is saved, read, watched and removed, in a temporary
 * database that holds one tomato crop. The tests act through short-lived service objects and then
 * mostly read the tables directly, so they judge the rows themselves. One rule links them: a crop
 * has one schedule in effect, and where two rows exist the later updatedAt decides. Removal is
 * judged by the row that goes and the tombstone it leaves.
 */
#include "data/services/fertilizer/custom_feeding_service.h"

#include "data/tables/deleted_rows_table.h"
#include "platform/clock.h"
#include "support/plant_rows.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

class CustomFeedingServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        addPlantCrop(db(), {.id = QStringLiteral("tomato"), .name = QStringLiteral("Tomato")});
    }
    GardenDatabase& db() { return temp.db(); }
    // Each call builds a new service, but the counter lives in the fixture, so a second new id
    // would be prog-2 and not prog-1 again.
    CustomFeedingService service() {
        return CustomFeedingService(db(), [this] { return QStringLiteral("prog-%1").arg(++ids); });
    }
    // Writes past the service, because saving keeps one row per crop and could not set up two.
    void insertRow(const QString& id, qint64 updatedAt, const QString& json) {
        db().customFeedingPrograms().insert({.id = id,
                                             .cropId = QStringLiteral("tomato"),
                                             .stagesJson = json,
                                             .updatedAt = QDateTime::fromSecsSinceEpoch(updatedAt)});
    }

    TempDatabase temp;
    int ids = 0;
};

const std::vector<CustomFeedingStage> kTwo{{QStringLiteral("Base"), 0, FeedingEmphasis::lowN, {}, {}},
                                           {QStringLiteral("Side"), 4, FeedingEmphasis::nLead, {}, {}}};

TEST_F(CustomFeedingServiceTest, SavingTwiceKeepsOneRow) {
    ScopedClock clock(day(2026, 5, 1));
    service().save(QStringLiteral("tomato"), false, kTwo);
    service().save(QStringLiteral("tomato"), true, {kTwo[1]});
    const auto rows = db().customFeedingPrograms().all();
    ASSERT_EQ(rows.size(), 1u);
    // Still prog-1: the second save reused the row, where a second insert would have shown prog-2.
    EXPECT_EQ(rows[0].id, QStringLiteral("prog-1"));
    EXPECT_TRUE(rows[0].isPerennial);
    EXPECT_EQ(decodeCustomStages(rows[0].stagesJson), std::vector<CustomFeedingStage>{kTwo[1]});
}

// After a sync two rows may stand for one crop: reading, saving and removing all take the newest.
TEST_F(CustomFeedingServiceTest, TwoRowsForOneCropActOnTheNewest) {
    insertRow(QStringLiteral("old"), 1'700'000'000, QStringLiteral("[]"));
    insertRow(QStringLiteral("new"), 1'750'000'000, encodeCustomStages(kTwo));
    EXPECT_EQ(service().forCrop(QStringLiteral("tomato"))->id, QStringLiteral("new"));

    auto stream = CustomFeedingService::watchForCrop(db(), QStringLiteral("tomato"));
    // Stays unset until the stream delivers, while a delivered "no schedule" becomes an empty
    // string, so the two cannot be confused.
    std::optional<QString> seen;
    stream->listen([&](const std::optional<CustomFeedingProgram>& p) { seen = p ? p->id : QString(); });
    test::processEvents();
    EXPECT_EQ(seen, QStringLiteral("new"));

    // The old row holds [] and the new one two stages, so saving a single stage shows which row
    // was written.
    service().save(QStringLiteral("tomato"), false, {kTwo[0]});
    EXPECT_EQ(db().customFeedingPrograms().findById(QStringLiteral("old"))->stagesJson, QStringLiteral("[]"));
    EXPECT_EQ(
        decodeCustomStages(db().customFeedingPrograms().findById(QStringLiteral("new"))->stagesJson).size(),
        1u);

    EXPECT_TRUE(service().remove(QStringLiteral("tomato")));
    EXPECT_FALSE(db().customFeedingPrograms().findById(QStringLiteral("new")));
    EXPECT_TRUE(db().customFeedingPrograms().findById(QStringLiteral("old")));
}

TEST_F(CustomFeedingServiceTest, RemoveKeepsTheRowInItsTombstoneAndWithoutAScheduleWritesNothing) {
    EXPECT_FALSE(service().remove(QStringLiteral("tomato")));
    EXPECT_EQ(db().deletedRows().count(), 0);

    service().save(QStringLiteral("tomato"), false, kTwo);
    EXPECT_TRUE(service().remove(QStringLiteral("tomato")));
    const auto tombstones = db().deletedRows().all();
    ASSERT_EQ(tombstones.size(), 1u);
    EXPECT_EQ(tombstones[0].entityTable, QStringLiteral("custom_feeding_programs"));
    EXPECT_EQ(tombstones[0].rowId, QStringLiteral("prog-1"));
    // The payload keeps the stages, so the label Side can still be found once the row is gone.
    ASSERT_TRUE(tombstones[0].payloadJson);
    EXPECT_TRUE(tombstones[0].payloadJson->contains(QStringLiteral("Side")));
}

} // namespace
} // namespace vd
