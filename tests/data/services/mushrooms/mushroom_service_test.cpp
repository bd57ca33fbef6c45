#include "data/services/mushrooms/mushroom_service.h"

#include "data/tables/deleted_rows_table.h"
#include "platform/clock.h"
#include "support/plant_rows.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

const QDateTime kStart = QDateTime::fromSecsSinceEpoch(1'760'000'000);
const QDateTime kHarvest = QDateTime(QDate(2026, 5, 2), QTime(0, 0));

class MushroomServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::addPlantCrop(m_temp.db(), {.id = QStringLiteral("oyster"),
                                         .name = QStringLiteral("Oyster mushroom"),
                                         .use = PlantUse::mushroom});
        test::addPlantRow(m_temp.db(),
                          {.id = QStringLiteral("m1"), .varietyId = QStringLiteral("oyster-unspec")});
    }
    Planting planting() { return test::plantingOf(m_temp.db(), QStringLiteral("m1")); }

    test::TempDatabase m_temp;
    QDateTime m_now = kStart;
    ScopedClock m_clock{[this] { return m_now; }};
    MushroomService m_mushrooms{m_temp.db()};
};

TEST_F(MushroomServiceTest, StagesMayGoBackAndRewritingOneMovesTheStamp) {
    EXPECT_TRUE(m_mushrooms.setStage(QStringLiteral("m1"), MushroomStage::fruiting));
    EXPECT_EQ(planting().mushroomStage, MushroomStage::fruiting);
    m_now = kStart.addSecs(60);
    EXPECT_TRUE(m_mushrooms.setStage(QStringLiteral("m1"), MushroomStage::fruiting));
    EXPECT_EQ(planting().updatedAt, m_now);
    EXPECT_TRUE(m_mushrooms.setStage(QStringLiteral("m1"), MushroomStage::spawnRun));
    EXPECT_EQ(planting().mushroomStage, MushroomStage::spawnRun);
    EXPECT_FALSE(m_mushrooms.setStage(QStringLiteral("missing"), MushroomStage::spent));
}

TEST_F(MushroomServiceTest, FlushesStoreBlankNotesAndMissingAmountsAsNone) {
    const QString first = m_mushrooms.addFlush({.plantingId = QStringLiteral("m1"),
                                                .harvestedDate = kHarvest,
                                                .yieldAmount = 340,
                                                .yieldUnit = MushroomYieldUnit::grams,
                                                .notes = QStringLiteral(" first flush ")});
    const QString second = m_mushrooms.addFlush(
        {.plantingId = QStringLiteral("m1"), .harvestedDate = kHarvest, .notes = QStringLiteral("   ")});
    const auto flushes = m_mushrooms.flushes(QStringLiteral("m1"));
    ASSERT_EQ(flushes.size(), 2u);
    const auto& a = flushes[0].id == first ? flushes[0] : flushes[1];
    const auto& b = flushes[0].id == first ? flushes[1] : flushes[0];
    EXPECT_EQ(a.notes, QStringLiteral("first flush"));
    EXPECT_EQ(a.yieldAmount, 340);
    EXPECT_EQ(a.createdAt, kStart);
    EXPECT_EQ(b.id, second);
    EXPECT_FALSE(b.notes.has_value());
    EXPECT_FALSE(b.yieldAmount.has_value());
    EXPECT_FALSE(b.yieldUnit.has_value());

    EXPECT_TRUE(m_mushrooms.deleteFlush(first));
    const auto left = m_mushrooms.flushes(QStringLiteral("m1"));
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].id, second);
    EXPECT_EQ(m_temp.db().deletedRows().select(QStringLiteral("\"row_id\" = ?"), {first}).size(), 1u);
    EXPECT_FALSE(m_mushrooms.deleteFlush(first));
}

TEST_F(MushroomServiceTest, WatchFlushesListsNewestHarvestFirst) {
    auto stream = m_mushrooms.watchFlushes(QStringLiteral("m1"));
    std::vector<QDateTime> newest;
    stream->listen([&](const std::vector<MushroomFlush>& f) {
        if (!f.empty())
            newest.push_back(f.front().harvestedDate);
    });
    m_mushrooms.addFlush({.plantingId = QStringLiteral("m1"), .harvestedDate = kHarvest});
    test::processEvents();
    m_mushrooms.addFlush({.plantingId = QStringLiteral("m1"), .harvestedDate = kHarvest.addDays(-9)});
    test::processEvents();
    ASSERT_FALSE(newest.empty());
    EXPECT_EQ(newest.back(), kHarvest);
    EXPECT_EQ(stream->value()->size(), 2u);
}

} // namespace
} // namespace vd
