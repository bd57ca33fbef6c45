#include "data/services/tasks/chore_log_mutator.h"

#include "data/errors.h"
#include "data/tables/compost_bins_table.h"
#include "data/tables/compost_events_table.h"
#include "data/tables/watering_events_table.h"
#include "platform/clock.h"
#include "support/plant_rows.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

const QDateTime kChoreLogNow(QDate(2026, 5, 20), QTime(10, 0));

class ChoreLogMutatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        addPlace(db(), QStringLiteral("home"));
        addPlantCrop(db(), {.id = QStringLiteral("tom"), .name = QStringLiteral("Tomato")});
        addPlantRow(db(), {.id = QStringLiteral("p1"), .varietyId = QStringLiteral("tom-unspec")});
        addPlantRow(db(), {.id = QStringLiteral("p2"), .varietyId = QStringLiteral("tom-unspec")});
        db().compostBins().insert({.id = QStringLiteral("bin"),
                                   .userProfileId = QStringLiteral("u1"),
                                   .name = QStringLiteral("Bin 1"),
                                   .method = CompostMethod::hotPile,
                                   .startedAt = kChoreLogNow.addDays(-30)});
    }
    GardenDatabase& db() { return temp.db(); }
    ChoreLogMutator mutator() {
        return ChoreLogMutator(db(), [this] { return QStringLiteral("row-%1").arg(++ids); });
    }
    std::vector<WateringEvent> waterings() {
        return db().wateringEvents().select({}, {}, QStringLiteral("rowid"));
    }

    TempDatabase temp;
    ScopedClock clock{kChoreLogNow};
    int ids = 0;
};

TEST_F(ChoreLogMutatorTest, AWateringIsOneRowPerPlantingOrOneForTheWholeGarden) {
    struct Case {
        QStringList plantings;
        std::optional<double> depth;
        std::vector<std::optional<QString>> rows; // the planting of each row
    };
    const Case cases[] = {
        {{}, 0.25, {std::nullopt}},
        {{QStringLiteral("p1"), QStringLiteral("p2")},
         std::nullopt,
         {QStringLiteral("p1"), QStringLiteral("p2")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plantings.join(u',').toStdString());
        db().wateringEvents().deleteWhere(QStringLiteral("1"), {});
        const QStringList ids = mutator().logWatering(c.plantings, c.depth);
        const auto rows = waterings();
        ASSERT_EQ(rows.size(), c.rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].id, ids[qsizetype(i)]);
            EXPECT_EQ(rows[i].plantingId, c.rows[i]);
            EXPECT_EQ(rows[i].occurredAt, kChoreLogNow);
            EXPECT_EQ(rows[i].depthInches, c.depth);
        }
    }
}

// A watering over several plantings is whole: one that is gone leaves no row for the others.
TEST_F(ChoreLogMutatorTest, AWateringThatFailsPartWayLeavesNoRows) {
    EXPECT_THROW(mutator().logWatering({QStringLiteral("p1"), QStringLiteral("gone")}, 0.5), SqliteError);
    EXPECT_TRUE(waterings().empty());
}

TEST_F(ChoreLogMutatorTest, CompostWorkIsLoggedOnTheBinNow) {
    const QString turned = mutator().logCompost(QStringLiteral("bin"), CompostEventType::turned);
    const QString checked =
        mutator().logCompost(QStringLiteral("bin"), CompostEventType::temperatureCheck, 131.0);
    const auto turnRow = db().compostEvents().findById(turned);
    const auto checkRow = db().compostEvents().findById(checked);
    ASSERT_TRUE(turnRow && checkRow);
    EXPECT_EQ(turnRow->binId, QStringLiteral("bin"));
    EXPECT_EQ(turnRow->type, CompostEventType::turned);
    EXPECT_EQ(turnRow->occurredAt, kChoreLogNow);
    EXPECT_FALSE(turnRow->tempF);
    EXPECT_EQ(checkRow->type, CompostEventType::temperatureCheck);
    EXPECT_EQ(checkRow->tempF, 131.0);
}

TEST_F(ChoreLogMutatorTest, CompostWorkOnABinThatIsGoneIsRefused) {
    EXPECT_THROW(mutator().logCompost(QStringLiteral("gone"), CompostEventType::watered), SqliteError);
    EXPECT_EQ(db().compostEvents().count(), 0);
}

} // namespace
} // namespace vd
