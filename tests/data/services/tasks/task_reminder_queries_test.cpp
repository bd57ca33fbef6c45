/*
 * Checks how reminder rows are read back as lists: open against finished, pages, positions,
 * windows read by key, and the days of a calendar. A test fills a temporary database through
 * addReminder or plain SQL, asks a TaskReminderQueries built on it, and mostly compares ids in
 * order, so membership and sorting are tested together. Several tests hold a partial read against
 * openReminders(), which makes that full list the yardstick the first test has to pin down. Where
 * overdue rows are counted, the moment is passed in as an argument, so results do not hang on when
 * the tests run.
 */
#include "data/services/tasks/task_reminder_queries.h"

#include "support/garden_rows.h"
#include "support/reminder_rows.h"
#include "support/temp_database.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

const QDateTime kTaskQueriesNow(QDate(2026, 5, 20), QTime(10, 0));

// Keeps the order of the input, so comparing two results fails on a wrong sort as well as on a
// missing or extra row.
QStringList idsOf(const std::vector<Reminder>& reminders) {
    QStringList ids;
    for (const auto& r : reminders)
        ids << r.id;
    return ids;
}

TEST(TaskReminderQueriesTest, ListsSplitOpenFromFinishedInTheirOrders) {
    TempDatabase temp;
    GardenDatabase& db = temp.db();
    // Written first but due last: insertion order alone would put it at the front of the open
    // list.
    addReminder(db, {.id = QStringLiteral("later"), .scheduledFor = kTaskQueriesNow.addDays(2)});
    addReminder(
        db,
        {.id = QStringLiteral("soon-a"), .status = ReminderStatus::fired, .scheduledFor = kTaskQueriesNow});
    // Due at the same moment as soon-a; the tie goes to soon-a, which was written first.
    addReminder(
        db,
        {.id = QStringLiteral("soon-b"), .status = ReminderStatus::snoozed, .scheduledFor = kTaskQueriesNow});
    addReminder(db, {.id = QStringLiteral("done-old"),
                     .status = ReminderStatus::completed,
                     .completedAt = kTaskQueriesNow.addDays(-3)});
    // A dismissed row counts as finished just like a completed one. The finished list runs back
    // from the latest completedAt, so one day ago comes before three days ago.
    addReminder(db, {.id = QStringLiteral("done-new"),
                     .status = ReminderStatus::dismissed,
                     .completedAt = kTaskQueriesNow.addDays(-1)});
    TaskReminderQueries queries(db);
    EXPECT_EQ(idsOf(queries.openReminders()),
              (QStringList{QStringLiteral("soon-a"), QStringLiteral("soon-b"), QStringLiteral("later")}));
    EXPECT_EQ(idsOf(queries.finishedReminders()),
              (QStringList{QStringLiteral("done-new"), QStringLiteral("done-old")}));
    // The limit cuts after sorting: one row means the latest finished, not the first stored.
    EXPECT_EQ(idsOf(queries.finishedReminders(1)), QStringList{QStringLiteral("done-new")});
    EXPECT_EQ(queries.reminderById(QStringLiteral("later"))->scheduledFor, kTaskQueriesNow.addDays(2));
    // An unknown id gives an empty result rather than an exception.
    EXPECT_FALSE(queries.reminderById(QStringLiteral("gone")));
}

TEST(TaskReminderQueriesTest, APageOfTheOpenListCountsWhatItLeavesOut) {
    TempDatabase temp;
    GardenDatabase& db = temp.db();
    // Six open rows a day apart: r0 was due two days ago, r2 is due exactly now and r5 in three
    // days.
    for (int i = 0; i < 6; ++i)
        addReminder(db, {.id = QStringLiteral("r%1").arg(i),
                         .status = i == 1 ? ReminderStatus::snoozed : ReminderStatus::pending,
                         .scheduledFor = kTaskQueriesNow.addDays(i - 2)});
    // Due before all the others, so it would head the page and raise both counts if a finished row
    // slipped in.
    addReminder(db, {.id = QStringLiteral("done"),
                     .status = ReminderStatus::completed,
                     .scheduledFor = kTaskQueriesNow.addDays(-5),
                     .completedAt = kTaskQueriesNow});
    TaskReminderQueries queries(db);
    const OpenReminderPage page = queries.openReminderPage(3, false, kTaskQueriesNow);
    EXPECT_EQ(idsOf(page.reminders), (QStringList{"r0", "r1", "r2"}));
    // The total covers the whole open list, not the three rows on the page.
    EXPECT_EQ(page.total, 6);
    // These are r0 and r1. r2 is due at the very moment asked about and does not count, so overdue
    // means strictly earlier than asOf.
    EXPECT_EQ(page.overdue, 2);
    EXPECT_EQ(page.asOf, kTaskQueriesNow);
    // The order is turned before the limit cuts, which gives the last three rows and not the first
    // three reversed.
    EXPECT_EQ(idsOf(queries.openReminderPage(3, true, kTaskQueriesNow).reminders),
              (QStringList{"r5", "r4", "r3"}));
    // Zero is a real limit here, not a way to ask for everything.
    EXPECT_TRUE(queries.openReminderPage(0, false, kTaskQueriesNow).reminders.empty());
    // Read whole, the page is the open list, latest first its reverse.
    auto whole = queries.openReminderPage(100, true, kTaskQueriesNow).reminders;
    std::reverse(whole.begin(), whole.end());
    EXPECT_EQ(whole, queries.openReminders());
    EXPECT_EQ(idsOf(queries.overdueReminders(kTaskQueriesNow)), (QStringList{"r0", "r1"}));
}

TEST(TaskReminderQueriesTest, APositionCountsTheRowsBeforeItInEitherOrder) {
    TempDatabase temp;
    GardenDatabase& db = temp.db();
    addReminder(db, {.id = QStringLiteral("late"), .scheduledFor = kTaskQueriesNow.addDays(3)});
    // Due at the same time: the one made first comes first.
    addReminder(db, {.id = QStringLiteral("a"), .scheduledFor = kTaskQueriesNow});
    addReminder(
        db, {.id = QStringLiteral("b"), .status = ReminderStatus::snoozed, .scheduledFor = kTaskQueriesNow});
    addReminder(db, {.id = QStringLiteral("early"),
                     .status = ReminderStatus::fired,
                     .scheduledFor = kTaskQueriesNow.addDays(-1)});
    addReminder(
        db,
        {.id = QStringLiteral("done"), .status = ReminderStatus::completed, .completedAt = kTaskQueriesNow});
    TaskReminderQueries queries(db);
    const QStringList order = idsOf(queries.openReminders());
    ASSERT_EQ(order, (QStringList{"early", "a", "b", "late"}));
    // Positions count from zero, and turning the order mirrors ties as well: b is at 2 earliest
    // first and at 4 - 1 - 2 = 1 latest first, ahead of a.
    for (int i = 0; i < order.size(); ++i) {
        EXPECT_EQ(queries.openReminderPosition(order[i], false), i) << order[i].toStdString();
        EXPECT_EQ(queries.openReminderPosition(order[i], true), order.size() - 1 - i)
            << order[i].toStdString();
    }
    // A finished row and an id that does not exist give the same answer, -1, in either direction.
    EXPECT_EQ(queries.openReminderPosition(QStringLiteral("done"), false), -1);
    EXPECT_EQ(queries.openReminderPosition(QStringLiteral("gone"), true), -1);
}

// A list longer than several windows, with ties on the due time, finished rows among the open ones
// and every open status.
void addMixedList(GardenDatabase& db, int count) {
    db.transaction([&] {
        // The ids are distinct only while count shares no factor with 37: for 61, i = 1 gives m037
        // and i = 2 gives 74 % 61, so m013. The hour offsets run from -10 to 19, thirty values at
        // most, so 61 rows are bound to share some due times.
        for (int i = 0; i < count; ++i) {
            // The completed test comes first and wins where the remainders overlap: 17 % 7 is 3
            // and 17 % 5 is 2, so row 17 is completed and not fired. With a count of 61, nine rows
            // are completed and 52 stay open.
            const ReminderStatus status = i % 7 == 3   ? ReminderStatus::completed
                                          : i % 5 == 1 ? ReminderStatus::snoozed
                                          : i % 5 == 2 ? ReminderStatus::fired
                                                       : ReminderStatus::pending;
            // Ids out of the rowid order, and every third due time shared with its neighbour.
            addReminder(db,
                        {.id = QStringLiteral("m%1").arg((i * 37) % count, 3, 10, QLatin1Char('0')),
                         .status = status,
                         .scheduledFor = kTaskQueriesNow.addSecs(3600 * ((i * 13) % 29 - 10 + i / 3 % 2))});
        }
    });
}

// Hands the last key of each window to the next read. A row skipped or read twice at a seam, for
// instance between two rows with equal due times, shows up as a different id list.
TEST(TaskReminderQueriesTest, WindowsReadAfterEachOtherGiveTheWholeOpenListInEitherOrder) {
    TempDatabase temp;
    GardenDatabase& db = temp.db();
    addMixedList(db, 61);
    TaskReminderQueries queries(db);
    const std::vector<Reminder> whole = queries.openReminders();
    for (const bool latestFirst : {false, true}) {
        // Of the 52 open rows, 4 divides the list evenly and 7 does not; the last two limits take
        // it exactly and with one to spare. The end thus falls at different places in the last
        // window.
        for (const int limit : {1, 4, 7, int(whole.size()), int(whole.size()) + 1}) {
            std::vector<Reminder> read;
            // No key means reading from the start of the list in the chosen direction.
            std::optional<ReminderListKey> after;
            int windows = 0;
            for (;;) {
                OpenReminderWindow w = queries.openReminderWindow(after, limit, latestFirst);
                ASSERT_EQ(w.keys.size(), w.reminders.size());
                read.insert(read.end(), w.reminders.begin(), w.reminders.end());
                ++windows;
                if (w.toEnd)
                    break;
                // A window that does not reach the end must hold a key, or there would be nowhere
                // to continue from.
                ASSERT_FALSE(w.keys.empty());
                after = w.keys.back();
                // Stops a read that never reports its end; even with a limit of one, 52 rows need
                // far fewer windows than this.
                ASSERT_LT(windows, 200);
            }
            std::vector<Reminder> expected = whole;
            if (latestFirst)
                std::reverse(expected.begin(), expected.end());
            EXPECT_EQ(idsOf(read), idsOf(expected)) << latestFirst << " " << limit;
        }
    }
}

// The spans are recorded first, then rows change underneath them, and rereadOpenWindows has to
// tell which spans are affected.
TEST(TaskReminderQueriesTest, AWriteRereadsTheWindowsThatHeldOrNowHoldItsRows) {
    TempDatabase temp;
    GardenDatabase& db = temp.db();
    for (int i = 0; i < 12; ++i)
        addReminder(db, {.id = QStringLiteral("w%1").arg(i, 2, 10, QLatin1Char('0')),
                         .scheduledFor = kTaskQueriesNow.addSecs(3600 * i)});
    TaskReminderQueries queries(db);
    // Three windows of four, the last to the end.
    std::vector<ReminderWindowSpan> spans;
    std::optional<ReminderListKey> after;
    for (int i = 0; i < 3; ++i) {
        const OpenReminderWindow w = queries.openReminderWindow(after, 4, false);
        // A span starts after its first key and includes its second: up to w03, then w04 to w07,
        // then all after w07. The last one has no upper key, so a row due later than w11 still
        // falls in it.
        spans.push_back({after, i == 2 ? std::nullopt : std::optional<ReminderListKey>(w.keys.back())});
        after = w.keys.back();
    }
    // w09 (the third window) moves to the front of the first; w05 (the second) is finished; a new
    // one lands past the end.
    db.execute(QStringLiteral("UPDATE reminders SET scheduled_for = ? WHERE id = 'w09'"),
               {DateTime::toSql(kTaskQueriesNow.addSecs(-60))});
    db.execute(QStringLiteral("UPDATE reminders SET status = 'completed' WHERE id = 'w05'"));
    addReminder(db, {.id = QStringLiteral("new"), .scheduledFor = kTaskQueriesNow.addDays(3)});

    struct Case {
        const char* name;
        // No value means that it is not known which rows changed, so all windows are read again.
        // An empty list means that no row changed: no window is read, but the counts still come
        // back.
        std::optional<QStringList> changed;
        // The windows that held a changed row before the write. The table cannot tell this
        // afterwards: w05 has left the open list, so window 1 is reread just because it is named
        // here.
        std::vector<int> held;
        std::vector<int> reread;
    } cases[] = {
        {"moved in", QStringList{QStringLiteral("w09")}, {2}, {0, 2}},
        {"finished", QStringList{QStringLiteral("w05")}, {1}, {1}},
        {"added past the end", QStringList{QStringLiteral("new")}, {}, {2}},
        {"counts only", QStringList{}, {}, {}},
        {"rows unknown", std::nullopt, {}, {0, 1, 2}},
    };
    // The moment asked about is one second past the fixed time, because w00 is due exactly at that
    // time and would not yet count as overdue.
    for (const auto& c : cases) {
        const auto read =
            queries.rereadOpenWindows(spans, c.changed, c.held, false, kTaskQueriesNow.addSecs(1));
        EXPECT_EQ(read.windows, c.reread) << c.name;
        // Twelve rows at the start, less the finished w05, plus the new one.
        EXPECT_EQ(read.total, 12) << c.name;
        EXPECT_EQ(read.overdue, 2) << c.name; // w09 now, and w00
    }
    const auto all = queries.rereadOpenWindows(spans, std::nullopt, {}, false, kTaskQueriesNow);
    ASSERT_EQ(all.reads.size(), 3u);
    // Spans are bounded by keys and not by size, so windows that were read with four rows each now
    // hold five, three and four.
    EXPECT_EQ(idsOf(all.reads[0].reminders), (QStringList{"w09", "w00", "w01", "w02", "w03"}));
    EXPECT_EQ(idsOf(all.reads[1].reminders), (QStringList{"w04", "w06", "w07"}));
    EXPECT_EQ(idsOf(all.reads[2].reminders), (QStringList{"w08", "w10", "w11", "new"}));
}

// The calendar's read of a page against the open list grouped by local day as before, over days
// with a clock change, reminders just before and after midnight and every kind of reminder.
TEST(TaskReminderQueriesTest, CalendarDaysCountEachLocalDayAsTheWholeListDoes) {
    TempDatabase temp;
    GardenDatabase& db = temp.db();
    const std::optional<EntityType> types[] = {std::nullopt,     EntityType::planting,  EntityType::hive,
                                               EntityType::bird, EntityType::livestock, EntityType::queen};
    const std::optional<QString> notes[] = {std::nullopt, QStringLiteral("[user]"),
                                            QStringLiteral("[compost-turn-b1]"),
                                            QStringLiteral("[rainfed-1]")};
    const QDateTime first(QDate(2026, 3, 20), QTime(0, 0)); // Berlin moves its clocks on 29 March
    db.transaction([&] {
        // Rows lie 6337 seconds apart, some 13 to a day, from 23:00 on 19 March into 18 April. The
        // page begins on 22 March, so the earliest rows must be left out of it.
        for (int i = 0; i < 400; ++i)
            addReminder(db,
                        {.id = QStringLiteral("c%1").arg(i),
                         .notes = notes[(i / 3) % 4],
                         .status = i % 11 == 4 ? ReminderStatus::dismissed : ReminderStatus::pending,
                         .scheduledFor = first.addSecs(qint64(i) * 6337 % (40 * 86400) - 3600 + (i % 2) * 7),
                         .targetType = types[i % 6]});
    });
    // Many due at one time, of every kind.
    db.transaction([&] {
        // The note changes with i and the type with i / 4, so the first 24 rows cover all 24
        // pairs. They make 18 kinds, since kindOf treats the [rainfed-1] note like no note.
        for (int i = 0; i < 60; ++i)
            addReminder(db, {.id = QStringLiteral("s%1").arg(i),
                             .notes = notes[i % 4],
                             .scheduledFor = QDateTime(QDate(2026, 4, 2), QTime(9, 0)),
                             .targetType = types[(i / 4) % 6]});
    });
    TaskReminderQueries queries(db);
    std::vector<QDate> days;
    for (QDate d(2026, 3, 22); d <= QDate(2026, 4, 25); d = d.addDays(1))
        days.push_back(d);

    // As the calendar grouped the whole list: by local day, kinds in the order first due.
    const auto kindOf = [](const Reminder& r) {
        // Notes that begin with [compost- share one kind whatever follows, [user] has to match in
        // full, and other notes count as none.
        const QString n = r.notes.value_or(QString());
        std::optional<QString> shown;
        if (n.startsWith(QLatin1String("[compost-")))
            shown = QStringLiteral("[compost-");
        else if (n == QLatin1String("[user]"))
            shown = n;
        return CalendarDayKinds::Kind{r.targetType, shown, 0};
    };
    // Reads the open list anew on each call, which the comparisons after the writes need; a stored
    // result would go stale.
    const auto wholeList = [&] {
        std::vector<CalendarDayKinds> expected;
        for (const auto& r : queries.openReminders()) {
            const QDate day = r.scheduledFor.toLocalTime().date();
            if (day < days.front() || day > days.back())
                continue;
            auto it =
                std::find_if(expected.begin(), expected.end(), [&](const auto& d) { return d.day == day; });
            if (it == expected.end()) {
                expected.push_back({day, 0, {}});
                // The push_back may have moved the elements, so the iterator found before it can
                // no longer be used.
                it = expected.end() - 1;
            }
            ++it->count;
            CalendarDayKinds::Kind kind = kindOf(r);
            auto k = std::find_if(it->kinds.begin(), it->kinds.end(), [&](const auto& x) {
                return x.targetType == kind.targetType && x.notes == kind.notes;
            });
            if (k == it->kinds.end()) {
                it->kinds.push_back(kind);
                k = it->kinds.end() - 1;
            }
            // kindOf starts its count at 0, so a kind just added and one already known are both
            // raised here.
            ++k->count;
        }
        std::sort(expected.begin(), expected.end(),
                  [](const auto& a, const auto& b) { return a.day < b.day; });
        return expected;
    };
    // Without this, two empty results would compare equal and prove nothing.
    ASSERT_GT(wholeList().size(), 20u);
    EXPECT_EQ(queries.calendarDays(days), wholeList());
    // The days follow every kind of write at once, the first of a kind going too.
    const char* const writes[] = {
        "INSERT INTO reminders (id, title, scheduled_for, status, notes, target_type) SELECT 'n1', 'x', "
        "scheduled_for, 'pending', '[user]', NULL FROM reminders WHERE id = 's5'",
        "UPDATE reminders SET status = 'completed' WHERE id IN ('s0', 's1', 'c10', 'c11')",
        "UPDATE reminders SET status = 'snoozed' WHERE id = 'c4'",
        "UPDATE reminders SET scheduled_for = scheduled_for + 86400 WHERE id IN ('s2', 'c20')",
        "UPDATE reminders SET notes = '[compost-new]' WHERE id IN ('s3', 'c30')",
        "UPDATE reminders SET notes = '[user]', target_type = 'hive' WHERE id = 's6'",
        "DELETE FROM reminders WHERE id IN ('s4', 's8', 'c40')",
    };
    // The writes build on each other and are not undone. Adding 86400 takes c20 from 21 March,
    // before the page, into its first day, and s2 from 2 April to 3 April, one of the days read at
    // the end.
    for (const char* write : writes) {
        SCOPED_TRACE(write);
        db.execute(QString::fromLatin1(write));
        EXPECT_EQ(queries.calendarDays(days), wholeList());
    }
    // A day's first tiles, as many as asked.
    EXPECT_EQ(idsOf(queries.openRemindersOn(QDate(2026, 4, 2), 7)),
              idsOf(queries.openRemindersOn(QDate(2026, 4, 2))).mid(0, 7));

    // Filtering the open list keeps its order, so openRemindersOn has to agree on order too. Where
    // clocks go forward on 29 March that day is shorter than 24 hours, so its end is not its start
    // plus 86400 seconds.
    for (const QDate day : {QDate(2026, 3, 29), QDate(2026, 3, 28), QDate(2026, 4, 3)}) {
        QStringList dayIds;
        for (const auto& r : queries.openReminders())
            if (r.scheduledFor.toLocalTime().date() == day)
                dayIds << r.id;
        EXPECT_EQ(idsOf(queries.openRemindersOn(day)), dayIds) << day.toString().toStdString();
    }
}

TEST(TaskReminderQueriesTest, TheRuleKindComesFromTheTemplateWhileItIsThere) {
    TempDatabase temp;
    GardenDatabase& db = temp.db();
    addTemplate(db, {QStringLiteral("insp"), QStringLiteral("Inspect"), RuleKind::inspectionDue,
                     QStringLiteral("{}")});
    addReminder(db, {.id = QStringLiteral("made"), .ruleTemplateId = QStringLiteral("insp")});
    addReminder(db, {.id = QStringLiteral("own")});
    TaskReminderQueries queries(db);
    EXPECT_EQ(queries.ruleKindOf(*reminder(db, QStringLiteral("made"))), RuleKind::inspectionDue);
    EXPECT_FALSE(queries.ruleKindOf(*reminder(db, QStringLiteral("own"))));
    // Changed in memory alone, the stored row keeps its template. An id that no template has must
    // give no kind, the same answer as a reminder without a template id.
    auto orphan = *reminder(db, QStringLiteral("made"));
    orphan.ruleTemplateId = QStringLiteral("gone");
    EXPECT_FALSE(queries.ruleKindOf(orphan));
}

} // namespace
} // namespace vd
