#include "data/services/animals/flock_records.h"
#include "data/services/animals/keyset_pager.h"
#include "data/services/animals/livestock_records.h"

#include "support/garden_rows.h"
#include "support/livestock_rows.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

constexpr int kWindow = 40;

template <class Row> QStringList idsOf(const std::vector<Row>& rows) {
    QStringList out;
    for (const auto& r : rows)
        out << r.id;
    return out;
}

// Reads every window after the first, as scrolling to the end does.
template <class Row> RowWindow<Row> scrollToEnd(KeysetPager<Row>& pager, GardenDatabase& db, int* windows) {
    RowWindow<Row> w = pager.read(db);
    *windows = 1;
    while (w.more) {
        pager.showMore();
        const std::size_t before = w.rows.size();
        w = pager.read(db);
        EXPECT_GT(w.rows.size(), before);
        if (w.rows.size() == before)
            break;
        ++*windows;
    }
    return w;
}

class AnimalListWindows : public ::testing::Test {
protected:
    void SetUp() override {
        addGardenProfile(db());
        addProperty(db(), QStringLiteral("home"));
        addProperty(db(), QStringLiteral("farm"), 10);
        addFlock(db(), QStringLiteral("f"), QStringLiteral("Layers"), QStringLiteral("home"));
        addFlock(db(), QStringLiteral("other"), QStringLiteral("Others"), QStringLiteral("home"));
    }
    GardenDatabase& db() { return temp.db(); }

    // Names with blanks, repeats and none; few acquisition days, so the row order decides ties.
    void addBirds(const QString& flock, int n, int seed) {
        static const std::optional<QString> names[] = {std::nullopt,
                                                       QString(),
                                                       QStringLiteral("Ada"),
                                                       QStringLiteral("bea"),
                                                       QStringLiteral("Émile"),
                                                       QStringLiteral("Ada")};
        for (int i = 0; i < n; ++i) {
            const int k = (i * 7 + seed) % 13;
            const bool archived = k % 3 == 0;
            std::optional<QDateTime> archivedAt;
            if (archived && k % 2 == 0)
                archivedAt = QDateTime::fromSecsSinceEpoch(1'710'000'000 + (k % 4) * 86'400);
            db().birds().insert(BirdsCompanion{
                .id = flock + u'-' + QString::number(i),
                .flockId = flock,
                .name = names[(i + seed) % 6],
                .groupSize = k % 5 == 0 ? std::optional<std::int64_t>(4) : std::nullopt,
                .acquiredDate = QDateTime::fromSecsSinceEpoch(1'700'000'000 + (k % 3) * 86'400),
                .status = archived ? BirdStatus::archived : BirdStatus::active,
                .archivedAt = archivedAt});
        }
    }

    void addHerd(int n) {
        const LivestockKind kinds[] = {LivestockKind::goat, LivestockKind::sheep, LivestockKind::pig};
        const std::optional<QString> places[] = {QStringLiteral("home"), std::nullopt,
                                                 QStringLiteral("farm")};
        for (int i = 0; i < n; ++i) {
            const QByteArray id = "a" + QByteArray::number(i);
            const int k = (i * 5) % 11;
            AnimalSpec a{.id = id.constData(),
                         .kind = kinds[k % 3],
                         .propertyId = places[(i / 2) % 3],
                         .groupSize = k % 4 == 0 ? 3 : 1,
                         .status = k % 4 == 1 ? LivestockStatus::archived : LivestockStatus::active,
                         .acquired = QDateTime::fromSecsSinceEpoch(1'700'000'000 + (k % 3) * 86'400)};
            if (a.status == LivestockStatus::archived && k % 2 == 0)
                a.archivedAt = QDateTime::fromSecsSinceEpoch(1'710'000'000 + (k % 2) * 86'400);
            addAnimal(db(), a);
        }
    }

    TempDatabase temp;
};

TEST_F(AnimalListWindows, BirdListsComeAWindowAtATimeInTheOrderOfTheWholeList) {
    addBirds(QStringLiteral("f"), 230, 0);
    addBirds(QStringLiteral("other"), 50, 3);
    FlockRecords records(db());
    for (const bool archived : {false, true}) {
        SCOPED_TRACE(archived ? "archived" : "active");
        const auto whole =
            archived ? records.archivedBirds(QStringLiteral("f")) : records.activeBirds(QStringLiteral("f"));
        ASSERT_GT(whole.size(), std::size_t(kWindow) * 2);
        auto pager = FlockRecords::birdPager(QStringLiteral("f"), archived, kWindow);
        const auto first = pager->read(db());
        EXPECT_EQ(first.rows.size(), std::size_t(kWindow));
        EXPECT_TRUE(first.more);
        int windows = 0;
        const auto w = scrollToEnd(*pager, db(), &windows);
        EXPECT_EQ(idsOf(w.rows), idsOf(whole));
        EXPECT_EQ(w.rows, whole);
        EXPECT_FALSE(w.more);
        EXPECT_EQ(windows, int((whole.size() + kWindow - 1) / kWindow));
    }
    EXPECT_EQ(records.archivedBirdCount(QStringLiteral("f")),
              std::int64_t(records.archivedBirds(QStringLiteral("f")).size()));
}

TEST_F(AnimalListWindows, AWriteReReadsTheRowsShownAndScrollingGoesOnFromThere) {
    addBirds(QStringLiteral("f"), 200, 1);
    FlockRecords records(db());
    auto pager = FlockRecords::birdPager(QStringLiteral("f"), false, kWindow);
    pager->read(db());
    pager->showMore();
    const auto shown = pager->read(db());
    ASSERT_EQ(shown.rows.size(), std::size_t(2 * kWindow));
    const QString last = shown.rows.back().id;
    // One in the rows shown, one gone, one moved past the last shown, one among a window not read.
    db().birds().insert(BirdsCompanion{.id = QStringLiteral("new-first"),
                                       .flockId = QStringLiteral("f"),
                                       .acquiredDate = QDateTime::fromSecsSinceEpoch(1'600'000'000)});
    db().birds().deleteWhere(QStringLiteral("\"id\" = ?"), SqlValues{shown.rows[5].id});
    db().birds().update(BirdsCompanion{.name = std::optional<QString>(QStringLiteral("zz"))},
                        QStringLiteral("\"id\" = ?"), SqlValues{shown.rows[1].id});
    const auto after = pager->read(db());
    EXPECT_EQ(after.rereads, shown.rereads + 1);
    const auto whole = records.activeBirds(QStringLiteral("f"));
    // The rows through the last one shown (one in, two out), and one more to fill the windows read.
    ASSERT_EQ(after.rows.size(), shown.rows.size());
    EXPECT_EQ(after.rows.front().id, "new-first");
    EXPECT_EQ(after.rows[after.rows.size() - 2].id, last);
    EXPECT_EQ(idsOf(after.rows), idsOf(whole).mid(0, qsizetype(after.rows.size())));
    int windows = 0;
    EXPECT_EQ(idsOf(scrollToEnd(*pager, db(), &windows).rows), idsOf(whole));
    // Everything gone: the list starts over from its first row.
    db().birds().deleteWhere(QStringLiteral("\"flock_id\" = 'f'"), {});
    EXPECT_TRUE(pager->read(db()).rows.empty());
    addBirds(QStringLiteral("f"), 3, 2);
    EXPECT_EQ(idsOf(pager->read(db()).rows), idsOf(records.activeBirds(QStringLiteral("f"))));
}

TEST_F(AnimalListWindows, LivestockListsOfAKindOrAllComeInTheOrderOfTheWholeList) {
    addHerd(260);
    LivestockRecords records(db());
    const std::optional<LivestockKind> kinds[] = {std::nullopt, LivestockKind::goat, LivestockKind::pig};
    const std::optional<QString> places[] = {QStringLiteral("home"), std::nullopt};
    for (const bool archived : {false, true})
        for (const auto& kind : kinds)
            for (const auto& place : places) {
                SCOPED_TRACE(QStringLiteral("%1 %2 %3")
                                 .arg(archived)
                                 .arg(kind ? enumName(*kind) : QStringLiteral("all"))
                                 .arg(place.value_or(QStringLiteral("none")))
                                 .toStdString());
                std::vector<LivestockData> whole;
                for (const auto& a : archived ? records.archived() : records.active(place))
                    if (!kind || a.kind == *kind)
                        whole.push_back(a);
                auto pager =
                    LivestockRecords::pager({.archived = archived, .kind = kind, .propertyId = place}, 15);
                int windows = 0;
                const auto w = scrollToEnd(*pager, db(), &windows);
                EXPECT_EQ(idsOf(w.rows), idsOf(whole));
                EXPECT_EQ(w.rows, whole);
                EXPECT_EQ(windows, std::max(1, int((whole.size() + 14) / 15)));
            }
}

TEST_F(AnimalListWindows, HeadsByKindAreCountedByTheFileInTheListsOrder) {
    addHerd(120);
    // Two kinds last acquired on the same day: the row written last decides.
    addAnimal(db(), {.id = "late-sheep",
                     .kind = LivestockKind::sheep,
                     .acquired = QDateTime::fromSecsSinceEpoch(1'800'000'000)});
    addAnimal(db(), {.id = "late-goat",
                     .kind = LivestockKind::goat,
                     .groupSize = 7,
                     .acquired = QDateTime::fromSecsSinceEpoch(1'800'000'000)});
    LivestockRecords records(db());
    for (const auto& place : {std::optional<QString>(QStringLiteral("home")), std::optional<QString>()}) {
        const auto expected = LivestockRecords::countsByKind(records.active(place));
        EXPECT_EQ(records.activeCountsByKind(place), expected);
        ASSERT_FALSE(expected.empty());
    }
    EXPECT_EQ(records.activeCountsByKind(std::nullopt).front().first, LivestockKind::goat);
}

// The lists' reads walk their indexes in order: no sorting of every row first.
TEST_F(AnimalListWindows, TheWindowsReadsUseTheListsIndexes) {
    const auto plan = [&](const QString& sql, const SqlValues& binds) {
        QStringList details;
        for (const auto& row : db().select(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, binds))
            details << row.text(QStringLiteral("detail"));
        return details.join(u'\n');
    };
    const struct {
        const char* sql;
        SqlValues binds;
    } cases[] = {
        {"SELECT * FROM birds WHERE flock_id = ? AND status = 'active' AND name >= ? ORDER BY name, "
         "acquired_date, rowid LIMIT 41",
         {QStringLiteral("f"), QStringLiteral("b")}},
        {"SELECT * FROM birds WHERE flock_id = ? AND status = 'archived' ORDER BY archived_at DESC, rowid "
         "LIMIT 41",
         {QStringLiteral("f")}},
        {"SELECT * FROM livestock WHERE status = 'active' AND acquired_date <= ? ORDER BY acquired_date "
         "DESC, "
         "rowid DESC LIMIT 41",
         {std::int64_t(5)}},
        {"SELECT * FROM livestock WHERE status = 'active' AND kind = 'goat' ORDER BY acquired_date DESC, "
         "rowid "
         "DESC LIMIT 41",
         {}},
        {"SELECT * FROM livestock WHERE status = 'archived' AND kind = 'goat' ORDER BY archived_at DESC, "
         "rowid "
         "DESC LIMIT 41",
         {}},
    };
    for (const auto& c : cases) {
        const QString details = plan(QString::fromLatin1(c.sql), c.binds);
        EXPECT_TRUE(details.contains(QStringLiteral("USING INDEX"))) << details.toStdString();
        EXPECT_FALSE(details.contains(QStringLiteral("TEMP B-TREE"))) << details.toStdString();
    }
}

} // namespace
} // namespace vd
