#include "data/services/apiary/hive_genetics_service.h"

#include "data/db/garden_database.h"
#include "data/tables/hive_events_table.h"
#include "data/tables/hive_inspections_table.h"
#include "platform/clock.h"
#include "support/garden_rows.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

struct GeneticsRating {
    std::optional<std::int64_t> temperament{};
    std::optional<std::int64_t> brood{};
    std::optional<std::int64_t> mites{};
};

class GeneticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        addHive(db(), QStringLiteral("hm"), QStringLiteral("Mother's"), std::nullopt);
        addHive(db(), QStringLiteral("h"), QStringLiteral("Daughter's"), std::nullopt);
    }
    GardenDatabase& db() { return temp.db(); }
    static QDateTime on(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(12, 0)); }
    void queen(const char* id, const char* hive, QueenOrigin origin, QDateTime introduced,
               std::optional<QString> mother = {}, std::optional<QDateTime> ended = {}) {
        db().queens().insert(QueensCompanion{.id = id,
                                             .hiveId = hive,
                                             .origin = origin,
                                             .sourceQueenId = mother,
                                             .introductionDate = introduced,
                                             .endDate = ended});
    }
    void inspect(const char* hive, QDateTime from, const std::vector<GeneticsRating>& ratings) {
        for (const GeneticsRating& r : ratings) {
            db().hiveInspections().insert(HiveInspectionsCompanion{.id = QStringLiteral("i%1").arg(++ids),
                                                                   .hiveId = hive,
                                                                   .inspectedAt = from,
                                                                   .broodPatternRating = r.brood,
                                                                   .varroaCount = r.mites,
                                                                   .temperament = r.temperament});
            from = from.addDays(7);
        }
    }
    void swarm(const char* hive, QDateTime at) {
        db().hiveEvents().insert(HiveEventsCompanion{.id = QStringLiteral("s%1").arg(++ids),
                                                     .hiveId = hive,
                                                     .eventType = HiveEventType::swarmed,
                                                     .occurredAt = at});
    }
    HiveGenetics rate(const char* id) {
        return HiveGeneticsService(db()).geneticsForQueen(*db().queens().findById(QString::fromLatin1(id)));
    }
    // The mother: purchased, rated 3 / 4 / 5 (hygienic from a count of 1), no swarm.
    void ratedMother() {
        queen("m", "hm", QueenOrigin::purchased, on(2024, 1, 1), {}, on(2025, 1, 1));
        inspect("hm", on(2024, 4, 1),
                std::vector<GeneticsRating>(8, {.temperament = 3, .brood = 4, .mites = 1}));
    }

    TempDatabase temp;
    ScopedClock clock{on(2026, 1, 1)};
    int ids = 0;
};

TEST_F(GeneticsTest, APurchasedQueenIsJudgedOnHerOwnRecord) {
    queen("p", "h", QueenOrigin::purchased, on(2025, 3, 1));
    inspect("h", on(2025, 4, 1),
            {{2, 4, 0}, {2, 5, 1}, {3, std::nullopt, 2}, {std::nullopt, std::nullopt, 8}, {}});
    swarm("h", on(2025, 1, 1)); // before her introduction
    const HiveGenetics g = rate("p");
    EXPECT_EQ(g.lineage.size(), 1u);
    EXPECT_EQ(g.ownInspectionCount, 5);
    EXPECT_EQ(g.inheritedWeight, 0.3);
    EXPECT_EQ(g.ownWeight, 0.7);
    EXPECT_NEAR(*g.temperamentScore, 6 - 7.0 / 3, 1e-9);
    EXPECT_EQ(*g.broodScore, 4.5);
    EXPECT_EQ(*g.hygienicScore, 3.75);
    EXPECT_EQ(g.swarmScore, 5);
    EXPECT_FALSE(g.inheritsFromAncestor());
    EXPECT_NEAR(g.compositeScore(), (6 - 7.0 / 3 + 4.5 + 3.75 + 5) / 4, 1e-9);
}

TEST_F(GeneticsTest, ADaughterLeansOnHerMotherTheLessSheIsSeen) {
    ratedMother();
    queen("d", "h", QueenOrigin::supersedure, on(2025, 2, 1), QStringLiteral("m"));
    HiveGenetics g = rate("d");
    ASSERT_EQ(g.lineage.size(), 2u);
    EXPECT_TRUE(g.inheritsFromAncestor());
    EXPECT_EQ(g.temperamentScore, 3.0);
    EXPECT_EQ(g.broodScore, 4.0);
    EXPECT_EQ(g.hygienicScore, 5.0);
    EXPECT_EQ(g.swarmScore, 5.0);

    inspect("h", on(2025, 3, 1), {{.temperament = 1}, {.temperament = 1}});
    g = rate("d");
    EXPECT_NEAR(*g.temperamentScore, 5 * 0.4 + 3 * 0.6, 1e-9) << "3.8";
    EXPECT_EQ(g.broodScore, 4.0) << "never rated: the mother's score unchanged";

    inspect("h", on(2025, 5, 1), std::vector<GeneticsRating>(7, {.temperament = 5}));
    g = rate("d");
    EXPECT_EQ(g.ownInspectionCount, 9);
    EXPECT_FALSE(g.inheritsFromAncestor());
    EXPECT_NEAR(*g.temperamentScore, 6 - (2 + 35) / 9.0, 1e-9);
    EXPECT_EQ(g.broodScore, 4.0);
}

TEST_F(GeneticsTest, SwarmsInHerReignLowerTheSwarmScore) {
    queen("p", "h", QueenOrigin::raised, on(2025, 3, 1));
    swarm("h", on(2025, 5, 1));
    swarm("h", on(2025, 6, 1));
    EXPECT_EQ(rate("p").swarmScore, 3);
    EXPECT_FALSE(rate("p").temperamentScore);
}

TEST_F(GeneticsTest, ALoopOfMotherLinksEnds) {
    db().execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    queen("a", "h", QueenOrigin::supersedure, on(2025, 3, 1), QStringLiteral("b"));
    queen("b", "hm", QueenOrigin::splitFromHive, on(2024, 3, 1), QStringLiteral("a"), on(2025, 3, 1));
    inspect("hm", on(2024, 4, 1), {{.temperament = 2}});
    const HiveGenetics g = rate("a");
    ASSERT_EQ(g.lineage.size(), 2u);
    EXPECT_EQ(g.lineage[1].id, QStringLiteral("b"));
    EXPECT_EQ(g.temperamentScore, 4.0) << "b's own rating, her loop back to a cut";
}

TEST_F(GeneticsTest, TheCurrentQueenIsTheLatestWithoutAnEnd) {
    queen("gone", "h", QueenOrigin::purchased, on(2024, 3, 1), {}, on(2025, 1, 1));
    HiveGeneticsService service(db());
    EXPECT_FALSE(service.currentGeneticsFor(QStringLiteral("h")));
    queen("now", "h", QueenOrigin::purchased, on(2025, 2, 1));
    const auto g = service.currentGeneticsFor(QStringLiteral("h"));
    ASSERT_TRUE(g);
    EXPECT_EQ(g->queen.id, QStringLiteral("now"));

    Queen removed = g->queen;
    removed.id = QStringLiteral("removed");
    EXPECT_EQ(service.geneticsForQueen(removed).ownInspectionCount, 0) << "a queen whose row is gone";
}

} // namespace
} // namespace vd
