#include "data/services/apiary/hive_queries.h"

#include "data/tables/apiaries_table.h"
#include "data/tables/hive_location_periods_table.h"
#include "data/tables/honey_harvests_table.h"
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
    for (const Case& c : cases) {
        EXPECT_EQ(hiveIdsOf(queries.activeHives(c.place)), c.ids) << c.place.value_or("none").toStdString();
        const auto first = queries.firstActiveHive(c.place);
        ASSERT_TRUE(first);
        EXPECT_EQ(first->id, c.ids.front());
    }
    TempDatabase none;
    EXPECT_FALSE(HiveQueries(none.db()).firstActiveHive(std::nullopt));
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

// The edges of a stay and each fallback, one case each.
TEST_F(HiveQueriesTest, TheCoveringStayAndEachFallback) {
    addYard(QStringLiteral("blank"), QStringLiteral("Field"), std::nullopt, std::nullopt);
    const QDateTime t0 = QDateTime::fromSecsSinceEpoch(1'750'000'000);
    const auto stay = [&](const char* id, const char* hive, QDateTime from, std::optional<QDateTime> until,
                          std::optional<QString> yard, std::optional<double> lat, std::optional<double> lng,
                          std::optional<QString> label = std::nullopt) {
        db.hiveLocationPeriods().insert(HiveLocationPeriodsCompanion{.id = QString::fromLatin1(id),
                                                                     .hiveId = QString::fromLatin1(hive),
                                                                     .destinationApiaryId = yard,
                                                                     .label = label,
                                                                     .latitude = lat,
                                                                     .longitude = lng,
                                                                     .startedAt = from,
                                                                     .endedAt = until});
    };
    // "edge": away for exactly one day. "open": two stays without an end.
    addHive(db, QStringLiteral("edge"), QStringLiteral("Edge"), QStringLiteral("home"));
    stay("e1", "edge", t0, t0.addDays(1), std::nullopt, 40.0, -70.0, QStringLiteral("Meadow"));
    addHive(db, QStringLiteral("open"), QStringLiteral("Open"), QStringLiteral("home"));
    stay("o1", "open", t0, std::nullopt, std::nullopt, 41.0, -71.0, QStringLiteral("First"));
    stay("o2", "open", t0.addDays(2), std::nullopt, QStringLiteral("blank"), 42.0, -72.0);
    addHive(db, QStringLiteral("lost"), QStringLiteral("Lost"), QStringLiteral("home"));
    stay("l1", "lost", t0, std::nullopt, QStringLiteral("blank"), std::nullopt, std::nullopt);
    // At home in a yard without a position, the hive itself placed.
    addHive(db, QStringLiteral("placed"), QStringLiteral("Placed"), QStringLiteral("home"));
    db.hives().update(
        HivesCompanion{.latitude = 45.0, .longitude = -75.0, .apiaryId = QStringLiteral("blank")},
        QStringLiteral("\"id\" = 'placed'"));
    addHive(db, QStringLiteral("bare"), QStringLiteral("Bare"), QStringLiteral("home"));

    const struct {
        const char* name;
        const char* hive;
        QDateTime at;
        ResolvedHiveLocation expected;
    } cases[] = {
        {"a stay starting at that moment covers it",
         "edge",
         t0,
         {QStringLiteral("Meadow"), 40.0, -70.0, std::nullopt, false}},
        {"a stay ending at that moment does not",
         "edge",
         t0.addDays(1),
         {QStringLiteral("home"), 50.0, 8.0, std::nullopt, false}},
        {"of two open stays the later one",
         "open",
         t0.addDays(3),
         {QStringLiteral("away"), 42.0, -72.0, std::nullopt, false}},
        {"away with no position anywhere",
         "lost",
         t0.addDays(3),
         {.label = QStringLiteral("away"), .noCoordinates = true}},
        {"at home in an unplaced yard, the hive placed",
         "placed",
         t0,
         {QStringLiteral("Field"), 45.0, -75.0, QStringLiteral("blank"), false}},
        {"at home with no yard and no position: the place's",
         "bare",
         t0,
         {QStringLiteral("home"), 50.0, 8.0, std::nullopt, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(queries.resolveLocation(QString::fromLatin1(c.hive), c.at, QStringLiteral("home")),
                  c.expected);
    }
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

namespace vd {
namespace {

using namespace vd::test;

// The apiary's own harvests as the hive list shows them: their number and the newest few, as
// reading all of them newest first gives; a hive's harvests are not among them.
TEST_F(HiveQueriesTest, TheApiaryHarvestsHeadCountsThemAllAndHoldsTheNewest) {
    EXPECT_EQ(queries.apiaryHarvestsHead(5).count, 0);
    EXPECT_TRUE(queries.apiaryHarvestsHead(5).newest.empty());
    addHive(db, QStringLiteral("h1"), QStringLiteral("Blue"), QStringLiteral("home"));
    db.transaction([&] {
        for (int i = 0; i < 40; ++i)
            db.honeyHarvests().insert(HoneyHarvestsCompanion{
                .id = QStringLiteral("x%1").arg(i),
                .hiveId = i % 3 == 0 ? std::optional(QStringLiteral("h1")) : std::nullopt,
                .harvestedAt = QDateTime::fromSecsSinceEpoch(1'700'000'000 + (i * 7919 % 40) * 86400),
                .weight = 10.0 + i});
    });
    const auto all = db.honeyHarvests().select(QStringLiteral("\"hive_id\" IS NULL"), {},
                                               QStringLiteral("\"harvested_at\" DESC"));
    for (const int newest : {1, 5, 26, 30}) {
        SCOPED_TRACE(newest);
        const ApiaryHarvestsHead head = queries.apiaryHarvestsHead(newest);
        EXPECT_EQ(head.count, 26);
        QStringList expected, got;
        for (std::size_t i = 0; i < all.size() && i < std::size_t(newest); ++i)
            expected << all[i].id;
        for (const auto& h : head.newest)
            got << h.id;
        EXPECT_EQ(got, expected);
    }
}

} // namespace
} // namespace vd
