/*
 * Checks that logging an event for an animal stores a row with the given values, and that logging
 * for an animal that has no row fails and leaves nothing behind. The fixture fills a temporary
 * database with a goat under a fixed clock. Both tests write through the mutator and then read the
 * event table directly, so the check does not lean on the code it tests.
 */
#include "data/services/animals/animal_log_mutator.h"

#include "data/errors.h"
#include "data/helpers/property_time_zone.h"
#include "data/tables/flock_events_table.h"
#include "data/tables/livestock_events_table.h"
#include "data/tables/livestock_table.h"
#include "platform/clock.h"
#include "support/garden_rows.h"
#include "support/poultry_rows.h"
#include "support/reminder_rows.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

const QDateTime kAnimalLogNow(QDate(2026, 5, 20), QTime(10, 0));

class AnimalLogMutatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        addLayersWithEggReminders(db(), kAnimalLogNow);
        // The accepted log needs this row: an event for an id without one, like "gone" below, ends
        // in a SqliteError.
        db().livestock().insert(
            LivestockCompanion{.id = QStringLiteral("goat"),
                               .kind = LivestockKind::goat,
                               .name = QStringLiteral("Bella"),
                               .acquiredDate = QDateTime::fromSecsSinceEpoch(1'700'000'000)});
    }
    GardenDatabase& db() { return temp.db(); }
    ReminderStatus statusOf(const char* id) { return reminder(db(), QString::fromLatin1(id))->status; }
    // Each call builds a new mutator, but the counter lives in the fixture, so the ids run on as
    // row-1, row-2 and do not repeat within a test.
    AnimalLogMutator mutator() {
        return AnimalLogMutator(db(), [this] { return QStringLiteral("row-%1").arg(++ids); });
    }

    TempDatabase temp;
    ScopedClock clock{kAnimalLogNow};
    int ids = 0;
};

TEST_F(AnimalLogMutatorTest, AnimalEventsAreWrittenAsGiven) {
    const QString animalEvent = mutator().logLivestockEvent({.livestockId = QStringLiteral("goat"),
                                                             .eventType = LivestockEventType::hoofTrim,
                                                             .occurredAt = kAnimalLogNow});
    const auto animalRow = db().livestockEvents().findById(animalEvent);
    ASSERT_TRUE(animalRow);
    EXPECT_EQ(animalRow->livestockId, QStringLiteral("goat"));
    EXPECT_EQ(animalRow->eventType, LivestockEventType::hoofTrim);
    EXPECT_FALSE(animalRow->notes);
}

TEST_F(AnimalLogMutatorTest, ALogOfARecordThatIsGoneIsRefused) {
    EXPECT_THROW(
        mutator().logLivestockEvent({.livestockId = QStringLiteral("gone"), .occurredAt = kAnimalLogNow}),
        SqliteError);
    // The throw alone would not show that no row was left behind.
    EXPECT_EQ(db().livestockEvents().count(), 0);
}

} // namespace
} // namespace vd
