#include "data/services/apiary/hive_log_queries.h"

#include "support/garden_rows.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

TEST(HiveLogQueriesTest, TheListHoldsActiveHivesByNameWithTheirLatestInspection) {
    TempDatabase temp;
    GardenDatabase& db = temp.db();
    addGardenProfile(db);
    addProperty(db, QStringLiteral("home"));
    addHive(db, QStringLiteral("h1"), QStringLiteral("blue"), QStringLiteral("home"));
    addHive(db, QStringLiteral("h2"), QStringLiteral("Amber"), std::nullopt);
    addHive(db, QStringLiteral("h3"), QStringLiteral("Old"), QStringLiteral("home"), HiveStatus::archived);
    const QDateTime first = QDateTime::fromSecsSinceEpoch(1'750'000'000);
    addInspection(db, QStringLiteral("i1"), QStringLiteral("h1"), first);
    addInspection(db, QStringLiteral("i2"), QStringLiteral("h1"), first.addDays(7));

    HiveLogQueries queries(db);
    const std::vector<LoggedTarget> expected{
        {QStringLiteral("h2"), QStringLiteral("Amber"), std::nullopt},
        {QStringLiteral("h1"), QStringLiteral("blue"), first.addDays(7)}};
    EXPECT_EQ(queries.activeHivesWithLastInspection(), expected);
    QStringList active = queries.activeHiveIds();
    active.sort();
    EXPECT_EQ(active, (QStringList{QStringLiteral("h1"), QStringLiteral("h2")}));
    EXPECT_EQ(queries.hiveName(QStringLiteral("h3")), QStringLiteral("Old"));
    EXPECT_FALSE(queries.hiveName(QStringLiteral("gone")));
}

} // namespace
} // namespace vd
