/*
 * Saves hive inspections through the mutator into a temporary database and checks what the save
 * leaves in the inspection, hive, event, queen cell and reminder tables. The fixture pins the
 * clock and seeds one hive with two supers and one pending template reminder. A test then adjusts
 * a draft, saves it and reads the rows back. Reminders the save writes are told apart from the
 * seeded one by their missing rule template. The fake platform records cancelled notifications, so
 * effects outside the database can be checked as well.
 */
#include "data/services/apiary/inspection_mutator.h"

#include "data/db/garden_database.h"
#include "data/errors.h"
#include "data/services/apiary/swarm_service.h"
#include "data/services/notifications/notification_service.h"
#include "data/tables/hive_events_table.h"
#include "data/tables/hive_inspections_table.h"
#include "data/tables/queen_cells_table.h"
#include "data/tables/user_profile_table.h"
#include "data/tables/weather_samples_table.h"
#include "platform/clock.h"
#include "support/fake_plugins.h"
#include "support/fresh_notification_service.h"
#include "support/garden_rows.h"
#include "support/local_zone.h"
#include "support/reminder_rows.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

// Holds one hive, h1, whose starting state the tests count on: two supers, a nine-day inspection
// interval and a pending reminder due-h1. Changing a seed value here shifts expected numbers in
// several tests.
class InspectionMutatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        now = QDateTime(QDate(2026, 6, 10), QTime(15, 0));
        clock.emplace(now);
        addGardenProfile(db());
        // Nine differs on purpose from the 10 days in the template below, so a next-inspection
        // reminder due after nine days can only have taken its interval from the profile.
        db().execute(QStringLiteral("UPDATE user_profile SET hive_inspection_stale_days = 9"));
        addProperty(db(), QStringLiteral("home"));
        addHive(db(), QStringLiteral("h1"), QStringLiteral("Blue"), QStringLiteral("home"));
        HiveEquipment twoSupers;
        // One brood box and two supers, so superBoxCount() starts at 2 and a typed count of 3 is a
        // real change.
        twoSupers.boxes = {{FrameSize::deep, 10, HiveBoxRole::brood},
                           {FrameSize::medium, 10, HiveBoxRole::super_},
                           {FrameSize::medium, 10, HiveBoxRole::super_}};
        db().execute(QStringLiteral("UPDATE hives SET equipment_json = ? WHERE id = 'h1'"),
                     {twoSupers.toJsonString()}, {TableUpdate{QStringLiteral("hives"), UpdateKind::update}});
        addTemplate(db(), {QStringLiteral("insp"), QStringLiteral("Inspect"), RuleKind::inspectionDue,
                           QStringLiteral("{\"days\": 10}")});
        // This reminder carries a template id, which keeps it out of written(). Tests look it up
        // by its own id to see whether a save completed it.
        addReminder(db(), {.id = QStringLiteral("due-h1"),
                           .notes = QStringLiteral("[inspect-h1]"),
                           .ruleTemplateId = QStringLiteral("insp"),
                           .targetType = EntityType::hive,
                           .targetId = QStringLiteral("h1")});
    }
    GardenDatabase& db() { return temp.db(); }
    // Builds a new mutator per call, but the id counter lives in the fixture, so ids keep rising
    // over several saves in one test and do not collide.
    InspectionMutator mutator() {
        return InspectionMutator(db(), [this] { return QStringLiteral("id-%1").arg(++ids); });
    }
    // Dates the inspection one hour before the pinned time, at 14:00. A value taken from the clock
    // instead of from the inspection therefore shows up as a one-hour difference.
    InspectionDraft draft(const QString& id = QStringLiteral("insp-1")) {
        return InspectionDraft{
            .inspectionId = id, .hiveId = QStringLiteral("h1"), .inspectedAt = now.addSecs(-3600)};
    }
    // Returns the reminders without a rule template, oldest row first. The tests index into this
    // order: after a first save with a follow-up, row 0 is the next inspection and row 1 the
    // follow-up.
    std::vector<Reminder> written() {
        return db().reminders().select(QStringLiteral("\"rule_template_id\" IS NULL"), {},
                                       QStringLiteral("rowid"));
    }
    void addSample(const QString& id, const QDateTime& at, double tempF) {
        db().weatherSamples().insert(WeatherSamplesCompanion{
            .id = id, .propertyId = QStringLiteral("home"), .sampledAt = at, .tempF = tempF, .windMph = 4.0});
    }
    // The table name is joined into the SQL text, since a name cannot be a bound parameter, so
    // pass literals only. COUNT(*) yields a row even for an empty table, which is why the result
    // is dereferenced unchecked.
    std::int64_t count(const char* table) {
        return std::get<std::int64_t>(
            *db().selectFirst(QStringLiteral("SELECT COUNT(*) AS n FROM ") + QLatin1String(table))
                 ->find(QStringLiteral("n")));
    }

    // Members are built in this order and destroyed in reverse, so the platform exists before the
    // notification service and the database and outlives both.
    FakePlatform platform;
    FreshNotificationService service;
    TempDatabase temp;
    QDateTime now;
    // Optional because the time it pins is not known until SetUp; it is released with the fixture.
    std::optional<ScopedClock> clock;
    int ids = 0;
};

TEST_F(InspectionMutatorTest, TheReaderTakesADecimalCommaRoundsHalvesAwayAndFlagsWhatItCannotRead) {
    InspectionDraft d = draft();
    EXPECT_TRUE(
        InspectionReader::read({.bees = QStringLiteral("6,5"), .brood = QStringLiteral("2.5")}, d).empty());
    EXPECT_EQ(d.bees, 6.5);
    // Four different ways to be unreadable: no number at all, a NaN, a value beyond the range of a
    // double, and a decimal where a whole count is wanted. Even 3.0 is refused for the mite count.
    const auto flagged = InspectionReader::read({.bees = QStringLiteral("abc"),
                                                 .brood = QStringLiteral("NaN"),
                                                 .honey = QStringLiteral("1e999"),
                                                 .varroaCount = QStringLiteral("3.0")},
                                                d);
    EXPECT_EQ(flagged, (std::vector<InspectionField>{InspectionField::bees, InspectionField::brood,
                                                     InspectionField::honey, InspectionField::varroaCount}));
    EXPECT_EQ(InspectionReader::notesOf(QStringLiteral("   ")), std::nullopt);
    EXPECT_EQ(InspectionReader::notesOf(QStringLiteral(" calm ")), QStringLiteral("calm"));

    // Starts from a new draft so that nothing from the failed read above reaches the saved row.
    InspectionDraft good = draft();
    InspectionReader::read({.bees = QStringLiteral("6,5"), .brood = QStringLiteral("2.5")}, good);
    good.pests = {HivePest::varroa, HivePest::waxMoth};
    mutator().save(good);
    const auto row = db().hiveInspections().findById(QStringLiteral("insp-1"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->framesOfBeesExact, 6.5);
    // Both 6.5 and 2.5 end in a half and go up, to 7 and 3. Rounding halves to even would give 6
    // and 2, so the pair tells the two rules apart.
    EXPECT_EQ(row->framesOfBees, 7);
    EXPECT_EQ(row->framesOfBrood, 3);
    // A field left blank is stored as null, not as zero frames.
    EXPECT_EQ(row->framesOfHoney, std::nullopt);
    EXPECT_EQ(row->notes, std::nullopt);
    EXPECT_EQ(row->pestsObservedJson, QStringLiteral("[\"varroa\",\"waxMoth\"]"));
}

TEST_F(InspectionMutatorTest,
       ANewInspectionSchedulesFromItsTimeUnderTheHivesPlaceAndCompletesTheFirstsReminder) {
    InspectionDraft first = draft();
    first.followUpDays = 10;
    const InspectionSaved saved = mutator().save(first);
    ASSERT_EQ(saved.reminderIds.size(), 2);
    auto rows = written();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].title, QStringLiteral("Inspect Blue"));
    // Nine days after 14:00 on June 10 is 14:00 on June 19. The follow-up below falls one day
    // later, from the draft's own 10 days.
    EXPECT_EQ(rows[0].scheduledFor, first.inspectedAt.addSecs(9 * 86'400));
    EXPECT_EQ(rows[0].propertyId, QStringLiteral("home"));
    EXPECT_EQ(rows[0].notes, QStringLiteral("[hive-next-inspection-h1]"));
    // Shown from today until it falls due: it names the day of the inspection, not a count of days
    // that is true only on the due day.
    EXPECT_EQ(rows[0].body, QStringLiteral("Last inspected Jun 10, 2026. Time for the next walkthrough."));
    EXPECT_EQ(rows[1].title, QStringLiteral("Follow up \u2014 Blue"));
    EXPECT_EQ(rows[1].scheduledFor, first.inspectedAt.addSecs(240 * 3600));
    EXPECT_EQ(reminder(db(), QStringLiteral("due-h1"))->status, ReminderStatus::completed);
    EXPECT_EQ(platform.notifications->cancelled,
              std::vector<int>{NotificationService::idFor(QStringLiteral("due-h1"))});

    // The second draft asks for no follow-up, so it adds one row, making three. It also completes
    // the next-inspection reminder left by the first save.
    mutator().save(draft(QStringLiteral("insp-2")));
    rows = written();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].status, ReminderStatus::completed);
    EXPECT_EQ(rows[1].status, ReminderStatus::pending) << "a follow-up is not the next inspection";
    EXPECT_EQ(rows[2].status, ReminderStatus::pending);
}

TEST_F(InspectionMutatorTest, AnEditAddsNoReminderButCompletesTemplateOnes) {
    addInspection(db(), QStringLiteral("old"), QStringLiteral("h1"), now.addDays(-3));
    InspectionDraft edit = draft(QStringLiteral("old"));
    edit.isEdit = true;
    // The follow-up and the supers answer are filled in to show that an edit ignores them: no
    // reminder and no equipment event may result.
    edit.followUpDays = 5;
    edit.updateSupers = true;
    edit.supersCount = 3;
    edit.notes = QStringLiteral("fixed");
    mutator().save(edit);
    EXPECT_TRUE(written().empty());
    EXPECT_EQ(reminder(db(), QStringLiteral("due-h1"))->status, ReminderStatus::completed);
    EXPECT_EQ(count("hive_events"), 0);
    EXPECT_EQ(db().hiveInspections().findById(QStringLiteral("old"))->notes, QStringLiteral("fixed"));
}

TEST_F(InspectionMutatorTest, TheWeatherSnapshotIsTheNewestSampleOfTheSixHoursBeforeTheInspection) {
    struct Case {
        const char* name;
        qint64 inspectedSecsAgo;
        qint64 sampleSecsBeforeInspection;
        bool snapshot;
    };
    // The back-dated cases show that the six hours are counted back from the inspection, not from
    // the current time. A sample five hours before a three-day-old inspection still counts, though
    // it is 77 hours old.
    const Case cases[] = {
        {"five hours", 0, 5 * 3600, true},
        {"seven hours", 0, 7 * 3600, false},
        {"back-dated, five hours", 3 * 86'400, 5 * 3600, true},
        {"back-dated, seven hours", 3 * 86'400, 7 * 3600, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString id = QStringLiteral("i%1").arg(++n);
        const QDateTime at = now.addSecs(-c.inspectedSecsAgo);
        // Samples left from the previous case could fall inside this one's window and hide a
        // missing snapshot.
        db().execute(QStringLiteral("DELETE FROM weather_samples"));
        addSample(id, at.addSecs(-c.sampleSecsBeforeInspection), 71);
        // A newer sample after the inspection is not its weather.
        addSample(id + u'x', at.addSecs(60), 90);
        InspectionDraft d = draft(id);
        d.inspectedAt = at;
        mutator().save(d);
        const auto snapshot = db().hiveInspections().findById(id)->weatherSnapshotJson;
        EXPECT_EQ(snapshot.has_value(), c.snapshot) << c.name;
        if (snapshot) {
            // Matches 71, the earlier sample, and not the 90 taken a minute after the inspection.
            // The text match also fixes the key order and the trailing .0 of whole numbers.
            EXPECT_TRUE(snapshot->contains(QStringLiteral("\"tempF\":71.0,\"windMph\":4.0"))) << c.name;
        }
    }
}

TEST_F(InspectionMutatorTest, TheSupersAnswerRewritesTheEquipmentAtTheInspectionTimeOrLeavesIt) {
    struct Case {
        const char* name;
        std::int64_t typed;
        bool update;
        int stored;
    };
    // The hive starts each case with two supers. Typing 3 without agreeing to the update leaves 2,
    // agreeing gives 3, and 25 is held at 20.
    const Case cases[] = {{"not now", 3, false, 2}, {"update", 3, true, 3}, {"capped", 25, true, 20}};
    int n = 0;
    for (const Case& c : cases) {
        db().execute(QStringLiteral("DELETE FROM hive_events"));
        const QString before = *db().hives().findById(QStringLiteral("h1"))->equipmentJson;
        InspectionDraft d = draft(QStringLiteral("s%1").arg(++n));
        d.supersCount = c.typed;
        d.updateSupers = c.update;
        const InspectionSaved saved = mutator().save(d);
        const Hive hive = *db().hives().findById(QStringLiteral("h1"));
        EXPECT_EQ(HiveEquipment::parse(hive.equipmentJson).superBoxCount(), c.stored) << c.name;
        EXPECT_EQ(saved.equipmentUpdated, c.update) << c.name;
        // The inspection keeps the number as typed, so the capped case stores 25 here while the
        // hive gets 20 boxes.
        EXPECT_EQ(db().hiveInspections().findById(d.inspectionId)->supersCount, c.typed) << c.name;
        const auto events = db().hiveEvents().all();
        if (c.update) {
            ASSERT_EQ(events.size(), 1u) << c.name;
            EXPECT_EQ(events[0].eventType, HiveEventType::equipmentChanged);
            // The event and the hive's equipment time both take the inspection's time, an hour
            // before the pinned clock, and the event payload is the new equipment itself.
            EXPECT_EQ(events[0].occurredAt, d.inspectedAt);
            EXPECT_EQ(events[0].payloadJson, hive.equipmentJson);
            EXPECT_EQ(hive.equipmentUpdatedAt, d.inspectedAt);
            // Puts the two supers back so the next case does not start from this one's result.
            db().execute(QStringLiteral("UPDATE hives SET equipment_json = ? WHERE id = 'h1'"), {before});
        } else {
            EXPECT_TRUE(events.empty()) << c.name;
            EXPECT_EQ(hive.equipmentJson, before);
        }
    }
}

TEST_F(InspectionMutatorTest, CellsAddedOnTheFormAreLinkedAndAQueenSeenAfterASwarmIsOffered) {
    db().queenCells().insert(QueenCellsCompanion{.id = QStringLiteral("c1"), .hiveId = QStringLiteral("h1")});
    db().queens().insert(QueensCompanion{
        .id = QStringLiteral("q1"), .hiveId = QStringLiteral("h1"), .introductionDate = now.addDays(-300)});
    SwarmService(db()).recordSwarm(QStringLiteral("h1"), std::nullopt, now.addDays(-10));
    // The order matters: an inspection that did not see the queen is saved first and must not use
    // up the offer, which the second one still has to make.
    for (TriBool seen : {TriBool::no, TriBool::yes}) {
        InspectionDraft d = draft(QStringLiteral("q-") + enumName(seen));
        d.queenSeen = seen;
        d.newQueenCellIds = {QStringLiteral("c1")};
        const InspectionSaved saved = mutator().save(d);
        EXPECT_EQ(saved.offerNewQueen, seen == TriBool::yes);
        // The same cell is handed in twice, so the second save moves its link to the newer
        // inspection.
        EXPECT_EQ(db().queenCells().findById(QStringLiteral("c1"))->inspectionId, d.inspectionId);
        if (saved.offerNewQueen) {
            ASSERT_TRUE(saved.swarmedQueen);
            EXPECT_EQ(saved.swarmedQueen->id, QStringLiteral("q1"));
        }
    }
}

// An abort at any write of the save: nothing of it is kept and no notification changes.
TEST_F(InspectionMutatorTest, AFailureAtAnyLaterWriteKeepsNothingOfTheSave) {
    const char* const triggers[] = {
        "BEFORE UPDATE ON hives",       "BEFORE INSERT ON hive_events", "BEFORE INSERT ON hive_inspections",
        "BEFORE UPDATE ON queen_cells", "BEFORE UPDATE ON reminders",   "BEFORE INSERT ON reminders",
    };
    db().queenCells().insert(QueenCellsCompanion{.id = QStringLiteral("c1"), .hiveId = QStringLiteral("h1")});
    const QString equipment = *db().hives().findById(QStringLiteral("h1"))->equipmentJson;
    for (const char* trigger : triggers) {
        // RAISE(ABORT) undoes just the failing statement and leaves an open transaction standing.
        // Writes made earlier in the save disappear only if the save itself rolls back, which is
        // what the checks below prove.
        db().execute(QStringLiteral("CREATE TEMP TRIGGER refuse ") + QLatin1String(trigger) +
                     QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
        // The draft is filled so that the save reaches all six trigger points; a write that was
        // skipped would not throw and would fail the test. Its id can be reused in each pass
        // because no earlier pass kept a row.
        InspectionDraft d = draft();
        d.supersCount = 3;
        d.updateSupers = true;
        d.followUpDays = 7;
        d.newQueenCellIds = {QStringLiteral("c1")};
        EXPECT_THROW(mutator().save(d), SqliteError) << trigger;
        // Dropped before the next pass, which creates a trigger of the same name.
        db().execute(QStringLiteral("DROP TRIGGER refuse"));
        EXPECT_EQ(count("hive_inspections"), 0) << trigger;
        EXPECT_EQ(count("hive_events"), 0) << trigger;
        EXPECT_EQ(written().size(), 0u) << trigger;
        EXPECT_EQ(db().hives().findById(QStringLiteral("h1"))->equipmentJson, equipment) << trigger;
        EXPECT_EQ(db().queenCells().findById(QStringLiteral("c1"))->inspectionId, std::nullopt) << trigger;
        EXPECT_EQ(reminder(db(), QStringLiteral("due-h1"))->status, ReminderStatus::pending) << trigger;
        // A cancelled notification lies outside the database and no rollback brings it back, so
        // none may be cancelled when the save fails.
        EXPECT_TRUE(platform.notifications->cancelled.empty()) << trigger;
    }
}

// The due times are plain hours after the inspection, across clock changes, in every zone.
class InspectionMutatorZones : public InEveryZone<InspectionMutatorTest> {};

TEST_P(InspectionMutatorZones, FollowUpIsTwoHundredFortyHoursAfterTheInspection) {
    InspectionDraft d = draft();
    // Ten days from March 24 span the last Sunday of March, when many European zones move their
    // clocks. There the follow-up reads 10:30 on the wall instead of 9:30.
    d.inspectedAt = QDateTime(QDate(2026, 3, 24), QTime(9, 30));
    d.followUpDays = 10;
    mutator().save(d);
    const auto rows = written();
    ASSERT_EQ(rows.size(), 2u);
    // Compares epoch seconds, because local date and time would hide or add the hour of a clock
    // change. The expected gap is 864,000 seconds in any zone.
    EXPECT_EQ(rows[1].scheduledFor.toSecsSinceEpoch() - d.inspectedAt.toSecsSinceEpoch(), 240 * 3600);
    EXPECT_EQ(db().hiveInspections().findById(QStringLiteral("insp-1"))->inspectedAt, d.inspectedAt);
}
// A parameterised suite runs only once it is instantiated, so the test above depends on this line.
VD_IN_EVERY_ZONE(InspectionMutatorZones);

} // namespace
} // namespace vd
