/*
 * Runs the hydroponic and mushroom reminder services against a temporary database and checks which
 * reminders they write, for when and under which key. The fixture holds one garden with a fixed
 * time zone, and its helpers add plantings, solution logs and flushes. A run sets the clock, calls
 * the service and returns the number of reminders made; the tests then look reminders up by the
 * key kept in their notes. The zone tests repeat this with the computer in different zones, since
 * the answers must follow the garden's dates.
 */
#include "data/services/reminders/hydro_reminder_service.h"
#include "data/services/reminders/mushroom_reminder_service.h"

#include "data/repositories/reminder_identity.h"
#include "data/tables/hydro_solution_logs_table.h"
#include "data/tables/mushroom_flushes_table.h"
#include "data/tables/plantings_table.h"
#include "data/tables/properties_table.h"
#include "data/tables/reminders_table.h"
#include "platform/clock.h"
#include "support/garden_rows.h"
#include "support/local_zone.h"
#include "support/plant_rows.h"
#include "support/planting_row.h"
#include "support/temp_database.h"

#include <QTimeZone>
#include <functional>
#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

// Stands before kGrowNow because that constant is built from it, and constants in one file are
// initialized from top to bottom. New York is on summer time from 8 March 2026, so some spans in
// these tests cross a change of offset.
const QTimeZone kGrowGardenZone("America/New_York");
// Mid-morning in the garden on 15 March 2026.
const QDateTime kGrowNow(QDate(2026, 3, 15), QTime(10, 0), kGrowGardenZone);

class GrowReminders : public ::testing::Test {
protected:
    // The order counts: the property has to exist before the update can give it a zone, and the
    // crop comes before the varieties that name it. Without the stored zone the services would
    // have no New York dates to count in.
    void SetUp() override {
        addGardenProfile(db());
        addProperty(db(), QStringLiteral("farm"));
        db().properties().update(PropertiesCompanion{.timeZoneName = QStringLiteral("America/New_York")},
                                 QStringLiteral("\"id\" = 'farm'"));
        addPlantCrop(db(), {.id = QStringLiteral("lettuce"), .name = QStringLiteral("Lettuce")});
        addPlantVariety(db(), QStringLiteral("plain"), QStringLiteral("lettuce"),
                        QStringLiteral("Unspecified"));
        addPlantVariety(db(), QStringLiteral("shiitake"), QStringLiteral("lettuce"),
                        QStringLiteral("Shiitake"));
    }
    GardenDatabase& db() { return temp.db(); }
    // The start is whole calendar days before kGrowNow, so it falls at 10:00 garden time too. The
    // hydro system goes in by a second statement, found by the planting's id.
    void addHydro(const QString& id, HydroSystem system, int daysAgo) {
        addPlantRow(db(), {.id = id,
                           .varietyId = QStringLiteral("plain"),
                           .propertyId = QStringLiteral("farm"),
                           .started = kGrowNow.addDays(-daysAgo)});
        db().plantings().update(PlantingsCompanion{.hydroSystem = system}, QStringLiteral("\"id\" = ?"),
                                {id});
    }
    void addMushroom(const QString& id, MushroomMethod method, const QDateTime& inoculated,
                     std::optional<MushroomStage> stage = std::nullopt) {
        addPlantRow(db(), {.id = id,
                           .varietyId = QStringLiteral("shiitake"),
                           .propertyId = QStringLiteral("farm"),
                           .started = inoculated});
        db().plantings().update(PlantingsCompanion{.mushroomMethod = method,
                                                   .inoculatedDate = inoculated,
                                                   .mushroomStage = stage},
                                QStringLiteral("\"id\" = ?"), {id});
    }
    // The id joins the planting and the time to the second, so two logs of one planting need times
    // at least a second apart to get different ids.
    void logSolution(const QString& planting, HydroSolutionAction action, const QDateTime& at) {
        db().hydroSolutionLogs().insert(HydroSolutionLogsCompanion{.id = planting + at.toString(Qt::ISODate),
                                                                   .plantingId = planting,
                                                                   .loggedAt = at,
                                                                   .action = action});
    }
    void addFlush(const QString& planting, const QDateTime& at, const QString& id) {
        db().mushroomFlushes().insert(
            MushroomFlushesCompanion{.id = id, .plantingId = planting, .harvestedDate = at});
    }
    // The clock is replaced just for this call and put back on return, so successive runs can
    // stand at different times. The result is the number of reminders this run made, not the
    // number that exist.
    int hydro(const QDateTime& at = kGrowNow) {
        ScopedClock clock(at);
        return HydroReminderService(db()).scheduleUpcoming();
    }
    int mushroom(const QDateTime& at = kGrowNow) {
        ScopedClock clock(at);
        return MushroomReminderService(db()).scheduleUpcoming();
    }
    // Gives nothing when no reminder has the key. When several have it, the last row returned is
    // taken: after a closed reminder has been put in by hand, that is how the tests reach the one
    // the service added later.
    std::optional<Reminder> keyed(const QString& key) {
        const auto rows = db().reminders().select(QStringLiteral("\"notes\" = ?"), {key});
        return rows.empty() ? std::nullopt : std::optional(rows.back());
    }

    TempDatabase temp;
};

class HydroReminderZones : public InEveryZone<GrowReminders> {};

// The two reminders made are the check for nft and the full change for dwc. The nft check is due
// three days after the start, so five days ago plus three gives two days ago. The wick and kratky
// plantings get no check, although kratky is the oldest of all.
TEST_P(HydroReminderZones, ChecksAndFullChangesCountFromTheLaterOfLogAndClose) {
    addHydro(QStringLiteral("nft"), HydroSystem::nft, 5);
    addHydro(QStringLiteral("wick"), HydroSystem::wick, 5);
    addHydro(QStringLiteral("kratky"), HydroSystem::kratky, 40);
    addHydro(QStringLiteral("dwc"), HydroSystem::deepWaterCulture, 20);
    // A reading satisfies the check but does not count as a change of solution, so this one log
    // tells the two kinds of reminder apart.
    logSolution(QStringLiteral("dwc"), HydroSolutionAction::reading, kGrowNow.addSecs(-3600));
    EXPECT_EQ(hydro(), 2);
    const auto check = keyed(QStringLiteral("hydro:check:nft"));
    ASSERT_TRUE(check);
    EXPECT_EQ(check->scheduledFor, kGrowNow.addDays(-2));
    EXPECT_EQ(check->title, QStringLiteral("Lettuce — check the nutrient solution"));
    EXPECT_EQ(check->propertyId, QStringLiteral("farm"));
    EXPECT_EQ(check->targetId, QStringLiteral("nft"));
    EXPECT_FALSE(keyed(QStringLiteral("hydro:fullchange:nft")));
    EXPECT_FALSE(keyed(QStringLiteral("hydro:check:wick")));
    EXPECT_FALSE(keyed(QStringLiteral("hydro:check:kratky")));
    EXPECT_FALSE(keyed(QStringLiteral("hydro:fullchange:kratky")));
    // A reading today: no check, but the full change still counts from the start.
    EXPECT_FALSE(keyed(QStringLiteral("hydro:check:dwc")));
    // Fourteen days after the start: 20 days ago plus 14 is 6 days ago. Had the reading counted,
    // the full change would not be due yet.
    EXPECT_EQ(keyed(QStringLiteral("hydro:fullchange:dwc"))->scheduledFor, kGrowNow.addDays(-6));
    // Open ones are not made twice.
    EXPECT_EQ(hydro(), 0);

    // Closed without a log: the next check waits one interval from the close.
    struct Case {
        int closedDaysAgo;
        int created;
    };
    // With an interval of three days, a close one or two days ago puts the next check in the
    // future and nothing is made. A close exactly three days ago makes it due at this very moment,
    // which already counts; four days ago makes it due yesterday.
    for (const Case& c : std::vector<Case>{{1, 0}, {2, 0}, {3, 1}, {4, 1}}) {
        // Removes the open check and the row left by the round before, so the id "closed" is free
        // again and the closed reminder is the sole history for this key. The dwc full change
        // stays open and therefore adds nothing to the counts below.
        db().reminders().deleteWhere(QStringLiteral("\"notes\" = 'hydro:check:nft'"));
        // The scheduled time is ten days back on purpose: counting from it instead of from the
        // completion would make a check due in all four cases.
        db().reminders().insert(RemindersCompanion{.id = QStringLiteral("closed"),
                                                   .title = QStringLiteral("old"),
                                                   .scheduledFor = kGrowNow.addDays(-10),
                                                   .status = ReminderStatus::completed,
                                                   .completedAt = kGrowNow.addDays(-c.closedDaysAgo),
                                                   .notes = QStringLiteral("hydro:check:nft")});
        EXPECT_EQ(hydro(), c.created) << c.closedDaysAgo << " " << zoneName();
        if (c.created) {
            EXPECT_EQ(keyed(QStringLiteral("hydro:check:nft"))->scheduledFor,
                      kGrowNow.addDays(3 - c.closedDaysAgo));
        }
    }
}

VD_IN_EVERY_ZONE(HydroReminderZones);

class MushroomReminderZones : public InEveryZone<GrowReminders> {};

TEST_P(MushroomReminderZones, SpawnRunFlushesAndEndOfRunInTheGardensDates) {
    // Inoculated late in the garden's evening: already the next day east of it.
    const QDateTime tonight(QDate(2026, 3, 15), QTime(23, 30), kGrowGardenZone);
    addMushroom(QStringLiteral("log"), MushroomMethod::log, tonight);
    addMushroom(QStringLiteral("leap"), MushroomMethod::log,
                QDateTime(QDate(2024, 2, 29), QTime(23, 30), kGrowGardenZone), MushroomStage::fruiting);
    // The three flushes are on 1, 2 and 3 March at 22:00, before summer time starts. In UTC each
    // is already 03:00 on the following day, so a key built from the UTC date would say 4 March
    // for the newest.
    addMushroom(QStringLiteral("block"), MushroomMethod::blockBucket, kGrowNow.addDays(-60));
    addMushroom(QStringLiteral("gone"), MushroomMethod::bed, kGrowNow.addDays(-60), MushroomStage::spent);
    for (int i = 0; i < 3; ++i)
        addFlush(QStringLiteral("block"), QDateTime(QDate(2026, 3, 1 + i), QTime(22, 0), kGrowGardenZone),
                 QStringLiteral("f%1").arg(i));
    const QDateTime at = tonight.addSecs(60);
    // Two for "log" (spawn run and end of run), one for "leap" (end of run) and two for "block"
    // (end of run and next flush). The spent bed gets none. Unlike the hydro checks, these are
    // written well ahead of their time.
    EXPECT_EQ(mushroom(at), 5);

    const auto spawn = keyed(QStringLiteral("mushroom:spawnrun:log"));
    ASSERT_TRUE(spawn);
    EXPECT_EQ(spawn->scheduledFor, tonight.addDays(180));
    EXPECT_EQ(spawn->title, QStringLiteral("Shiitake — spawn run should be done"));
    EXPECT_TRUE(spawn->body->startsWith(QStringLiteral("Colonization usually completes within ~18 months")));
    EXPECT_EQ(spawn->propertyId, QStringLiteral("farm"));
    // Three years are added to the garden's date and the reminder is set to the start of that day.
    // The inoculation at 23:30 is 03:30 UTC on 16 March, so counting in UTC would land a day late.
    EXPECT_EQ(keyed(QStringLiteral("mushroom:eol:log"))->scheduledFor,
              QDate(2029, 3, 15).startOfDay(kGrowGardenZone));
    EXPECT_EQ(
        *keyed(QStringLiteral("mushroom:eol:log"))->body,
        QStringLiteral("A logs growing is typically productive for about 3 years. Yields fade — consider "
                       "starting a fresh one."));
    // Fruiting without flushes: no spawn run; 29 February three years on is 1 March.
    EXPECT_FALSE(keyed(QStringLiteral("mushroom:spawnrun:leap")));
    // QDate::addYears would turn 29 February into 28 February 2027, so this date pins the roll
    // forward into March.
    EXPECT_EQ(keyed(QStringLiteral("mushroom:eol:leap"))->scheduledFor,
              QDate(2027, 3, 1).startOfDay(kGrowGardenZone));
    // Three flushes: spent now, the next flush 12 days after the newest, keyed with its garden date.
    EXPECT_FALSE(keyed(QStringLiteral("mushroom:spawnrun:block")));
    EXPECT_EQ(keyed(QStringLiteral("mushroom:eol:block"))->title, QStringLiteral("Shiitake — likely spent"));
    // An end of run reached through the number of flushes has no date of its own to count from, so
    // it is set to the time of the run.
    EXPECT_EQ(keyed(QStringLiteral("mushroom:eol:block"))->scheduledFor, at);
    const auto next = keyed(QStringLiteral("mushroom:retrigger:block:2026-3-3"));
    ASSERT_TRUE(next);
    // Twelve calendar days at the same wall-clock time. Adding 12 times 24 hours would give 23:00,
    // because the clocks go forward on 8 March. The time is already past when the run happens at
    // 23:31, and the reminder is still made.
    EXPECT_EQ(next->scheduledFor, QDateTime(QDate(2026, 3, 15), QTime(22, 0), kGrowGardenZone));
    EXPECT_EQ(db().reminders().count(QStringLiteral("\"target_id\" = 'gone'")), 0);

    // Dismissed stays dismissed; a flush on the same day adds nothing, one on a new day a reminder.
    db().reminders().update(RemindersCompanion{.status = ReminderStatus::dismissed}, QStringLiteral("1 = 1"));
    EXPECT_EQ(mushroom(at), 0);
    // This flush becomes the newest, an hour later than the former one, but its garden date gives
    // the same key, and the dismissed reminder under that key blocks a new one.
    addFlush(QStringLiteral("block"), QDateTime(QDate(2026, 3, 3), QTime(23, 0), kGrowGardenZone),
             QStringLiteral("same-day"));
    EXPECT_EQ(mushroom(at), 0);
    addFlush(QStringLiteral("block"), QDateTime(QDate(2026, 3, 14), QTime(8, 0), kGrowGardenZone),
             QStringLiteral("later"));
    // One and not two: the new date gives a new next-flush key, while the end-of-run key has no
    // date in it and stays dismissed.
    EXPECT_EQ(mushroom(at), 1);
    EXPECT_TRUE(keyed(QStringLiteral("mushroom:retrigger:block:2026-3-14")));
}

VD_IN_EVERY_ZONE(MushroomReminderZones);

// The ids are read once per run: one another reminder holds already is not used again.
TEST_F(GrowReminders, AnIdAnotherReminderHoldsGoesToTheNextAttempt) {
    // One planting for each service, both with something to remind of at kGrowNow. The flush 20
    // days before 15 March falls on 23 February, which is the date in the mushroom key below.
    addHydro(QStringLiteral("nft"), HydroSystem::nft, 5);
    addMushroom(QStringLiteral("block"), MushroomMethod::blockBucket, kGrowNow.addDays(-60));
    addFlush(QStringLiteral("block"), kGrowNow.addDays(-20), QStringLiteral("f1"));
    struct Case {
        const char* name;
        std::function<int()> run;
        QString key;
    };
    const std::vector<Case> cases{
        {"hydro", [&] { return hydro(); }, QStringLiteral("hydro:check:nft")},
        {"mushroom", [&] { return mushroom(); }, QStringLiteral("mushroom:retrigger:block:2026-2-23")},
    };
    // The id the run would give on attempt `n`, as of the run's clock.
    const auto idOn = [](const QString& key, int n, const QString& title) {
        // The time goes into the id, so this must be the same moment the runs use by default; at
        // another time the expected ids would not match.
        ScopedClock clock(kGrowNow);
        return ReminderIdentity::generatedId(key, n, Clock::now(), title);
    };
    for (const Case& c : cases) {
        // Starts each service from an empty table, so reminders of the case before can neither
        // block a key nor hold an id.
        db().reminders().deleteWhere();
        ASSERT_GT(c.run(), 0) << c.name;
        const auto first = keyed(c.key);
        ASSERT_TRUE(first) << c.name;
        ASSERT_EQ(first->id, idOn(c.key, 0, first->title)) << c.name;
        db().reminders().deleteWhere(QStringLiteral("\"notes\" = ?"), {c.key});
        // Puts a stranger on the id of attempt 0. Its notes hold another text, so the service does
        // not take it for its own reminder: the key is free but the id is not.
        db().reminders().insert(RemindersCompanion{.id = first->id,
                                                   .title = QStringLiteral("Someone else's"),
                                                   .scheduledFor = kGrowNow,
                                                   .notes = QStringLiteral("[user]")});
        // Just the removed reminder is made again; others from the first run still hold their
        // keys. Its id must come from attempt 1.
        EXPECT_EQ(c.run(), 1) << c.name;
        const auto again = keyed(c.key);
        ASSERT_TRUE(again) << c.name;
        EXPECT_EQ(again->id, idOn(c.key, 1, first->title)) << c.name;
    }
}

} // namespace
} // namespace vd
