#include "data/services/apiary/hive_log_mutator.h"

#include "data/errors.h"
#include "data/tables/honey_harvests_table.h"
#include "platform/clock.h"
#include "support/garden_rows.h"
#include "support/reminder_rows.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

const QDateTime kHiveLogNow(QDate(2026, 5, 20), QTime(10, 0));

class HiveLogMutatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        addGardenProfile(db());
        addProperty(db(), QStringLiteral("home"));
        addHive(db(), QStringLiteral("h1"), QStringLiteral("Blue"), QStringLiteral("home"));
        addHive(db(), QStringLiteral("h2"), QStringLiteral("Red"), QStringLiteral("home"));
        addTemplate(db(), {QStringLiteral("insp"), QStringLiteral("Inspect"), RuleKind::inspectionDue,
                           QStringLiteral("{\"days\": 10}")});
        addTemplate(db(), {QStringLiteral("prod"), QStringLiteral("Harvest"), RuleKind::productionDue,
                           QStringLiteral("{}")});
        addDue(QStringLiteral("inspect-h1"), QStringLiteral("insp"), QStringLiteral("h1"));
        addDue(QStringLiteral("inspect-h2"), QStringLiteral("insp"), QStringLiteral("h2"));
        addDue(QStringLiteral("harvest-h1"), QStringLiteral("prod"), QStringLiteral("h1"));
    }
    GardenDatabase& db() { return temp.db(); }
    void addDue(const QString& id, const QString& templateId, const QString& hiveId) {
        addReminder(db(), {.id = id,
                           .notes = u'[' + id + u']',
                           .ruleTemplateId = templateId,
                           .targetType = EntityType::hive,
                           .targetId = hiveId});
    }
    ReminderStatus statusOf(const char* id) { return reminder(db(), QString::fromLatin1(id))->status; }
    HiveLogMutator mutator() {
        return HiveLogMutator(db(), [this] { return QStringLiteral("row-%1").arg(++ids); });
    }
    // A database that refuses to finish reminders, as a full disk would half-way through.
    void refuseReminderUpdates() {
        db().execute(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE UPDATE ON reminders BEGIN "
                                    "SELECT RAISE(ABORT, 'disk full'); END"));
    }

    TempDatabase temp;
    ScopedClock clock{kHiveLogNow};
    int ids = 0;
};

TEST_F(HiveLogMutatorTest, AnInspectionIsWrittenAndCompletesOnlyItsHivesInspectionReminders) {
    const QString id = mutator().logInspection({.hiveId = QStringLiteral("h1"),
                                                .inspectedAt = kHiveLogNow.addSecs(-3600),
                                                .queenSeen = TriBool::yes,
                                                .framesOfBees = 8,
                                                .notes = QStringLiteral("Calm")});
    EXPECT_EQ(id, QStringLiteral("row-1"));
    const auto row = db().hiveInspections().findById(id);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->hiveId, QStringLiteral("h1"));
    EXPECT_EQ(row->inspectedAt, kHiveLogNow.addSecs(-3600));
    EXPECT_EQ(row->queenSeen, TriBool::yes);
    EXPECT_EQ(row->framesOfBees, 8);
    EXPECT_EQ(row->notes, QStringLiteral("Calm"));
    EXPECT_EQ(statusOf("inspect-h1"), ReminderStatus::completed);
    EXPECT_EQ(statusOf("inspect-h2"), ReminderStatus::pending);
    EXPECT_EQ(statusOf("harvest-h1"), ReminderStatus::pending);
}

// The log and the reminder it completes land together or not at all.
TEST_F(HiveLogMutatorTest, AFailedWriteLeavesNeitherTheLogNorACompletedReminder) {
    refuseReminderUpdates();
    EXPECT_THROW(mutator().logInspection({.hiveId = QStringLiteral("h1"), .inspectedAt = kHiveLogNow}),
                 SqliteError);
    EXPECT_EQ(db().hiveInspections().count(), 0);
    EXPECT_EQ(statusOf("inspect-h1"), ReminderStatus::pending);
}

TEST_F(HiveLogMutatorTest, ALogOfAHiveThatIsGoneIsRefused) {
    EXPECT_THROW(mutator().logInspection({.hiveId = QStringLiteral("gone"), .inspectedAt = kHiveLogNow}),
                 SqliteError);
    EXPECT_EQ(db().hiveInspections().count(), 0);
}

} // namespace
} // namespace vd
