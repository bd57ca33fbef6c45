#include "data/services/apiary/hive_queries.h"

#include "data/tables/apiaries_table.h"
#include "data/tables/hive_location_periods_table.h"
#include "data/tables/queens_table.h"
#include "support/garden_rows.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

QStringList hiveIdsOf(const std::vector<Hive>& hives) {
    QStringList ids;
    for (const Hive& h : hives)
        ids << h.id;
    return ids;
}

class HiveQueriesTest : public ::testing::Test {
protected:
    HiveQueriesTest() {
        addGardenProfile(db);
        addProperty(db, QStringLiteral("home"), 0, 50.0, 8.0);
        addProperty(db, QStringLiteral("farm"), 1);
    }
    void addQueen(const QString& id, const QString& hiveId, int introducedDay,
                  std::optional<int> endedDay = {}) {
        QueensCompanion q{.id = id,
                          .hiveId = hiveId,
                          .introductionDate =
                              QDateTime::fromSecsSinceEpoch(1'700'000'000 + introducedDay * 86400)};
        if (endedDay)
            q.endDate = std::optional(QDateTime::fromSecsSinceEpoch(1'700'000'000 + *endedDay * 86400));
        db.queens().insert(q);
    }
    void addYard(const QString& id, const QString& name, std::optional<double> lat,
                 std::optional<double> lon) {
        db.apiaries().insert(ApiariesCompanion{.id = id, .name = name, .latitude = lat, .longitude = lon});
    }
    TempDatabase temp;
    GardenDatabase& db = temp.db();
    HiveQueries queries{db};
};

TEST_F(HiveQueriesTest, ActiveHivesAreThePlacesAndTheUnownedByteOrder) {
    addHive(db, QStringLiteral("h1"), QStringLiteral("blue"), QStringLiteral("home"));
    addHive(db, QStringLiteral("h2"), QStringLiteral("Zed"), std::nullopt);
    addHive(db, QStringLiteral("h3"), QStringLiteral("Old"), QStringLiteral("home"), HiveStatus::archived);
    addHive(db, QStringLiteral("h4"), QStringLiteral("Away"), QStringLiteral("farm"));

    struct Case {
        std::optional<QString> place;
        QStringList ids;
    };
    const Case cases[] = {
        {QStringLiteral("home"), {QStringLiteral("h2"), QStringLiteral("h1")}},
        {QStringLiteral("farm"), {QStringLiteral("h4"), QStringLiteral("h2")}},
        {std::nullopt, {QStringLiteral("h2")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hiveIdsOf(queries.activeHives(c.place)), c.ids) << c.place.value_or("none").toStdString();
    // Archived: off every list, still there by id.
    ASSERT_TRUE(queries.hiveById(QStringLiteral("h3")));
    EXPECT_EQ(queries.hiveById(QStringLiteral("h3"))->status, HiveStatus::archived);
    EXPECT_FALSE(queries.hiveById(QStringLiteral("gone")));
}

TEST_F(HiveQueriesTest, EmptyHivesAreQueenlessActiveHivesOfAnyPlaceButTheOne) {
    addHive(db, QStringLiteral("left"), QStringLiteral("Left"), QStringLiteral("home"));
    addHive(db, QStringLiteral("ended"), QStringLiteral("Ended"), QStringLiteral("farm"));
    addHive(db, QStringLiteral("reigning"), QStringLiteral("Reigning"), QStringLiteral("home"));
    addHive(db, QStringLiteral("bare"), QStringLiteral("Bare"), std::nullopt);
    addQueen(QStringLiteral("q1"), QStringLiteral("ended"), 1, 5);
    addQueen(QStringLiteral("q2"), QStringLiteral("reigning"), 1);
    addQueen(QStringLiteral("q3"), QStringLiteral("reigning"), 9);
    EXPECT_EQ(hiveIdsOf(queries.emptyHives(QStringLiteral("left"))),
              (QStringList{QStringLiteral("bare"), QStringLiteral("ended")}));
    ASSERT_TRUE(queries.currentQueen(QStringLiteral("reigning")));
    EXPECT_EQ(queries.currentQueen(QStringLiteral("reigning"))->id, QStringLiteral("q3"));
    EXPECT_FALSE(queries.currentQueen(QStringLiteral("ended")));
}

TEST_F(HiveQueriesTest, AHiveStandsAtItsCoveringStayElseAtHome) {
    addYard(QStringLiteral("mapped"), QStringLiteral("Orchard"), 51.0, 9.0);
    addYard(QStringLiteral("blank"), QStringLiteral("Field"), std::nullopt, std::nullopt);
    addHive(db, QStringLiteral("h"), QStringLiteral("H"), QStringLiteral("home"));
    const QDateTime t0 = QDateTime::fromSecsSinceEpoch(1'750'000'000);
    db.hiveLocationPeriods().insert(
        HiveLocationPeriodsCompanion{.id = QStringLiteral("p1"),
                                     .hiveId = QStringLiteral("h"),
                                     .destinationApiaryId = QStringLiteral("mapped"),
                                     .startedAt = t0,
                                     .endedAt = std::optional(t0.addDays(10))});
    db.hiveLocationPeriods().insert(
        HiveLocationPeriodsCompanion{.id = QStringLiteral("p2"),
                                     .hiveId = QStringLiteral("h"),
                                     .destinationApiaryId = QStringLiteral("blank"),
                                     .label = QStringLiteral("Field"),
                                     .startedAt = t0.addDays(20)});
    const auto at = [&](int day) {
        return queries.resolveLocation(QStringLiteral("h"), t0.addDays(day), QStringLiteral("home"));
    };
    EXPECT_EQ(at(5),
              (ResolvedHiveLocation{QStringLiteral("Orchard"), 51.0, 9.0, QStringLiteral("mapped"), false}));
    EXPECT_EQ(at(15), (ResolvedHiveLocation{QStringLiteral("home"), 50.0, 8.0, std::nullopt, false}));
    EXPECT_EQ(at(25), (ResolvedHiveLocation{.label = QStringLiteral("Field"), .noCoordinates = true}));
    EXPECT_EQ(queries.resolveLocation(QStringLiteral("none"), t0, QStringLiteral("home")),
              (ResolvedHiveLocation{.label = QStringLiteral("unknown"), .noCoordinates = true}));

    // A yard given a position later shows at once: nothing is kept between calls.
    db.apiaries().update(ApiariesCompanion{.latitude = 52.0, .longitude = 10.0},
                         QStringLiteral("\"id\" = 'blank'"));
    EXPECT_EQ(at(25),
              (ResolvedHiveLocation{QStringLiteral("Field"), 52.0, 10.0, QStringLiteral("blank"), false}));
}

TEST_F(HiveQueriesTest, TagsCarryTheHomeYardsNameElseTheFreeTextYard) {
    addYard(QStringLiteral("y"), QStringLiteral("North"), std::nullopt, std::nullopt);
    addHive(db, QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("home"));
    addHive(db, QStringLiteral("b"), QStringLiteral("B"), QStringLiteral("home"));
    addHive(db, QStringLiteral("c"), QStringLiteral("C"), QStringLiteral("home"));
    db.hives().update(HivesCompanion{.yard = QStringLiteral("old text"), .apiaryId = QStringLiteral("y")},
                      QStringLiteral("\"id\" = 'a'"));
    db.hives().update(HivesCompanion{.yard = QStringLiteral(" by the gate ")},
                      QStringLiteral("\"id\" = 'b'"));
    db.hives().update(HivesCompanion{.yard = QStringLiteral("   ")}, QStringLiteral("\"id\" = 'c'"));
    const auto tags = queries.tagsOf(queries.activeHives(QStringLiteral("home")));
    ASSERT_EQ(tags.size(), 3u);
    EXPECT_EQ(tags[0].yard, QStringLiteral("North"));
    EXPECT_EQ(tags[1].yard, QStringLiteral("by the gate"));
    EXPECT_EQ(tags[2].yard, QString());
}

TEST(HiveQueriesQuickList, TheListHoldsActiveHivesByNameWithTheirLatestInspection) {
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

    HiveQueries queries(db);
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
