/*
 * Checks what happens when a fertilizer tank is refilled: the event is stored, the open refill
 * reminders of that set-up are closed, and a new one is placed three days before the tank is
 * projected to run empty. The projection comes from the watering plan of the attached zone, so the
 * fixture builds a property, a zone and a set-up whose numbers give a round two weeks. Storing the
 * refill and replanning the reminders are separate steps, and a failure in the second must not
 * undo the first. The remaining tests cover the keys and titles of reminders and the comparison of
 * poured amounts with the recommended dose.
 */
#include "data/services/fertilizer/fertigation_refill_service.h"

#include "data/errors.h"
#include "data/fertigation_unit_key.h"
#include "data/helpers/property_time_zone.h"
#include "data/services/irrigation/fertigation_advisor.h"
#include "data/tables/fertigation_events_table.h"
#include "data/tables/irrigation_zones_table.h"
#include "platform/clock.h"
#include "support/garden_rows.h"
#include "support/reminder_rows.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

// The property lies in another zone than the test machine: every date is read in New York.
const QTimeZone kZone("America/New_York");
// 14 days a tank (1 gal at 1:180, 90 gal a week): a refill now is projected empty 2026-03-02 10:45.
const QDateTime kNow(QDate(2026, 2, 16), QTime(10, 45), kZone);

class FertigationRefillServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The zone is process-wide state, so TearDown clears it again; otherwise it would carry
        // over into later tests.
        PropertyTimeZone::set(QStringLiteral("America/New_York"));
        test::addGardenProfile(db());
        test::addProperty(db(), QStringLiteral("home"));
        db().irrigationZones().insert(IrrigationZonesCompanion{.id = QStringLiteral("z"),
                                                               .propertyId = QStringLiteral("home"),
                                                               .name = QStringLiteral("Front"),
                                                               .irrigationType = IrrigationType::drip,
                                                               .irrigationMinutesPerRun = 30,
                                                               .irrigationRunsPerWeek = 3});
        // The zone runs 30 minutes three times a week, which at 60 gallons an hour is 90 gallons.
        // One gallon of tank at 1:180 feeds 180 gallons, hence 14 days. Changing any of these
        // numbers moves the dates the tests expect.
        setup.id = QStringLiteral("s");
        setup.propertyId = QStringLiteral("home");
        setup.name = QStringLiteral("Tomato");
        // This key ties the set-up to zone "z"; the plan finds the run times through it.
        setup.attachedUnitKey = FertigationUnitKey::forIrrigationZone(QStringLiteral("z")).toString();
        setup.tankGal = 1;
        setup.dilutionRatio = 180;
        setup.systemFlowGph = 60;
        setup.fertilizerForm = FertilizerForm::waterSoluble;
        setup.coverageSqft = 2000;
        setup.isEnabled = true;
        setup.createdAt = kNow.addDays(-30);
        setup.updatedAt = setup.createdAt;
        // The set-up exists both as this object and as a row, so a test that changes one has to
        // keep the other in mind.
        db().fertigationSetups().insert(setup.toCompanion());
    }
    void TearDown() override { PropertyTimeZone::clear(); }

    GardenDatabase& db() { return temp.db(); }
    FertigationRefillService service() {
        return FertigationRefillService(db(), [this] { return QStringLiteral("id%1").arg(++ids); });
    }
    void addRefill(const QString& id, int daysAgo, std::optional<double> cups) {
        db().fertigationEvents().insert(FertigationEventsCompanion{.id = id,
                                                                   .setupId = setup.id,
                                                                   .type = FertigationEventType::refilled,
                                                                   .occurredAt = kNow.addDays(-daysAgo),
                                                                   .quantityCups = cups});
    }

    // Members are built in the order they are declared, so time already stands at kNow when the
    // database is opened.
    ScopedClock clock{kNow};
    test::TempDatabase temp;
    FertigationSetup setup{};
    // Shared by all services of a test, so an event and a reminder made in one refill get
    // different ids.
    int ids = 0;
};

TEST_F(FertigationRefillServiceTest, ARefillStoresTheEventAndOneReminderThreeDaysBeforeTheTankRunsEmpty) {
    const auto report = service().logRefill(setup, 2.5, 1.0);
    EXPECT_FALSE(report.replanError);
    const auto events = db().fertigationEvents().select();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].id, report.eventId);
    EXPECT_EQ(events[0].type, FertigationEventType::refilled);
    EXPECT_EQ(events[0].occurredAt, kNow);
    EXPECT_EQ(events[0].createdAt, kNow);
    EXPECT_EQ(events[0].updatedAt, kNow);
    EXPECT_EQ(events[0].quantityCups, 2.5);
    EXPECT_EQ(events[0].quantityLb, 1.0);

    ASSERT_TRUE(report.reminderId);
    // The reminder is looked up by the key in its notes, made of the set-up's id and a week;
    // 2026-02-27 lies 57 days after January 1, and 57 / 7 rounded up is 9.
    const auto reminders = test::remindersKeyed(db(), QStringLiteral("fertigation-s-2026-W9"));
    ASSERT_EQ(reminders.size(), 1u);
    const Reminder& r = reminders[0];
    EXPECT_EQ(r.id, *report.reminderId);
    // Three days before the projected 2026-03-02 at 10:45, at the same time of day.
    EXPECT_EQ(r.scheduledFor, QDateTime(QDate(2026, 2, 27), QTime(10, 45), kZone));
    EXPECT_EQ(r.title, QStringLiteral("Refill the Tomato soon"));
    EXPECT_TRUE(r.body->startsWith(QStringLiteral("Tank projected to empty ~2026-03-02 based on")));
    EXPECT_EQ(r.targetId, QStringLiteral("s"));
    EXPECT_EQ(r.propertyId, QStringLiteral("home"));
    EXPECT_EQ(r.status, ReminderStatus::pending);
    // The link to the set-up rests on targetId and the key in the notes; type and rule stay empty.
    EXPECT_FALSE(r.targetType);
    EXPECT_FALSE(r.ruleTemplateId);
    // The refill now dates the planner's next one.
    EXPECT_EQ(FertigationAdvisor().computeForSetup(db(), setup)->nextRefillAt, kNow.addDays(14));
}

TEST_F(FertigationRefillServiceTest, UnmeasuredAmountsAreStoredEmptyAndNegativeOnesAreRefused) {
    service().logRefill(setup, std::nullopt, std::nullopt);
    ASSERT_EQ(db().fertigationEvents().count(), 1);
    EXPECT_FALSE(db().fertigationEvents().select()[0].quantityCups);
    EXPECT_FALSE(db().fertigationEvents().select()[0].quantityLb);
    // NaN needs its own case, because a comparison such as "less than zero" is false for it and
    // would let it through.
    const std::pair<std::optional<double>, std::optional<double>> refused[] = {
        {-1.0, std::nullopt}, {std::nullopt, -0.5}, {std::nan(""), std::nullopt}};
    for (const auto& [cups, lb] : refused)
        EXPECT_THROW(service().logRefill(setup, cups, lb), InvalidDataException);
    EXPECT_EQ(db().fertigationEvents().count(), 1) << "a refused refill writes nothing";
    // The one reminder belongs to the accepted refill above; the refused ones neither add to it
    // nor replace it.
    EXPECT_EQ(db().reminders().count(), 1);
}

TEST_F(FertigationRefillServiceTest, ReplanningClosesOnlyThisSetUpsOpenRefillReminders) {
    const QDateTime made = kNow.addDays(-5);
    // A reminder is closed when three things hold: it is pending or snoozed, its target is this
    // set-up, and its notes carry this set-up's fertigation key. The rows each break one of these
    // or fulfil them all. The hyphen after the id matters, as it keeps "s" from matching the key
    // of "s2".
    const struct {
        const char* id;
        const char* notes;
        const char* target;
        ReminderStatus status;
        ReminderStatus after;
    } cases[] = {
        {"pending", "[fertigation-s-2026-W6]", "s", ReminderStatus::pending, ReminderStatus::dismissed},
        {"snoozed", "[fertigation-s-2026-W7]", "s", ReminderStatus::snoozed, ReminderStatus::dismissed},
        {"fired", "[fertigation-s-2026-W7]", "s", ReminderStatus::fired, ReminderStatus::fired},
        {"done", "[fertigation-s-2026-W5]", "s", ReminderStatus::completed, ReminderStatus::completed},
        {"other", "[fertigation-s2-2026-W7]", "s2", ReminderStatus::pending, ReminderStatus::pending},
        // The id is matched as written: "_" is no wildcard for another set-up's key.
        {"lookalike", "[fertigation-sX-2026-W7]", "s_", ReminderStatus::pending, ReminderStatus::pending},
        {"note", "[irrigation-s]", "s", ReminderStatus::pending, ReminderStatus::pending},
    };
    for (const auto& c : cases)
        test::addReminder(db(), {.id = QLatin1String(c.id),
                                 .notes = QString::fromLatin1(c.notes),
                                 .status = c.status,
                                 .createdAt = made,
                                 .targetId = QString::fromLatin1(c.target)});
    FertigationSetup odd = setup;
    // In SQL LIKE an underscore stands for any one character, so an unescaped "s_" would also
    // match the "sX" in the lookalike's notes and close it.
    odd.id = QStringLiteral("s_");
    service().scheduleNextRefillReminder(kNow, odd);
    EXPECT_EQ(test::reminder(db(), QStringLiteral("lookalike"))->status, ReminderStatus::pending);

    service().scheduleNextRefillReminder(kNow, setup);
    for (const auto& c : cases) {
        const auto r = test::reminder(db(), QLatin1String(c.id));
        EXPECT_EQ(r->status, c.after) << c.id;
        // A dismissed reminder is stamped with the time of the replan, both as completed and as
        // updated.
        if (c.after == ReminderStatus::dismissed) {
            EXPECT_EQ(r->completedAt, kNow) << c.id;
            EXPECT_EQ(r->updatedAt, kNow) << c.id;
        }
    }
    // Two refills in a row leave only the newest one's reminder open.
    service().scheduleNextRefillReminder(kNow.addDays(1), setup);
    // A refill one day later falls due on February 28, which is week 9 like February 27, so the
    // key alone cannot tell the two reminders apart and the status has to. In SQLite's LIKE the
    // square bracket is an ordinary character.
    EXPECT_EQ(db().reminders().count(QStringLiteral("\"target_id\" = 's' AND \"status\" = 'pending' AND "
                                                    "\"notes\" LIKE '[fertigation-s-%'")),
              1);
}

TEST_F(FertigationRefillServiceTest, WithoutAPlanTheOpenRemindersCloseAndNoneReplacesThem) {
    test::addReminder(db(), {.id = QStringLiteral("open"),
                             .notes = QStringLiteral("[fertigation-s-2026-W6]"),
                             .targetId = QStringLiteral("s")});
    // A disabled zone gives no water use, and without it there is no date on which the tank runs
    // empty.
    db().irrigationZones().update(IrrigationZonesCompanion{.isEnabled = false},
                                  QStringLiteral("\"id\" = 'z'"));
    const auto report = service().logRefill(setup, 1.0, std::nullopt);
    EXPECT_FALSE(report.reminderId);
    // Having no plan is a normal outcome, told apart from a failure by replanError staying empty.
    EXPECT_FALSE(report.replanError);
    EXPECT_EQ(test::reminder(db(), QStringLiteral("open"))->status, ReminderStatus::dismissed);
    // Just the old reminder, now dismissed, is left in the table.
    EXPECT_EQ(db().reminders().count(), 1);
}

TEST_F(FertigationRefillServiceTest, AFailingReplanKeepsTheRefillAndTheOldRemindersAndSaysSo) {
    test::addReminder(db(), {.id = QStringLiteral("open"),
                             .notes = QStringLiteral("[fertigation-s-2026-W6]"),
                             .targetId = QStringLiteral("s")});
    // The trigger must come after the open reminder is added, since it blocks any insert into the
    // table from here on. Updates still work, so closing the old reminder succeeds at first and
    // has to be rolled back when the insert of the new one fails.
    db().execute(QStringLiteral("CREATE TRIGGER no_new_reminders BEFORE INSERT ON reminders "
                                "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    const auto report = service().logRefill(setup, 1.0, std::nullopt);
    ASSERT_TRUE(report.replanError);
    EXPECT_FALSE(report.reminderId);
    EXPECT_EQ(db().fertigationEvents().count(), 1) << "the refill stays";
    EXPECT_EQ(test::reminder(db(), QStringLiteral("open"))->status, ReminderStatus::pending)
        << "closing and adding are one step";
}

TEST(FertigationRefillKeys, WeekKeysCountWholeWeeksFromTheFirstOfJanuary) {
    // This test runs without the fixture, so it sets the zone and clears it at the end by itself.
    PropertyTimeZone::set(QStringLiteral("America/New_York"));
    // The number is the days since January 1 divided by 7 and rounded up: January 8 is 7 days on
    // and gives 1, January 9 is 8 days on and gives 2. December 31 is 364 days on, exactly 52
    // weeks, but 365 in a leap year, which gives 53. The half past midnight does not count as a
    // part of a day, or January 1 would not be 0.
    const struct {
        QDate day;
        const char* key;
    } cases[] = {
        {{2026, 1, 1}, "2026-W0"},    {{2026, 1, 2}, "2026-W1"},  {{2026, 1, 8}, "2026-W1"},
        {{2026, 1, 9}, "2026-W2"},    {{2026, 2, 27}, "2026-W9"}, {{2026, 12, 31}, "2026-W52"},
        {{2028, 12, 31}, "2028-W53"},
    };
    // The due times checked after this loop are cut to the minute, so 8:05:59 becomes 8:05. They
    // step back by calendar days: 72 hours before 9:00 on March 10 would be 8:00, because the
    // clocks go forward on March 8.
    for (const auto& c : cases)
        EXPECT_EQ(FertigationRefillService::weekKey(QDateTime(c.day, QTime(0, 30), kZone)),
                  QLatin1String(c.key))
            << c.day.toString(Qt::ISODate).toStdString();
    // Due three days before, across a month and a year; the wall-clock time stays.
    EXPECT_EQ(FertigationRefillService::reminderDueAt(QDateTime(QDate(2027, 1, 2), QTime(8, 5, 59), kZone)),
              QDateTime(QDate(2026, 12, 30), QTime(8, 5), kZone));
    // Across the spring clock change the due time keeps its hour.
    EXPECT_EQ(FertigationRefillService::reminderDueAt(QDateTime(QDate(2026, 3, 10), QTime(9, 0), kZone)),
              QDateTime(QDate(2026, 3, 7), QTime(9, 0), kZone));
    PropertyTimeZone::clear();
}

TEST(FertigationRefillKeys, TankNames) {
    // The set-up's own name comes first, then the brand with "tank" added, then a general wording.
    // A brand that is present but empty counts as missing.
    const struct {
        const char* name;
        std::optional<QString> brand;
        const char* title;
    } cases[] = {
        {"Roses", QStringLiteral("EZ-FLO"), "Refill the Roses soon"},
        {"", QStringLiteral("EZ-FLO"), "Refill the EZ-FLO tank soon"},
        {"", QString(), "Refill the fertilizer injector soon"},
        {"", std::nullopt, "Refill the fertilizer injector soon"},
    };
    for (const auto& c : cases) {
        FertigationSetup s{};
        s.name = QString::fromLatin1(c.name);
        s.injectorBrand = c.brand;
        EXPECT_EQ(FertigationRefillService::reminderTitle(s), QLatin1String(c.title));
    }
}

TEST_F(FertigationRefillServiceTest, RecentCupsSkipUnmeasuredRefillsAndOtherEvents) {
    // The refill without an amount is passed over and does not use up one of the five places, so
    // the list still reaches 1.0. The 0.5 is the sixth measured one and falls out, and the drain
    // is left out although it is the newest event and has an amount.
    addRefill(QStringLiteral("a"), 1, 5.0);
    addRefill(QStringLiteral("b"), 2, std::nullopt);
    addRefill(QStringLiteral("c"), 3, 4.0);
    addRefill(QStringLiteral("d"), 4, 3.0);
    addRefill(QStringLiteral("e"), 5, 2.0);
    addRefill(QStringLiteral("f"), 6, 1.0);
    addRefill(QStringLiteral("g"), 7, 0.5);
    db().fertigationEvents().insert(FertigationEventsCompanion{.id = QStringLiteral("drain"),
                                                               .setupId = setup.id,
                                                               .type = FertigationEventType::drained,
                                                               .occurredAt = kNow,
                                                               .quantityCups = 9.0});
    EXPECT_EQ(service().recentRefillCups(setup.id), (std::vector<double>{5.0, 4.0, 3.0, 2.0, 1.0}));
}

TEST(FertigationCalibration, TheHintShowsFromThreeRefillsTwentyPercentOff) {
    FertigationSetup s{};
    s.coverageSqft = 2000;
    // A count of 0 marks the cases where no advice is expected. An average of 5 against 4 is 25 %
    // off and shows the hint. At 3.2 the limit itself is met, but in doubles (4 - 3.2) / 4 comes
    // out just below 0.2, so the comparison needs room for rounding. In the last row the sixth
    // value is ignored; with it the average would be about 5.2 and not 6. A recommendation or
    // coverage that is missing or zero gives no advice.
    const struct {
        std::vector<double> cups;
        std::optional<double> recommended;
        std::optional<double> coverage;
        int count;
        double average;
    } cases[] = {
        {{5, 5, 5}, 4.0, 2000.0, 3, 5.0},          {{5, 5}, 4.0, 2000.0, 0, 0},
        {{4.5, 4.5, 4.5}, 4.0, 2000.0, 0, 0},   // 12.5 %
        {{3.2, 3.2, 3.2}, 4.0, 2000.0, 3, 3.2}, // exactly 20 % under
        {{5, 5, 5}, std::nullopt, 2000.0, 0, 0},   {{5, 5, 5}, 0.0, 2000.0, 0, 0},
        {{5, 5, 5}, 4.0, std::nullopt, 0, 0},      {{5, 5, 5}, 4.0, 0.0, 0, 0},
        {{6, 6, 6, 6, 6, 1}, 4.0, 2000.0, 5, 6.0}, // five at most
    };
    for (const auto& c : cases) {
        s.coverageSqft = c.coverage;
        const auto advice = FertigationRefillService::calibrationAdvice(s, c.recommended, c.cups);
        EXPECT_EQ(advice.has_value(), c.count > 0) << c.cups.size() << " " << c.average;
        if (advice && c.count > 0) {
            EXPECT_EQ(advice->count, c.count);
            EXPECT_NEAR(advice->averageCups, c.average, 1e-9);
        }
    }
}

TEST_F(FertigationRefillServiceTest, MatchingTheActualsWritesTheRateOfTheSetUpsForm) {
    // 2000 square feet are 2 units of 1000, so 5 cups come to 2.5 cups a unit, which a liquid
    // stores directly. The water-soluble form is stored by weight, and at 2.5 cups to the pound
    // that is 1 lb. Any other form has no rate to write, so the call returns false.
    const struct {
        FertilizerForm form;
        bool written;
        std::optional<double> lbRate, cupsRate;
    } cases[] = {
        {FertilizerForm::waterSoluble, true, 1.0, std::nullopt}, // 5.0 ÷ 2 ÷ 2.5
        {FertilizerForm::liquid, true, std::nullopt, 2.5},
        {FertilizerForm::other, false, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        // Both rates are emptied in each round, so a value written for the form before cannot pass
        // for this one's.
        db().fertigationSetups().update(FertigationSetupsCompanion{.fertilizerForm = c.form,
                                                                   .doseLbPer1000Sqft = std::nullopt,
                                                                   .doseCupsPer1000Sqft = std::nullopt},
                                        QStringLiteral("\"id\" = 's'"));
        // Read again after the update, so that the service is given the form of this round and not
        // the fixture's.
        FertigationSetup s = *db().fertigationSetups().findById(QStringLiteral("s"));
        EXPECT_EQ(service().matchDoseToActuals(s, 5.0), c.written);
        const auto after = *db().fertigationSetups().findById(QStringLiteral("s"));
        EXPECT_EQ(after.doseLbPer1000Sqft, c.lbRate);
        EXPECT_EQ(after.doseCupsPer1000Sqft, c.cupsRate);
        if (c.written) {
            EXPECT_EQ(after.updatedAt, kNow);
            // The planner now suggests what was really poured.
            EXPECT_NEAR(*FertigationAdvisor().computeForSetup(db(), after)->doseCups, 5.0, 1e-9);
        }
    }
    // Without a covered area the amount cannot be turned into a rate per 1000 square feet, so the
    // call refuses.
    FertigationSetup noCoverage = setup;
    noCoverage.coverageSqft = std::nullopt;
    EXPECT_FALSE(service().matchDoseToActuals(noCoverage, 5.0));
}

} // namespace
} // namespace vd
