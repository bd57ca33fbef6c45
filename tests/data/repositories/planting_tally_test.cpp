/*
 * Compares the table kept by PlantingTally, which holds a count and a first planting for each
 * combination of six columns, with the same figures grouped from the plantings themselves.
 * tallied() and grouped() both go through rows(), which turns a result into sorted lines of text
 * that can be compared whole. The tests repeat the comparison after a chain of writes, inside a
 * transaction, after its rollback and after a write through a second SQLite connection.
 */
#include "data/repositories/planting_tally.h"

#include "data/db/garden_database.h"
#include "support/plant_rows.h"
#include "support/temp_database.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace vd {
namespace {

using namespace vd::test;

// Plantings of a few varieties at two places and at none, of every status, some rated, some with
// native marks, all of them null somewhere.
class PlantingTallyTest : public ::testing::Test {
protected:
    void SetUp() override {
        addPlace(db(), QStringLiteral("home"));
        addPlace(db(), QStringLiteral("farm"), QStringLiteral("Farm"));
        for (const char* crop : {"tom", "bean", "kale"})
            addPlantCrop(db(), {.id = QString::fromLatin1(crop), .name = QString::fromLatin1(crop)});
        static const char* statuses[] = {"active", "planned", "archived", "active"};
        static const char* ratings[] = {nullptr, "thrived", "poor"};
        static const char* marks[] = {nullptr, "native", "introduced", nullptr};
        static const char* varieties[] = {"tom-unspec", "bean-unspec", "kale-unspec"};
        db().transaction([&] {
            // Variety and rating both follow i % 3, so tom is unrated, bean thrived and kale poor,
            // and the mark is tied to the status. Three values each of variety, status, place and
            // is_native make at most 3 × 3 × 3 × 3 = 81 keys.
            for (int i = 0; i < 400; ++i) {
                const char* rating = ratings[i % 3];
                const char* mark = marks[i % 4];
                db().execute(QStringLiteral(
                                 "INSERT INTO plantings (id, variety_id, property_id, started_method, "
                                 "started_date, status, performance_rating, native_establishment, is_native) "
                                 "VALUES (?, ?, ?, 'directSow', 0, ?, ?, ?, ?)"),
                             {QStringLiteral("p%1").arg(i), QString::fromLatin1(varieties[i % 3]),
                              i % 5 == 0   ? SqlValue{}
                              : i % 5 == 1 ? SqlValue(QStringLiteral("farm"))
                                           : SqlValue(QStringLiteral("home")),
                              QString::fromLatin1(statuses[i % 4]),
                              rating ? SqlValue(QString::fromLatin1(rating)) : SqlValue{},
                              mark ? SqlValue(QString::fromLatin1(mark)) : SqlValue{},
                              i % 7 == 0 ? SqlValue{} : SqlValue(std::int64_t{i % 7 == 1 ? 1 : 0})});
            }
        });
    }
    GardenDatabase& db() { return temp.db(); }

    // Each key with its count and first planting, from the tally and by grouping every planting.
    std::vector<std::string> tallied() {
        // One transaction around both steps leaves no room for a write between bringing the tally
        // up to date and reading it. Keys with a count of 0 are left out because grouping gives no
        // row for them.
        return db().transaction([&] {
            PlantingTally::ensure(db());
            return rows(QStringLiteral("SELECT variety_id, status, performance_rating, native_establishment, "
                                       "is_native, property_id, n, first FROM ") +
                        QString::fromLatin1(PlantingTally::kTable) + QStringLiteral(" WHERE n > 0"));
        });
    }
    std::vector<std::string> grouped() {
        // GROUP BY puts nulls together, so unrated plantings can share a key. The columns have to
        // stand in the order tallied() selects them, as the lines are compared as text.
        return rows(
            QStringLiteral("SELECT variety_id, status, performance_rating, native_establishment, is_native, "
                           "property_id, COUNT(*), MIN(rowid) FROM plantings GROUP BY 1, 2, 3, 4, 5, 6"));
    }
    std::vector<std::string> rows(const QString& sql) {
        std::vector<std::string> out;
        for (const auto& row : db().select(sql)) {
            QStringList parts;
            for (int i = 0; i < 8; ++i)
                parts << (isNull(row.at(i)) ? QStringLiteral("-") : sqlValueText(row.at(i)));
            out.push_back(parts.join(u'|').toStdString());
        }
        // Neither query asks for an order, so the lines are sorted. Doubles are kept, so a key
        // stored twice in the tally shows as a difference.
        std::sort(out.begin(), out.end());
        return out;
    }

    TempDatabase temp;
};

TEST_F(PlantingTallyTest, EachKeyHasItsCountAndFirstPlantingAfterEveryKindOfWrite) {
    ASSERT_GT(grouped().size(), 40u);
    EXPECT_EQ(tallied(), grouped());
    // Archiving p4 takes the first planting from its key, and p19 becomes the first. p0 turns into
    // an archived planting without a mark, a key of its own, so deleting it later takes that key
    // to 0. p11 was kale and rated poor; replaced, it is tom, planned and unrated, just after the
    // tom plantings with that status were deleted.
    const struct {
        const char* name;
        const char* sql;
    } writes[] = {
        {"added", "INSERT INTO plantings (id, variety_id, property_id, started_method, started_date, status) "
                  "VALUES ('new', 'kale-unspec', 'home', 'directSow', 0, 'active')"},
        {"archived", "UPDATE plantings SET status = 'archived' WHERE id IN ('p0', 'p4', 'p9')"},
        {"rated", "UPDATE plantings SET performance_rating = 'good' WHERE id IN ('p1', 'p2')"},
        {"rating cleared", "UPDATE plantings SET performance_rating = NULL WHERE id = 'p5'"},
        {"marked native",
         "UPDATE plantings SET native_establishment = 'endemic', is_native = 1 WHERE id = 'p3'"},
        {"another variety", "UPDATE plantings SET variety_id = 'bean-unspec' WHERE id IN ('p6', 'p12')"},
        {"moved", "UPDATE plantings SET property_id = NULL WHERE id IN ('p7', 'p8')"},
        {"notes only", "UPDATE plantings SET notes = 'Mulched' WHERE id = 'p10'"},
        {"the first of its key deleted", "DELETE FROM plantings WHERE id IN ('p0', 'p1', 'p2', 'p3')"},
        {"every planting of a key deleted",
         "DELETE FROM plantings WHERE variety_id = 'tom-unspec' AND status = 'planned'"},
        {"replaced",
         "INSERT OR REPLACE INTO plantings (id, variety_id, property_id, started_method, started_date, "
         "status) VALUES ('p11', 'tom-unspec', 'farm', 'directSow', 0, 'planned')"},
        {"a place removed with its plantings", "DELETE FROM properties WHERE id = 'farm'"},
    };
    for (const auto& w : writes) {
        SCOPED_TRACE(w.name);
        db().execute(QString::fromLatin1(w.sql));
        EXPECT_EQ(tallied(), grouped());
    }
    try {
        db().transaction([&] {
            db().execute(QStringLiteral("DELETE FROM plantings WHERE status = 'active'"));
            // tallied() opens a transaction of its own inside this one, so the two have to nest.
            EXPECT_EQ(tallied(), grouped());
            throw std::runtime_error("undo");
        });
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(tallied(), grouped());
}

TEST_F(PlantingTallyTest, AnotherProgramsWriteIsCountedAgain) {
    // This first call fills the tally, so the write below can leave it out of date.
    EXPECT_EQ(tallied(), grouped());
    sqlite3* other = nullptr;
    ASSERT_EQ(
        sqlite3_open_v2(QFile::encodeName(temp.path()).constData(), &other, SQLITE_OPEN_READWRITE, nullptr),
        SQLITE_OK);
    // Status is part of the key, so this moves the 300 active and archived plantings of the 400 to
    // other keys.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA busy_timeout = 5000; UPDATE plantings SET status = 'planned'",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close_v2(other);
    EXPECT_EQ(tallied(), grouped());
}

} // namespace
} // namespace vd
