#include "data/services/tasks/reminder_auto_complete.h"

#include "data/helpers/property_time_zone.h"
#include "data/services/tasks/reminder_work_checks.h"
#include "data/tables/egg_logs_table.h"
#include "platform/clock.h"
#include "support/garden_rows.h"
#include "support/reminder_rows.h"
#include "support/temp_database.h"

#include <QTimeZone>
#include <gtest/gtest.h>

namespace vd {
namespace {

using test::addReminder;
using test::reminder;

const QDateTime kAutoCompleteNow(QDate(2026, 5, 20), QTime(10, 0));

class ReminderAutoCompleteTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::addGardenProfile(db());
        test::addProperty(db(), QStringLiteral("home"));
        test::addTemplate(db(), {QStringLiteral("insp"), QStringLiteral("Inspect"), RuleKind::inspectionDue,
                                 QStringLiteral("{\"days\": 10}")});
        test::addTemplate(db(), {QStringLiteral("prod"), QStringLiteral("Eggs"), RuleKind::productionDue,
                                 QStringLiteral("{}")});
        test::addTemplate(db(), {QStringLiteral("every"), QStringLiteral("Every"), RuleKind::interval,
                                 QStringLiteral("{}")});
    }
    GardenDatabase& db() { return temp.db(); }
    ReminderStatus statusOf(const QString& id) { return reminder(db(), id)->status; }
    void addTargeted(const QString& id, const QString& templateId, EntityType type, const QString& target,
                     ReminderStatus status = ReminderStatus::pending) {
        addReminder(db(), {.id = id,
                           .notes = u'[' + id + u']',
                           .status = status,
                           .ruleTemplateId = templateId,
                           .targetType = type,
                           .targetId = target});
    }
    void addBundle(const QString& id, const QDateTime& scheduled = kAutoCompleteNow) {
        addReminder(db(), {.id = id,
                           .notes = QStringLiteral("[interval-bundle-flock-") + id + u']',
                           .scheduledFor = scheduled,
                           .targetType = EntityType::flock});
    }

    test::TempDatabase temp;
    ScopedClock clock{kAutoCompleteNow};
};

TEST_F(ReminderAutoCompleteTest, AnInspectionCompletesEveryOpenInspectionReminderOfItsHive) {
    addTargeted(QStringLiteral("a"), QStringLiteral("insp"), EntityType::hive, QStringLiteral("h1"));
    addTargeted(QStringLiteral("b"), QStringLiteral("insp"), EntityType::hive, QStringLiteral("h1"),
                ReminderStatus::fired);
    addTargeted(QStringLiteral("other-hive"), QStringLiteral("insp"), EntityType::hive, QStringLiteral("h2"));
    addTargeted(QStringLiteral("other-kind"), QStringLiteral("prod"), EntityType::hive, QStringLiteral("h1"));
    addTargeted(QStringLiteral("done"), QStringLiteral("insp"), EntityType::hive, QStringLiteral("h1"),
                ReminderStatus::dismissed);
    addReminder(db(), {.id = QStringLiteral("no-template"),
                       .targetType = EntityType::hive,
                       .targetId = QStringLiteral("h1")});

    EXPECT_EQ(ReminderAutoComplete::markSatisfiedBy(db(), {}, QStringLiteral("h1"), EntityType::hive), 0);
    EXPECT_EQ(ReminderAutoComplete::markSatisfiedBy(db(), {RuleKind::inspectionDue}, QStringLiteral("h1"),
                                                    EntityType::hive),
              2);
    for (const char* id : {"a", "b"}) {
        const auto r = reminder(db(), QString::fromLatin1(id));
        EXPECT_EQ(r->status, ReminderStatus::completed) << id;
        EXPECT_EQ(r->completedAt, kAutoCompleteNow);
        EXPECT_EQ(r->updatedAt, kAutoCompleteNow);
    }
    EXPECT_EQ(statusOf(QStringLiteral("other-hive")), ReminderStatus::pending);
    EXPECT_EQ(statusOf(QStringLiteral("other-kind")), ReminderStatus::pending);
    EXPECT_EQ(statusOf(QStringLiteral("done")), ReminderStatus::dismissed);
    EXPECT_EQ(statusOf(QStringLiteral("no-template")), ReminderStatus::pending);
}

TEST_F(ReminderAutoCompleteTest, ASnoozedEggReminderIsCompletedButNotOnceItsTemplateIsGone) {
    addTargeted(QStringLiteral("eggs"), QStringLiteral("prod"), EntityType::flock, QStringLiteral("f1"),
                ReminderStatus::snoozed);
    EXPECT_EQ(ReminderAutoComplete::markSatisfiedBy(db(), {RuleKind::productionDue}, QStringLiteral("f1"),
                                                    EntityType::flock),
              1);

    addTargeted(QStringLiteral("orphan"), QStringLiteral("insp"), EntityType::hive, QStringLiteral("h9"));
    db().ruleTemplates().deleteWhere(QStringLiteral("\"id\" = 'insp'"), {});
    EXPECT_EQ(ReminderAutoComplete::markSatisfiedBy(db(), {RuleKind::inspectionDue}, QStringLiteral("h9"),
                                                    EntityType::hive),
              0);
}

TEST_F(ReminderAutoCompleteTest, TheFlockBundleWaitsForEveryActiveFlockOfThisPlace) {
    test::addFlock(db(), QStringLiteral("f1"), QStringLiteral("Layers"), QStringLiteral("home"));
    test::addFlock(db(), QStringLiteral("f2"), QStringLiteral("Bantams"), std::nullopt);
    test::addFlock(db(), QStringLiteral("old"), QStringLiteral("Sold"), QStringLiteral("home"),
                   FlockStatus::archived);
    test::addProperty(db(), QStringLiteral("away"), -10); // older, so not the active place
    test::addFlock(db(), QStringLiteral("far"), QStringLiteral("Elsewhere"), QStringLiteral("away"));
    // Scheduled for today, logged for yesterday: the day of the logs decides.
    addBundle(QStringLiteral("b1"));
    addBundle(QStringLiteral("b2"));
    const QDate yesterday = kAutoCompleteNow.date().addDays(-1);

    test::addEggLog(db(), QStringLiteral("e1"), QStringLiteral("f1"), QDateTime(yesterday, QTime(0, 0)));
    ReminderAutoComplete::reconcileEggLogBundle(db(), yesterday);
    EXPECT_EQ(statusOf(QStringLiteral("b1")), ReminderStatus::pending);

    test::addEggLog(db(), QStringLiteral("e2"), QStringLiteral("f2"), QDateTime(yesterday, QTime(23, 59)));
    ReminderAutoComplete::reconcileEggLogBundle(db(), kAutoCompleteNow.date()); // another day: nothing
    EXPECT_EQ(statusOf(QStringLiteral("b1")), ReminderStatus::pending);
    ReminderAutoComplete::reconcileEggLogBundle(db(), yesterday);
    // Archived flocks and the flock of the other place do not hold it back; one bundle per call.
    EXPECT_EQ(statusOf(QStringLiteral("b1")), ReminderStatus::completed);
    EXPECT_EQ(statusOf(QStringLiteral("b2")), ReminderStatus::pending);
}

TEST_F(ReminderAutoCompleteTest, TheFlockBundleOfAnotherPlaceStaysOpen) {
    test::addProperty(db(), QStringLiteral("away"), -10); // older, so not the active place
    test::addFlock(db(), QStringLiteral("f1"), QStringLiteral("Layers"), QStringLiteral("home"));
    // The other place's bundle is the older row, so it would be picked first.
    addReminder(db(), {.id = QStringLiteral("theirs"),
                       .notes = QStringLiteral("[interval-bundle-flock-eggs]"),
                       .propertyId = QStringLiteral("away"),
                       .targetType = EntityType::flock});
    addReminder(db(), {.id = QStringLiteral("ours"),
                       .notes = QStringLiteral("[interval-bundle-flock-eggs]"),
                       .propertyId = QStringLiteral("home"),
                       .targetType = EntityType::flock});
    test::addEggLog(db(), QStringLiteral("e1"), QStringLiteral("f1"),
                    QDateTime(kAutoCompleteNow.date(), QTime(0, 0)));
    ReminderAutoComplete::reconcileEggLogBundle(db(), kAutoCompleteNow.date());
    EXPECT_EQ(statusOf(QStringLiteral("ours")), ReminderStatus::completed);
    EXPECT_EQ(statusOf(QStringLiteral("theirs")), ReminderStatus::pending);
}

// The day of the logs is the property's calendar day, which is 23 or 25 hours long when the
// clocks change.
TEST_F(ReminderAutoCompleteTest, TheFlockBundleCountsThePropertysDayAcrossAClockChange) {
    struct Case {
        QDate day;       // the day the bundle is reconciled for
        QDate loggedFor; // the only egg log, at this wall-clock time in Berlin
        QTime at;
        bool completed;
    };
    const Case cases[] = {
        // 23-hour day: the next day's log is not this day's.
        {QDate(2026, 3, 29), QDate(2026, 3, 30), QTime(0, 0), false},
        {QDate(2026, 3, 30), QDate(2026, 3, 30), QTime(0, 0), true},
        // 25-hour day: its last hour is still this day.
        {QDate(2026, 10, 25), QDate(2026, 10, 25), QTime(23, 30), true},
        {QDate(2026, 10, 25), QDate(2026, 10, 26), QTime(0, 0), false},
    };
    PropertyTimeZone::set(QStringLiteral("Europe/Berlin"));
    test::addFlock(db(), QStringLiteral("f1"), QStringLiteral("Layers"), QStringLiteral("home"));
    const QTimeZone berlin("Europe/Berlin");
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day.toString(Qt::ISODate).toStdString());
        db().eggLogs().deleteWhere(QStringLiteral("1"), {});
        test::addEggLog(db(), QStringLiteral("e"), QStringLiteral("f1"),
                        QDateTime(c.loggedFor, c.at, berlin));
        const QString id = QStringLiteral("b%1").arg(++n);
        addBundle(id);
        ReminderAutoComplete::reconcileEggLogBundle(db(), c.day);
        EXPECT_EQ(statusOf(id), c.completed ? ReminderStatus::completed : ReminderStatus::pending);
        db().reminders().deleteWhere(QStringLiteral("\"id\" = ?"), {id});
    }
    PropertyTimeZone::clear();
}

TEST_F(ReminderAutoCompleteTest, CompostWorkCompletesTheReminderOfItsKindAndBin) {
    const auto add = [&](const char* id, const char* key, const char* bin) {
        addReminder(db(), {.id = QString::fromLatin1(id),
                           .notes = QString::fromLatin1(key),
                           .targetType = EntityType::zone,
                           .targetId = QString::fromLatin1(bin)});
    };
    add("turn", "[compost-turn-b1]", "b1");
    add("water", "[compost-moisture-b1]", "b1");
    add("temp", "[compost-temp-b1]", "b1");
    add("other-bin", "[compost-turn-b2]", "b2");
    EXPECT_EQ(
        ReminderAutoComplete::markCompostWorkLogged(db(), QStringLiteral("b1"), CompostEventType::turned), 1);
    EXPECT_EQ(statusOf(QStringLiteral("turn")), ReminderStatus::completed);
    EXPECT_EQ(statusOf(QStringLiteral("water")), ReminderStatus::pending);
    EXPECT_EQ(statusOf(QStringLiteral("other-bin")), ReminderStatus::pending);
    EXPECT_EQ(
        ReminderAutoComplete::markCompostWorkLogged(db(), QStringLiteral("b1"), CompostEventType::watered),
        1);
    EXPECT_EQ(ReminderAutoComplete::markCompostWorkLogged(db(), QStringLiteral("b1"),
                                                          CompostEventType::temperatureCheck),
              1);
    EXPECT_EQ(ReminderAutoComplete::markCompostWorkLogged(db(), QStringLiteral("b2"),
                                                          CompostEventType::addedBrowns),
              0);
}

TEST_F(ReminderAutoCompleteTest, BundleChecks) {
    // Hives: every active hive (any place) inspected within the bundle's days.
    test::addHive(db(), QStringLiteral("h1"), QStringLiteral("North"), QStringLiteral("home"));
    test::addHive(db(), QStringLiteral("gone"), QStringLiteral("Gone"), QStringLiteral("home"),
                  HiveStatus::archived);
    test::addInspection(db(), QStringLiteral("i1"), QStringLiteral("h1"), kAutoCompleteNow.addDays(-12));
    Reminder bundle;
    bundle.ruleTemplateId = QStringLiteral("insp"); // {"days": 10}
    EXPECT_TRUE(anyHiveOverdue(db(), bundle));
    bundle.ruleTemplateId.reset();
    EXPECT_FALSE(anyHiveOverdue(db(), bundle));
    test::addTemplate(db(), {QStringLiteral("nulldays"), QStringLiteral("N"), RuleKind::inspectionDue,
                             QStringLiteral("{\"days\": null}")});
    bundle.ruleTemplateId = QStringLiteral("nulldays");
    EXPECT_EQ(bundleInspectionDays(db(), bundle), kDefaultInspectionDays);

    // Flocks: only the active flocks of the active place (or of none) count.
    EXPECT_FALSE(anyFlockUnloggedToday(db()));
    test::addFlock(db(), QStringLiteral("old"), QStringLiteral("Sold"), QStringLiteral("home"),
                   FlockStatus::archived);
    test::addProperty(db(), QStringLiteral("away"), -10);
    test::addFlock(db(), QStringLiteral("far"), QStringLiteral("Elsewhere"), QStringLiteral("away"));
    EXPECT_FALSE(anyFlockUnloggedToday(db()));
    test::addFlock(db(), QStringLiteral("f1"), QStringLiteral("Layers"), QStringLiteral("home"));
    EXPECT_TRUE(anyFlockUnloggedToday(db()));
    test::addEggLog(db(), QStringLiteral("e1"), QStringLiteral("f1"),
                    QDateTime(kAutoCompleteNow.date(), QTime(0, 0)));
    EXPECT_FALSE(anyFlockUnloggedToday(db()));
}

// The hive list a bundle opens shows these: the place's active hives still due, in the order added.
TEST_F(ReminderAutoCompleteTest, TheHiveBundleStandsForThePlacesActiveHivesStillDue) {
    test::addProperty(db(), QStringLiteral("away"), -10);
    test::addHive(db(), QStringLiteral("h1"), QStringLiteral("Twelve days"), QStringLiteral("home"));
    test::addHive(db(), QStringLiteral("h2"), QStringLiteral("Three days"), QStringLiteral("home"));
    test::addHive(db(), QStringLiteral("h3"), QStringLiteral("Never"), QStringLiteral("home"));
    test::addHive(db(), QStringLiteral("h4"), QStringLiteral("Archived"), QStringLiteral("home"),
                  HiveStatus::archived);
    test::addHive(db(), QStringLiteral("h5"), QStringLiteral("Elsewhere"), QStringLiteral("away"));
    test::addHive(db(), QStringLiteral("h6"), QStringLiteral("No place"), std::nullopt);
    test::addInspection(db(), QStringLiteral("i1"), QStringLiteral("h1"), kAutoCompleteNow.addDays(-12));
    test::addInspection(db(), QStringLiteral("i2"), QStringLiteral("h2"), kAutoCompleteNow.addDays(-3));
    Reminder bundle;
    bundle.ruleTemplateId = QStringLiteral("insp"); // {"days": 10}
    EXPECT_EQ(bundleHiveIds(db(), bundle),
              (QStringList{QStringLiteral("h1"), QStringLiteral("h3"), QStringLiteral("h6")}));
    bundle.ruleTemplateId.reset(); // 14 days
    EXPECT_EQ(bundleHiveIds(db(), bundle), (QStringList{QStringLiteral("h3"), QStringLiteral("h6")}));
}

} // namespace
} // namespace vd
