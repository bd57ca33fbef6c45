#include "data/services/apiary/hive_list_queries.h"

#include "data/services/apiary/hive_attention_check.h"
#include "data/services/apiary/hive_queries.h"
#include "data/tables/apiaries_table.h"
#include "data/tables/hives_table.h"
#include "data/tables/queens_table.h"
#include "support/garden_rows.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

class HiveListQueriesTest : public ::testing::Test {
protected:
    HiveListQueriesTest() {
        addGardenProfile(db);
        addProperty(db, QStringLiteral("home"), 0, 50.0, 8.0);
        addProperty(db, QStringLiteral("farm"), 1);
    }
    void addYard(const QString& id, const QString& name) {
        db.apiaries().insert(ApiariesCompanion{.id = id, .name = name});
    }
    void addYardHive(const QString& id, std::optional<QString> apiaryId, std::optional<QString> yard,
                     std::optional<QString> place = QStringLiteral("home")) {
        addHive(db, id, id, std::move(place));
        // A yard that is gone, as left while the file's checks were off.
        const bool lost = apiaryId && db.apiaries().count(QStringLiteral("\"id\" = ?"), {*apiaryId}) == 0;
        if (lost)
            db.execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
        db.hives().update(HivesCompanion{.yard = std::move(yard), .apiaryId = std::move(apiaryId)},
                          QStringLiteral("\"id\" = ?"), {id});
        if (lost)
            db.execute(QStringLiteral("PRAGMA foreign_keys = ON"));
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
    // The list as the screen shows it: a "[key count]" header where the section changes (none when no
    // hive has a yard), then the ids, read `limit` hives a window.
    QStringList shape(const HiveListScope& scope, int limit) {
        const HiveListOutline outline = queries.outline(scope);
        std::map<QString, int> counts;
        for (const HiveListSection& s : outline.sections)
            counts[s.yardKey] = s.count;
        QStringList out;
        std::optional<QString> section;
        std::optional<HiveListCursor> after;
        for (int turn = 0; turn < 100; ++turn) {
            const HiveListWindow window = queries.window(scope, after, std::nullopt, limit);
            EXPECT_LE(static_cast<int>(window.hives.size()), limit);
            for (const HiveListItem& hive : window.hives) {
                if (outline.hasYards() && section != hive.yardKey) {
                    section = hive.yardKey;
                    out << QStringLiteral("[%1 %2]").arg(hive.yardKey).arg(counts[hive.yardKey]);
                }
                out << hive.id;
            }
            if (!window.end)
                return out;
            after = window.end;
        }
        ADD_FAILURE() << "the windows never end";
        return out;
    }
    TempDatabase temp;
    GardenDatabase& db = temp.db();
    HiveListQueries queries{db};
    const HiveListScope home{QStringLiteral("home"), {}};
};

// Yards by trimmed name in character order, the hives of none last as "Unassigned", hives by name
// within; no headers when no hive has a yard. Read a window of two at a time.
TEST_F(HiveListQueriesTest, SectionsAreYardsInCharacterOrderWithTheHivesOfNoneLast) {
    addYard(QStringLiteral("n"), QStringLiteral("North"));
    addYard(QStringLiteral("a"), QStringLiteral("apple"));
    addYard(QStringLiteral("p"), QStringLiteral("  Padded "));
    addYard(QStringLiteral("blank"), QStringLiteral("   "));
    struct Hive {
        const char* id;
        std::optional<QString> apiary;
        std::optional<QString> yard;
    };
    struct Case {
        std::vector<Hive> hives;
        QStringList shape;
    } cases[] = {
        {{{"h1", QStringLiteral("a"), {}}, {"h2", {}, {}}, {"h3", QStringLiteral("n"), {}}},
         {"[North 1]", "h3", "[apple 1]", "h1", "[ 1]", "h2"}},
        // A yard named with blanks and a legacy text without them fall together; a lost yard or one
        // whose name is blank falls back to the legacy text; blanks other than spaces count too.
        {{{"h1", QStringLiteral("p"), {}},
          {"h2", {}, QStringLiteral("Padded")},
          {"h3", QStringLiteral("gone"), QStringLiteral("Old")},
          {"h4", QStringLiteral("blank"), QStringLiteral("\u00A0Old\t")},
          {"h5", {}, QStringLiteral("padded")}},
         {"[Old 2]", "h3", "h4", "[Padded 2]", "h1", "h2", "[padded 1]", "h5"}},
        {{{"h1", {}, {}}, {"h2", {}, QStringLiteral("  ")}}, {"h1", "h2"}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        db.execute(QStringLiteral("DELETE FROM hives"));
        for (const Hive& h : c.hives)
            addYardHive(QString::fromLatin1(h.id), h.apiary, h.yard);
        EXPECT_EQ(shape(home, 2), c.shape);
        EXPECT_EQ(queries.outline(home).total, static_cast<int>(c.hives.size()));
    }
}

// The windows of a long list, one after another, are the whole list once in order; a window read
// again up to its end takes the hives that came into its range since.
TEST_F(HiveListQueriesTest, WindowsFollowEachOtherAndKeepTheirRange) {
    addYard(QStringLiteral("y"), QStringLiteral("Yard"));
    QStringList all;
    db.transaction([&] {
        for (int i = 0; i < 23; ++i) {
            const QString id = QStringLiteral("h%1").arg(i, 2, 10, QChar(u'0'));
            addYardHive(id, i % 3 == 0 ? std::optional(QStringLiteral("y")) : std::nullopt, {});
        }
    });
    for (int i = 0; i < 23; i += 3)
        all << QStringLiteral("h%1").arg(i, 2, 10, QChar(u'0'));
    for (int i = 0; i < 23; ++i)
        if (i % 3 != 0)
            all << QStringLiteral("h%1").arg(i, 2, 10, QChar(u'0'));
    QStringList read;
    for (const QString& row : shape(home, 5))
        if (!row.startsWith(u'['))
            read << row;
    EXPECT_EQ(read, all);

    const HiveListWindow first = queries.window(home, std::nullopt, std::nullopt, 5);
    ASSERT_TRUE(first.end);
    EXPECT_EQ(first.end->id, QStringLiteral("h12"));
    // Two hives of one name keep apart by id; one sorts into the first window's range.
    addYardHive(QStringLiteral("h03b"), QStringLiteral("y"), {});
    db.execute(QStringLiteral("UPDATE hives SET name = 'h03' WHERE id = 'h03b'"));
    const HiveListWindow again = queries.window(home, std::nullopt, first.end);
    QStringList ids;
    for (const HiveListItem& hive : again.hives)
        ids << hive.id;
    EXPECT_EQ(ids, (QStringList{"h00", "h03", "h03b", "h06", "h09", "h12"}));
    EXPECT_EQ(again.end, first.end);
    // The rest of the list reads on from where the first window ends.
    const HiveListWindow rest = queries.window(home, first.end, std::nullopt, -1);
    EXPECT_FALSE(rest.end);
    EXPECT_EQ(rest.hives.size(), 23u - 5u);
}

// The list of a place holds its active hives and those of no place; a reminder's hives narrow it
// while any of them is still listed.
TEST_F(HiveListQueriesTest, TheScopeIsThePlacesActiveHivesOrAReminders) {
    addYardHive(QStringLiteral("mine"), {}, {});
    addYardHive(QStringLiteral("legacy"), {}, {}, std::nullopt);
    addYardHive(QStringLiteral("away"), {}, {}, QStringLiteral("farm"));
    addHive(db, QStringLiteral("old"), QStringLiteral("old"), QStringLiteral("home"), HiveStatus::archived);
    struct Case {
        HiveListScope scope;
        QStringList ids;
        bool filtered;
    } cases[] = {
        {home, {"legacy", "mine"}, false},
        {{QStringLiteral("farm"), {}}, {"away", "legacy"}, false},
        {{std::nullopt, {}}, {"legacy"}, false},
        {{QStringLiteral("home"), {"mine", "away", "gone"}}, {"mine"}, true},
        {{QStringLiteral("home"), {"away", "old", "it's \"quoted\""}}, {"legacy", "mine"}, false},
    };
    for (const Case& c : cases) {
        const std::string label = c.scope.onlyHiveIds.join(u',').toStdString();
        EXPECT_EQ(queries.hiveIds(c.scope), c.ids) << label;
        EXPECT_EQ(shape(c.scope, 50), c.ids) << label;
        const HiveListOutline outline = queries.outline(c.scope);
        EXPECT_EQ(outline.total, c.ids.size()) << label;
        EXPECT_EQ(outline.filtered, c.filtered) << label;
    }
}

// Read together for a window of hives, each hive gets the queen and inspection it gets alone, and
// the verdict of that inspection alone.
TEST_F(HiveListQueriesTest, TheCardsOfAWindowAreEachHivesOwn) {
    const QStringList ids{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")};
    for (const QString& id : ids)
        addHive(db, id, id, QStringLiteral("home"));
    addQueen(QStringLiteral("a-old"), QStringLiteral("a"), 1);
    addQueen(QStringLiteral("a-new"), QStringLiteral("a"), 30);
    addQueen(QStringLiteral("a-later-ended"), QStringLiteral("a"), 40, 50);
    addQueen(QStringLiteral("b-ended"), QStringLiteral("b"), 5, 9);
    addQueen(QStringLiteral("c-only"), QStringLiteral("c"), 3);
    const QDateTime base = QDateTime::fromSecsSinceEpoch(1'700'000'000);
    addInspection(db, QStringLiteral("a1"), QStringLiteral("a"), base.addDays(2));
    addInspection(db, QStringLiteral("a2"), QStringLiteral("a"), base.addDays(9));
    addInspection(db, QStringLiteral("a3"), QStringLiteral("a"), base.addDays(4));
    addInspection(db, QStringLiteral("b1"), QStringLiteral("b"), base.addDays(1));
    addInspection(db, QStringLiteral("d1"), QStringLiteral("d"), base.addDays(30));
    addInspection(db, QStringLiteral("d2"), QStringLiteral("d"), base.addDays(20));

    const HiveAttentionThresholds limits = HiveAttentionCheck::thresholdsOf(db);
    const QDateTime now = base.addDays(40);
    // Out of order and with a hive of none: the cards come in the order asked.
    const QStringList asked{QStringLiteral("d"), QStringLiteral("a"), QStringLiteral("none"),
                            QStringLiteral("c"), QStringLiteral("b")};
    const auto cards = queries.cards(asked, limits, now);
    ASSERT_EQ(cards.size(), 5u);
    HiveQueries alone(db);
    for (qsizetype i = 0; i < asked.size(); ++i) {
        const HiveCardSummary& card = cards[static_cast<std::size_t>(i)];
        const auto queen = alone.currentQueen(asked[i]);
        const auto newest = alone.newestInspection(asked[i]);
        EXPECT_EQ(card.queen, queen) << asked[i].toStdString();
        EXPECT_EQ(card.newestInspection, newest) << asked[i].toStdString();
        std::vector<HiveInspection> one;
        if (newest)
            one.push_back(*newest);
        EXPECT_EQ(card.attention, HiveAttentionCheck::evaluate(one, limits, now)) << asked[i].toStdString();
    }
    EXPECT_EQ(cards[1].queen->id, QStringLiteral("a-new"));
    EXPECT_EQ(cards[1].newestInspection->id, QStringLiteral("a2"));
    EXPECT_EQ(cards[0].newestInspection->id, QStringLiteral("d1"));
    EXPECT_FALSE(cards[4].queen);
    EXPECT_TRUE(queries.cards({}, limits, now).empty());
}

// A window's queens and inspections are found through their hive, not by reading every queen or
// inspection of the file.
TEST_F(HiveListQueriesTest, TheCardsOfAWindowAreSoughtByTheirHive) {
    addHive(db, QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("home"));
    QString plan;
    for (const auto& row : db.select(
             QStringLiteral("EXPLAIN QUERY PLAN SELECT c.rowid FROM queens AS c WHERE c.hive_id = ? AND "
                            "c.end_date IS NULL ORDER BY c.introduction_date DESC LIMIT 1"),
             {QStringLiteral("a")}))
        plan += row.text(QStringLiteral("detail")) + u'\n';
    for (const auto& row :
         db.select(QStringLiteral("EXPLAIN QUERY PLAN SELECT n.rowid FROM hive_inspections AS n "
                                  "WHERE n.hive_id = ? ORDER BY n.inspected_at DESC LIMIT 1"),
                   {QStringLiteral("a")}))
        plan += row.text(QStringLiteral("detail")) + u'\n';
    EXPECT_TRUE(plan.contains(QStringLiteral("USING INDEX idx_queens_hive_id"))) << plan.toStdString();
    EXPECT_TRUE(plan.contains(QStringLiteral("idx_hive_inspections_hive_inspected_at")))
        << plan.toStdString();
    EXPECT_FALSE(plan.contains(QStringLiteral("TEMP B-TREE FOR ORDER BY inspected"))) << plan.toStdString();
}

} // namespace
} // namespace vd
