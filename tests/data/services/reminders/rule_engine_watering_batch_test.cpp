// The watering and feeding evaluators of a run write together: one commit, the desktop told once
// the rows are in, and a failing evaluator keeps what it wrote before the failure while the others
// still run.
#include "data/services/reminders/watering_reminder_fixture.h"

#include "data/db/connection.h"
#include "data/repositories/season_window_repository.h"
#include "data/repositories/user_profile_repository.h"
#include "data/services/reminders/rule_engine.h"
#include "data/tables/fertigation_setups_table.h"
#include "platform/asset_folder.h"
#include "support/reminder_rows.h"
#include "support/rule_engine_test_access.h"

#include <functional>
#include <sqlite3.h>
#include <stdexcept>

namespace vd {
namespace {

using namespace Qt::StringLiterals;

class WateringBatch : public test::WateringReminderFixture {
protected:
    void SetUp() override {
        WateringReminderFixture::SetUp();
        dryWeek(0.5);
        crop(u"lettuce"_s, u"Lettuce"_s);
        crop(u"tomato"_s, u"Tomato"_s);
        db().varieties().update(VarietiesCompanion{.daysToMaturity = 80}, {});
        // Rain-fed and short of water, the tomato due a feed too.
        plant(u"l1"_s, u"lettuce"_s, {.locationText = u"Bed 2"_s});
        plant(u"t1"_s, u"tomato"_s, {.locationText = u"Bed 3"_s});
        // A zone worth a tweak, with two injectors whose tanks ran dry a day ago.
        irrigationZone(u"z1"_s, u"Beds"_s, IrrigationType::drip, 20);
        for (const QString& id : {u"s1"_s, u"s2"_s}) {
            db().fertigationSetups().insert(
                FertigationSetupsCompanion{.id = id,
                                           .propertyId = u"home"_s,
                                           .name = u"Tank "_s + id,
                                           .attachedUnitKey = u"irrigationZone:z1"_s,
                                           .tankGal = 5.0,
                                           .dilutionRatio = 16,
                                           .systemFlowGph = 60.0,
                                           .createdAt = Clock::now().addDays(-10)});
        }
    }
    // The open reminders of the watering and feeding evaluators.
    QStringList openKeys() {
        QStringList keys;
        for (const Reminder& r : openReminders())
            if (!r.notes->startsWith(u"[succession-"_s))
                keys << *r.notes;
        keys.sort();
        return keys;
    }
    RuleEngineReport wateringAndFeeding() {
        RuleEngine engine(db(), *service);
        const auto profile = RuleEngineTestAccess::startRun(engine);
        RuleEngineReport report;
        RuleEngineTestAccess::evaluateWateringAndFeeding(engine, *profile, u"08:00"_s, report);
        return report;
    }

    ScopedAssetRoot assets{AssetFolder::sourceFolder()}; // the feeding guide
};

int onCommit(void* commits) {
    ++*static_cast<int*>(commits);
    return 0;
}

TEST_F(WateringBatch, TheirRemindersAreCommittedOnce) {
    wateringAndFeeding(); // the templates and the forecast copy, made once
    db().execute(u"DELETE FROM reminders"_s);
    db().execute(u"UPDATE fertigation_setups SET ignored_refill_count = 0"_s);

    platform.notifications->shown.clear();
    int commits = 0;
    sqlite3* handle = db().connection()->handle();
    sqlite3_commit_hook(handle, &onCommit, &commits);
    const auto report = wateringAndFeeding();
    sqlite3_commit_hook(handle, nullptr, nullptr);

    EXPECT_TRUE(report.failures.empty());
    EXPECT_EQ(report.created, 5);
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(openKeys(), QStringList({u"[feedstage-due]"_s, u"[fertigation-s1-2026-W28]"_s,
                                       u"[fertigation-s2-2026-W28]"_s, u"[irrigation-tweak-z1-2026-W28]"_s,
                                       u"[rainfed-2026-W28]"_s}));
    EXPECT_EQ(platform.notifications->shown.size(), 5u);
}

// The place's plots, read once for both kinds of evaluator: a plot of another place waters no
// planting of this one, so the planting in it is judged rain-fed, while the one in the place's own
// plot on the same zone is watered by it.
TEST_F(WateringBatch, APlotOfAnotherPlaceWatersNothingHere) {
    db().execute(u"INSERT INTO properties (id, user_profile_id, name) "
                 "SELECT 'cabin', user_profile_id, 'Cabin' FROM properties WHERE id = 'home'"_s);
    plot(u"own"_s, u"Own bed"_s, u"z1"_s);
    db().zones().insert(ZonesCompanion{.id = u"away"_s,
                                       .propertyId = u"cabin"_s,
                                       .irrigationZoneId = u"z1"_s,
                                       .name = u"Cabin bed"_s,
                                       .kind = ZoneKind::bed});
    plant(u"inOwn"_s, u"lettuce"_s, {.zoneId = u"own"_s, .locationText = u"Watered row"_s});
    plant(u"inAway"_s, u"lettuce"_s, {.zoneId = u"away"_s, .locationText = u"Dry row"_s});
    const auto report = wateringAndFeeding();
    EXPECT_TRUE(report.failures.empty());
    const auto rainfed = openWithPrefix(u"rainfed-"_s);
    ASSERT_EQ(rainfed.size(), 1u);
    EXPECT_TRUE(rainfed.front().body->contains(u"Dry row"_s)) << rainfed.front().body->toStdString();
    EXPECT_FALSE(rainfed.front().body->contains(u"Watered row"_s)) << rainfed.front().body->toStdString();
    EXPECT_EQ(rainfed.front().title, u"Water 3 plants today"_s);
}

// The plantings are read straight off their rows, a value stored in a form of its own read as
// everywhere else: a half minute is dropped, so the drip of 12.5 minutes is advised as the one of
// 12, and a run length that is no number leaves its planting out while the others are judged.
TEST_F(WateringBatch, PlantingValuesStoredOddlyReadAsTheRowsSayEverywhere) {
    for (const QString& id : {u"d12"_s, u"dHalf"_s, u"dBad"_s})
        plant(id, u"lettuce"_s,
              {.irrigationType = IrrigationType::drip,
               .irrigationMinutesPerRun = 12,
               .irrigationRunsPerWeek = 3});
    db().execute(u"UPDATE plantings SET irrigation_minutes_per_run = 12.5 WHERE id = 'dHalf'"_s);
    db().execute(u"UPDATE plantings SET irrigation_minutes_per_run = 'soon' WHERE id = 'dBad'"_s);
    const auto report = wateringAndFeeding();
    EXPECT_TRUE(report.failures.empty());

    const auto tweakOf = [&](const QString& planting) -> std::optional<Reminder> {
        for (Reminder& r : openWithPrefix(u"irrigation-tweak-"_s))
            if (r.targetId == planting)
                return r;
        return std::nullopt;
    };
    const auto whole = tweakOf(u"d12"_s);
    const auto half = tweakOf(u"dHalf"_s);
    ASSERT_TRUE(whole && half);
    EXPECT_EQ(half->body, whole->body);
    EXPECT_EQ(half->title, whole->title);
    EXPECT_FALSE(tweakOf(u"dBad"_s));
    // The rain-fed pair are judged as before.
    const auto rainfed = openWithPrefix(u"rainfed-"_s);
    ASSERT_EQ(rainfed.size(), 1u);
    EXPECT_EQ(rainfed.front().title, u"Water 2 plants today"_s);
}

// Every column of the rows they write, as stored: the times as whole seconds, each filed under
// the place and the kinds by name; one due now written as shown, one set for later as pending.
TEST_F(WateringBatch, TheirRowsHoldEveryColumnAsStored) {
    const auto storedRows = [&](const QString& prefix) {
        QStringList rows;
        for (const auto& row : db().select(
                 u"SELECT notes, rule_template_id IS NOT NULL, target_type, target_id, property_id, title, "
                 "body IS NULL, typeof(scheduled_for), scheduled_for, status, fired_at, completed_at, "
                 "snoozed_to, created_at, updated_at FROM reminders WHERE notes LIKE ? ORDER BY notes"_s,
                 {u'[' + prefix + u'%'})) {
            QStringList cells;
            for (int c = 0; c < row.size(); ++c) {
                const SqlValue& v = row.at(c);
                if (const auto* n = std::get_if<std::int64_t>(&v))
                    cells << QString::number(*n);
                else if (const auto* t = std::get_if<QString>(&v))
                    cells << *t;
                else
                    cells << (isNull(v) ? u"NULL"_s : u"?"_s);
            }
            rows << cells.join(u'|');
        }
        return rows;
    };
    EXPECT_TRUE(wateringAndFeeding().failures.empty());
    // 08:00 today, and 10:00, the time of the run.
    const QString due = u"integer|1784095200|fired|1784102400|NULL|NULL|1784102400|1784102400"_s;
    EXPECT_EQ(storedRows(u"f"_s),
              QStringList({u"[feedstage-due]|0|planting|t1|home|Feed your Tomato|0|"_s + due,
                           u"[fertigation-s1-2026-W28]|1|NULL|s1|home|Refill the Tank s1|0|"_s + due,
                           u"[fertigation-s2-2026-W28]|1|NULL|s2|home|Refill the Tank s2|0|"_s + due}));
    EXPECT_EQ(
        storedRows(u"irrigation-tweak-"_s),
        QStringList({u"[irrigation-tweak-z1-2026-W28]|1|zone|z1|home|Cut back: ~10 min/run × 3 days this "
                     "week|0|"_s +
                     due}));
    EXPECT_EQ(storedRows(u"rainfed-"_s),
              QStringList({u"[rainfed-2026-W28]|1|property|home|home|Water 2 plants today|0|"_s + due}));

    // Rain on its way: the tweak is set half a minute ahead, not yet shown.
    db().execute(u"DELETE FROM reminders"_s);
    dryWeek(0.5, 1.0);
    EXPECT_TRUE(wateringAndFeeding().failures.empty());
    EXPECT_EQ(storedRows(u"irrigation-tweak-"_s),
              QStringList({u"[irrigation-tweak-z1-2026-W28]|1|zone|z1|home|Skip the next run — heavy rain "
                           "coming|0|integer|1784102430|pending|NULL|NULL|NULL|1784102400|1784102400"_s}));
}

// The station's readings of the week stand for the series' days behind today: an inch of rain it
// measured yesterday covers the rain-fed plants' deficit and shows in the zone's advice, a reading
// without a temperature among them.
TEST_F(WateringBatch, TheStationsRainOfTheWeekCounts) {
    const qint64 yesterday = QDateTime(QDate(2026, 7, 14), QTime(18, 0)).toSecsSinceEpoch();
    db().execute(u"INSERT INTO weather_samples (id, property_id, sampled_at, temp_f, precip_today_in) "
                 "VALUES ('w1', 'home', ?, NULL, 1.0), ('w2', 'home', ?, 71, 0.4)"_s,
                 {yesterday, yesterday - 3600});
    const auto report = wateringAndFeeding();
    EXPECT_TRUE(report.failures.empty());
    EXPECT_TRUE(openWithPrefix(u"rainfed-"_s).empty());
    const auto tweak = openWithPrefix(u"irrigation-tweak-"_s);
    ASSERT_EQ(tweak.size(), 1u);
    EXPECT_EQ(tweak.front().title, u"Cut back: ~10 min/run × 3 days this week"_s);
    EXPECT_EQ(tweak.front().body,
              u"Past 7 d: 0.50\" ET losses, 1.00\" rain (deficit 0.00\"). Typical for your "
              "zone in July is 2.10\" — milder week."_s);
    // Due at the default time this morning, so shown and stamped at once; the times stored as the
    // instants they are.
    EXPECT_EQ(tweak.front().scheduledFor, QDateTime(QDate(2026, 7, 15), QTime(8, 0)));
    EXPECT_EQ(tweak.front().status, ReminderStatus::fired);
    EXPECT_EQ(tweak.front().firedAt, QDateTime(QDate(2026, 7, 15), QTime(10, 0)));
    EXPECT_EQ(tweak.front().createdAt, QDateTime(QDate(2026, 7, 15), QTime(10, 0)));
}

// A station sample counts on the local day it was taken: the last second before midnight on the
// day before, midnight itself on the new day (today's rain is rain coming, not rain had; each
// day's highest reading is its rain), and the forecast service's own samples not at all, on an
// ordinary week and on one the clocks went forward in.
TEST_F(WateringBatch, EachStationSampleCountsOnItsOwnLocalDay) {
    struct Sample {
        int day; // from the run's day
        QTime time;
        double rainIn;
        const char* source = "ambientWeather";
    };
    const struct {
        const char* name;
        QDate today;
        std::vector<Sample> samples;
        const char* title; // of the zone's tweak
        const char* rain;  // the week's rain its advice weighs
    } cases[] = {
        {"the last second of yesterday",
         QDate(2026, 7, 15),
         {{0, QTime(0, 0), 0},
          {-1, QTime(23, 59, 59), 0.4},
          {-1, QTime(0, 0), 0.3},
          {-2, QTime(23, 59, 59), 0.6}},
         "Cut back: ~10 min/run × 3 days this week",
         "1.00\" rain"},
        {"midnight today",
         QDate(2026, 7, 15),
         {{0, QTime(0, 0), 0.6}, {-1, QTime(23, 59, 59), 0}, {-1, QTime(0, 0), 0}},
         "Skip the next run — heavy rain coming",
         nullptr},
        {"the forecast's own sample",
         QDate(2026, 7, 15),
         {{-1, QTime(12, 0), 2.0, "openMeteo"}, {-1, QTime(11, 0), 0}},
         "Cut back: ~10 min/run × 3 days this week",
         "0.00\" rain"},
        {"the day the clocks went forward",
         QDate(2026, 3, 30),
         {{-1, QTime(23, 30), 1.0}, {0, QTime(0, 10), 0}, {-1, QTime(1, 30), 0}, {-1, QTime(3, 30), 0}},
         "Cut back: ~10 min/run × 3 days this week",
         "1.00\" rain"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        at(QDateTime(c.today, QTime(10, 0)));
        dryWeek(0.5);
        db().execute(u"DELETE FROM reminders"_s);
        db().execute(u"DELETE FROM weather_samples"_s);
        int n = 0;
        for (const Sample& sample : c.samples)
            db().execute(
                u"INSERT INTO weather_samples (id, property_id, sampled_at, temp_f, precip_today_in, "
                "source) VALUES (?, 'home', ?, 70, ?, ?)"_s,
                {u"w%1"_s.arg(++n), QDateTime(c.today.addDays(sample.day), sample.time).toSecsSinceEpoch(),
                 sample.rainIn, QString::fromLatin1(sample.source)});
        EXPECT_TRUE(run().failures.empty());
        const auto tweak = openWithPrefix(u"irrigation-tweak-z1-"_s);
        ASSERT_EQ(tweak.size(), 1u);
        EXPECT_EQ(tweak.front().title.toStdString(), c.title);
        if (c.rain) {
            EXPECT_TRUE(tweak.front().body->contains(QString::fromUtf8(c.rain)))
                << tweak.front().body->toStdString();
        }
    }
}

// The place's monthly normals are asked once a run, however many units are advised, whether the
// archive answers or not, and an answer sets the typical week the advice weighs this one against.
TEST_F(WateringBatch, TheMonthsNormalsAreAskedOnceARun) {
    // A stored season, so the archive is asked for the normals alone.
    SeasonWindowRepository(db()).save(45.5, -122.6, u"frostBased"_s, u"frostBased"_s, 105, 288, Clock::now(),
                                      u"home"_s);
    for (const QString& id : {u"d1"_s, u"d2"_s})
        plant(id, u"lettuce"_s,
              {.irrigationType = IrrigationType::drip,
               .irrigationMinutesPerRun = 12,
               .irrigationRunsPerWeek = 3});
    const auto zoneAdvice = [&] {
        for (const Reminder& r : openWithPrefix(u"irrigation-tweak-z1-"_s))
            return *r.body;
        return QString();
    };
    for (int run = 1; run <= 2; ++run) {
        db().execute(u"DELETE FROM reminders"_s);
        EXPECT_TRUE(wateringAndFeeding().failures.empty());
        EXPECT_EQ(weather.normalsRequests(), run);
        EXPECT_TRUE(zoneAdvice().contains(u"Typical for your zone in July is 2.10\""_s))
            << zoneAdvice().toStdString();
    }
    weather.normals(7, 3.0); // 3 mm a day: 0.83" a week
    db().execute(u"DELETE FROM reminders"_s);
    EXPECT_TRUE(wateringAndFeeding().failures.empty());
    EXPECT_EQ(weather.normalsRequests(), 3);
    EXPECT_TRUE(zoneAdvice().contains(u"Typical for your zone in July is 0.83\""_s))
        << zoneAdvice().toStdString();
    EXPECT_EQ(openWithPrefix(u"irrigation-tweak-"_s).size(), 3u);
}

// Without a week of weather to weigh (the forecast service down and no copy kept) there is no
// advice, and the normals it would be weighed against are not asked for either.
TEST_F(WateringBatch, NoSeriesNoNormalsAsked) {
    // A stored season, so the archive would be asked for the normals alone.
    SeasonWindowRepository(db()).save(45.5, -122.6, u"frostBased"_s, u"frostBased"_s, 105, 288, Clock::now(),
                                      u"home"_s);
    plant(
        u"d1"_s, u"lettuce"_s,
        {.irrigationType = IrrigationType::drip, .irrigationMinutesPerRun = 12, .irrigationRunsPerWeek = 3});
    weather.forecastDown();
    EXPECT_TRUE(wateringAndFeeding().failures.empty());
    EXPECT_GE(weather.forecastRequests(), 1);
    EXPECT_EQ(weather.normalsRequests(), 0);
    EXPECT_TRUE(openWithPrefix(u"irrigation-tweak-"_s).empty());
    EXPECT_TRUE(openWithPrefix(u"rainfed-"_s).empty());
}

// A tweak is made once per unit: one of the tweak template still pending at a unit, under
// whatever key, holds its new one off; one finished there, or pending at another unit, does not.
TEST_F(WateringBatch, APendingTweakAtAUnitHoldsOffItsNewOne) {
    for (const QString& id : {u"d1"_s, u"d2"_s, u"d3"_s})
        plant(id, u"lettuce"_s,
              {.irrigationType = IrrigationType::drip,
               .irrigationMinutesPerRun = 12,
               .irrigationRunsPerWeek = 3});
    wateringAndFeeding(); // the tweak template, made once
    const auto tweaks = openWithPrefix(u"irrigation-tweak-"_s);
    ASSERT_EQ(tweaks.size(), 4u);
    const QString rule = *tweaks.front().ruleTemplateId;
    db().execute(u"DELETE FROM reminders"_s);
    const struct {
        const char* id;
        const char* target;
        ReminderStatus status;
    } earlier[] = {{"z1-held", "z1", ReminderStatus::pending},
                   {"d1-held", "d1", ReminderStatus::fired},
                   {"d2-done", "d2", ReminderStatus::completed},
                   {"d3-gone", "d3", ReminderStatus::dismissed}};
    for (const auto& e : earlier)
        test::addReminder(
            db(),
            {.id = QString::fromLatin1(e.id),
             .notes = u"[hand-made-"_s + QString::fromLatin1(e.id) + u']',
             .status = e.status,
             .scheduledFor = Clock::now().addDays(3),
             .completedAt = e.status == ReminderStatus::completed || e.status == ReminderStatus::dismissed
                                ? std::optional(Clock::now().addDays(-30))
                                : std::nullopt,
             .ruleTemplateId = rule,
             .targetType = QLatin1String(e.target) == "z1"_L1 ? EntityType::zone : EntityType::planting,
             .targetId = QString::fromLatin1(e.target)});
    EXPECT_TRUE(wateringAndFeeding().failures.empty());
    QStringList made;
    for (const Reminder& r : openWithPrefix(u"irrigation-tweak-"_s))
        made << *r.targetId;
    made.sort();
    EXPECT_EQ(made, QStringList({u"d2"_s, u"d3"_s}));
}

// A pass reads the plantings, plots and zones as they are now, however often one ran before: after
// each write below the next pass advises every unit there is then, and none that a rolled-back
// write or another program's write left out or took away.
TEST_F(WateringBatch, EachPassAdvisesTheUnitsAsTheyAreNow) {
    const PlantingsCompanion ownDrip{
        .irrigationType = IrrigationType::drip, .irrigationMinutesPerRun = 12, .irrigationRunsPerWeek = 3};
    const auto tweaked = [&] {
        QStringList targets;
        for (const Reminder& r : openWithPrefix(u"irrigation-tweak-"_s))
            targets << *r.targetId;
        targets.sort();
        return targets.join(u' ').toStdString();
    };
    const struct {
        const char* name;
        std::function<void()> write;
        const char* units; // advised after it
    } steps[] = {
        {"a planting on its own drip", [&] { plant(u"d1"_s, u"lettuce"_s, ownDrip); }, "d1 z1"},
        {"another one", [&] { plant(u"d2"_s, u"tomato"_s, ownDrip); }, "d1 d2 z1"},
        {"one taken off its drip",
         [&] { db().execute(u"UPDATE plantings SET irrigation_type = NULL WHERE id = 'd1'"_s); }, "d2 z1"},
        {"a zone", [&] { irrigationZone(u"z2"_s, u"Orchard"_s, IrrigationType::drip, 30); }, "d2 z1 z2"},
        {"a planting and a run rolled back, then another planting",
         [&] {
             try {
                 db().transaction([&] {
                     plant(u"gone"_s, u"lettuce"_s, ownDrip);
                     EXPECT_EQ(tweaked(), "d2 z1 z2");
                     pass();
                     EXPECT_EQ(tweaked(), "d2 gone z1 z2");
                     throw std::runtime_error("rolled back");
                 });
             } catch (const std::runtime_error&) {
             }
             plant(u"d3"_s, u"lettuce"_s, ownDrip);
         },
         "d2 d3 z1 z2"},
        {"a planting put on a drip by another program",
         [&] {
             sqlite3* other = nullptr;
             ASSERT_EQ(sqlite3_open(db().path().toUtf8().constData(), &other), SQLITE_OK);
             EXPECT_EQ(
                 sqlite3_exec(other,
                              "UPDATE plantings SET irrigation_type = 'drip', irrigation_minutes_per_run "
                              "= 12, irrigation_runs_per_week = 3 WHERE id = 'l1'",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
             sqlite3_close(other);
         },
         "d2 d3 l1 z1 z2"},
        {"one archived", [&] { db().execute(u"UPDATE plantings SET status = 'archived' WHERE id = 'd2'"_s); },
         "d3 l1 z1 z2"},
        {"one deleted and one brought back",
         [&] {
             db().execute(u"DELETE FROM plantings WHERE id = 'd3'"_s);
             db().execute(u"UPDATE plantings SET status = 'active' WHERE id = 'd2'"_s);
         },
         "d2 l1 z1 z2"},
        {"a zone switched off",
         [&] { db().execute(u"UPDATE irrigation_zones SET is_enabled = 0 WHERE id = 'z2'"_s); }, "d2 l1 z1"},
        {"one taken off its drip and one written again under a new rowid",
         [&] {
             db().execute(u"UPDATE plantings SET irrigation_type = NULL WHERE id = 'd2'"_s);
             db().execute(
                 u"UPDATE plantings SET rowid = (SELECT MAX(rowid) + 10 FROM plantings) WHERE id = 'l1'"_s);
         },
         "l1 z1"},
    };
    pass();
    EXPECT_EQ(tweaked(), "z1");
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.write();
        db().execute(u"DELETE FROM reminders"_s);
        EXPECT_TRUE(pass().failures.empty());
        EXPECT_EQ(tweaked(), step.units);
    }
}

TEST_F(WateringBatch, AFailingEvaluatorKeepsWhatItWroteAndTheOthersRun) {
    // The refill evaluator writes s1's reminder, then fails counting it against the set-up.
    db().execute(u"CREATE TRIGGER refuse_setup BEFORE UPDATE ON fertigation_setups "
                 "BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    const auto report = run();
    ASSERT_EQ(report.failures.size(), 1u);
    EXPECT_EQ(report.failures.front().first, u"fertigation refills"_s);
    EXPECT_EQ(openKeys(), QStringList({u"[feedstage-due]"_s, u"[fertigation-s1-2026-W28]"_s,
                                       u"[irrigation-tweak-z1-2026-W28]"_s, u"[rainfed-2026-W28]"_s}));
    QStringList shown;
    for (const auto& n : platform.notifications->shown)
        shown << n.title;
    EXPECT_TRUE(shown.contains(u"Refill the Tank s1"_s)) << shown.join(u" | "_s).toStdString();
    EXPECT_FALSE(shown.contains(u"Refill the Tank s2"_s));
}

TEST_F(WateringBatch, ARefusedNotificationLeavesItsReminderPending) {
    platform.notifications->showSucceeds = false;
    run();
    const auto open = openReminders();
    ASSERT_FALSE(open.empty());
    for (const Reminder& r : open) {
        EXPECT_EQ(r.status, ReminderStatus::pending) << r.notes->toStdString();
        EXPECT_FALSE(r.firedAt) << r.notes->toStdString();
    }
}

} // namespace
} // namespace vd
