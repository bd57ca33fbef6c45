#include "data/services/apiary/hive_event_mutator.h"

#include "data/db/garden_database.h"
#include "data/reminder_keys.h"
#include "data/tables/hive_events_table.h"
#include "data/tables/reminders_table.h"
#include "data/tables/treatment_types_table.h"
#include "data/tables/treatments_table.h"
#include "platform/clock.h"
#include "support/garden_rows.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

const QDateTime kEventNow(QDate(2026, 3, 2), QTime(9, 0));

class HiveEventMutatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        addGardenProfile(db());
        addProperty(db(), QStringLiteral("home"));
        addHive(db(), QStringLiteral("h1"), QStringLiteral("Blue"), QStringLiteral("home"));
        db().treatmentTypes().insert(TreatmentTypesCompanion{.id = QStringLiteral("oxalic"),
                                                             .name = QStringLiteral("Oxalic acid"),
                                                             .targetKind = TreatmentTargetKind::hive});
    }
    GardenDatabase& db() { return temp.db(); }
    HiveEventMutator mutator() {
        return HiveEventMutator(db(), [this] { return QStringLiteral("id-%1").arg(++ids); });
    }
    HiveEventDraft treated(const QDateTime& at, std::optional<QString> treatment) {
        return HiveEventDraft{.hiveId = QStringLiteral("h1"),
                              .type = HiveEventType::treatedManual,
                              .occurredAt = at,
                              .notes = QStringLiteral("  strips  "),
                              .retest =
                                  MiteRetest{QStringLiteral("Re-test mites — Blue"), QStringLiteral("body"),
                                             HiveEventMutator::retestDue(at, kEventNow)},
                              .treatmentTypeId = treatment,
                              .cadence = {.count = 3, .intervalDays = 5}};
    }
    std::size_t rows(const char* table) {
        return static_cast<std::size_t>(std::get<std::int64_t>(
            *db().selectFirst(QStringLiteral("SELECT COUNT(*) AS n FROM ") + QLatin1String(table))
                 ->find(QStringLiteral("n"))));
    }

    TempDatabase temp;
    ScopedClock clock{kEventNow};
    int ids = 0;
};

TEST_F(HiveEventMutatorTest, ATreatmentWritesItsKeyedRetestUnderThePlaceAndItsTreatmentRowTogether) {
    const QDateTime first(QDate(2026, 3, 1), QTime(12, 0));
    const QString id = mutator().save(treated(first, QStringLiteral("oxalic")));
    const auto event = db().hiveEvents().findById(id);
    ASSERT_TRUE(event);
    EXPECT_EQ(event->notes, QStringLiteral("strips"));
    const auto reminders = db().reminders().all();
    ASSERT_EQ(reminders.size(), 1u);
    EXPECT_EQ(reminders[0].scheduledFor, QDateTime(QDate(2026, 3, 15), QTime(12, 0)));
    EXPECT_EQ(reminders[0].propertyId, QStringLiteral("home"));
    EXPECT_EQ(reminders[0].notes, bracketedKey(HiveEventMutator::miteRetestKey(QStringLiteral("h1"))));
    const auto treatments = db().treatments().all();
    ASSERT_EQ(treatments.size(), 1u);
    EXPECT_EQ(treatments[0].appliedAt, first);
    EXPECT_EQ(treatments[0].seriesApplicationCount, 3);
    EXPECT_EQ(treatments[0].seriesIntervalDays, 5);

    // Without a catalogue entry: the re-test only. Back-dated past the fortnight: due now.
    mutator().save(treated(kEventNow.addDays(-30), std::nullopt));
    EXPECT_EQ(rows("treatments"), 1u);
    EXPECT_EQ(db().reminders().select({}, {}, QStringLiteral("rowid")).back().scheduledFor, kEventNow);
}

TEST_F(HiveEventMutatorTest, AFailureAtAnyLaterWriteKeepsNothing) {
    for (const char* table : {"reminders", "treatments"}) {
        db().execute(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON ") + QLatin1String(table) +
                     QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
        EXPECT_ANY_THROW(mutator().save(treated(kEventNow, QStringLiteral("oxalic")))) << table;
        EXPECT_EQ(rows("hive_events"), 0u) << table;
        EXPECT_EQ(rows("reminders"), 0u) << table;
        EXPECT_EQ(rows("treatments"), 0u) << table;
        db().execute(QStringLiteral("DROP TRIGGER refuse"));
    }
}

TEST_F(HiveEventMutatorTest, ACorrectionWritesItsRowOnlyAndFeedFieldsBelongToFeedings) {
    const QString id = mutator().save({.hiveId = QStringLiteral("h1"),
                                       .type = HiveEventType::fed,
                                       .occurredAt = kEventNow,
                                       .value = 2,
                                       .feedType = FeedType::syrup1to1,
                                       .feedUnit = FeedUnit::gallon});
    EXPECT_EQ(db().hiveEvents().findById(id)->feedType, FeedType::syrup1to1);
    mutator().save({.hiveId = QStringLiteral("h1"),
                    .editedEventId = id,
                    .type = HiveEventType::treatedManual,
                    .occurredAt = kEventNow,
                    .value = 2,
                    .feedType = FeedType::syrup1to1,
                    .feedUnit = FeedUnit::gallon,
                    .retest = MiteRetest{QStringLiteral("t"), QStringLiteral("b"), kEventNow},
                    .treatmentTypeId = QStringLiteral("oxalic")});
    const auto edited = db().hiveEvents().findById(id);
    EXPECT_EQ(edited->eventType, HiveEventType::treatedManual);
    EXPECT_EQ(edited->feedType, std::nullopt);
    EXPECT_EQ(edited->feedUnit, std::nullopt);
    EXPECT_EQ(rows("reminders"), 0u);
    EXPECT_EQ(rows("treatments"), 0u);
    EXPECT_ANY_THROW(
        mutator().save({.hiveId = QStringLiteral("h1"), .editedEventId = QStringLiteral("gone")}));
}

} // namespace
} // namespace vd
