/*
 * Checks the reads that collect a bird's or animal's parents, grandparents and offspring from
 * stored parent ids. Each test inserts its rows with direct SQL, loads the subject by id and
 * passes that row to the ancestor read, while offspring are looked up by id alone. The cases cover
 * shared ancestors, loops and parent ids that match no row.
 */
#include "data/services/animals/pedigree_reads.h"

#include "data/db/garden_database.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

class PedigreeReadsTest : public ::testing::Test {
protected:
    void SetUp() override {
        temp.db().execute(QStringLiteral("INSERT INTO flocks (id, name) VALUES ('f', 'Flock')"));
    }
    // The id doubles as the name. A null parent pointer binds a default SqlValue, while "" binds
    // an empty string, and the tests use both. A parent need not exist yet, so rows can be
    // inserted in an order that forms a loop.
    void bird(const char* id, const char* mother = nullptr, const char* father = nullptr,
              qint64 acquired = 0) {
        temp.db().execute(
            QStringLiteral("INSERT INTO birds (id, flock_id, name, acquired_date, mother_id, father_id) "
                           "VALUES (?, 'f', ?, ?, ?, ?)"),
            {QString::fromLatin1(id), QString::fromLatin1(id), acquired,
             mother ? SqlValue(QString::fromLatin1(mother)) : SqlValue(),
             father ? SqlValue(QString::fromLatin1(father)) : SqlValue()});
    }
    Bird row(const char* id) { return *temp.db().birds().findById(QString::fromLatin1(id)); }
    // The dash stands for an absent bird, so a mismatch fails the comparison instead of
    // dereferencing an empty optional.
    static QString idOf(const std::optional<Bird>& b) { return b ? b->id : QStringLiteral("-"); }
    test::TempDatabase temp;
};

TEST_F(PedigreeReadsTest, TwoGenerationsWithAGrandfatherOnBothSides) {
    bird("gf");
    bird("gm1");
    bird("gm2");
    bird("mum", "gm1", "gf");
    bird("dad", "gm2", "gf");
    bird("chick", "mum", "dad");
    const BirdAncestors a = PedigreeReads(temp.db()).birdAncestors(row("chick"));
    EXPECT_EQ(idOf(a.mother), QStringLiteral("mum"));
    EXPECT_EQ(idOf(a.father), QStringLiteral("dad"));
    EXPECT_EQ(idOf(a.mothersMother), QStringLiteral("gm1"));
    // An ancestor reached through both parents is no loop and fills both places.
    EXPECT_EQ(idOf(a.mothersFather), QStringLiteral("gf"));
    EXPECT_EQ(idOf(a.fathersMother), QStringLiteral("gm2"));
    EXPECT_EQ(idOf(a.fathersFather), QStringLiteral("gf"));
}

TEST_F(PedigreeReadsTest, ALoopNeverShowsTheBirdAsItsOwnAncestor) {
    bird("self", "self");
    const BirdAncestors selfMother = PedigreeReads(temp.db()).birdAncestors(row("self"));
    EXPECT_FALSE(selfMother.mother);
    EXPECT_FALSE(selfMother.father);

    // A is B's mother and B is A's mother.
    bird("a", "b");
    bird("b", "a");
    const BirdAncestors pair = PedigreeReads(temp.db()).birdAncestors(row("a"));
    // Only the place that would repeat the subject is emptied: b stays as the mother, while its
    // own mother, a, is dropped.
    EXPECT_EQ(idOf(pair.mother), QStringLiteral("b"));
    EXPECT_FALSE(pair.mothersMother);
    EXPECT_FALSE(pair.mothersFather);

    // An id that names no row reads as not recorded.
    bird("orphan", "gone", "");
    const BirdAncestors orphan = PedigreeReads(temp.db()).birdAncestors(row("orphan"));
    EXPECT_FALSE(orphan.mother);
    EXPECT_FALSE(orphan.father);
}

TEST_F(PedigreeReadsTest, OffspringAreTheBirdsNamingItNewestFirst) {
    bird("hen");
    bird("old", "hen", nullptr, 100);
    // This row names hen as father, so a match in either parent column counts. It was acquired at
    // 200 against 100 for old and therefore comes first.
    bird("new", "other", "hen", 200);
    bird("stranger", "other", nullptr, 300);
    QStringList ids;
    for (const Bird& b : PedigreeReads(temp.db()).birdOffspring(QStringLiteral("hen")))
        ids << b.id;
    EXPECT_EQ(ids, (QStringList{QStringLiteral("new"), QStringLiteral("old")}));
    // An empty id finds nothing, even though hen itself has no parents recorded.
    EXPECT_TRUE(PedigreeReads(temp.db()).birdOffspring(QString()).empty());
}

TEST_F(PedigreeReadsTest, LivestockReadsTheSameWay) {
    const auto add = [&](const char* id, const char* mother) {
        temp.db().execute(QStringLiteral("INSERT INTO livestock (id, kind, name, acquired_date, mother_id) "
                                         "VALUES (?, 'goat', ?, 0, ?)"),
                          {QString::fromLatin1(id), QString::fromLatin1(id),
                           mother ? SqlValue(QString::fromLatin1(mother)) : SqlValue()});
    };
    add("nan", nullptr);
    add("doe", "nan");
    add("kid", "doe");
    const auto kid = *temp.db().livestock().findById(QStringLiteral("kid"));
    const LivestockAncestors a = PedigreeReads(temp.db()).livestockAncestors(kid);
    // A fatal assertion, because the next line dereferences the optional.
    ASSERT_TRUE(a.mother);
    EXPECT_EQ(a.mother->id, QStringLiteral("doe"));
    ASSERT_TRUE(a.mothersMother);
    EXPECT_EQ(a.mothersMother->id, QStringLiteral("nan"));
    EXPECT_FALSE(a.father);
}

} // namespace
} // namespace vd
