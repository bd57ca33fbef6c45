/*
 * Compares the open reminders counted by OpenReminderTally with a plain COUNT over the reminders
 * table, for several choices of place and stretches of time. SetUp fills a temporary database and
 * expectCountsAsWalked asks both sides the same questions. The tests repeat that after writes that
 * add up one upon another, after a rollback, after a write through a second SQLite connection and
 * after the table has been dropped and built again.
 */
#include "data/repositories/open_reminder_tally.h"

#include "data/db/garden_database.h"
#include "support/plant_rows.h"
#include "support/temp_database.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace vd {
namespace {

using namespace vd::test;

constexpr std::int64_t kSlot = std::int64_t{1} << OpenReminderTally::kSlotShift;
constexpr std::int64_t kStart = 1'800'000'000;

// Reminders of two places and of none, of every status, due over some weeks: several to a slot,
// some at the very first second of a slot, some before 1970.
class OpenReminderTallyTest : public ::testing::Test {
protected:
    void SetUp() override {
        addPlace(db(), QStringLiteral("home"));
        addPlace(db(), QStringLiteral("farm"), QStringLiteral("Farm"));
        // Status and place both follow i, so they are tied: rows without a place are pending or
        // snoozed, those of home fired or dismissed, those of farm completed or fired. Four of the
        // six statuses are open, which makes 400 of the 600, and the old one makes 401.
        static const char* statuses[] = {"pending", "fired", "completed", "snoozed", "dismissed", "fired"};
        db().transaction([&] {
            // Due times step by 3'517 s around kStart, from r1 at 1'051'583 s before it to r599 as
            // long after it. Multiples of 17 fall on slot starts instead: 51 / 17 = 3 puts r51 on
            // the first second of the third slot after kStart's own.
            for (int i = 0; i < 600; ++i)
                add(QStringLiteral("r%1").arg(i), statuses[i % 6],
                    i % 17 == 0 ? (kStart >> OpenReminderTally::kSlotShift << OpenReminderTally::kSlotShift) +
                                      (i / 17) * kSlot
                                : kStart + (i - 300) * 3'517,
                    i % 3 == 0   ? std::nullopt
                    : i % 3 == 1 ? std::optional(QStringLiteral("home"))
                                 : std::optional(QStringLiteral("farm")));
            add(QStringLiteral("old"), "pending", -86'400 * 3, std::nullopt);
        });
    }
    GardenDatabase& db() { return temp.db(); }

    void add(const QString& id, const char* status, std::int64_t due, const std::optional<QString>& place) {
        db().execute(QStringLiteral("INSERT INTO reminders (id, title, scheduled_for, status, property_id) "
                                    "VALUES (?, 'Check', ?, ?, ?)"),
                     {id, due, QString::fromLatin1(status), place ? SqlValue(*place) : SqlValue{}});
    }

    // The same count by the shortest means: every open reminder looked at.
    std::int64_t walked(const OpenReminderPlaces& places, std::optional<std::int64_t> from,
                        std::optional<std::int64_t> before) {
        QString sql = QStringLiteral(
            "SELECT COUNT(*) AS n FROM reminders WHERE status IN ('pending', 'fired', 'snoozed')");
        SqlValues binds;
        if (!places.every) {
            sql += places.place ? QStringLiteral(" AND (property_id = ? OR property_id IS NULL)")
                                : QStringLiteral(" AND property_id IS NULL");
            if (places.place)
                binds.push_back(*places.place);
        }
        if (from) {
            sql += QStringLiteral(" AND scheduled_for >= ?");
            binds.push_back(*from);
        }
        if (before) {
            sql += QStringLiteral(" AND scheduled_for < ?");
            binds.push_back(*before);
        }
        return db().selectFirst(sql, binds)->integer(QStringLiteral("n"));
    }

    // Every place choice over stretches that end inside slots, at their first second and beyond
    // every reminder.
    void expectCountsAsWalked(const char* when) {
        SCOPED_TRACE(when);
        // 'elsewhere' has no reminders of its own, so it has to give the same count as no place at
        // all: the reminders without a place.
        const OpenReminderPlaces choices[] = {OpenReminderPlaces::all(),
                                              OpenReminderPlaces::ownedOrLegacy(QStringLiteral("home")),
                                              OpenReminderPlaces::ownedOrLegacy(QStringLiteral("farm")),
                                              OpenReminderPlaces::ownedOrLegacy(std::nullopt),
                                              OpenReminderPlaces::ownedOrLegacy(QStringLiteral("elsewhere"))};
        // nullopt leaves that side open. -86'400 parts the old reminder, due at -259'200, from the
        // others. r51 is due exactly at the slot start three slots on, so a stretch from there
        // counts it and a stretch before there does not.
        const std::optional<std::int64_t> ends[] = {std::nullopt,
                                                    -86'400,
                                                    kStart - 500'000,
                                                    kStart,
                                                    (kStart >> OpenReminderTally::kSlotShift) * kSlot +
                                                        3 * kSlot,
                                                    kStart + 123'456,
                                                    kStart + 5'000'000};
        // One tally answers all 5 × 7 × 7 = 245 questions, and it is built after the write being
        // checked.
        OpenReminderTally tally(db());
        for (const auto& places : choices)
            for (const auto& from : ends)
                for (const auto& before : ends) {
                    SCOPED_TRACE(QStringLiteral("%1 %2 from %3 before %4")
                                     .arg(places.every)
                                     .arg(places.place.value_or(QStringLiteral("-")))
                                     .arg(from ? QString::number(*from) : QStringLiteral("ever"))
                                     .arg(before ? QString::number(*before) : QStringLiteral("ever"))
                                     .toStdString());
                    // A stretch that ends at its start or earlier, such as from kStart before
                    // -86'400, has to count 0 and not a negative difference.
                    const std::int64_t expected =
                        from && before && *from >= *before ? 0 : walked(places, from, before);
                    EXPECT_EQ(tally.count(places, from, before), expected);
                }
    }

    TempDatabase temp;
};

TEST_F(OpenReminderTallyTest, CountsAsWalkingTheRemindersAndFollowsEveryKindOfWrite) {
    expectCountsAsWalked("first fill");
    ASSERT_GT(walked(OpenReminderPlaces::all(), std::nullopt, std::nullopt), 300);

    // The first write takes the open count from 401 to 402, and the finished one leaves it there.
    // Completing r1, r7 and new makes it 399, and opening r2 and r4 makes it 401 again. r10 is
    // dismissed, so its later due time must change no count.
    const struct {
        const char* name;
        const char* sql;
    } writes[] = {
        {"a reminder added", "INSERT INTO reminders (id, title, scheduled_for, status, property_id) "
                             "VALUES ('new', 'New', 1800000100, 'pending', 'home')"},
        {"a finished one added", "INSERT INTO reminders (id, title, scheduled_for, status) "
                                 "VALUES ('done', 'Done', 1800000100, 'completed')"},
        {"completed", "UPDATE reminders SET status = 'completed' WHERE id IN ('r1', 'r7', 'new')"},
        {"opened again", "UPDATE reminders SET status = 'pending' WHERE id IN ('r2', 'r4')"},
        {"snoozed to another slot", "UPDATE reminders SET scheduled_for = scheduled_for + 90000 "
                                    "WHERE id IN ('r3', 'r5', 'r10', 'r9')"},
        {"moved to another place",
         "UPDATE reminders SET property_id = 'farm' WHERE id IN ('r0', 'r6', 'r13')"},
        {"made of no place", "UPDATE reminders SET property_id = NULL WHERE id IN ('r19', 'r25')"},
        {"every column at once",
         "UPDATE reminders SET title = 'x', status = 'fired', scheduled_for = 1800000000, "
         "property_id = 'home' WHERE id = 'r11'"},
        {"a title only", "UPDATE reminders SET title = 'Water' WHERE id = 'r12'"},
        {"deleted", "DELETE FROM reminders WHERE id IN ('r15', 'r16', 'r17', 'r18')"},
        {"replaced", "INSERT OR REPLACE INTO reminders (id, title, scheduled_for, status, property_id) "
                     "VALUES ('r21', 'Again', 1790000000, 'fired', 'farm')"},
        {"a place removed with its reminders", "DELETE FROM properties WHERE id = 'farm'"},
    };
    for (const auto& w : writes) {
        db().execute(QString::fromLatin1(w.sql));
        expectCountsAsWalked(w.name);
    }
    // A write undone leaves the counts as they were.
    try {
        db().transaction([&] {
            db().execute(QStringLiteral("DELETE FROM reminders WHERE status = 'pending'"));
            EXPECT_EQ(OpenReminderTally(db()).count(OpenReminderPlaces::all()),
                      walked(OpenReminderPlaces::all(), std::nullopt, std::nullopt));
            // The count above was taken from uncommitted rows; the throw undoes the delete, and
            // that count must go with it.
            throw std::runtime_error("undo");
        });
    } catch (const std::runtime_error&) {
    }
    expectCountsAsWalked("a transaction rolled back");
}

TEST_F(OpenReminderTallyTest, AWriteByAnotherProgramOrATableMadeAnewIsCountedAgain) {
    const auto all = OpenReminderPlaces::all();
    // This count has the tally at work before the other program writes, so there is something that
    // can go out of date.
    const std::int64_t before = OpenReminderTally(db()).count(all);
    {
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(temp.path()).constData(), &other, SQLITE_OPEN_READWRITE,
                                  nullptr),
                  SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other,
                               "PRAGMA busy_timeout = 5000; DELETE FROM reminders WHERE status = 'fired'",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close_v2(other);
    }
    // The delete takes the 200 fired reminders and leaves 201 of 401, so a count kept from before
    // would be wrong.
    EXPECT_LT(walked(all, std::nullopt, std::nullopt), before);
    expectCountsAsWalked("another program wrote");

    // A table copied into a new one and renamed, as an upgrade does, drops the triggers with the old.
    db().transaction([&] {
        db().execute(QStringLiteral("CREATE TABLE reminders_new AS SELECT * FROM reminders"));
        db().execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
        db().execute(QStringLiteral("DROP TABLE reminders"));
        db().execute(QStringLiteral("ALTER TABLE reminders_new RENAME TO reminders"));
        // Dropping the table took its indexes along and CREATE TABLE AS copies none, so this one
        // is made again by hand.
        db().execute(
            QStringLiteral("CREATE INDEX idx_reminders_open_due_place_kind ON reminders (scheduled_for, "
                           "property_id, target_type, notes) WHERE status IN ('pending', 'fired', "
                           "'snoozed')"));
    });
    // The write comes before the next tally is built, so the new table changes while the old
    // triggers are gone. r1 was fired and has been deleted already; only r0 changes, which takes
    // the open count from 201 to 200.
    db().execute(QStringLiteral("UPDATE reminders SET status = 'completed' WHERE id IN ('r0', 'r1')"));
    expectCountsAsWalked("the table made anew");
}

} // namespace
} // namespace vd
