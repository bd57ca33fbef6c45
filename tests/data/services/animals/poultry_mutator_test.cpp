#include "data/services/animals/poultry_mutator.h"

#include "data/errors.h"
#include "data/helpers/property_time_zone.h"
#include "data/repositories/active_property_repository.h"
#include "data/tables/bird_events_table.h"
#include "data/tables/egg_logs_table.h"
#include "data/tables/finance_entries_table.h"
#include "data/tables/flock_events_table.h"
#include "data/tables/treatment_types_table.h"
#include "data/tables/treatments_table.h"
#include "platform/clock.h"
#include "support/animal_event_form.h"
#include "support/garden_rows.h"
#include "support/local_zone.h"
#include "support/poultry_rows.h"
#include "support/reminder_rows.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

const QDateTime kPoultryNow(QDate(2026, 5, 20), QTime(10, 0));

class PoultryMutatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        PropertyTimeZone::clear();
        addLayersWithEggReminders(db(), kPoultryNow);
        ActivePropertyRepository(db()).store(QStringLiteral("home"));
        db().treatmentTypes().insert(TreatmentTypesCompanion{.id = QStringLiteral("mareks"),
                                                             .name = QStringLiteral("Marek's"),
                                                             .targetKind = TreatmentTargetKind::flock});
    }
    void TearDown() override { PropertyTimeZone::clear(); }
    GardenDatabase& db() { return temp.db(); }
    ReminderStatus statusOf(const char* id) { return reminder(db(), QString::fromLatin1(id))->status; }
    PoultryMutator mutator() {
        return PoultryMutator(db(), [this] { return QStringLiteral("row-%1").arg(++ids); });
    }
    FlockEventInput vaccination() {
        return {.flockId = QStringLiteral("f1"),
                .type = FlockEventType::vaccinated,
                .occurredAt = kPoultryNow,
                .subject = QStringLiteral("Marek's"),
                .treatment = AppliedTreatment{QStringLiteral("mareks"), {2, 21}},
                .cost = 12.50,
                .currencyCode = QStringLiteral("EUR")};
    }

    TempDatabase temp;
    ScopedClock clock{kPoultryNow};
    int ids = 0;
};

TEST_F(PoultryMutatorTest, EggsAreKeptAtNoonOfTheDayAndCompleteTheirReminders) {
    const auto out =
        mutator().logEggs({.flockId = QStringLiteral("f1"), .day = kPoultryNow.date(), .count = 7});
    ASSERT_EQ(out.rowIds.size(), 1);
    const auto row = db().eggLogs().findById(out.rowIds[0]);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->loggedForDate, dateOnly(kPoultryNow.date()));
    EXPECT_EQ(row->count, 7);
    EXPECT_EQ(out.remindersCompleted, 1);
    EXPECT_EQ(statusOf("eggs-f1"), ReminderStatus::completed);
    EXPECT_EQ(statusOf("bundle"), ReminderStatus::completed);
}

TEST_F(PoultryMutatorTest, TheBundleWaitsForEveryActiveFlock) {
    addFlock(db(), QStringLiteral("f2"), QStringLiteral("Bantams"), QStringLiteral("home"));
    mutator().logEggs({.flockId = QStringLiteral("f1"), .day = kPoultryNow.date(), .count = 2});
    EXPECT_EQ(statusOf("bundle"), ReminderStatus::pending);
    mutator().logEggs({.flockId = QStringLiteral("f2"), .day = kPoultryNow.date(), .count = 1});
    EXPECT_EQ(statusOf("bundle"), ReminderStatus::completed);
}

TEST_F(PoultryMutatorTest, AFailedEggLogLeavesNeitherTheLogNorACompletedReminder) {
    db().execute(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE UPDATE ON reminders BEGIN "
                                "SELECT RAISE(ABORT, 'disk full'); END"));
    EXPECT_THROW(mutator().logEggs({.flockId = QStringLiteral("f1"), .day = kPoultryNow.date(), .count = 2}),
                 SqliteError);
    EXPECT_TRUE(db().eggLogs().select().empty());
    EXPECT_EQ(statusOf("eggs-f1"), ReminderStatus::pending);
}

TEST_F(PoultryMutatorTest, EggScopesSetTheRowsKind) {
    addHen(db(), {.id = "hen", .flockId = "f1", .acquired = QDate(2025, 1, 1)});
    addHen(db(), {.id = "duck", .flockId = "f1", .acquired = QDate(2025, 1, 1), .kind = PoultryKind::duck});
    auto kindOf = [&](const EggLogOutcome& out) {
        return db().eggLogs().findById(out.rowIds.front())->poultryKind;
    };
    const QDate day = kPoultryNow.date();
    EXPECT_EQ(kindOf(mutator().logEggs({.flockId = "f1", .day = day})), std::nullopt);
    EXPECT_EQ(kindOf(mutator().logEggs({.flockId = "f1", .day = day, .birdId = QStringLiteral("duck")})),
              PoultryKind::duck);
    EXPECT_EQ(kindOf(mutator().logEggs({.flockId = "f1", .day = day, .kind = PoultryKind::duck})),
              PoultryKind::duck);
    const auto perKind = mutator().logEggs(
        {.flockId = "f1", .day = day, .perKind = {{PoultryKind::chicken, 0}, {PoultryKind::duck, 4}}});
    ASSERT_EQ(perKind.rowIds.size(), 1);
    EXPECT_EQ(db().eggLogs().findById(perKind.rowIds[0])->count, 4);
    EXPECT_THROW(mutator().logEggs({.flockId = "f1", .day = day, .perKind = {{PoultryKind::chicken, 0}}}),
                 std::invalid_argument);
    db().execute(QStringLiteral("DELETE FROM birds WHERE id = 'duck'"));
    EXPECT_EQ(kindOf(mutator().logEggs({.flockId = "f1", .day = day})), PoultryKind::chicken);
    // A bird gone meanwhile is said, not skipped.
    EXPECT_THROW(mutator().logEggs({.flockId = "f1", .day = day, .birdId = QStringLiteral("duck")}),
                 StateError);
}

TEST_F(PoultryMutatorTest, ACorrectionKeepsTheKindAndCompletesNothing) {
    addEggs(db(),
            {.id = "e", .flockId = "f1", .day = kPoultryNow.date(), .count = 3, .kind = PoultryKind::duck});
    addHen(db(), {.id = "hen", .flockId = "f1", .acquired = QDate(2025, 1, 1)});
    mutator().logEggs({.editId = QStringLiteral("e"),
                       .flockId = "f1",
                       .day = kPoultryNow.date().addDays(-1),
                       .birdId = QStringLiteral("hen"),
                       .count = 9});
    const auto row = db().eggLogs().findById(QStringLiteral("e"));
    EXPECT_EQ(row->count, 9);
    EXPECT_EQ(row->birdId, QStringLiteral("hen"));
    EXPECT_EQ(row->poultryKind, PoultryKind::duck);
    EXPECT_EQ(statusOf("eggs-f1"), ReminderStatus::pending);
    EXPECT_THROW(
        mutator().logEggs({.editId = QStringLiteral("gone"), .flockId = "f1", .day = kPoultryNow.date()}),
        StateError);
}

// A new row and its correction write every field of the form; a field one of them missed would
// show as the old value after an edit, or as nothing on a new row.
TEST_F(PoultryMutatorTest, ANewEggRowAndItsCorrectionWriteEveryFieldOfTheForm) {
    EggLogInput form{.flockId = QStringLiteral("f1"),
                     .day = kPoultryNow.date(),
                     .count = 4,
                     .weightG = 58.5,
                     .size = EggSize::large,
                     .color = QStringLiteral("brown"),
                     .notes = QStringLiteral("under the hedge"),
                     .isStashFind = true};
    const QString id = mutator().logEggs(form).rowIds.value(0);
    const auto expectTheForm = [&](const char* when) {
        const auto row = db().eggLogs().findById(id);
        ASSERT_TRUE(row) << when;
        EXPECT_EQ(row->loggedForDate, dateOnly(form.day)) << when;
        EXPECT_EQ(row->count, form.count) << when;
        EXPECT_EQ(row->weightG, form.weightG) << when;
        EXPECT_EQ(row->size, form.size) << when;
        EXPECT_EQ(row->color, form.color) << when;
        EXPECT_EQ(row->notes, form.notes) << when;
        EXPECT_EQ(row->isStashFind, form.isStashFind) << when;
    };
    expectTheForm("new");
    form = {.editId = id,
            .flockId = QStringLiteral("f1"),
            .day = kPoultryNow.date().addDays(-1),
            .count = 6,
            .weightG = 61.0,
            .size = EggSize::medium,
            .color = QStringLiteral("white")};
    mutator().logEggs(form);
    expectTheForm("corrected");
}

TEST_F(PoultryMutatorTest, ANewBirdEventAndItsCorrectionWriteEveryFieldOfTheForm) {
    addHen(db(), {.id = "hen", .flockId = "f1", .acquired = QDate(2025, 1, 1)});
    BirdEventInput form{.birdId = QStringLiteral("hen"),
                        .type = BirdEventType::broody,
                        .occurredAt = kPoultryNow.addDays(-3),
                        .endedAt = kPoultryNow,
                        .value = 2.0,
                        .unit = QStringLiteral("kg"),
                        .subject = QStringLiteral("nest box 2"),
                        .notes = QStringLiteral("off the eggs")};
    const QString id = mutator().saveBirdEvent(form).eventId;
    const auto expectTheForm = [&](const char* when) {
        const auto row = db().birdEvents().findById(id).value();
        expectRowHoldsEventForm(row, form, when);
        EXPECT_EQ(row.endedAt, form.endedAt) << when;
    };
    expectTheForm("new");
    form = {.editId = id,
            .birdId = QStringLiteral("hen"),
            .type = BirdEventType::weighed,
            .occurredAt = kPoultryNow.addDays(-1),
            .value = 2.4,
            .unit = QStringLiteral("lb")};
    mutator().saveBirdEvent(form);
    expectTheForm("corrected");
}

TEST_F(PoultryMutatorTest, ANewFlockEventAndItsCorrectionWriteEveryFieldOfTheForm) {
    FlockEventInput form{.flockId = QStringLiteral("f1"),
                         .type = FlockEventType::fed,
                         .occurredAt = kPoultryNow.addDays(-2),
                         .value = 3.5,
                         .unit = QStringLiteral("kg"),
                         .subject = QStringLiteral("layer pellets"),
                         .notes = QStringLiteral("new sack")};
    const QString id = mutator().saveFlockEvent(form).eventId;
    expectRowHoldsEventForm(db().flockEvents().findById(id).value(), form, "new");
    form = {.editId = id,
            .flockId = QStringLiteral("f1"),
            .type = FlockEventType::watered,
            .occurredAt = kPoultryNow.addDays(-1),
            .value = 4.0,
            .unit = QStringLiteral("l")};
    mutator().saveFlockEvent(form);
    expectRowHoldsEventForm(db().flockEvents().findById(id).value(), form, "corrected");
}

// A property in another zone than the computer: the 5 March of the property is the 5 March stored.
TEST_F(PoultryMutatorTest, DaysAreThePropertysCalendarDays) {
    LocalZone berlin("Europe/Berlin");
    PropertyTimeZone::set(QStringLiteral("Asia/Kolkata"));
    const auto out = mutator().logEggs({.flockId = "f1", .day = QDate(2026, 3, 5), .count = 2});
    const auto row = db().eggLogs().findById(out.rowIds[0]);
    EXPECT_EQ(asPropertyTime(row->loggedForDate).date(), QDate(2026, 3, 5));
    EXPECT_EQ(asPropertyTime(row->loggedForDate).time(), QTime(12, 0));
}

TEST_F(PoultryMutatorTest, ABatchIsOneRowAndAnOversizedOneIsRefused) {
    const QString id = mutator().addBird({.flockId = QStringLiteral("f1"),
                                          .name = QStringLiteral("Hazel"),
                                          .groupSize = 12,
                                          .groupLabel = QStringLiteral("Spring 2026"),
                                          .acquiredDate = dateOnly(kPoultryNow)});
    const auto bird = db().birds().findById(id);
    ASSERT_TRUE(bird);
    EXPECT_EQ(bird->groupSize, 12);
    EXPECT_EQ(bird->groupLabel, QStringLiteral("Spring 2026"));
    EXPECT_FALSE(bird->name);
    EXPECT_EQ(bird->status, BirdStatus::active);
    for (std::int64_t size : {0LL, 250'000LL})
        EXPECT_THROW(mutator().addBird(
                         {.flockId = QStringLiteral("f1"), .groupSize = size, .acquiredDate = kPoultryNow}),
                     std::invalid_argument);
    EXPECT_THROW(mutator().addBird({.flockId = QStringLiteral("gone"), .acquiredDate = kPoultryNow}),
                 SqliteError);
    EXPECT_EQ(db().birds().count(), 1);
}

TEST_F(PoultryMutatorTest, AVaccinationWritesTheEventTheExpenseAndTheTreatment) {
    const auto out = mutator().saveFlockEvent(vaccination());
    ASSERT_TRUE(out.expenseId && out.treatmentId);
    const auto expense = db().financeEntries().findById(*out.expenseId);
    EXPECT_DOUBLE_EQ(expense->amount, 12.5);
    EXPECT_EQ(expense->category, FinanceCategory::vetMedical);
    EXPECT_EQ(expense->currencyCode, QStringLiteral("EUR"));
    EXPECT_EQ(expense->notes, QStringLiteral("Marek's"));
    EXPECT_EQ(expense->relatedEntityId, QStringLiteral("f1"));
    EXPECT_EQ(expense->propertyId, QStringLiteral("home"));
    const auto treatment = db().treatments().findById(*out.treatmentId);
    EXPECT_EQ(treatment->seriesApplicationCount, 2);
    EXPECT_EQ(treatment->seriesIntervalDays, 21);
    EXPECT_EQ(treatment->appliedAt, kPoultryNow);
}

TEST_F(PoultryMutatorTest, OnlyTreatmentTypesWriteACostOrATreatment) {
    struct Case {
        const char* name;
        FlockEventType type;
        std::optional<double> cost;
        bool expense;
        bool treatment;
    };
    const Case cases[] = {
        {"no cost", FlockEventType::dewormed, std::nullopt, false, true},
        {"a cost of 0", FlockEventType::treatedManual, 0.0, false, true},
        {"a negative cost", FlockEventType::vaccinated, -3.0, false, true},
        {"fed with a cost left in the form", FlockEventType::fed, 12.5, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto in = vaccination();
        in.type = c.type;
        in.cost = c.cost;
        const auto out = mutator().saveFlockEvent(in);
        EXPECT_EQ(out.expenseId.has_value(), c.expense);
        EXPECT_EQ(out.treatmentId.has_value(), c.treatment);
    }
}

TEST_F(PoultryMutatorTest, ARefusedTreatmentLeavesNothingBehind) {
    db().execute(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON treatments BEGIN "
                                "SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_THROW(mutator().saveFlockEvent(vaccination()), SqliteError);
    EXPECT_EQ(db().flockEvents().count(), 0);
    EXPECT_EQ(db().financeEntries().count(), 0);
}

TEST_F(PoultryMutatorTest, AnEditWritesOnlyTheEvent) {
    const auto first = mutator().saveFlockEvent(vaccination());
    auto edit = vaccination();
    edit.editId = first.eventId;
    edit.subject = std::nullopt;
    const auto out = mutator().saveFlockEvent(edit);
    EXPECT_FALSE(out.expenseId || out.treatmentId);
    EXPECT_EQ(db().financeEntries().count(), 1);
    EXPECT_EQ(db().treatments().count(), 1);
    EXPECT_FALSE(db().flockEvents().findById(first.eventId)->subject);
}

TEST_F(PoultryMutatorTest, ABirdTreatmentIsWrittenOnlyWithATreatmentEvent) {
    addHen(db(), {.id = "hen", .flockId = "f1", .acquired = QDate(2025, 1, 1)});
    const AppliedTreatment picked{QStringLiteral("mareks"), {3, 7}};
    const auto treated = mutator().saveBirdEvent({.birdId = QStringLiteral("hen"),
                                                  .type = BirdEventType::treatedManual,
                                                  .occurredAt = dateOnly(kPoultryNow),
                                                  .treatment = picked});
    ASSERT_TRUE(treated.treatmentId);
    EXPECT_EQ(db().treatments().findById(*treated.treatmentId)->targetType, EntityType::bird);
    const auto molt = mutator().saveBirdEvent({.birdId = QStringLiteral("hen"),
                                               .type = BirdEventType::molt,
                                               .occurredAt = dateOnly(kPoultryNow),
                                               .treatment = picked});
    EXPECT_FALSE(molt.treatmentId);
    EXPECT_EQ(db().treatments().count(), 1);
}

TEST_F(PoultryMutatorTest, ThePrimaryFlockIsTheOldestActiveOne) {
    db().execute(QStringLiteral("DELETE FROM flocks"));
    auto flockAt = [&](const char* id, qint64 at, std::optional<QString> place, FlockStatus status) {
        db().flocks().insert(FlocksCompanion{.id = QString::fromLatin1(id),
                                             .name = QString::fromLatin1(id),
                                             .propertyId = place,
                                             .status = status,
                                             .createdAt = QDateTime::fromSecsSinceEpoch(at)});
    };
    addProperty(db(), QStringLiteral("away"));
    flockAt("archived", 100, QStringLiteral("home"), FlockStatus::archived);
    EXPECT_EQ(mutator().primaryFlock().id, QStringLiteral("archived"));
    flockAt("newer", 300, std::nullopt, FlockStatus::active);
    flockAt("older", 200, QStringLiteral("home"), FlockStatus::active);
    flockAt("elsewhere", 50, QStringLiteral("away"), FlockStatus::active);
    EXPECT_EQ(mutator().primaryFlock().id, QStringLiteral("older"));
}

TEST_F(PoultryMutatorTest, APlaceWithoutFlocksGetsMyFlockOnce) {
    db().execute(QStringLiteral("DELETE FROM flocks"));
    const Flock made = mutator().primaryFlock();
    EXPECT_EQ(made.name, QStringLiteral("My Flock"));
    EXPECT_EQ(made.propertyId, QStringLiteral("home"));
    EXPECT_EQ(mutator().primaryFlock().id, made.id);
    EXPECT_EQ(db().flocks().count(), 1);
}

} // namespace
} // namespace vd
