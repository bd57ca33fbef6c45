/*
 * Checks how generated reminders get their ids and how copies of one reminder are merged. The ids
 * are tested first as a pure function of key, attempt, day and title, then through newId, which
 * steps past ids already taken in the database. The collapse tests fill a temporary database, hold
 * the clock at noon, after the newest creation time, and look at both the returned ids and the
 * rows left behind. Notes, title and property together decide which open reminders are copies of
 * each other.
 */
#include "data/repositories/reminder_identity.h"
#include "platform/clock.h"
#include "support/garden_rows.h"
#include "support/reminder_rows.h"
#include "support/temp_database.h"

#include <QSet>
#include <gtest/gtest.h>

namespace vd {
namespace {

using test::addReminder;

// The expected ids are literals, so a change in how the name is put together fails here even when
// generatedId still agrees with itself. The first three cases differ in the attempt alone, which
// shows that the attempt goes into the hashed name.
TEST(ReminderIdentity, NameBasedIdsMatchTheFixedVectors) {
    // Computed independently: uuid5(namespace, name) of RFC 4122.
    struct Case {
        const char* key;
        const char* title;
        QDate day;
        int attempt;
        const char* id;
    };
    const std::vector<Case> cases{
        {"frost-cover", "Cover tender plants", QDate(2025, 4, 3), 0, "bbcbddac-3e4b-5a80-bf55-4a3da265ad65"},
        {"frost-cover", "Cover tender plants", QDate(2025, 4, 3), 1, "8deaaad3-5537-56c8-acb0-34d410c36ed8"},
        {"frost-cover", "Cover tender plants", QDate(2025, 4, 3), 2, "2ac0d18c-5198-5aa1-a588-e53ccac5e2bb"},
        // A zero-padded day and a title beyond ASCII (UTF-8 bytes go into the name).
        {"lifecycle-sow-outdoor-2026-04-10", "Sow ✓ beans", QDate(2026, 1, 5), 0,
         "b851b799-970f-5a8c-be9b-c5f779b879d8"},
    };
    // One minute before midnight is the hard case for the day: a conversion to UTC in a zone west
    // of it would roll over to the next day and give another id.
    for (const Case& c : cases)
        EXPECT_EQ(ReminderIdentity::generatedId(QString::fromUtf8(c.key), c.attempt,
                                                QDateTime(c.day, QTime(23, 59)), QString::fromUtf8(c.title)),
                  QString::fromLatin1(c.id))
            << c.key << " " << c.attempt;
}

TEST(ReminderIdentity, TakenIdsMoveToTheNextAttempt) {
    test::TempDatabase temp;
    const QDateTime day(QDate(2025, 4, 3), QTime(8, 0));
    const QString key = QStringLiteral("frost-cover");
    const QString title = QStringLiteral("Cover tender plants");
    const QString first = ReminderIdentity::newId(temp.db(), key, title, day);
    EXPECT_EQ(first, ReminderIdentity::generatedId(key, 0, day, title));
    addReminder(temp.db(), {.id = first});
    EXPECT_TRUE(temp.db().reminders().findById(first));
    // With attempt 0 stored, the same input yields attempt 1. newId only proposes an id, and it
    // stays free until the caller adds the row.
    EXPECT_EQ(ReminderIdentity::newId(temp.db(), key, title, day),
              ReminderIdentity::generatedId(key, 1, day, title));

    // Starts at 1 because attempt 0 is already stored as `first`. After the loop all attempts from
    // 0 to kAttempts - 1 are taken, so no name-based id is left.
    for (int attempt = 1; attempt < ReminderIdentity::kAttempts; ++attempt)
        addReminder(temp.db(), {.id = ReminderIdentity::generatedId(key, attempt, day, title)});
    const QString fallback = ReminderIdentity::newId(temp.db(), key, title, day);
    EXPECT_FALSE(temp.db().reminders().findById(fallback));
    EXPECT_EQ(fallback.size(), 36);
    // The groups before the version digit take 8 + 1 + 4 + 1 = 14 characters with their hyphens,
    // so it sits at index 14. The name-based vectors above have a 5 there.
    EXPECT_EQ(fallback.at(14), u'4'); // a random (version 4) id
}

TEST(ReminderIdentity, CollapseKeepsTheNewestOfEachGroup) {
    test::TempDatabase temp;
    auto& db = temp.db();
    const auto at = [](int hour) { return QDateTime(QDate(2026, 3, 1), QTime(hour, 0)); };
    const QString frost = QStringLiteral("[frost]");
    // Three alike: the 10:00 one with the greater id stays.
    addReminder(
        db,
        {.id = QStringLiteral("a"), .title = QStringLiteral("Cover"), .notes = frost, .createdAt = at(9)});
    addReminder(
        db,
        {.id = QStringLiteral("b"), .title = QStringLiteral("Cover"), .notes = frost, .createdAt = at(10)});
    // Snoozed still counts as open, so this row competes with a and b. It ties with b at 10:00 and
    // wins because "c" sorts after "b".
    addReminder(db, {.id = QStringLiteral("c"),
                     .title = QStringLiteral("Cover"),
                     .notes = frost,
                     .status = ReminderStatus::snoozed,
                     .createdAt = at(10)});
    // Not duplicates: another title, a finished one, user tasks, empty and missing notes.
    addReminder(
        db,
        {.id = QStringLiteral("d"), .title = QStringLiteral("Water"), .notes = frost, .createdAt = at(8)});
    // Newer than d with the same title and notes. If finished rows took part, d would be dismissed
    // as the older copy.
    addReminder(db, {.id = QStringLiteral("e"),
                     .title = QStringLiteral("Water"),
                     .notes = frost,
                     .status = ReminderStatus::completed,
                     .createdAt = at(11)});
    for (const char* id : {"u1", "u2"})
        addReminder(db, {.id = QString::fromLatin1(id), .notes = QStringLiteral("[user]")});
    for (const char* id : {"n1", "n2"})
        addReminder(db, {.id = QString::fromLatin1(id), .notes = QString()});
    for (const char* id : {"m1", "m2"})
        addReminder(db, {.id = QString::fromLatin1(id)});

    // Must be in place before the collapse, so that completedAt and updatedAt can be compared
    // exactly.
    const ScopedClock clock(at(12));
    const QStringList dismissed = ReminderIdentity::collapseDuplicates(db);
    EXPECT_EQ(QSet<QString>(dismissed.begin(), dismissed.end()),
              (QSet<QString>{QStringLiteral("a"), QStringLiteral("b")}));
    for (const QString& id : dismissed) {
        const auto r = test::reminder(db, id);
        EXPECT_EQ(r->status, ReminderStatus::dismissed);
        EXPECT_EQ(r->completedAt, at(12));
        EXPECT_EQ(r->updatedAt, at(12));
    }
    EXPECT_EQ(test::reminder(db, QStringLiteral("c"))->status, ReminderStatus::snoozed);
    // A second run finds c alone in its group, since a and b are now done, and changes nothing.
    EXPECT_TRUE(ReminderIdentity::collapseDuplicates(db).isEmpty());
}

TEST(ReminderIdentity, CollapseLeavesEachPropertyItsOwnReminder) {
    test::TempDatabase temp;
    auto& db = temp.db();
    test::addGardenProfile(db);
    test::addProperty(db, QStringLiteral("farm"));
    test::addProperty(db, QStringLiteral("allotment"), 10);
    const auto at = [](int hour) { return QDateTime(QDate(2026, 3, 1), QTime(hour, 0)); };
    // One inspection bundle per place under the same key and title: not duplicates of each other.
    const QString bundle = QStringLiteral("[interval-bundle-hive-check]");
    addReminder(db, {.id = QStringLiteral("farm1"),
                     .title = QStringLiteral("Inspect hives"),
                     .notes = bundle,
                     .createdAt = at(9),
                     .propertyId = QStringLiteral("farm")});
    // Created between the two farm rows. Were the property ignored, the three would form one group
    // and this row would be dismissed along with farm1.
    addReminder(db, {.id = QStringLiteral("allot1"),
                     .title = QStringLiteral("Inspect hives"),
                     .notes = bundle,
                     .createdAt = at(10),
                     .propertyId = QStringLiteral("allotment")});
    // A second copy within one place still is.
    addReminder(db, {.id = QStringLiteral("farm2"),
                     .title = QStringLiteral("Inspect hives"),
                     .notes = bundle,
                     .createdAt = at(11),
                     .propertyId = QStringLiteral("farm")});

    const ScopedClock clock(at(12));
    EXPECT_EQ(ReminderIdentity::collapseDuplicates(db), QStringList{QStringLiteral("farm1")});
    EXPECT_EQ(test::reminder(db, QStringLiteral("allot1"))->status, ReminderStatus::pending);
    EXPECT_EQ(test::reminder(db, QStringLiteral("farm2"))->status, ReminderStatus::pending);
}

// Works on the stored status text. A fired reminder has gone off but still waits for the user, so
// it is not done.
TEST(ReminderIdentity, DoneMeansCompletedOrDismissed) {
    for (const auto& [status, done] : std::vector<std::pair<const char*, bool>>{{"completed", true},
                                                                                {"dismissed", true},
                                                                                {"fired", false},
                                                                                {"pending", false},
                                                                                {"snoozed", false}})
        EXPECT_EQ(ReminderIdentity::isDone(QString::fromLatin1(status)), done) << status;
}

} // namespace
} // namespace vd
