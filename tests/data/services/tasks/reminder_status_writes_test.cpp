#include "data/services/tasks/reminder_status_writes.h"

#include "support/reminder_rows.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

const QDateTime kStatusNow(QDate(2026, 5, 20), QTime(10, 0));

// A mute is a suppression and a dismiss: when either write is refused, neither lands.
TEST(ReminderMuteTest, BothWritesLandOrNeither) {
    struct Case {
        const char* refused; // the trigger that refuses one of the two writes, or none
        bool muted;
    };
    const Case cases[] = {
        {nullptr, true},
        {"CREATE TRIGGER refuse BEFORE UPDATE ON reminders BEGIN SELECT RAISE(ABORT, 'disk full'); END",
         false},
        {"CREATE TRIGGER refuse BEFORE INSERT ON reminder_suppressions BEGIN SELECT RAISE(ABORT, 'disk "
         "full'); END",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refused ? c.refused : "nothing refused");
        test::TempDatabase temp;
        GardenDatabase& db = temp.db();
        test::addReminder(db, {.id = QStringLiteral("dry"),
                               .title = QStringLiteral("Beds are dry"),
                               .notes = QStringLiteral("[rainfed-2026-W20]")});
        if (c.refused)
            db.execute(QString::fromLatin1(c.refused));
        const auto dry = *test::reminder(db, QStringLiteral("dry"));
        if (c.muted) {
            EXPECT_EQ(muteReminder(db, dry, kStatusNow).suppressionKey, QStringLiteral("rainfed"));
        } else {
            EXPECT_ANY_THROW(muteReminder(db, dry, kStatusNow));
        }
        EXPECT_EQ(db.reminderSuppressions().select().size(), c.muted ? 1u : 0u);
        EXPECT_EQ(test::reminder(db, QStringLiteral("dry"))->status,
                  c.muted ? ReminderStatus::dismissed : ReminderStatus::pending);
    }
}

} // namespace
} // namespace vd
