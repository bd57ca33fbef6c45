/*
 * Runs the queen service and the queen cell mutator against a temporary database, then reads the
 * tables back to see what was written. The fixture seeds hives with and without a current queen,
 * and the tests replace, edit and add queens on top of that. Two rules recur: a hive's current
 * queen has to be ended before a queen born after a swarm can be added, and a refused call leaves
 * the rows as they were. Mother links between queens are followed both when a successor is stored
 * and when possible parents are listed.
 */
#include "data/services/apiary/queen_service.h"

#include "data/db/garden_database.h"
#include "data/errors.h"
#include "data/services/apiary/queen_cell_mutator.h"
#include "data/tables/queen_cells_table.h"
#include "platform/clock.h"
#include "support/garden_rows.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

// Introduction and end dates are offsets from this fixed moment, so the results do not depend on
// the day the tests run.
const QDateTime kQueenNow(QDate(2026, 5, 20), QTime(10, 0));

class QueenServiceTest : public ::testing::Test {
protected:
    // Hives go in before the queens that point at them, because foreign keys are enforced. "h1"
    // holds "p", the one seeded queen with a breed, "donor" holds "q", and "bare" has no queen.
    void SetUp() override {
        addGardenProfile(db());
        addProperty(db(), QStringLiteral("home"));
        addHive(db(), QStringLiteral("h1"), QStringLiteral("Blue"), QStringLiteral("home"));
        addHive(db(), QStringLiteral("donor"), QStringLiteral("Red"), QStringLiteral("home"));
        addHive(db(), QStringLiteral("bare"), QStringLiteral("Bare"), QStringLiteral("home"));
        addHive(db(), QStringLiteral("old"), QStringLiteral("Old"), QStringLiteral("home"),
                HiveStatus::archived);
        addQueen(QStringLiteral("p"), QStringLiteral("h1"), kQueenNow.addDays(-400), BeeBreed::carniolan);
        addQueen(QStringLiteral("q"), QStringLiteral("donor"), kQueenNow.addDays(-200));
    }
    GardenDatabase& db() { return temp.db(); }
    // Each call builds a new service, but the id counter lives in the fixture. Ids therefore run
    // on as new-1, new-2 and so forth across services, and two inserts in one test never collide.
    QueenService service() {
        return QueenService(db(), [this] { return QStringLiteral("new-%1").arg(++ids); });
    }
    // Inserts straight into the table, past the service's checks. This lets a test give one hive
    // several queens without an end date, or set up mother links freely.
    void addQueen(const QString& id, const QString& hive, const QDateTime& introduced,
                  std::optional<BeeBreed> breed = std::nullopt,
                  std::optional<QString> mother = std::nullopt) {
        db().queens().insert(QueensCompanion{.id = id,
                                             .hiveId = hive,
                                             .sourceQueenId = mother,
                                             .breed = breed,
                                             .introductionDate = introduced});
    }
    std::optional<Queen> queen(const QString& id) { return db().queens().findById(id); }
    // Keeps the order in which the service returns the options, which one test compares.
    QStringList optionIds(const QString& queenId) {
        QStringList out;
        for (const auto& o : service().parentOptions(queenId))
            out << o.queen.id;
        return out;
    }

    TempDatabase temp;
    ScopedClock clock{kQueenNow};
    int ids = 0;
};

TEST_F(QueenServiceTest, ReplacingEndsTheCurrentQueenAndResolvesTheMotherInTheSameWrite) {
    struct Case {
        const char* name;
        QueenOrigin origin;
        std::optional<QString> donor;
        std::optional<QString> mother;
    };
    // The origin decides the mother. After a swarm she is the queen being replaced, "p"; for a
    // split she is the queen of the donor hive, "q". A donor without a queen, the hive itself
    // named as donor, or a purchase leaves the mother empty.
    const Case cases[] = {
        {"after a swarm", QueenOrigin::virginAfterSwarm, std::nullopt, QStringLiteral("p")},
        {"split, donor with Q", QueenOrigin::splitFromHive, QStringLiteral("donor"), QStringLiteral("q")},
        {"split, donor without", QueenOrigin::splitFromHive, QStringLiteral("bare"), std::nullopt},
        {"split, this hive", QueenOrigin::splitFromHive, QStringLiteral("h1"), std::nullopt},
        {"purchased", QueenOrigin::purchased, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        // Puts the hive back to its seeded state for each case. Without clearing the end of "p",
        // the second round would fail, since a queen who has already been ended cannot be ended
        // again; the successors of earlier rounds are recognised by the prefix of the id
        // generator.
        db().execute(QStringLiteral("UPDATE queens SET end_date = NULL, end_reason = NULL WHERE id = 'p'"));
        db().execute(QStringLiteral("DELETE FROM queens WHERE id LIKE 'new-%'"));
        const auto id = service().replace({.hiveId = QStringLiteral("h1"),
                                           .currentQueenId = QStringLiteral("p"),
                                           .endDate = kQueenNow,
                                           .successor = SuccessorQueen{.name = QStringLiteral("  "),
                                                                       .introductionDate = kQueenNow,
                                                                       .origin = c.origin,
                                                                       .donorHiveId = c.donor}});
        ASSERT_TRUE(id) << c.name;
        // No end reason is passed in, yet the row gets one. The successor's name of two blanks is
        // stored as no name.
        EXPECT_EQ(queen(QStringLiteral("p"))->endReason, QueenEndReason::replacedByKeeper) << c.name;
        EXPECT_EQ(queen(*id)->sourceQueenId, c.mother) << c.name;
        EXPECT_EQ(queen(*id)->name, std::nullopt) << c.name;
    }
}

TEST_F(QueenServiceTest, ReplaceWritesNothingWithoutQueenOrSuccessorAndEndsHerOnlyOnce) {
    // With neither a current queen nor a successor there is nothing to do: the result is empty and
    // the two seeded queens stay alone in the table.
    EXPECT_EQ(service().replace({.hiveId = QStringLiteral("bare")}), std::nullopt);
    EXPECT_EQ(db().queens().all().size(), 2u);
    // A replacement without a successor is allowed and just ends the queen. Repeating it throws,
    // because she has an end date by then.
    const QueenReplacement end{
        .hiveId = QStringLiteral("h1"), .currentQueenId = QStringLiteral("p"), .endDate = kQueenNow};
    service().replace(end);
    EXPECT_THROW(service().replace(end), StateError);
    EXPECT_EQ(queen(QStringLiteral("p"))->endDate, kQueenNow);
    // The breed "other" needs a text of its own, and blanks do not count as one.
    QueenReplacement blankBreed{.hiveId = QStringLiteral("bare"),
                                .successor = SuccessorQueen{.introductionDate = kQueenNow,
                                                            .breed = BeeBreed::other,
                                                            .breedOther = QStringLiteral("   ")}};
    EXPECT_THROW(service().replace(blankBreed), InvalidDataException);
}

TEST_F(QueenServiceTest, ParentOptionsLeaveOutDescendantsLaterQueensAndEndOnALoop) {
    // Builds a line of descent, Q to R to S, with introductions 50, 40 and 30 days back. Neither
    // the daughter R nor the granddaughter S may be offered as a mother of Q, while S may have
    // both older queens, R listed before Q.
    addQueen(QStringLiteral("Q"), QStringLiteral("h1"), kQueenNow.addDays(-50));
    addQueen(QStringLiteral("R"), QStringLiteral("h1"), kQueenNow.addDays(-40), std::nullopt,
             QStringLiteral("Q"));
    addQueen(QStringLiteral("S"), QStringLiteral("h1"), kQueenNow.addDays(-30), std::nullopt,
             QStringLiteral("R"));
    EXPECT_FALSE(optionIds(QStringLiteral("Q")).contains(QStringLiteral("R")));
    EXPECT_FALSE(optionIds(QStringLiteral("Q")).contains(QStringLiteral("S")));
    EXPECT_EQ(optionIds(QStringLiteral("S")).mid(0, 2), (QStringList{"R", "Q"}));
    // Same instant kept, a second later not.
    addQueen(QStringLiteral("twin"), QStringLiteral("donor"), kQueenNow.addDays(-30));
    // The limit is exact to the second: a mother may be introduced at the same instant as the
    // queen, but not after her.
    addQueen(QStringLiteral("later"), QStringLiteral("donor"), kQueenNow.addDays(-30).addSecs(1));
    EXPECT_TRUE(optionIds(QStringLiteral("S")).contains(QStringLiteral("twin")));
    EXPECT_FALSE(optionIds(QStringLiteral("S")).contains(QStringLiteral("later")));
    // A loop of stored links ends.
    db().execute(QStringLiteral("UPDATE queens SET source_queen_id = 'S' WHERE id = 'Q'"));
    // Q now descends from S, so the links run in a circle and each of the three is a descendant of
    // the others. Q was introduced before R, so it is the descent and not the date that excludes
    // her here. A walk that did not remember visited queens would never return.
    EXPECT_FALSE(optionIds(QStringLiteral("R")).contains(QStringLiteral("Q")));
    EXPECT_FALSE(optionIds(QStringLiteral("R")).contains(QStringLiteral("S")));
}

TEST_F(QueenServiceTest, ParentOptionsNameAMissingHiveAsNone) {
    // SQLite would refuse a queen whose hive does not exist, so enforcement is off for this one
    // insert. Switching it on again does not check rows already stored, and the stray row stays.
    db().execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    addQueen(QStringLiteral("stray"), QStringLiteral("nowhere"), kQueenNow.addDays(-500));
    db().execute(QStringLiteral("PRAGMA foreign_keys = ON"));
    // A queen whose hive cannot be found is told apart by an empty hive name, which callers have
    // to expect in an option.
    for (const auto& o : service().parentOptions(QStringLiteral("q")))
        EXPECT_EQ(o.hiveName.has_value(), o.queen.id != QStringLiteral("stray")) << o.queen.id.toStdString();
}

TEST_F(QueenServiceTest, EditRefusesAnEndBeforeTheIntroductionAndABlankOtherBreed) {
    // An edit carries the full set of values, not a difference: a field left out here is cleared
    // on saving. That is why "p" loses her carniolan breed in the last step, after both refused
    // edits have left it in place.
    const QueenEdit base{.queenId = QStringLiteral("p"), .introductionDate = kQueenNow.addDays(-400)};
    QueenEdit early = base;
    early.endDate = kQueenNow.addDays(-401);
    EXPECT_THROW(service().edit(early), InvalidDataException);
    QueenEdit blank = base;
    blank.breed = BeeBreed::other;
    blank.breedOther = QStringLiteral("  ");
    EXPECT_THROW(service().edit(blank), InvalidDataException);
    EXPECT_EQ(queen(QStringLiteral("p"))->breed, BeeBreed::carniolan) << "nothing written";
    QueenEdit cleared = base;
    // An end reason without an end date is dropped, so a queen who is still current never gets one
    // from this edit.
    cleared.endReason = QueenEndReason::died;
    service().edit(cleared);
    EXPECT_EQ(queen(QStringLiteral("p"))->endReason, std::nullopt);
    EXPECT_EQ(queen(QStringLiteral("p"))->breed, std::nullopt);
}

TEST_F(QueenServiceTest, AQueenAfterASwarmInheritsTheBreedAndIsRefusedOnceTheHiveHasAQueen) {
    // Any end date, here 5, makes "p" a former queen and leaves the hive free for a new one. The
    // blanks around the breed text show that it is inherited as stored, without trimming.
    db().execute(QStringLiteral("UPDATE queens SET breed = 'other', breed_other = ' Elgon ', end_date = 5 "
                                "WHERE id = 'p'"));
    const QString id = service().addAfterSwarm(
        {.hiveId = QStringLiteral("h1"), .inspectedAt = kQueenNow, .priorQueenId = QStringLiteral("p")});
    const Queen born = *queen(id);
    EXPECT_EQ(born.origin, QueenOrigin::virginAfterSwarm);
    EXPECT_EQ(born.sourceQueenId, QStringLiteral("p"));
    EXPECT_EQ(born.breed, BeeBreed::other);
    EXPECT_EQ(born.breedOther, QStringLiteral(" Elgon "));
    EXPECT_EQ(born.introductionDate, kQueenNow);
    // The queen added above is now current in "h1", so a second one is refused.
    EXPECT_THROW(service().addAfterSwarm({.hiveId = QStringLiteral("h1"), .inspectedAt = kQueenNow}),
                 StateError);
    // Without a prior queen there is no one to inherit from, and mother and breed stay empty.
    const QString fresh =
        service().addAfterSwarm({.hiveId = QStringLiteral("bare"), .inspectedAt = kQueenNow});
    EXPECT_EQ(queen(fresh)->sourceQueenId, std::nullopt);
    EXPECT_EQ(queen(fresh)->breed, std::nullopt);
}

TEST_F(QueenServiceTest, QueenCellsAreAddedOneRowEachUpToTheCap) {
    QueenCellMutator cells(db());
    // A count of 3 becomes three rows with a count of 1 each, so that every cell can change status
    // or be removed by its own id. The box text is trimmed on the way in.
    const QStringList three = cells.add(QStringLiteral("h1"), {.box = QStringLiteral(" top deep "),
                                                               .frame = QStringLiteral("4"),
                                                               .count = 3,
                                                               .status = QueenCellStatus::capped});
    ASSERT_EQ(three.size(), 3);
    EXPECT_EQ(QSet<QString>(three.begin(), three.end()).size(), 3);
    const QueenCell first = *db().queenCells().findById(three[0]);
    EXPECT_EQ(first.box, QStringLiteral("top deep"));
    EXPECT_EQ(first.count, 1);
    EXPECT_EQ(first.status, QueenCellStatus::capped);
    // Zero cells is not an error and adds nothing, whereas one more than the cap throws. The table
    // still holds three rows after both calls.
    EXPECT_TRUE(cells.add(QStringLiteral("h1"), {.count = 0}).isEmpty());
    EXPECT_THROW(cells.add(QStringLiteral("h1"), {.count = QueenCellMutator::kMaxCellsAtOnce + 1}),
                 InvalidDataException);
    EXPECT_EQ(db().queenCells().all().size(), 3u);
    cells.setStatus(three[1], QueenCellStatus::emerged);
    EXPECT_EQ(db().queenCells().findById(three[1])->status, QueenCellStatus::emerged);
    EXPECT_TRUE(cells.remove(three[2]));
    EXPECT_FALSE(db().queenCells().findById(three[2]));
}

} // namespace
} // namespace vd
