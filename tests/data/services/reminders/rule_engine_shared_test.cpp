/*
 * Checks what the reminder evaluators share: date and week keys, the reading of a time of day, the
 * text of a bundled reminder, and the dismissing or updating of reminders already stored. The date
 * cases run under several time zones and need no engine object. The cases on stored reminders put
 * rows into a temporary database, start a run, call a single engine step through
 * RuleEngineTestAccess and read the rows back, so they judge what was written. The run has to be
 * started before such a step, and the clock stands still, which lets time stamps be compared
 * exactly.
 */
#include "data/helpers/property_time_zone.h"
#include "data/reminder_keys.h"
#include "data/repositories/active_property_repository.h"
#include "data/services/reminders/bundle_reminder_body.h"
#include "data/services/reminders/rule_engine.h"
#include "platform/clock.h"
#include "support/fake_plugins.h"
#include "support/fresh_notification_service.h"
#include "support/garden_rows.h"
#include "support/local_zone.h"
#include "support/reminder_rows.h"
#include "support/rule_engine_test_access.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using test::addReminder;

// Its tests are repeated for the zones the macro supplies. A QDateTime built here without a zone
// is local time, so the expectations have to hold wherever the device is.
class RuleEngineDates : public test::InEveryZone<> {};
VD_IN_EVERY_ZONE(RuleEngineDates);

TEST_P(RuleEngineDates, DateTextsWeekKeysAndDaysOfTheYear) {
    EXPECT_EQ(RuleEngineTestAccess::formatDate(QDate(2026, 7, 4)), QStringLiteral("2026-07-04"));
    {
        // Half an hour before midnight separates the local day from the UTC one: at UTC-5 it is
        // already 04:30 on 8 March in UTC, yet the key must say the 7th.
        const ScopedClock clock(QDateTime(QDate(2026, 3, 7), QTime(23, 30)));
        EXPECT_EQ(RuleEngineTestAccess::todayKey(), QStringLiteral("2026-03-07"));
    }
    struct Week {
        QDate day;
        const char* key;
    };
    // Weeks are counted from 1 January, not from Mondays: the days since then, divided by seven
    // and rounded up. 1 January gives 0, the 2nd to the 8th (1 to 7 days) give 1, and the 9th (8
    // days) gives 2. 31 December is 364 days on in 2026, so week 52, but 365 in the leap year
    // 2024, so week 53.
    const std::vector<Week> weeks{
        {QDate(2026, 1, 1), "2026-W0"},
        {QDate(2026, 1, 2), "2026-W1"},
        {QDate(2026, 1, 8), "2026-W1"},
        {QDate(2026, 1, 9), "2026-W2"},
        {QDate(2026, 12, 31), "2026-W52"},
        {QDate(2024, 12, 31), "2024-W53"},
        // The first hour of the first week that starts after the spring clock change stays in it.
        {QDate(2026, 4, 3), "2026-W14"},
    };
    // Berlin puts its clocks forward on 29 March 2026: counting elapsed hours would put the first
    // hour of 3 April back into the week before.
    const test::LocalZone berlin("Europe/Berlin");
    for (const Week& w : weeks) {
        // 3 April is 92 days after 1 January, and 92 / 7 rounds up to 14. By elapsed hours, 00:30
        // in Berlin is only 91 days and 23.5 hours on; cut to 91 whole days, that would give 13.
        EXPECT_EQ(RuleEngineTestAccess::isoWeekKey(QDateTime(w.day, QTime(0, 30))),
                  QString::fromLatin1(w.key))
            << w.day.toString(Qt::ISODate).toStdString();
        // The last minute of the day must give the same key as its first hour, so the time of day
        // never moves a reminder into another week.
        EXPECT_EQ(RuleEngineTestAccess::isoWeekKey(QDateTime(w.day, QTime(23, 59))),
                  QString::fromLatin1(w.key));
    }
    struct Doy {
        QDate day;
        int doy;
    };
    // Days count from 1, and the leap day shifts those after February: 1 March is 31 + 28 + 1 = 60
    // in 2026 and 61 in 2024.
    for (const Doy& d : std::vector<Doy>{{QDate(2026, 1, 1), 1},
                                         {QDate(2026, 3, 1), 60},
                                         {QDate(2024, 3, 1), 61},
                                         {QDate(2026, 12, 31), 365},
                                         {QDate(2024, 12, 31), 366}})
        EXPECT_EQ(RuleEngineTestAccess::doyOf(d.day), d.doy) << d.day.toString(Qt::ISODate).toStdString();
}

TEST_P(RuleEngineDates, TimesOfDayTakeTheDefaultsAndRollOver) {
    // Early afternoon, so the morning times below have already passed. They must still land on
    // today and not be pushed to tomorrow.
    const ScopedClock clock(QDateTime(QDate(2026, 5, 10), QTime(14, 0)));
    const QDate today(2026, 5, 10);
    struct Case {
        const char* text;
        QDate day;
        QTime time;
    };
    // An hour that is missing or no number becomes 8:00, minutes that are missing or no number
    // become 0, and seconds are dropped. An hour past 23 is carried over, not refused: 25:00 is
    // 01:00 tomorrow.
    const std::vector<Case> cases{
        {"6:30", today, QTime(6, 30)},
        {"", today, QTime(8, 0)},
        {"x", today, QTime(8, 0)},
        {"7", today, QTime(7, 0)},
        {"07:05:59", today, QTime(7, 5)},
        {"9:xx", today, QTime(9, 0)},
        {"25:00", today.addDays(1), QTime(1, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RuleEngineTestAccess::atTimeToday(QString::fromLatin1(c.text)), QDateTime(c.day, c.time))
            << c.text;

    // In the property's own zone when it has one, on that zone's today: east of UTC+10 the
    // device's afternoon is still yesterday in New York.
    const QTimeZone newYork("America/New_York");
    // The zone is set through a static call and outlives this object's scope, so it is cleared as
    // soon as the one reading is taken; otherwise later cases would be read in New York time.
    PropertyTimeZone::set(QStringLiteral("America/New_York"));
    const QDateTime inNewYork = RuleEngineTestAccess::atTimeToday(QStringLiteral("8:00"));
    PropertyTimeZone::clear();
    // The expected day is worked out from the clock in New York. At UTC+12, 14:00 on 10 May is
    // 22:00 on 9 May there, so the answer is 8:00 on the 9th.
    EXPECT_EQ(inNewYork, QDateTime(Clock::now().toTimeZone(newYork).date(), QTime(8, 0), newYork));
}

struct Item {
    QString crop;
    QString plot;
};

TEST(BundleReminderBody, ListsFewItemsOneByOneAndManyByGroup) {
    // The body builder knows nothing of Item: it reaches the fields only through these callbacks.
    // Both footers hold the same text, so the two expected bodies end alike.
    const BundleBodyParts<Item> parts{
        .shortFooter = QStringLiteral("Open Tasks to see each planting."),
        .longFooter = QStringLiteral("Open Tasks to see each planting."),
        .itemLine =
            [](const Item& i) {
                return QStringLiteral("• ") + i.crop + QStringLiteral(" (") + i.plot + u')';
            },
        .groupOf = [](const Item& i) { return i.crop; },
        .groupLine =
            [](const QString& g, const std::vector<Item>& items) {
                return QStringLiteral("• %1 ×%2").arg(g).arg(items.size());
            },
        .header = {},
        .sortValue = [](const Item& i) { return i.crop; },
    };
    // Given out of order on purpose: Basil comes first in the result because lines are sorted by
    // sortValue.
    const std::vector<Item> few{{QStringLiteral("Tomato"), QStringLiteral("Bed 1")},
                                {QStringLiteral("Basil"), QStringLiteral("Bed 2")}};
    EXPECT_EQ(bundleReminderBody(few, parts),
              QStringLiteral("• Basil (Bed 2)\n• Tomato (Bed 1)\n\nOpen Tasks to see each planting."));
    std::vector<Item> many(4, Item{QStringLiteral("Tomato"), QStringLiteral("Bed")});
    // Puts the two Basil items between the Tomato ones, so grouping has to gather items that are
    // not neighbours: one Tomato, two Basil, three Tomato must still give ×4 and ×2.
    many.insert(many.begin() + 1, 2, Item{QStringLiteral("Basil"), QStringLiteral("Bed")});
    EXPECT_EQ(bundleReminderBody(many, parts),
              QStringLiteral("• Basil ×2\n• Tomato ×4\n\nOpen Tasks to see each planting."));
    BundleBodyParts<Item> withHeader = parts;
    // A header is set off by a blank line. Without one the body starts straight at the first item,
    // as the expectations above show.
    withHeader.header = {QStringLiteral("Frost tonight.")};
    EXPECT_TRUE(bundleReminderBody(few, withHeader).startsWith(QStringLiteral("Frost tonight.\n\n• Basil")));
}

// Superseding and reconciling on a real database with two places.
class StaleReminders : public ::testing::Test {
protected:
    void SetUp() override {
        test::addGardenProfile(db());
        test::addProperty(db(), QStringLiteral("home"), 100);
        test::addProperty(db(), QStringLiteral("farm"), 50);
        ActivePropertyRepository(db()).store(QStringLiteral("home"));
        db().execute(
            QStringLiteral("INSERT INTO rule_templates (id, name, kind, applies_to, trigger_definition_json) "
                           "VALUES ('t1', 'Frost', 'weatherCondition', 'property', '{}'), "
                           "('t2', 'Heat', 'weatherCondition', 'property', '{}')"));
        // Comes last, since starting a run hands back the stored profile; the profile, places and
        // templates have to be in the database by then.
        RuleEngineTestAccess::startRun(engine);
    }
    GardenDatabase& db() { return temp.db(); }
    // Reads the row afresh from the database. The result is dereferenced unchecked, so the id must
    // exist.
    ReminderStatus statusOf(const char* id) { return test::reminder(db(), QString::fromLatin1(id))->status; }
    void add(const char* id, const char* key, ReminderStatus status = ReminderStatus::pending,
             std::optional<QString> property = std::nullopt,
             std::optional<QString> ruleTemplate = std::nullopt,
             std::optional<QString> target = std::nullopt) {
        // The key is stored in the notes within square brackets, which is where the engine looks a
        // reminder up.
        addReminder(db(), {.id = QString::fromLatin1(id),
                           .notes = bracketedKey(QString::fromLatin1(key)),
                           .status = status,
                           .propertyId = property,
                           .ruleTemplateId = ruleTemplate,
                           .targetId = target});
    }

    test::FakePlatform platform;
    test::FreshNotificationService service;
    test::TempDatabase temp;
    ScopedClock clock{QDateTime(QDate(2026, 6, 3), QTime(9, 0))};
    // Members are built from top to bottom, so the engine must stay below the database and the
    // service it is given.
    RuleEngine engine{temp.db(), *service};
};

TEST_F(StaleReminders, ByPrefixOnlyOpenOwnedOnesGo) {
    // The closing hyphen matters: without it the prefix for u1 would also match a unit such as
    // u12.
    const QString unit = QStringLiteral("irrigation-tweak-u1-");
    add("w22", "irrigation-tweak-u1-2026-W22");
    add("w21", "irrigation-tweak-u1-2026-W21", ReminderStatus::snoozed);
    add("w23", "irrigation-tweak-u1-2026-W23");
    add("done", "irrigation-tweak-u1-2026-W20", ReminderStatus::completed);
    add("farm", "irrigation-tweak-u1-2026-W22", ReminderStatus::pending, QStringLiteral("farm"));
    add("other", "irrigation-tweak-u2-2026-W22");
    // Takes the key to keep first, then the prefix whose other reminders are stale.
    RuleEngineTestAccess::supersedeStaleDatedRemindersByPrefix(engine, unit + QStringLiteral("2026-W23"),
                                                               unit);
    EXPECT_EQ(statusOf("w22"), ReminderStatus::dismissed);
    // A snoozed reminder still counts as open, so it goes too, while the completed one keeps its
    // status.
    EXPECT_EQ(statusOf("w21"), ReminderStatus::dismissed);
    EXPECT_EQ(statusOf("w23"), ReminderStatus::pending);
    EXPECT_EQ(statusOf("done"), ReminderStatus::completed);
    // Has the very key of w22, which was dismissed; only its place protects it.
    EXPECT_EQ(statusOf("farm"), ReminderStatus::pending);
    EXPECT_EQ(statusOf("other"), ReminderStatus::pending);
    const auto w22 = test::reminder(db(), QStringLiteral("w22"));
    EXPECT_EQ(w22->completedAt, Clock::now());
    EXPECT_EQ(w22->notes, QStringLiteral("[irrigation-tweak-u1-2026-W22]"));
    // One cancelled notification for each of the two dismissed reminders.
    EXPECT_EQ(platform.notifications->cancelled.size(), 2u);
}

TEST_F(StaleReminders, ByTemplateAndByTargetEachLeaveTheOtherAlone) {
    add("yesterday", "2026-06-02", ReminderStatus::fired, std::nullopt, QStringLiteral("t1"));
    add("today", "2026-06-03", ReminderStatus::pending, std::nullopt, QStringLiteral("t1"));
    add("targeted", "interval-t1-h1", ReminderStatus::pending, std::nullopt, QStringLiteral("t1"),
        QStringLiteral("h1"));
    add("heat", "2026-06-02", ReminderStatus::pending, std::nullopt, QStringLiteral("t2"));
    RuleEngineTestAccess::supersedeStaleDatedReminders(engine, QStringLiteral("2026-06-03"),
                                                       QStringLiteral("t1"));
    EXPECT_EQ(statusOf("yesterday"), ReminderStatus::dismissed);
    EXPECT_EQ(statusOf("today"), ReminderStatus::pending);
    // Shares the template and is not under the kept key either, but it belongs to a target, so the
    // dated clean-up passes it by.
    EXPECT_EQ(statusOf("targeted"), ReminderStatus::pending);
    EXPECT_EQ(statusOf("heat"), ReminderStatus::pending);

    add("bundle", "interval-bundle-t1", ReminderStatus::pending, std::nullopt, QStringLiteral("t1"));
    // The bundle has the same template, but its key starts with "interval-bundle-", not
    // "interval-t1-", so it stays.
    RuleEngineTestAccess::supersedePerTargetReminders(engine, QStringLiteral("interval-t1-"),
                                                      QStringLiteral("t1"));
    EXPECT_EQ(statusOf("targeted"), ReminderStatus::dismissed);
    EXPECT_EQ(statusOf("bundle"), ReminderStatus::pending);
}

TEST_F(StaleReminders, ABundleIsKeptInStepOrDismissed) {
    // False means a bundle is wanted but none is open to bring in step. When none is wanted, the
    // answer is true even with nothing stored.
    EXPECT_FALSE(RuleEngineTestAccess::reconcileBundle(engine, QStringLiteral("interval-bundle-t1"), true,
                                                       QStringLiteral("Inspect"), QStringLiteral("Hive A")));
    EXPECT_TRUE(RuleEngineTestAccess::reconcileBundle(engine, QStringLiteral("interval-bundle-t1"), false));

    addReminder(db(), {.id = QStringLiteral("b"),
                       .title = QStringLiteral("Inspect"),
                       .notes = QStringLiteral("[interval-bundle-t1]"),
                       .scheduledFor = Clock::now().addDays(1),
                       .createdAt = Clock::now().addDays(-1),
                       .body = QStringLiteral("Hive A")});
    RuleEngineTestAccess::startRun(engine);
    EXPECT_TRUE(RuleEngineTestAccess::reconcileBundle(engine, QStringLiteral("interval-bundle-t1"), true,
                                                      QStringLiteral("Inspect"), QStringLiteral("Hive A")));
    // The row was created yesterday, so an unchanged stamp proves that an equal title and body
    // cause no write.
    EXPECT_EQ(test::reminder(db(), QStringLiteral("b"))->updatedAt, Clock::now().addDays(-1)); // not written

    EXPECT_TRUE(RuleEngineTestAccess::reconcileBundle(engine, QStringLiteral("interval-bundle-t1"), true,
                                                      QStringLiteral("Inspect"),
                                                      QStringLiteral("2 hives need inspection: A, B")));
    auto b = test::reminder(db(), QStringLiteral("b"));
    EXPECT_EQ(b->body, QStringLiteral("2 hives need inspection: A, B"));
    EXPECT_EQ(b->status, ReminderStatus::pending);
    // A new text changes the body and the update stamp only; the schedule and status stay as they
    // were.
    EXPECT_EQ(b->scheduledFor, Clock::now().addDays(1));
    EXPECT_EQ(b->updatedAt, Clock::now());

    EXPECT_TRUE(RuleEngineTestAccess::reconcileBundle(engine, QStringLiteral("interval-bundle-t1"), false));
    EXPECT_EQ(statusOf("b"), ReminderStatus::dismissed);
}

// Does without the fixture above, because that one stores a profile. The run must end quietly with
// an empty report, and the row count confirms it in the database.
TEST(RuleEngineRun, WithoutAProfileNothingHappens) {
    test::FakePlatform platform;
    test::FreshNotificationService service;
    test::TempDatabase temp;
    RuleEngine engine(temp.db(), *service);
    const auto report = engine.evaluate();
    EXPECT_EQ(report.created, 0);
    EXPECT_TRUE(report.notBuilt.isEmpty());
    EXPECT_EQ(temp.db().reminders().count(), 0);
}

} // namespace
} // namespace vd
