// The irrigation tweaks per unit, the rain-fed deficit of the plants no system waters, and the
// dashboard's irrigation-only pass.
#include "data/services/reminders/watering_reminder_fixture.h"

#include "data/helpers/cache_store.h"
#include "data/repositories/user_profile_repository.h"
#include "data/services/irrigation/irrigation_advisor.h"
#include "data/services/irrigation/irrigation_pause_sync.h"
#include "data/services/irrigation/public/irrigation_config.h"
#include "data/services/reminders/rainfed_deficit_plant.h"
#include "data/services/reminders/rule_engine.h"
#include "data/tables/watering_events_table.h"
#include "support/captured_crash_log.h"
#include "support/rule_engine_test_access.h"
#include "support/wait_until.h"

#include <QThread>
#include <atomic>

namespace vd {
namespace {

using namespace Qt::StringLiterals;

class IrrigationReminders : public test::WateringReminderFixture {
protected:
    // The calibration that makes the advisor recommend `perRun` minutes for the zone this week
    // (the calibration, not the minutes per run, is what the advice scales).
    int calibrationGiving(const QString& zoneId, int perRun) {
        const auto property = db().properties().findById(u"home"_s);
        IrrigationAdvisor advisor(&db());
        for (int calibration = 1; calibration < 2000; ++calibration) {
            db().irrigationZones().update(
                IrrigationZonesCompanion{.irrigationCalibrationMinutes = calibration}, u"\"id\" = ?"_s,
                {zoneId});
            const auto config = configFromIrrigationZone(*db().irrigationZones().findById(zoneId), *property);
            const auto advice = advisor.compute({}, *config, DroughtLevel::none, std::nullopt, 45.5, -122.6);
            if (advice && advice->recommendedMinutesPerRun == perRun)
                return calibration;
        }
        ADD_FAILURE() << "no calibration gives " << perRun;
        return 0;
    }
    UserProfileData profile() { return *UserProfileRepository(db()).loadActiveLocationProfile(); }
};

TEST_F(IrrigationReminders, ATweakIsWorthAReminderFromAFifteenPercentChange) {
    dryWeek(1.0);
    struct Case {
        int recommended;
        bool reminded;
    };
    for (const Case& c : {Case{23, true}, Case{22, false}, Case{17, true}, Case{18, false}}) {
        irrigationZone(u"z1"_s, u"Front lawn"_s, IrrigationType::drip, 20);
        calibrationGiving(u"z1"_s, c.recommended);
        pass();
        const auto open = openWithPrefix(u"irrigation-tweak-z1-"_s);
        EXPECT_EQ(open.size(), c.reminded ? 1u : 0u) << c.recommended;
        if (c.reminded) {
            EXPECT_EQ(open.front().targetType, EntityType::zone);
            EXPECT_EQ(open.front().targetId, u"z1"_s);
            EXPECT_EQ(open.front().scheduledFor, QDateTime(QDate(2026, 7, 15), QTime(8, 0)));
        }
        db().execute(u"DELETE FROM reminders"_s);
        db().execute(u"DELETE FROM irrigation_zones"_s);
    }
}

TEST_F(IrrigationReminders, AChangeUnderTheBarWithdrawsThisWeeksReminder) {
    dryWeek(1.0);
    irrigationZone(u"z1"_s, u"Front lawn"_s, IrrigationType::drip, 20);
    calibrationGiving(u"z1"_s, 23);
    pass();
    ASSERT_EQ(openWithPrefix(u"irrigation-tweak-z1-"_s).size(), 1u);
    calibrationGiving(u"z1"_s, 22);
    pass();
    EXPECT_TRUE(openWithPrefix(u"irrigation-tweak-z1-"_s).empty());
}

TEST_F(IrrigationReminders, RainComingIsShownThirtySecondsAfterTheRun) {
    dryWeek(1.0, 0.5);
    irrigationZone(u"z1"_s, u"Front lawn"_s, IrrigationType::drip, 20);
    calibrationGiving(u"z1"_s, 20);
    pass();
    const auto open = openWithPrefix(u"irrigation-tweak-z1-"_s);
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open.front().scheduledFor, Clock::now().addSecs(30));
    EXPECT_TRUE(open.front().title.startsWith(u"Skip the next run"_s)) << open.front().title.toStdString();
}

TEST_F(IrrigationReminders, TitlesNameTheUnitOnlyWhenThereAreSeveral) {
    dryWeek(1.0, 0.5);
    irrigationZone(u"z1"_s, u"Front lawn"_s, IrrigationType::drip, 20);
    pass();
    ASSERT_EQ(openTitles(u"irrigation-tweak-"_s).size(), 1);
    EXPECT_TRUE(openTitles(u"irrigation-tweak-"_s).front().startsWith(u"Skip the next run"_s));

    db().execute(u"DELETE FROM reminders"_s);
    crop(u"tomato"_s, u"Tomato"_s);
    plant(u"p1"_s, u"tomato"_s,
          {.locationText = u"Bed 2"_s,
           .irrigationType = IrrigationType::drip,
           .irrigationMinutesPerRun = 15,
           .irrigationRunsPerWeek = 3});
    pass();
    const QStringList titles = openTitles(u"irrigation-tweak-"_s);
    ASSERT_EQ(titles.size(), 2);
    EXPECT_TRUE(titles[0].startsWith(u"Front lawn — "_s)) << titles[0].toStdString();
    EXPECT_TRUE(titles[1].startsWith(u"Tomato · Bed 2 — "_s)) << titles[1].toStdString();
    const auto own = openWithPrefix(u"irrigation-tweak-p1-"_s);
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own.front().targetType, EntityType::planting);
}

TEST_F(IrrigationReminders, HandWateredAndZeroMinuteUnitsAreLeftAsTheyAre) {
    dryWeek(1.0, 0.5);
    irrigationZone(u"hand"_s, u"Pots"_s, IrrigationType::handWater, 20);
    irrigationZone(u"zero"_s, u"Off"_s, IrrigationType::drip, 0);
    const QString week = RuleEngineTestAccess::isoWeekKey();
    test::addReminder(db(), {.id = u"old"_s, .notes = u"[irrigation-tweak-hand-"_s + week + u']'});
    pass();
    EXPECT_EQ(test::reminder(db(), u"old"_s)->status, ReminderStatus::pending);
    EXPECT_EQ(openWithPrefix(u"irrigation-tweak-zero-"_s).size(), 0u);
}

TEST_F(IrrigationReminders, ANewWeekSupersedesLastWeeksTweak) {
    dryWeek(1.0, 0.5);
    irrigationZone(u"z1"_s, u"Front lawn"_s, IrrigationType::drip, 20);
    pass();
    const auto first = openWithPrefix(u"irrigation-tweak-z1-"_s);
    ASSERT_EQ(first.size(), 1u);
    at(QDateTime(QDate(2026, 7, 23), QTime(10, 0)));
    dryWeek(1.0, 0.5);
    pass();
    EXPECT_EQ(test::reminder(db(), first.front().id)->status, ReminderStatus::dismissed);
    const auto now = openWithPrefix(u"irrigation-tweak-z1-"_s);
    ASSERT_EQ(now.size(), 1u);
    EXPECT_NE(now.front().notes, first.front().notes);
}

TEST_F(IrrigationReminders, ADisabledOrMissingTemplate) {
    dryWeek(1.0, 0.5);
    irrigationZone(u"z1"_s, u"Front lawn"_s, IrrigationType::drip, 20);
    pass();
    ASSERT_EQ(db().ruleTemplates().count(u"\"name\" = 'Irrigation tweak'"_s), 1);
    const auto rule = db().ruleTemplates().select(u"\"name\" = 'Irrigation tweak'"_s).front();
    EXPECT_EQ(rule.triggerDefinitionJson, u"{\"kind\": \"irrigation\"}"_s);
    EXPECT_EQ(rule.kind, RuleKind::weatherCondition);
    db().execute(u"UPDATE rule_templates SET is_enabled = 0"_s);
    db().execute(u"DELETE FROM reminders"_s);
    pass();
    EXPECT_TRUE(openWithPrefix(u"irrigation-tweak-"_s).empty());
    db().execute(u"DELETE FROM rule_templates"_s);
    pass();
    EXPECT_EQ(openWithPrefix(u"irrigation-tweak-"_s).size(), 1u);
}

// ---- rain-fed ----

class RainfedReminders : public IrrigationReminders {
protected:
    void SetUp() override {
        IrrigationReminders::SetUp();
        crop(u"lettuce"_s, u"Lettuce"_s);                              // coefficient 1.0
        crop(u"strawberry"_s, u"Strawberry"_s, PlantUse::fruit, true); // 0.85
    }
    QStringList deficitLabels() {
        QStringList out;
        for (const auto& p : computeRainfedDeficitPlants(db(), profile()))
            out << p.label;
        return out;
    }
};

TEST_F(RainfedReminders, TheThresholdDependsOnTheCropsWaterUse) {
    struct Case {
        const char* cropId;
        double deficitIn;
        bool listed;
    };
    const std::vector<Case> cases{{"lettuce", 0.2, true},
                                  {"lettuce", 0.19, false},
                                  {"strawberry", 0.39, false},
                                  {"strawberry", 0.4, true}};
    for (const Case& c : cases) {
        db().execute(u"DELETE FROM plantings"_s);
        plant(u"p"_s, QString::fromLatin1(c.cropId));
        const double kc = QLatin1String(c.cropId) == QLatin1String("lettuce") ? 1.0 : 0.85;
        dryWeek(c.deficitIn / kc);
        EXPECT_EQ(deficitLabels().size(), c.listed ? 1 : 0) << c.cropId << " " << c.deficitIn;
    }
}

TEST_F(RainfedReminders, WhoCountsAsRainfed) {
    dryWeek(1.0);
    irrigationZone(u"drip"_s, u"Drip"_s, IrrigationType::drip, 20);
    irrigationZone(u"hand"_s, u"Hand"_s, IrrigationType::handWater, 20);
    plot(u"bed-drip"_s, u"Drip bed"_s);
    plot(u"bed-hand"_s, u"Hand bed"_s);
    plot(u"hydro"_s, u"Rockwool"_s, std::nullopt, GrowingMedium::hydroponic);
    db().zones().update(ZonesCompanion{.irrigationZoneId = u"drip"_s}, u"\"id\" = 'bed-drip'"_s);
    db().zones().update(ZonesCompanion{.irrigationZoneId = u"hand"_s}, u"\"id\" = 'bed-hand'"_s);
    test::addProperty(db(), u"farm"_s, 300);
    db().irrigationZones().insert(IrrigationZonesCompanion{
        .id = u"far"_s, .propertyId = u"farm"_s, .name = u"Far"_s, .irrigationType = IrrigationType::drip});
    ActivePropertyRepository(db()).store(u"home"_s);

    plant(u"own-drip"_s, u"lettuce"_s,
          {.zoneId = u"bed-hand"_s, .locationText = u"own drip"_s, .irrigationType = IrrigationType::drip});
    plant(u"plot-drip"_s, u"lettuce"_s, {.zoneId = u"bed-drip"_s, .locationText = u"plot drip"_s});
    plant(u"plot-hand"_s, u"lettuce"_s, {.zoneId = u"bed-hand"_s, .locationText = u"plot hand"_s});
    plant(u"other-place"_s, u"lettuce"_s, {.locationText = u"elsewhere"_s, .irrigationZoneId = u"far"_s});
    plant(u"nothing"_s, u"lettuce"_s, {.locationText = u"nothing"_s});
    plant(u"soilless"_s, u"lettuce"_s, {.zoneId = u"hydro"_s, .locationText = u"soilless"_s});
    EXPECT_EQ(deficitLabels(),
              QStringList({u"Lettuce · plot hand"_s, u"Lettuce · elsewhere"_s, u"Lettuce · nothing"_s}));
    EXPECT_EQ(manualIrrigationPlantLabels(db(), u"home"_s),
              QStringList({u"Lettuce (plot hand)"_s, u"Lettuce (elsewhere)"_s, u"Lettuce (nothing)"_s}));

    db().properties().update(PropertiesCompanion{.irrigationType = IrrigationType::sprinkler},
                             u"\"id\" = 'home'"_s);
    EXPECT_EQ(deficitLabels(), QStringList({u"Lettuce · plot hand"_s, u"Lettuce · elsewhere"_s}));
}

TEST_F(RainfedReminders, RainComingAndLoggedWateringsCount) {
    plant(u"p"_s, u"lettuce"_s);
    dryWeek(1.0, 0.5);
    EXPECT_TRUE(deficitLabels().isEmpty()) << "rain coming";
    dryWeek(1.0);
    db().wateringEvents().insert(
        WateringEventsCompanion{.id = u"old"_s, .occurredAt = Clock::now().addDays(-10), .depthInches = 2.0});
    EXPECT_EQ(deficitLabels().size(), 1) << "a watering 10 days ago is ignored";
    db().wateringEvents().insert(
        WateringEventsCompanion{.id = u"new"_s, .occurredAt = Clock::now().addDays(-1), .depthInches = 0.9});
    EXPECT_TRUE(deficitLabels().isEmpty()) << "one for no planting counts for every plant";
}

TEST_F(RainfedReminders, OneReminderAWeekListsThePlants) {
    dryWeek(0.5);
    plant(u"p1"_s, u"lettuce"_s, {.locationText = u"Bed 2"_s});
    test::addReminder(
        db(), {.id = u"resume"_s, .notes = u"[irrigation-resume:2026-07-10]"_s, .propertyId = u"home"_s});
    pass();
    auto open = openWithPrefix(u"rainfed-"_s);
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open.front().title, u"Water your Lettuce · Bed 2"_s);
    EXPECT_EQ(
        open.front().body,
        u"These plants are running below typical soil moisture and no rain is expected in the next 48 h:\n"
        "\n• Lettuce · Bed 2 — deficit 0.50\"\n\nSoak the root zone (slow + deep beats a quick splash on the "
        "leaves)."_s);
    EXPECT_EQ(open.front().targetType, EntityType::property);
    EXPECT_EQ(open.front().targetId, u"home"_s);
    EXPECT_EQ(test::reminder(db(), u"resume"_s)->status, ReminderStatus::dismissed);

    // Five plants: group lines by location, else crop.
    for (int i = 2; i <= 5; ++i)
        plant(u"p%1"_s.arg(i), u"lettuce"_s, {.locationText = i <= 3 ? u"Bed 2"_s : u"Bed 9"_s});
    pass();
    open = openWithPrefix(u"rainfed-"_s);
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open.front().title, u"Water 5 plants today"_s);
    EXPECT_EQ(
        open.front().body,
        u"These plants are running below typical soil moisture and no rain is expected in the next 48 h:\n"
        "\n• Bed 2 ×3\n• Bed 9 ×2\n\nOpen Tasks to see each plant and log watering."_s);
    EXPECT_EQ(allReminders().size(), 2u) << "updated in place";

    // Rain arrives: this week's reminder goes.
    dryWeek(0.5, 0.5);
    pass();
    EXPECT_TRUE(openWithPrefix(u"rainfed-"_s).empty());
}

TEST_F(RainfedReminders, MetricDeficitsReadInMillimetres) {
    setUpGarden({.latitude = 45.5, .longitude = -122.6, .units = Units::metric});
    dryWeek(0.5);
    plant(u"p1"_s, u"lettuce"_s);
    pass();
    const auto open = openWithPrefix(u"rainfed-"_s);
    ASSERT_EQ(open.size(), 1u);
    EXPECT_TRUE(open.front().body->contains(u"— deficit 12.7 mm"_s)) << open.front().body->toStdString();
}

TEST_F(RainfedReminders, ADisabledTemplateLeavesEverythingAlone) {
    dryWeek(0.5);
    plant(u"p1"_s, u"lettuce"_s);
    pass();
    db().execute(u"UPDATE rule_templates SET is_enabled = 0 WHERE name = 'Rainfed water alert'"_s);
    test::addReminder(db(), {.id = u"resume"_s, .notes = u"[irrigation-resume:x]"_s});
    dryWeek(0.5, 0.5);
    pass();
    EXPECT_EQ(openWithPrefix(u"rainfed-"_s).size(), 1u);
    EXPECT_EQ(test::reminder(db(), u"resume"_s)->status, ReminderStatus::pending);
}

// ---- the irrigation-only pass ----

TEST_F(RainfedReminders, ThePassRunsAtMostOnceEveryTwentyMinutes) {
    dryWeek(0.5);
    plant(u"p1"_s, u"lettuce"_s);
    EXPECT_EQ(pass(false).created, 1);
    EXPECT_EQ(CacheStore(db()).read(RuleEngine::kIrrigationPassStampKey)->value, Clock::nowSeconds());
    db().execute(u"DELETE FROM reminders"_s);
    at(Clock::now().addSecs(1199));
    EXPECT_EQ(pass(false).skipped, RunSkip::notDue);
    EXPECT_TRUE(openWithPrefix(u"rainfed-"_s).empty());
    at(Clock::now().addSecs(1));
    const auto report = pass(false);
    EXPECT_EQ(report.skipped, RunSkip::none);
    EXPECT_EQ(report.created, 1);
}

TEST_F(RainfedReminders, ThePassIsSkippedWhileACycleRuns) {
    dryWeek(0.5);
    plant(u"p1"_s, u"lettuce"_s);
    // The cycle's run stops inside its first forecast request until the test lets it go on.
    test::LocalHttpServer slow;
    std::atomic<bool> asked = false, release = false;
    slow.handle(u"/v1/forecast"_s, [&](const test::LocalHttpServer::Request&) {
        asked = true;
        while (!release)
            QThread::msleep(5);
        return test::LocalHttpServer::Route{.status = 503, .body = "{}"};
    });
    auto scope = slow.serve(QString::fromLatin1(OpenMeteoCurrentService::kService), u"/v1"_s);
    RuleEngineReport cycle;
    std::unique_ptr<QThread> worker(QThread::create([&] { cycle = run(); }));
    worker->start();
    ASSERT_TRUE(test::waitUntil([&] { return asked.load(); }, 10000));
    const auto skipped = pass(true);
    EXPECT_EQ(skipped.skipped, RunSkip::busy);
    EXPECT_EQ(skipped.created, 0);
    release = true;
    ASSERT_TRUE(worker->wait(20000));
    EXPECT_TRUE(cycle.failures.empty());
    EXPECT_EQ(pass(true).skipped, RunSkip::none);
}

TEST_F(RainfedReminders, WithoutCoordinatesNothingIsListed) {
    plant(u"p1"_s, u"lettuce"_s, {.locationText = u"Bed 2"_s});
    setUpGarden({});
    EXPECT_TRUE(deficitLabels().isEmpty());
    EXPECT_EQ(manualIrrigationPlantLabels(db(), u"home"_s), QStringList({u"Lettuce (Bed 2)"_s}));
}

TEST_F(RainfedReminders, EveryWateringAndFeedingEvaluatorIsBuilt) {
    QStringList missing;
    for (const auto& [name, built] : RuleEngine::builtinEvaluators())
        if (!built)
            missing << name;
    for (const char* name :
         {"irrigation tweaks", "rain-fed deficit", "fertigation refills", "category fertilise reminders",
          "stage feeding reminders", "mid-season fertilise reminders"})
        EXPECT_FALSE(missing.contains(QString::fromLatin1(name))) << name;
}

TEST_F(RainfedReminders, AFailedStepIsLoggedWithoutItsQueryString) {
    test::CapturedCrashLog log;
    test::addTemplate(db(), {.id = u"broken"_s,
                             .name = u"From https://example.test/rules?api_key=SECRET123"_s,
                             .kind = RuleKind::weatherCondition,
                             .trigger = u"[not an object]"_s});
    const auto report = run();
    ASSERT_EQ(report.failures.size(), 1u);
    EXPECT_FALSE(report.failures.front().first.contains(u"SECRET123"_s));
    EXPECT_TRUE(log.text().contains(u"skipped"_s));
    EXPECT_FALSE(log.text().contains(u"SECRET123"_s));
}

} // namespace
} // namespace vd
