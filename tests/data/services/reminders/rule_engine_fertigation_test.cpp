// Refill reminders of fertiliser injectors: when they come, what they say, the weeks they cover,
// and the pause of a set-up whose reminders go ignored.
#include "data/services/reminders/watering_reminder_fixture.h"

#include "data/helpers/property_time_zone.h"
#include "data/repositories/season_window_repository.h"
#include "data/services/fertilizer/fertilizer_log_mutator.h"
#include "data/tables/fertigation_events_table.h"
#include "data/tables/fertigation_setups_table.h"
#include "support/rule_engine_test_access.h"

namespace vd {
namespace {

using namespace Qt::StringLiterals;

class FertigationReminders : public test::WateringReminderFixture {
protected:
    void SetUp() override {
        WateringReminderFixture::SetUp();
        // 60 gal a week through the zone: a 5 gal tank at 16:1 lasts 9 days.
        irrigationZone(u"z1"_s, u"Beds"_s, IrrigationType::drip, 20);
        setup(u"s1"_s);
    }
    void setup(const QString& id, const FertigationSetupsCompanion& extra = {}) {
        FertigationSetupsCompanion row = extra;
        row.id = id;
        row.propertyId = u"home"_s;
        if (!row.attachedUnitKey.present())
            row.attachedUnitKey = u"irrigationZone:z1"_s;
        row.tankGal = 5.0;
        row.dilutionRatio = 16;
        row.systemFlowGph = 60.0;
        if (!row.createdAt.present())
            row.createdAt = Clock::now().addDays(-30);
        db().fertigationSetups().insert(row);
    }
    // The tank runs dry `days` from today.
    void refilledFor(const QString& setupId, int days) {
        db().execute(u"DELETE FROM fertigation_events WHERE setup_id = ?"_s, {setupId});
        db().fertigationEvents().insert(
            FertigationEventsCompanion{.id = setupId + u"-refill"_s,
                                       .setupId = setupId,
                                       .type = FertigationEventType::refilled,
                                       .occurredAt = Clock::now().addDays(days - 9)});
    }
    FertigationSetup row(const QString& id) { return *db().fertigationSetups().findById(id); }
};

TEST_F(FertigationReminders, UrgencyByDaysLeft) {
    struct Case {
        int daysLeft;
        const char* title; // none: no reminder
    };
    const std::vector<Case> cases{{4, nullptr},
                                  {3, "Refill the fertilizer injector soon"},
                                  {0, "Refill the fertilizer injector soon"},
                                  {-1, "Refill the fertilizer injector"}};
    for (const Case& c : cases) {
        db().execute(u"DELETE FROM reminders"_s);
        refilledFor(u"s1"_s, c.daysLeft);
        run();
        const auto open = openWithPrefix(u"fertigation-s1-"_s);
        ASSERT_EQ(open.size(), c.title ? 1u : 0u) << c.daysLeft;
        if (c.title) {
            EXPECT_EQ(open.front().title, QString::fromUtf8(c.title));
            EXPECT_EQ(open.front().targetId, u"s1"_s);
            EXPECT_FALSE(open.front().targetType);
        }
    }
}

TEST_F(FertigationReminders, TheReminderNamesTheSetUpAndTheDose) {
    db().execute(u"DELETE FROM fertigation_setups"_s);
    setup(u"s1"_s, {.name = u"Tomato drip"_s,
                    .fertilizerLabel = u"20-20-20"_s,
                    .coverageSqft = 1000.0,
                    .doseLbPer1000Sqft = 0.6});
    refilledFor(u"s1"_s, -1);
    run();
    const auto open = openWithPrefix(u"fertigation-s1-"_s);
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open.front().title, u"Refill the Tomato drip with ~0.60 lb of 20-20-20"_s);
    EXPECT_EQ(
        open.front().body,
        u"Projected to empty ~2026-07-14 based on 60.0 gal/week of irrigation through a 5.0 gal tank at "
        "16:1.\n\nDissolve ~0.60 lb (~1.5 cups) of 20-20-20 into the tank, fill with water to the top, and "
        "resume normal irrigation."_s);

    struct Name {
        std::optional<QString> name, brand;
        const char* called;
    };
    for (const Name& n : {Name{std::nullopt, u"Dosatron"_s, "Refill the Dosatron tank"},
                          Name{std::nullopt, std::nullopt, "Refill the fertilizer injector"}}) {
        db().execute(u"DELETE FROM reminders"_s);
        db().fertigationSetups().update(
            FertigationSetupsCompanion{.name = n.name.value_or(QString()), .injectorBrand = n.brand},
            u"\"id\" = 's1'"_s);
        run();
        ASSERT_EQ(openWithPrefix(u"fertigation-s1-"_s).size(), 1u);
        EXPECT_TRUE(
            openWithPrefix(u"fertigation-s1-"_s).front().title.startsWith(QString::fromUtf8(n.called)));
    }
}

TEST_F(FertigationReminders, ARefillLoggedByTheDialogKeepsItsLaterWeeksReminder) {
    refilledFor(u"s1"_s, -1);
    run();
    ASSERT_EQ(openWithPrefix(u"fertigation-s1-"_s).size(), 1u);
    // The dialog logs the refill and files the next reminder under the week the tank runs dry.
    FertilizerLogMutator(db(), [] { return u"refill-now"_s; }).logRefill(u"s1"_s, 2.0);
    db().execute(u"DELETE FROM fertigation_events WHERE id <> 'refill-now'"_s);
    const QDateTime due = Clock::now().addDays(9);
    const QString dueKey = u"fertigation-s1-"_s + RuleEngineTestAccess::isoWeekKey(due);
    test::addReminder(db(), {.id = u"next"_s,
                             .notes = u'[' + dueKey + u']',
                             .scheduledFor = due,
                             .propertyId = u"home"_s,
                             .targetId = u"s1"_s});
    run();
    EXPECT_EQ(test::reminder(db(), u"next"_s)->status, ReminderStatus::pending);
    EXPECT_EQ(openWithPrefix(u"fertigation-s1-"_s).size(), 1u) << "this week's is withdrawn";
    EXPECT_EQ(row(u"s1"_s).ignoredRefillCount, 0);

    // When that week comes the run takes the reminder as its own.
    at(due);
    run();
    const auto next = test::reminder(db(), u"next"_s);
    EXPECT_EQ(next->status, ReminderStatus::pending);
    EXPECT_EQ(next->title, u"Refill the fertilizer injector soon"_s);
    EXPECT_EQ(openWithPrefix(u"fertigation-s1-"_s).size(), 1u);
}

TEST_F(FertigationReminders, IgnoredWeeksPauseTheSetUpUntilTheSeasonOpens) {
    SeasonWindowRepository(db()).save(45.5, -122.6, u"frostBased"_s, u"frostBased"_s, 105, 288, std::nullopt,
                                      u"home"_s);
    refilledFor(u"s1"_s, -1);
    QDateTime now = Clock::now();
    for (int week = 1; week <= 3; ++week) {
        run();
        EXPECT_EQ(row(u"s1"_s).ignoredRefillCount, week);
        EXPECT_EQ(openWithPrefix(u"fertigation-s1-"_s).size(), 1u);
        now = now.addDays(7);
        at(now);
    }
    run();
    EXPECT_TRUE(openWithPrefix(u"fertigation-s1-"_s).empty()) << "last week's is superseded, none made";
    EXPECT_EQ(row(u"s1"_s).refillNagsPausedUntil, propertyDateTime(QDate(2027, 4, 15), QTime(0, 0)));
    at(now.addDays(7));
    run();
    EXPECT_TRUE(openWithPrefix(u"fertigation-s1-"_s).empty()) << "paused";

    // With no season window: four months.
    db().execute(u"DELETE FROM season_windows"_s);
    db().fertigationSetups().update(
        FertigationSetupsCompanion{.ignoredRefillCount = 3, .refillNagsPausedUntil = std::nullopt},
        u"\"id\" = 's1'"_s);
    run();
    EXPECT_EQ(row(u"s1"_s).refillNagsPausedUntil,
              propertyDateTime(propertyNow().date().addMonths(4), QTime(0, 0)));
}

TEST_F(FertigationReminders, OnlyAReminderMadeCountsAsIgnored) {
    refilledFor(u"s1"_s, -1);
    run();
    ASSERT_EQ(row(u"s1"_s).ignoredRefillCount, 1);
    // The user dismisses this week's reminder without logging a refill; later runs of the week
    // are stopped by the cooldown and the count stays.
    db().execute(u"UPDATE reminders SET status = 'dismissed', completed_at = ?"_s, {Clock::nowSeconds()});
    for (int day = 1; day <= 3; ++day) {
        at(Clock::now().addSecs(3600 * 6));
        EXPECT_EQ(run().created, 0);
    }
    EXPECT_EQ(row(u"s1"_s).ignoredRefillCount, 1);
}

TEST_F(FertigationReminders, AFineTankResetsTheCountAndWithdrawsTheReminder) {
    refilledFor(u"s1"_s, -1);
    run();
    db().fertigationSetups().update(FertigationSetupsCompanion{.ignoredRefillCount = 2}, u"\"id\" = 's1'"_s);
    refilledFor(u"s1"_s, 9);
    run();
    EXPECT_TRUE(openWithPrefix(u"fertigation-s1-"_s).empty());
    EXPECT_EQ(row(u"s1"_s).ignoredRefillCount, 0);
}

TEST_F(FertigationReminders, SetUpsWithoutAUnitOrSwitchedOff) {
    db().execute(u"DELETE FROM fertigation_setups"_s);
    setup(u"whole"_s, {.attachedUnitKey = u"property:home"_s});
    setup(u"off"_s, {.isEnabled = false});
    refilledFor(u"whole"_s, -1);
    refilledFor(u"off"_s, -1);
    test::addReminder(db(), {.id = u"old-off"_s, .notes = u"[fertigation-off-2026-W1]"_s});
    run();
    EXPECT_TRUE(openWithPrefix(u"fertigation-whole-"_s).empty()) << "a property-wide set-up has no unit";
    EXPECT_EQ(test::reminder(db(), u"old-off"_s)->status, ReminderStatus::pending)
        << "a disabled set-up is left alone";

    db().execute(u"UPDATE rule_templates SET is_enabled = 0 WHERE name = 'Fertigation refill'"_s);
    db().execute(u"DELETE FROM fertigation_setups WHERE id = 'whole'"_s);
    setup(u"s1"_s);
    refilledFor(u"s1"_s, -1);
    run();
    EXPECT_TRUE(openWithPrefix(u"fertigation-s1-"_s).empty());
    EXPECT_EQ(row(u"s1"_s).ignoredRefillCount, 0);
}

TEST_F(FertigationReminders, IdsWithLikeWildcardsMatchOnlyThemselves) {
    db().execute(u"DELETE FROM fertigation_setups"_s);
    setup(u"a%b_c"_s);
    setup(u"aXbYc"_s);
    refilledFor(u"a%b_c"_s, -1);
    refilledFor(u"aXbYc"_s, -1);
    test::addReminder(db(), {.id = u"old-wild"_s, .notes = u"[fertigation-a%b_c-2026-W1]"_s});
    test::addReminder(db(), {.id = u"old-plain"_s, .notes = u"[fertigation-aXbYc-2026-W1]"_s});
    run();
    EXPECT_EQ(test::reminder(db(), u"old-wild"_s)->status, ReminderStatus::dismissed);
    EXPECT_EQ(test::reminder(db(), u"old-plain"_s)->status, ReminderStatus::dismissed);
    EXPECT_EQ(openWithPrefix(u"fertigation-a%b_c-"_s).size(), 1u);
    EXPECT_EQ(openWithPrefix(u"fertigation-aXbYc-"_s).size(), 1u);
    // Withdrawing one set-up's week leaves the look-alike's.
    refilledFor(u"a%b_c"_s, 9);
    run();
    EXPECT_TRUE(openWithPrefix(u"fertigation-a%b_c-"_s).empty());
    EXPECT_EQ(openWithPrefix(u"fertigation-aXbYc-"_s).size(), 1u);
}

} // namespace
} // namespace vd
