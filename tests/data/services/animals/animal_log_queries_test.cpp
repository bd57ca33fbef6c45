/*
 * Checks the read side of the animal log against a temporary database: which flocks are offered
 * for logging, with the date of their last egg log, and what name is shown for a flock or an
 * animal. The tests insert rows straight into the tables and then compare whole results, so a
 * surplus or misplaced entry fails as well as a missing one.
 */
#include "data/services/animals/animal_log_queries.h"

#include "data/tables/livestock_table.h"
#include "support/garden_rows.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

TEST(AnimalLogQueriesTest, TheFlockListHoldsTheActivePlacesFlocksWithTheirLatestEggLog) {
    TempDatabase temp;
    GardenDatabase& db = temp.db();
    addGardenProfile(db);
    addProperty(db, QStringLiteral("away"), 0);
    addProperty(db, QStringLiteral("home"), 100); // the newest place is the active one
    addFlock(db, QStringLiteral("f1"), QStringLiteral("Layers"), QStringLiteral("home"));
    addFlock(db, QStringLiteral("f2"), QStringLiteral("Legacy"), std::nullopt);
    addFlock(db, QStringLiteral("f3"), QStringLiteral("Elsewhere"), QStringLiteral("away"));
    addFlock(db, QStringLiteral("f4"), QStringLiteral("Sold"), QStringLiteral("home"), FlockStatus::archived);
    const QDateTime day = QDateTime::fromSecsSinceEpoch(1'750'000'000);
    addEggLog(db, QStringLiteral("e1"), QStringLiteral("f1"), day);
    addEggLog(db, QStringLiteral("e2"), QStringLiteral("f1"), day.addDays(1));

    AnimalLogQueries queries(db);
    // f2 belongs to no place and is still listed, without a date since it has no log. f3 stands at
    // the place that is not active and f4 is archived, so both drop out. f1 was logged on day and
    // on day + 1 and carries the later date.
    const std::vector<LoggedTarget> expected{{QStringLiteral("f1"), QStringLiteral("Layers"), day.addDays(1)},
                                             {QStringLiteral("f2"), QStringLiteral("Legacy"), std::nullopt}};
    EXPECT_EQ(queries.flocksWithLastEggLog(), expected);
    EXPECT_EQ(queries.bundleFlockIds(), (QStringList{QStringLiteral("f1"), QStringLiteral("f2")}));
    // A name lookup is not bound to the active place: f3 is absent from the list above and still
    // gives its name.
    EXPECT_EQ(queries.flockName(QStringLiteral("f3")), QStringLiteral("Elsewhere"));
    EXPECT_FALSE(queries.flockName(QStringLiteral("gone")));
}

TEST(AnimalLogQueriesTest, AnAnimalIsNamedByItsNameElseItsGroup) {
    TempDatabase temp;
    GardenDatabase& db = temp.db();
    const QDateTime acquired = QDateTime::fromSecsSinceEpoch(1'700'000'000);
    db.livestock().insert({.id = QStringLiteral("bella"),
                           .kind = LivestockKind::goat,
                           .name = QStringLiteral("Bella"),
                           .groupLabel = QStringLiteral("Does"),
                           .acquiredDate = acquired});
    db.livestock().insert({.id = QStringLiteral("herd"),
                           .kind = LivestockKind::sheep,
                           .groupLabel = QStringLiteral("Ewes"),
                           .acquiredDate = acquired});
    db.livestock().insert(
        {.id = QStringLiteral("plain"), .kind = LivestockKind::pig, .acquiredDate = acquired});
    AnimalLogQueries queries(db);
    // Bella has a name and a group label, and the name wins.
    EXPECT_EQ(queries.livestockName(QStringLiteral("bella")), QStringLiteral("Bella"));
    EXPECT_EQ(queries.livestockName(QStringLiteral("herd")), QStringLiteral("Ewes"));
    // With neither name nor label the result is present but empty, which differs from the missing
    // result for an unknown id below.
    EXPECT_EQ(queries.livestockName(QStringLiteral("plain")), QString());
    EXPECT_FALSE(queries.livestockName(QStringLiteral("gone")));
}

} // namespace
} // namespace vd
