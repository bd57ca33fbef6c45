/*
 * Drives the rain pause for hand-watered plants against a temporary database, a fixed clock and a
 * scripted forecast. Enough rain ahead stores a paused state in the cache; when the forecast dries
 * up, the pause ends and may raise a reminder to resume watering. Most tests call the tracker
 * directly through tick(), while the last two go through sync(), which also reads the user's
 * switch and location. Because the state lives in the cache, a test can write it by hand and start
 * in the middle of a pause.
 */
#include "data/services/irrigation/irrigation_pause_sync.h"
#include "data/services/irrigation/irrigation_pause_tracker.h"
#include "data/tables/crops_table.h"
#include "data/tables/varieties_table.h"

#include "data/helpers/cache_store.h"
#include "data/repositories/user_profile_repository.h"
#include "data/services/irrigation/irrigation_advisor.h"
#include "data/services/irrigation/irrigation_test_weather.h"
#include "support/captured_output.h"
#include "support/garden_rows.h"
#include "support/reminder_rows.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using test::SeriesDay;

// Expected times and the mute dates are counted from this moment, so they do not depend on the day
// the tests run.
const QDateTime kStart(QDate(2026, 7, 13), QTime(6, 0));

class IrrigationPauseTest : public ::testing::Test {
protected:
    // The rows are linked by id: plants name a variety and the property, varieties name the crop.
    // Neither plant has an irrigation type, which makes both count as watered by hand.
    void SetUp() override {
        Clock::setFixed(kStart);
        test::addGardenProfile(db(), {.latitude = 45.5, .longitude = -122.6});
        test::addProperty(db(), QStringLiteral("home"), 0, 45.5, -122.6);
        db().crops().insert(CropsCompanion{.id = QStringLiteral("tomato"),
                                           .name = QStringLiteral("Tomato"),
                                           .plantUse = PlantUse::vegetable,
                                           .habit = GrowthHabit::unknown});
        // A variety called Unspecified lets the label test see the crop's name used in its place.
        db().varieties().insert(VarietiesCompanion{.id = QStringLiteral("unspec"),
                                                   .cropId = QStringLiteral("tomato"),
                                                   .name = QStringLiteral("Unspecified")});
        db().varieties().insert(VarietiesCompanion{.id = QStringLiteral("brandy"),
                                                   .cropId = QStringLiteral("tomato"),
                                                   .name = QStringLiteral("Brandywine")});
        test::addPlantRow(db(), {.id = QStringLiteral("p1"),
                                 .varietyId = QStringLiteral("brandy"),
                                 .propertyId = QStringLiteral("home"),
                                 .locationText = QStringLiteral("by the shed")});
        test::addPlantRow(db(), {.id = QStringLiteral("p2"),
                                 .varietyId = QStringLiteral("unspec"),
                                 .propertyId = QStringLiteral("home")});
    }
    // The fixed time is set on Clock itself, not on the fixture, so without the reset it would
    // carry over into later tests.
    void TearDown() override { Clock::reset(); }
    GardenDatabase& db() { return m_temp.db(); }

    // Tomorrow's forecast rain in inches.
    void rainTomorrow(double inches) { m_weather.series({{1, {.rainMm = inches * test::kMmPerInch}}}); }
    // Each call builds a new tracker, so whatever one tick remembers for the next has to pass
    // through the cache. The result is true only when a resume reminder was raised, not when a
    // pause starts or ends quietly.
    bool tick() {
        return IrrigationPauseTracker(db()).tick(nullptr, {}, std::nullopt, {QStringLiteral("Brandywine")},
                                                 45.5, -122.6, QStringLiteral("home"));
    }
    // Dereferences the loaded profile, so it relies on the one added in SetUp.
    void sync() {
        syncIrrigationPauseReminders(db(), *UserProfileRepository(db()).loadActiveLocationProfile());
    }
    // Needs a state entry to exist: call it only after a tick that starts a pause or after writing
    // the state by hand.
    nlohmann::ordered_json state() { return CacheStore(db()).read(IrrigationPauseTracker::kStateKey)->value; }
    // Finds the reminders by the tag in their notes, whatever their status, oldest row first.
    std::vector<Reminder> resumeReminders() {
        return db().reminders().select(QStringLiteral("\"notes\" LIKE '%irrigation-resume:%'"), {},
                                       QStringLiteral("rowid"));
    }

    test::TempDatabase m_temp;
    test::IrrigationWeather m_weather;
};

TEST_F(IrrigationPauseTest, RainStartsAPauseAndItsEndRaisesOneResumeReminder) {
    rainTomorrow(0.3);
    EXPECT_FALSE(tick());
    EXPECT_EQ(state()["paused"], true);
    // Taken while the pause is on, because the reminder raised at its end carries this start time
    // in its tag.
    const std::string since = state()["since"].get<std::string>();
    EXPECT_TRUE(resumeReminders().empty());
    EXPECT_FALSE(tick()) << "still raining: nothing changes";

    // Two days on, 0.1 inches no longer holds the pause that 0.3 inches started. The forecast is
    // set again after the clock moves, so that it describes the new tomorrow.
    Clock::setFixed(kStart.addDays(2));
    rainTomorrow(0.1);
    EXPECT_TRUE(tick());
    EXPECT_EQ(state()["paused"], false);
    const auto reminders = resumeReminders();
    ASSERT_EQ(reminders.size(), 1u);
    EXPECT_EQ(reminders[0].title, QStringLiteral("Resume watering"));
    EXPECT_EQ(*reminders[0].notes,
              QStringLiteral("[irrigation-resume:") + QString::fromStdString(since) + u']');
    EXPECT_EQ(*reminders[0].body,
              QStringLiteral("The rain pause is over — forecast no longer shows enough rain in the "
                             "next 48 hours to skip.\nResume watering: Brandywine."));
    EXPECT_EQ(reminders[0].propertyId, QStringLiteral("home"));
    // The reminder is due at once, at the time of the tick that ended the pause, and not at the
    // pause's start.
    EXPECT_EQ(reminders[0].scheduledFor, kStart.addDays(2));
    // The state is already cleared, so a second dry tick raises no duplicate.
    EXPECT_FALSE(tick()) << "not paused and dry";
}

TEST_F(IrrigationPauseTest, APauseEndsQuietlyWhenMutedThisYearOrAWaterDeficitReminderIsOpen) {
    // The mute is dated 2026-05-13 in the first case and still holds; dated 2025-07-13 it has
    // lapsed. A snoozed water-deficit reminder counts as open and holds the new one back, a
    // completed one does not.
    const struct {
        const char* name;
        std::function<void(GardenDatabase&)> arrange;
        bool raised;
    } cases[] = {
        {"muted this year",
         [](GardenDatabase& db) {
             test::addSuppression(db, QStringLiteral("irrigation-resume"), kStart.addMonths(-2));
         },
         false},
        {"muted last year",
         [](GardenDatabase& db) {
             test::addSuppression(db, QStringLiteral("irrigation-resume"), kStart.addYears(-1));
         },
         true},
        {"a water-deficit reminder is open",
         [](GardenDatabase& db) {
             test::addReminder(db, {.id = QStringLiteral("dry"),
                                    .notes = QStringLiteral("[rainfed-p1-2026-07-12]"),
                                    .status = ReminderStatus::snoozed});
         },
         false},
        {"a finished water-deficit reminder",
         [](GardenDatabase& db) {
             test::addReminder(db, {.id = QStringLiteral("dry"),
                                    .notes = QStringLiteral("[rainfed-p1-2026-07-12]"),
                                    .status = ReminderStatus::completed});
         },
         true},
    };
    for (const auto& c : cases) {
        // The cases share one database, and each tick ends the pause. Without clearing both tables
        // and writing the paused state again, a case would see the rows and state left by the one
        // before.
        db().execute(QStringLiteral("DELETE FROM reminders"));
        db().execute(QStringLiteral("DELETE FROM reminder_suppressions"));
        CacheStore(db()).write(IrrigationPauseTracker::kStateKey,
                               {{"paused", true}, {"since", "2026-07-10T06:00:00"}});
        c.arrange(db());
        rainTomorrow(0);
        EXPECT_EQ(tick(), c.raised) << c.name;
        // The pause is over even when no reminder was raised, so a muted one is not made up for
        // later.
        EXPECT_EQ(state()["paused"], false) << c.name;
    }
}

// No state is stored beforehand, so this tick starts a fresh pause. Advice to resume watering no
// longer fits then, and snoozing does not protect it, unlike when the switch is turned off.
TEST_F(IrrigationPauseTest, ANewPauseDismissesTheOpenResumeReminderEvenSnoozed) {
    test::addReminder(db(), {.id = QStringLiteral("old"),
                             .notes = QStringLiteral("[irrigation-resume:2026-07-01T06:00:00]"),
                             .status = ReminderStatus::snoozed});
    rainTomorrow(0.5);
    tick();
    EXPECT_EQ(test::reminder(db(), QStringLiteral("old"))->status, ReminderStatus::dismissed);
}

TEST_F(IrrigationPauseTest, AMalformedStateReadsAsNotPausedAndNoSeriesChangesNothing) {
    // The text "yes" is not the boolean true, so it reads as not paused. A dry forecast then gives
    // nothing to change, and the odd value stays as written.
    CacheStore(db()).write(IrrigationPauseTracker::kStateKey, {{"paused", "yes"}, {"since", 5}});
    rainTomorrow(0);
    EXPECT_FALSE(tick());
    EXPECT_EQ(state()["paused"], "yes") << "not paused and dry: untouched";

    CacheStore(db()).write(IrrigationPauseTracker::kStateKey, {{"paused", true}, {"since", 5}});
    // A missing forecast is not taken for a dry one: the pause neither ends nor raises a reminder.
    m_weather.forecastDown();
    EXPECT_FALSE(tick());
    EXPECT_EQ(state()["paused"], true);
    EXPECT_TRUE(resumeReminders().empty());
}

TEST_F(IrrigationPauseTest, TheSwitchOffCompletesOpenResumeRemindersButLeavesSnoozedOnesAndTheState) {
    // The sync has to act on this switch before it asks for weather, hence the zero forecast
    // requests checked at the end.
    CacheStore(db()).write(QStringLiteral("prefs.irrigation_resume_enabled"), {{"enabled", false}});
    CacheStore(db()).write(IrrigationPauseTracker::kStateKey, {{"paused", true}, {"since", "x"}});
    // Only the first element spells out std::pair; the braced ones after it take its type.
    for (const auto& [id, status] : {std::pair{QStringLiteral("pending"), ReminderStatus::pending},
                                     {QStringLiteral("fired"), ReminderStatus::fired},
                                     {QStringLiteral("snoozed"), ReminderStatus::snoozed}})
        test::addReminder(db(),
                          {.id = id, .notes = QStringLiteral("[irrigation-resume:x]"), .status = status});
    sync();
    EXPECT_EQ(test::reminder(db(), QStringLiteral("pending"))->status, ReminderStatus::completed);
    EXPECT_EQ(test::reminder(db(), QStringLiteral("fired"))->status, ReminderStatus::completed);
    EXPECT_EQ(test::reminder(db(), QStringLiteral("snoozed"))->status, ReminderStatus::snoozed);
    // The pause itself is left alone, since only the tracker changes it and it does not run here.
    EXPECT_EQ(state()["paused"], true);
    EXPECT_EQ(m_weather.forecastRequests(), 0);
}

TEST_F(IrrigationPauseTest, TheStepRunsTheTrackerForHandWateredPlants) {
    // A label is the variety name with the location in brackets if there is one. The second plant
    // has an unspecified variety and no location, so it is just Tomato.
    EXPECT_EQ(manualIrrigationPlantLabels(db(), QStringLiteral("home")),
              QStringList({QStringLiteral("Brandywine (by the shed)"), QStringLiteral("Tomato")}));
    // With a drip type the second plant is no longer watered by hand and leaves the list.
    db().plantings().update(PlantingsCompanion{.irrigationType = IrrigationType::drip},
                            QStringLiteral("\"id\" = 'p2'"));
    EXPECT_EQ(manualIrrigationPlantLabels(db(), QStringLiteral("home")),
              QStringList({QStringLiteral("Brandywine (by the shed)")}));

    rainTomorrow(0.4);
    sync();
    EXPECT_EQ(state()["paused"], true);
    // Without coordinates nothing happens at all.
    UserProfileData noPlace = *UserProfileRepository(db()).loadActiveLocationProfile();
    // Clearing the latitude alone is enough to stop the step, although the longitude is still set.
    noPlace.latitude.reset();
    test::CapturedOutput out;
    syncIrrigationPauseReminders(db(), noPlace);
    // The single request belongs to the first sync; the one without a latitude added none.
    EXPECT_EQ(m_weather.forecastRequests(), 1);
}

} // namespace
} // namespace vd
