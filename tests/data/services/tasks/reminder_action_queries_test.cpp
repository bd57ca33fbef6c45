#include "data/services/tasks/reminder_action_queries.h"

#include "data/tables/flock_events_table.h"
#include "data/tables/honey_harvests_table.h"
#include "data/tables/planting_zones_table.h"
#include "support/garden_rows.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

TEST(ReminderActionQueriesTest, LogsAreCountedPerTarget) {
    test::TempDatabase temp;
    GardenDatabase& db = temp.db();
    test::addGardenProfile(db);
    test::addProperty(db, QStringLiteral("home"));
    test::addHive(db, QStringLiteral("h1"), QStringLiteral("Blue"), std::nullopt);
    test::addHive(db, QStringLiteral("h2"), QStringLiteral("Red"), std::nullopt);
    test::addFlock(db, QStringLiteral("f1"), QStringLiteral("Layers"), std::nullopt);
    const QDateTime at = QDateTime::fromSecsSinceEpoch(1'750'000'000);
    test::addInspection(db, QStringLiteral("i1"), QStringLiteral("h1"), at);
    test::addInspection(db, QStringLiteral("i2"), QStringLiteral("h1"), at.addDays(1));
    test::addInspection(db, QStringLiteral("i3"), QStringLiteral("h2"), at);
    test::addEggLog(db, QStringLiteral("e1"), QStringLiteral("f1"), at);
    db.honeyHarvests().insert(
        {.id = QStringLiteral("hh"), .hiveId = QStringLiteral("h2"), .harvestedAt = at, .weight = 3});
    db.flockEvents().insert({.id = QStringLiteral("fe"),
                             .flockId = QStringLiteral("f1"),
                             .eventType = FlockEventType::fed,
                             .occurredAt = at});

    ReminderActionQueries queries(db);
    struct Case {
        WorkLog log;
        const char* target;
        std::int64_t count;
    };
    const Case cases[] = {
        {WorkLog::hiveInspection, "h1", 2}, {WorkLog::hiveInspection, "h2", 1},
        {WorkLog::honeyHarvest, "h1", 0},   {WorkLog::honeyHarvest, "h2", 1},
        {WorkLog::eggLog, "f1", 1},         {WorkLog::flockEvent, "f1", 1},
        {WorkLog::livestockEvent, "f1", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.log) << " " << c.target);
        EXPECT_EQ(queries.logCount(c.log, QString::fromLatin1(c.target)), c.count);
    }
}

TEST(ReminderActionQueriesTest, ASuccessionSowingStartsFromTheCropAndPlotsOfItsPlanting) {
    test::TempDatabase temp;
    GardenDatabase& db = temp.db();
    test::addGardenProfile(db);
    test::addProperty(db, QStringLiteral("home"));
    test::addGardenPlot(db, QStringLiteral("a"), QStringLiteral("home"), QStringLiteral("Bed A"));
    test::addGardenPlot(db, QStringLiteral("b"), QStringLiteral("home"), QStringLiteral("Bed B"));
    db.crops().insert({.id = QStringLiteral("let"), .name = QStringLiteral("Lettuce")});
    db.varieties().insert({.id = QStringLiteral("let-1"),
                           .cropId = QStringLiteral("let"),
                           .name = QStringLiteral("Butterhead")});
    test::addGardenPlanting(db, {.id = QStringLiteral("p1"), .varietyId = QStringLiteral("let-1")});
    for (const char* plot : {"a", "b"})
        db.plantingZones().insert({.plantingId = QStringLiteral("p1"), .zoneId = QString::fromLatin1(plot)});

    ReminderActionQueries queries(db);
    const auto sowing = queries.successionSowing(QStringLiteral("p1"));
    ASSERT_TRUE(sowing);
    ASSERT_TRUE(sowing->crop);
    EXPECT_EQ(sowing->crop->name, QStringLiteral("Lettuce"));
    QStringList plots = sowing->plotIds;
    plots.sort();
    EXPECT_EQ(plots, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_FALSE(queries.successionSowing(QStringLiteral("gone")));
}

} // namespace
} // namespace vd
