/*
 * Checks, on a real database, which reminders a rule engine run raises, keeps, replaces or
 * dismisses for plantings, and which season window its rules count from. The lifecycle tests store
 * a season, a crop, its rules and its plantings, in that order, since ids of later rows are built
 * from earlier ones; they then call run() and look reminders up by key. The key is what ties the
 * tests together: it decides whether a step counts as already raised, so many tests run twice and
 * expect nothing new. A second fixture leaves reminders aside and asks the engine directly for the
 * window it resolves.
 */
#include "data/tables/care_templates_table.h"
#include "data/tables/crops_table.h"
#include "data/tables/forecasts_table.h"
#include "data/tables/frost_dates_table.h"
#include "data/tables/lifecycle_rules_table.h"
#include "data/tables/varieties_table.h"
#include "support/fake_climate_archive.h"
#include "support/rule_engine_fixture.h"

#include "data/helpers/property_time_zone.h"
#include "data/reminder_keys.h"
#include "data/repositories/active_property_repository.h"
#include "data/repositories/season_window_repository.h"
#include "data/tables/fertigation_setups_table.h"
#include "data/tables/season_windows_table.h"
#include "support/captured_crash_log.h"
#include "support/local_zone.h"
#include "support/rule_engine_test_access.h"

namespace vd {
namespace {

// Local time, as no zone is given. 15 June is day 61 after the opening on 15 April, so an offset
// of 60 means a window that opened yesterday, and 70 one that opens on 24 June. At 10:00 the usual
// 08:00 reminder time of the current day has passed.
const QDateTime kLifecycleNow(QDate(2026, 6, 15), QTime(10, 0));
// The place's frost-free season: 15 April to 15 October 2026.
constexpr int kOpenDoy = 105;
// Days of the year count from 1 in a year without a leap day: 31 + 28 + 31 + 15 = 105 for the
// opening, 273 + 15 = 288 for the close.
constexpr int kCloseDoy = 288;

// One lifecycle rule in short form. minDays and maxDays are offsets from the reference date to the
// opening and the end of the window; the defaults let a test name just what it checks.
struct RuleSpec {
    const char* id;
    LifecycleAction action;
    int minDays;
    int maxDays;
    const char* label = "Step";
    // Null is stored as no notes at all, not as an empty text.
    const char* notes = nullptr;
    // With a season stored by season(), this reference counts from the day the season opens. Rules
    // on plantDate count from the planting's start date instead.
    LifecycleReference reference = LifecycleReference::lastFrost;
};

// Lifecycle reminders on a real database: crops with care templates, plots and plantings of the
// place "home", whose season opens on 15 April.
class LifecycleRules : public test::RuleEngineFixture {
protected:
    // GoogleTest calls just this override, so the base fixture has to be set up from here, before
    // db() is used.
    void SetUp() override {
        RuleEngineFixture::SetUp();
        at(kLifecycleNow);
        // A property-wide injector feeds every planting, so the feeding reminders of the run stay
        // out of these counts.
        db().fertigationSetups().insert(
            FertigationSetupsCompanion{.id = QStringLiteral("all"),
                                       .propertyId = QStringLiteral("home"),
                                       .attachedUnitKey = QStringLiteral("property:home"),
                                       .tankGal = 5.0,
                                       .dilutionRatio = 16,
                                       .systemFlowGph = 60.0});
    }
    // Stores the window for "home" directly, with the same model in both model fields, so the
    // tests depend neither on frost dates nor on a climate lookup. A closing day smaller than the
    // opening day means a season that runs into the next year.
    void season(int openDoy = kOpenDoy, int closeDoy = kCloseDoy,
                SeasonModel model = SeasonModel::frostBased) {
        SeasonWindowRepository(db()).save(0, 0, enumName(model), enumName(model), openDoy, closeDoy,
                                          kLifecycleNow, QStringLiteral("home"));
    }
    // A crop with its own care template and one variety "<id>-v".
    void crop(const char* id, const char* name, std::optional<SeasonRole> role = std::nullopt) {
        const QString cropId = QString::fromLatin1(id);
        // Parents go in first: the template, then the crop that names it, then the variety that
        // names the crop.
        db().careTemplates().insert(
            CareTemplatesCompanion{.id = cropId + QStringLiteral("-care"), .name = cropId});
        // Succession sowing is off: these tests count lifecycle reminders only.
        db().crops().insert(CropsCompanion{.id = cropId,
                                           .name = QString::fromUtf8(name),
                                           .defaultCareTemplateId = cropId + QStringLiteral("-care"),
                                           .successionEnabled = false,
                                           .seasonRole = role});
        db().varieties().insert(VarietiesCompanion{
            .id = cropId + QStringLiteral("-v"), .cropId = cropId, .name = QStringLiteral("Unspecified")});
    }
    // Attaches the rule to the template "<cropId>-care", so crop() must have been called with the
    // same id. The rule then applies to every planting of that crop.
    void rule(const char* cropId, const RuleSpec& r) {
        db().lifecycleRules().insert(LifecycleRulesCompanion{
            .id = QString::fromLatin1(r.id),
            .careTemplateId = QString::fromLatin1(cropId) + QStringLiteral("-care"),
            .action = r.action,
            .reference = r.reference,
            .offsetMinDays = r.minDays,
            .offsetMaxDays = r.maxDays,
            .label = QString::fromUtf8(r.label),
            .notes = r.notes ? std::optional<QString>(QString::fromUtf8(r.notes)) : std::nullopt});
    }
    // Finds its crop through the variety "<cropId>-v" made by crop(). No start date is set here,
    // so tests of plantDate rules insert their planting themselves.
    void planting(const char* id, const char* cropId, std::optional<QString> plot = std::nullopt,
                  PlantingStatus status = PlantingStatus::active,
                  std::optional<QString> property = QStringLiteral("home")) {
        test::addGardenPlanting(db(), {.id = QString::fromLatin1(id),
                                       .varietyId = QString::fromLatin1(cropId) + QStringLiteral("-v"),
                                       .propertyId = property,
                                       .zoneId = plot,
                                       .status = status});
    }
    // Writes the status straight into the row, so nothing but the next run() can react to the
    // change.
    void setStatus(const char* plantingId, PlantingStatus status) {
        db().execute(QStringLiteral("UPDATE plantings SET status = ? WHERE id = ?"),
                     {enumName(status), QString::fromLatin1(plantingId)});
    }
    // Stores highs of 92 °F for 16, 17 and 18 June. The ids are fixed as hot1 to hot3, so a second
    // call in one test would insert the same ids again.
    void hotDaysAhead() {
        // The days after today: the heat check looks ahead from now.
        for (int d = 1; d <= 3; ++d)
            db().forecasts().insert(
                ForecastsCompanion{.id = QStringLiteral("hot%1").arg(d),
                                   .propertyId = QStringLiteral("home"),
                                   .retrievedAt = kLifecycleNow,
                                   .validForDate = QDateTime(kLifecycleNow.date().addDays(d), QTime(0, 0)),
                                   .highF = 92.0,
                                   .source = ForecastSource::nws});
    }
    // Gives the last row when several share the key, so it can't show duplicates; tests that care
    // about those check the size of remindersKeyed(). The result is a copy and must be read again
    // after a run.
    std::optional<Reminder> keyed(const QString& key) {
        const auto rows = test::remindersKeyed(db(), key);
        return rows.empty() ? std::nullopt : std::optional(rows.back());
    }
    // The year 2026 is fixed here, so a step keyed to another year is not found. The test of the
    // window over the new year builds its key itself for that reason.
    std::optional<Reminder> step(const char* ruleId, const char* plantingId, bool spring = false) {
        return keyed(
            lifecycleKey(QString::fromLatin1(ruleId), 2026, spring, QString::fromLatin1(plantingId)));
    }
    // The key of a sowing day, for example lifecycle-sow-indoor-2026-06-14. Bare, it belongs to
    // the bundle of that day; with "@" and a planting id after it, to the reminder of that one
    // planting. A lookup of the bare key doesn't find the keys with a planting.
    static QString sowKey(const char* kind, const QDate& day) {
        return QStringLiteral("lifecycle-sow-%1-%2").arg(QLatin1String(kind), day.toString(Qt::ISODate));
    }
};

// All rules hang on one crop with one planting, so a single run judges every window under the same
// conditions. The transplant and hardening cases are late or not by the day they opened, the
// harvest cases by the day they ended: a harvest window that opened 31 days ago is still raised
// because it ended only 10 days ago.
TEST_F(LifecycleRules, StepWindowsAreRaisedWhileCurrentOrComingAndLapseWhenLate) {
    season();
    crop("tomato", "Tomato");
    struct Case {
        RuleSpec rule;
        bool raised;
        ReminderStatus status = ReminderStatus::pending;
        QDateTime scheduledFor = {};
    };
    // Offsets count from 15 April; now is 15 June.
    const std::vector<Case> cases{
        {{"opened-20-days-ago", LifecycleAction::transplantOut, 41, 55}, false},
        // 1 June 00:00 lies 14 days and 10 hours back: late.
        {{"opened-14-days-ago", LifecycleAction::transplantOut, 47, 60}, false},
        {{"opened-13-days-ago", LifecycleAction::transplantOut, 48, 60},
         true,
         ReminderStatus::fired,
         QDateTime(QDate(2026, 6, 2), QTime(8, 0))},
        {{"opened-10-days-ago", LifecycleAction::hardenOff, 51, 60},
         true,
         ReminderStatus::fired,
         QDateTime(QDate(2026, 6, 5), QTime(8, 0))},
        {{"opens-in-september", LifecycleAction::fertilize, 139, 150},
         true,
         ReminderStatus::pending,
         QDateTime(QDate(2026, 9, 1), QTime(8, 0))},
        {{"harvest-ended-10-days-ago", LifecycleAction::harvestWindowOpen, 30, 51},
         true,
         ReminderStatus::fired,
         QDateTime(QDate(2026, 5, 15), QTime(8, 0))},
        {{"harvest-ended-15-days-ago", LifecycleAction::harvestWindowOpen, 30, 46}, false},
    };
    // The rule ids differ from case to case, which gives each case a key of its own to look up
    // below.
    for (const Case& c : cases)
        rule("tomato", c.rule);
    planting("p", "tomato");

    run();
    for (const Case& c : cases) {
        const auto r = step(c.rule.id, "p");
        // Stops the test on a mismatch, so the reads of r below never touch an empty result. Cases
        // that must not be raised have nothing more to check.
        ASSERT_EQ(r.has_value(), c.raised) << c.rule.id;
        if (!r)
            continue;
        // The status follows from the scheduled time: 08:00 on the opening day. For 2 June that is
        // past, so the reminder is already fired; for 1 September it is still pending.
        EXPECT_EQ(r->status, c.status) << c.rule.id;
        EXPECT_EQ(r->scheduledFor, c.scheduledFor) << c.rule.id;
        EXPECT_EQ(r->targetType, EntityType::planting);
        EXPECT_EQ(r->targetId, QStringLiteral("p"));
        EXPECT_EQ(r->propertyId, QStringLiteral("home"));
    }
    EXPECT_EQ(run().created, 0); // a second run the same day
}

// Every harvest window here runs from 15 May to 5 June, so it ended 10 days ago. That is recent
// enough in normal weather, but too late for a bolt-prone crop once hot days are forecast.
TEST_F(LifecycleRules, BoltProneCropsLoseTheirHarvestCheckSoonerInSustainedHeat) {
    season();
    struct Case {
        const char* crop;
        bool boltProne;
    };
    // The crops differ in nothing but their name and the ids made from it, so the name has to tell
    // the engine which ones bolt. "Red Lettuce" checks a name of which lettuce is just a part.
    const Case crops[] = {{"Tomato", false}, {"Lettuce", true}, {"Red Lettuce", true}, {"Beetroot", true}};
    for (const Case& c : crops) {
        // "Red Lettuce" becomes "red-lettuce". The second loop below has to build the id the same
        // way, or it looks for keys that were never made.
        const QByteArray id = QByteArray(c.crop).toLower().replace(' ', '-');
        crop(id.constData(), c.crop);
        // The temporary byte arrays live until the end of the whole call, and rule() and
        // planting() turn the text into strings of their own before that, so the pointers stay
        // valid long enough.
        rule(id.constData(),
             {QByteArray(id + "-harvest").constData(), LifecycleAction::harvestWindowOpen, 30, 51});
        planting(QByteArray(id + "-p").constData(), id.constData());
    }
    for (const bool hot : {false, true}) {
        // Clears the reminders of the first pass; otherwise those rows would still be found in the
        // hot pass and hide that the check was not raised.
        db().execute(QStringLiteral("DELETE FROM reminders"));
        if (hot)
            hotDaysAhead();
        run();
        for (const Case& c : crops) {
            const QByteArray id = QByteArray(c.crop).toLower().replace(' ', '-');
            // Without heat all four crops have their check; with heat only Tomato keeps it.
            EXPECT_EQ(
                step(QByteArray(id + "-harvest").constData(), QByteArray(id + "-p").constData()).has_value(),
                !(hot && c.boltProne))
                << c.crop << (hot ? " in heat" : "");
        }
    }
}

// Two plantings of one crop share its care template: each gets its own reminders (the key names
// the planting), with its plot in the title.
TEST_F(LifecycleRules, EveryPlantingOfACropGetsItsOwnSteps) {
    season();
    crop("tomato", "Tomato");
    // Runs from 14 June to 4 July, so it is open now.
    rule("tomato", {"harvest", LifecycleAction::harvestWindowOpen, 60, 80});
    rule("tomato", {"stake", LifecycleAction::prune, 60, 70, "Stake and prune", "Tie to the stake weekly."});
    test::addGardenPlot(db(), QStringLiteral("bed1"), QStringLiteral("home"), QStringLiteral("Bed 1"));
    planting("a", "tomato", QStringLiteral("bed1"));
    planting("b", "tomato");

    // Two rules times two plantings.
    EXPECT_EQ(run().created, 4);
    const auto harvestA = step("harvest", "a");
    const auto harvestB = step("harvest", "b");
    ASSERT_TRUE(harvestA && harvestB);
    // A harvest check has a title of its own form and doesn't use the rule's label, which is the
    // default "Step" here. The plot is added in brackets only where the planting has one.
    EXPECT_EQ(harvestA->title, QStringLiteral("Check Tomato for harvest (Bed 1)"));
    EXPECT_EQ(harvestB->title, QStringLiteral("Check Tomato for harvest"));
    // The rule has no notes, so the body is the standard harvest text. The stake rule below has
    // notes, and these become its body.
    EXPECT_EQ(harvestA->body,
              QStringLiteral("Estimated from typical days-to-maturity — inspect and pick if ready."));
    const auto stakeA = step("stake", "a");
    ASSERT_TRUE(stakeA);
    EXPECT_EQ(stakeA->title, QStringLiteral("Stake and prune: Tomato (Bed 1)"));
    EXPECT_EQ(stakeA->body, QStringLiteral("Tie to the stake weekly."));
    EXPECT_EQ(run().created, 0);

    // Done and dismissed steps are not raised again this year.
    db().execute(QStringLiteral("UPDATE reminders SET status = 'completed', completed_at = ?"),
                 {kLifecycleNow.toSecsSinceEpoch()});
    // Now 5 July, one day after the harvest window ended. That is still recent enough to be
    // raised, so it is the completed row that keeps the harvest check from coming back.
    at(kLifecycleNow.addDays(20));
    EXPECT_EQ(run().created, 0);
}

// The older keys carry no planting id; which planting they were for is known only from the
// reminder's target. Without reading the target, the engine would either remind a again or wrongly
// hold back b's reminder.
TEST_F(LifecycleRules, RemindersOfEarlierVersionsStillCountForTheirPlanting) {
    season();
    crop("tomato", "Tomato");
    rule("tomato", {"harvest", LifecycleAction::harvestWindowOpen, 60, 80});
    rule("tomato", {"start", LifecycleAction::sowIndoor, 60, 70, "Start seeds"});
    planting("a", "tomato");
    planting("b", "tomato");
    // 14 June 2026, the day the sowing window opens and the date inside the sowing keys.
    const QDate sowDay = QDate(2026, 4, 15).addDays(60);
    test::addReminder(db(), {.id = QStringLiteral("old-harvest"),
                             .notes = QStringLiteral("[lifecycle-harvest-2026]"),
                             .status = ReminderStatus::completed,
                             .completedAt = kLifecycleNow.addDays(-1),
                             .targetType = EntityType::planting,
                             .targetId = QStringLiteral("a")});
    // This bare day key is also the form a bundle uses. What sets the row apart is its target: a
    // bundle has none, this one names planting a.
    test::addReminder(db(), {.id = QStringLiteral("old-sow"),
                             .notes = u'[' + sowKey("indoor", sowDay) + u']',
                             .status = ReminderStatus::completed,
                             .completedAt = kLifecycleNow.addDays(-1),
                             .targetType = EntityType::planting,
                             .targetId = QStringLiteral("a")});

    run();
    // Looks for the current key with the planting in it, so this shows that no second reminder was
    // made for a beside the old one.
    EXPECT_FALSE(step("harvest", "a"));
    EXPECT_TRUE(step("harvest", "b"));
    // a was told to sow on its own: b gets a reminder of its own, not a bundle of two.
    EXPECT_FALSE(keyed(sowKey("indoor", sowDay) + QStringLiteral("@a")));
    EXPECT_TRUE(keyed(sowKey("indoor", sowDay) + QStringLiteral("@b")));
    // The one row with the bare key is old-sow itself, so no bundle was added next to it.
    EXPECT_EQ(test::remindersKeyed(db(), sowKey("indoor", sowDay)).size(), 1u);
}

// Both windows qualify by date: sowing opened on 14 June, transplanting opens on 4 July. Only the
// status of the planting decides which of them is raised.
TEST_F(LifecycleRules, PlannedPlantingsGetSowingRemindersOnly) {
    season();
    crop("tomato", "Tomato");
    rule("tomato",
         {"start", LifecycleAction::sowIndoor, 60, 70, "Start seeds indoors", "Bottom heat helps."});
    rule("tomato", {"out", LifecycleAction::transplantOut, 80, 90, "Transplant outside"});
    test::addGardenPlot(db(), QStringLiteral("bed1"), QStringLiteral("home"), QStringLiteral("Bed 1"));
    planting("p", "tomato", QStringLiteral("bed1"), PlantingStatus::planned);

    EXPECT_EQ(run().created, 1);
    const QDate sowDay = QDate(2026, 4, 15).addDays(60);
    const auto sow = keyed(sowKey("indoor", sowDay) + QStringLiteral("@p"));
    ASSERT_TRUE(sow);
    // A sowing reminder for a single planting is made up of the rule's label, the crop and the
    // plot, with the rule's notes as its body.
    EXPECT_EQ(sow->title, QStringLiteral("Start seeds indoors: Tomato (Bed 1)"));
    EXPECT_EQ(sow->body, QStringLiteral("Bottom heat helps."));
    EXPECT_EQ(sow->scheduledFor, QDateTime(sowDay, QTime(8, 0)));
    EXPECT_FALSE(step("out", "p"));

    setStatus("p", PlantingStatus::active);
    // Only the transplant step is new; the sowing reminder from the first run still counts under
    // its key.
    EXPECT_EQ(run().created, 1);
    EXPECT_TRUE(step("out", "p"));
}

// The sweep marks a reminder as dismissed and leaves the row in place, so the lookups by key below
// still find it after it was retired.
TEST_F(LifecycleRules, TheSweepRetiresRemindersOfPlantingsThatNoLongerQualify) {
    season();
    crop("tomato", "Tomato");
    // Opens on 24 June, so its reminder is pending and not yet fired when the sweep looks at it.
    rule("tomato", {"start", LifecycleAction::sowIndoor, 70, 80, "Start seeds"});
    rule("tomato", {"out", LifecycleAction::transplantOut, 80, 90, "Transplant outside"});
    planting("p", "tomato");
    test::addProperty(db(), QStringLiteral("farm"));
    // With a second place on record, the active one is stored, and the runs below work for "home".
    ActivePropertyRepository(db()).store(QStringLiteral("home"));
    planting("away", "tomato", std::nullopt, PlantingStatus::active, QStringLiteral("farm"));
    // Stored by hand in the current key form, with the planting after "@", so that the sweep has a
    // reminder at a place other than the active one to deal with.
    test::addReminder(db(), {.id = QStringLiteral("away-out"),
                             .notes = QStringLiteral("[lifecycle-out-2026@away]"),
                             .propertyId = QStringLiteral("farm"),
                             .targetType = EntityType::planting,
                             .targetId = QStringLiteral("away")});
    run();
    const QString sow = sowKey("indoor", QDate(2026, 4, 15).addDays(70)) + QStringLiteral("@p");
    // Both rows must exist before the status changes: the lines below read through the results of
    // keyed() and step() without a check of their own.
    ASSERT_TRUE(keyed(sow) && step("out", "p"));

    // Set back to planned: the transplant goes, the sowing stays.
    setStatus("p", PlantingStatus::planned);
    run();
    EXPECT_EQ(step("out", "p")->status, ReminderStatus::dismissed);
    EXPECT_EQ(keyed(sow)->status, ReminderStatus::pending);
    // Archived: the sowing goes too; so does another place's reminder of an archived planting.
    setStatus("p", PlantingStatus::archived);
    // Archived together with p, so that one run has to retire reminders at both places.
    setStatus("away", PlantingStatus::archived);
    run();
    EXPECT_EQ(keyed(sow)->status, ReminderStatus::dismissed);
    EXPECT_EQ(test::reminder(db(), QStringLiteral("away-out"))->status, ReminderStatus::dismissed);
    // Dismissing also stamps the completion time, with the time of the run.
    EXPECT_EQ(test::reminder(db(), QStringLiteral("away-out"))->completedAt, kLifecycleNow);
}

// The day on which the windows open is what brings plantings together. The crops, the rules and
// even the ends of the windows (24 and 29 June) differ, yet all three share 14 June. The planned
// t2 counts too, as sowing applies to planned plantings.
TEST_F(LifecycleRules, PlantingsToSowOnOneDayShareOneBundle) {
    season();
    crop("tomato", "Tomato");
    crop("basil", "Basil");
    rule("tomato", {"tomato-sow", LifecycleAction::sowOutdoor, 60, 70, "Direct sow"});
    rule("basil", {"basil-sow", LifecycleAction::sowOutdoor, 60, 75, "Direct sow", "Thin to 6 in"});
    test::addGardenPlot(db(), QStringLiteral("bed1"), QStringLiteral("home"), QStringLiteral("Bed 1"));
    test::addGardenPlot(db(), QStringLiteral("bed2"), QStringLiteral("home"), QStringLiteral("Bed 2"));
    planting("t1", "tomato", QStringLiteral("bed1"));
    planting("t2", "tomato", QStringLiteral("bed2"), PlantingStatus::planned);
    planting("b1", "basil");
    const QString day = sowKey("outdoor", QDate(2026, 4, 15).addDays(60));

    // One reminder for three plantings: none of them gets one of its own besides the bundle.
    EXPECT_EQ(run().created, 1);
    auto bundle = keyed(day);
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->title, QStringLiteral("3 plantings ready to direct sow"));
    // The lines are ordered by crop and plot, not by when the plantings were added: Basil comes
    // first although b1 was inserted last. A rule's notes follow the dash where there are some.
    EXPECT_EQ(bundle->body, QStringLiteral("• Basil — Thin to 6 in\n• Tomato (Bed 1)\n• Tomato (Bed 2)\n\n"
                                           "Open Tasks to see each planting."));
    // A bundle stands for several plantings and so has no target; the place is all it is tied to.
    EXPECT_EQ(bundle->targetType, std::nullopt);
    EXPECT_EQ(bundle->targetId, std::nullopt);
    EXPECT_EQ(bundle->propertyId, QStringLiteral("home"));
    EXPECT_EQ(bundle->scheduledFor, QDateTime(QDate(2026, 6, 14), QTime(8, 0)));
    EXPECT_EQ(run().created, 0);

    // More plantings join the day: the bundle is kept in step in place, one line per crop.
    planting("t3", "tomato");
    planting("t4", "tomato");
    planting("b2", "basil");
    // created counts new rows only. Bringing the existing bundle up to date is not a creation, so
    // it stays at 0 although title and body change.
    EXPECT_EQ(run().created, 0);
    // The earlier copy still holds the old text and has to be fetched again.
    bundle = keyed(day);
    EXPECT_EQ(bundle->title, QStringLiteral("6 plantings ready to direct sow"));
    // With six plantings the body groups by crop and gives a count, 2 + 4 = 6, and leaves out the
    // plots and the notes that the list of three had.
    EXPECT_EQ(bundle->body, QStringLiteral("• Basil ×2\n• Tomato ×4\n\nOpen Tasks to see each planting."));
    EXPECT_EQ(test::remindersKeyed(db(), day).size(), 1u);
}

// One planting's own sowing reminder does not block the bundle when more plantings gather on its
// day: the bundle takes it over. Once a planting was told on its own and did it, a later planting
// gets a reminder of its own.
TEST_F(LifecycleRules, AOnePlantingSowingReminderGivesWayToTheBundle) {
    season();
    crop("tomato", "Tomato");
    rule("tomato", {"sow", LifecycleAction::sowIndoor, 60, 70, "Start seeds"});
    const QString day = sowKey("indoor", QDate(2026, 4, 15).addDays(60));
    planting("a", "tomato");
    EXPECT_EQ(run().created, 1);
    ASSERT_TRUE(keyed(day + QStringLiteral("@a")));

    planting("b", "tomato");
    // The one new row is the bundle. The reminder of a is dismissed in the same run, so nobody is
    // told twice about a, and b never gets one of its own.
    EXPECT_EQ(run().created, 1);
    EXPECT_EQ(keyed(day + QStringLiteral("@a"))->status, ReminderStatus::dismissed);
    ASSERT_TRUE(keyed(day));
    EXPECT_EQ(keyed(day)->title, QStringLiteral("2 plantings ready to sow indoors"));
    EXPECT_FALSE(keyed(day + QStringLiteral("@b")));
    // The dismissed reminder of a does not come back, and the bundle is not made a second time.
    EXPECT_EQ(run().created, 0);

    // Another day, another crop: c was sown on its own reminder's word before d came along.
    crop("pepper", "Pepper");
    // Opens on 16 June, two days after the tomatoes, so the peppers have a different day key and
    // can't join the tomato bundle.
    rule("pepper", {"pepper-sow", LifecycleAction::sowIndoor, 62, 70, "Start seeds"});
    const QString pepperDay = sowKey("indoor", QDate(2026, 4, 15).addDays(62));
    planting("c", "pepper");
    run();
    // The key stands in square brackets in the notes, so the brackets have to be part of the value
    // compared; the completion time is stored in seconds.
    db().execute(
        QStringLiteral("UPDATE reminders SET status = 'completed', completed_at = ? WHERE notes = ?"),
        {kLifecycleNow.toSecsSinceEpoch(), u'[' + pepperDay + QStringLiteral("@c]")});
    planting("d", "pepper");
    // c is done, which leaves d as the only planting still to be told. One planting makes no
    // bundle, so d gets a key of its own.
    EXPECT_EQ(run().created, 1);
    EXPECT_TRUE(keyed(pepperDay + QStringLiteral("@d")));
    EXPECT_FALSE(keyed(pepperDay));
}

// Both plots are indoor and differ in their place. loose-p belongs to "home" but stands in a plot
// of "farm": if that plot counted, its name would show in the title and its indoor setting would
// suppress the step.
TEST_F(LifecycleRules, APlotOfAnotherPlaceLendsNeitherItsNameNorItsEnvironment) {
    season();
    crop("tomato", "Tomato");
    rule("tomato", {"out", LifecycleAction::transplantOut, 60, 70, "Transplant"});
    test::addProperty(db(), QStringLiteral("farm"));
    ActivePropertyRepository(db()).store(QStringLiteral("home"));
    test::addGardenPlot(db(), QStringLiteral("loose"), QStringLiteral("farm"), QStringLiteral("Shed"),
                        GrowEnvironment::indoor);
    test::addGardenPlot(db(), QStringLiteral("inside"), QStringLiteral("home"), QStringLiteral("Kitchen"),
                        GrowEnvironment::indoor);
    // The planting itself keeps the default place "home"; only its plot lies elsewhere.
    planting("loose-p", "tomato", QStringLiteral("loose"));
    planting("inside-p", "tomato", QStringLiteral("inside"));

    run();
    const auto loose = step("out", "loose-p");
    ASSERT_TRUE(loose);
    EXPECT_EQ(loose->title, QStringLiteral("Transplant: Tomato"));
    // Indoors a frost-anchored step has no window.
    EXPECT_FALSE(step("out", "inside-p"));
}

TEST_F(LifecycleRules, WarmSeasonCropsGetASpringWindowWhereSummerHeatEndsTheSeason) {
    // Heat-based: the season opens on 7 October and closes on 10 May of the next year.
    season(280, 130, SeasonModel::heatBased);
    // The two crops have the same offsets and the same action, so the season role alone explains
    // why one gets a spring window and the other doesn't.
    crop("tomato", "Tomato", SeasonRole::warmSeason);
    crop("lettuce", "Lettuce", SeasonRole::coolSeason);
    rule("tomato", {"tomato-out", LifecycleAction::transplantOut, 0, 14, "Transplant"});
    rule("lettuce", {"lettuce-out", LifecycleAction::transplantOut, 0, 14, "Transplant"});
    planting("t", "tomato");
    planting("l", "lettuce");
    // Two weeks before the spring window opens, so its reminder is still ahead.
    at(QDateTime(QDate(2026, 3, 1), QTime(10, 0)));

    run();
    // Spring window: 56 days before the heat returns (15 March). The main window opened last October.
    const auto spring = step("tomato-out", "t", true);
    // Found only under the key with the spring mark, which keeps the spring step apart from the
    // main step of the same rule, planting and year.
    ASSERT_TRUE(spring);
    EXPECT_EQ(spring->scheduledFor, QDateTime(QDate(2026, 3, 15), QTime(8, 0)));
    EXPECT_FALSE(step("tomato-out", "t"));
    EXPECT_FALSE(step("lettuce-out", "l", true));
    // The catalogue's pruning reads the spring key's rule.
    const auto key = lifecycleKeyIn(*spring->notes);
    // Takes the key apart again from the stored notes, so writing and reading the spring form are
    // checked against each other.
    ASSERT_TRUE(key);
    EXPECT_EQ(key->ruleId, QStringLiteral("tomato-out"));
    EXPECT_TRUE(key->spring);
}

// The season window the lifecycle rules count from, by what the place has stored.
class SeasonWindowResolution : public test::RuleEngineFixture {
protected:
    // Builds a new engine for each call, so nothing an earlier engine has worked out can carry
    // over; what differs between calls is the stored data. startRun() comes first because it
    // supplies the profile that the resolution needs.
    SeasonWindow resolve() {
        RuleEngine engine(db(), *service);
        const auto profile = RuleEngineTestAccess::startRun(engine);
        // An ASSERT can't be used here: those macros return without a value, and this function
        // returns a window.
        EXPECT_TRUE(profile);
        return RuleEngineTestAccess::resolveSeasonWindow(engine, *profile);
    }
    // The place and the profile alike (the profile speaks for a place without coordinates).
    void place(std::optional<double> latitude, std::optional<double> longitude, std::optional<QString> zone,
               std::optional<QString> override) {
        // A table name can't be bound as an SQL parameter, so it is put into the text; the values
        // are bound. Each call writes all four fields, and a missing argument becomes an empty
        // SqlValue, so nothing of an earlier call's place is left over.
        for (const char* table : {"properties", "user_profile"})
            db().execute(QStringLiteral("UPDATE %1 SET latitude = ?, longitude = ?, hardiness_zone = ?, "
                                        "season_model_override = ?")
                             .arg(QLatin1String(table)),
                         {latitude ? SqlValue(*latitude) : SqlValue{},
                          longitude ? SqlValue(*longitude) : SqlValue{}, zone ? SqlValue(*zone) : SqlValue{},
                          override ? SqlValue(*override) : SqlValue{}});
    }
    // Takes the two average dates for "home" and works out the length of the season from them: 10
    // April to 20 October gives 193 days.
    void storedFrost(const QDate& spring, const QDate& fall) {
        db().frostDates().insert(FrostDatesCompanion{.id = QStringLiteral("f"),
                                                     .propertyId = QStringLiteral("home"),
                                                     .latitude = 0,
                                                     .longitude = 0,
                                                     .lastSpringFrostAvg = QDateTime(spring, QTime(0, 0)),
                                                     .firstFallFrostAvg = QDateTime(fall, QTime(0, 0)),
                                                     .growingSeasonDays = spring.daysTo(fall),
                                                     .source = QStringLiteral("test")});
    }
    // Handed to neither the engine nor FrostDateService: it takes effect by existing, so it has to
    // live as long as the test. It answers only for places added with add().
    test::FakeClimateArchive archive;
};

// Goes from the weakest source to the strongest. The rows stored on the way stay, so each step
// also shows that its source wins over those before it, and the order of the steps matters.
TEST_F(SeasonWindowResolution, FromWhatThePlaceHasStored) {
    // Nothing stored and nothing known of the place.
    EXPECT_EQ(resolve(),
              (SeasonWindow{SeasonModel::aseasonal, SeasonModel::aseasonal, std::nullopt, std::nullopt}));
    // An override settles the model even where nothing else is known, but it brings no days: both
    // hinges stay empty.
    place(std::nullopt, std::nullopt, std::nullopt, QStringLiteral("heatBased"));
    EXPECT_EQ(resolve(),
              (SeasonWindow{SeasonModel::heatBased, SeasonModel::heatBased, std::nullopt, std::nullopt}));

    // No coordinates the archive knows: the zone table answers for a zone inside the US boxes.
    place(40.0, -75.0, QStringLiteral("7a"), std::nullopt);
    // The expected days come from the same zone table the engine falls back on, so the test checks
    // the choice of source and not the dates in the table.
    const auto table = FrostDateService::forZone(QStringLiteral("7a"));
    ASSERT_TRUE(table);
    EXPECT_EQ(resolve(),
              (SeasonWindow{SeasonModel::frostBased, SeasonModel::frostBased,
                            table->lastSpringFrost.dayOfYear(), table->firstFallFrost.dayOfYear()}));
    // Outside the boxes the zone is not read as a US zone, and the archive knows nothing there.
    place(48.0, 11.0, QStringLiteral("7a"), std::nullopt);
    EXPECT_EQ(resolve().hasHinges(), false);

    // Stored frost dates.
    storedFrost(QDate(2026, 4, 10), QDate(2026, 10, 20));
    // 10 April is day 100 and 20 October day 293.
    EXPECT_EQ(resolve(), (SeasonWindow{SeasonModel::frostBased, SeasonModel::frostBased, 100, 293}));

    // A stored window wins over the frost dates; an override that names no model is ignored.
    SeasonWindowRepository(db()).save(48.0, 11.0, QStringLiteral("frostBased"), QStringLiteral("frostBased"),
                                      95, 300, std::nullopt, QStringLiteral("home"));
    place(48.0, 11.0, std::nullopt, QStringLiteral("monsoon"));
    // Days 95 and 300 are those of the stored window; the frost dates, still on record, would have
    // given 100 and 293.
    EXPECT_EQ(resolve(), (SeasonWindow{SeasonModel::frostBased, SeasonModel::frostBased, 95, 300}));
    // The override of the stored model, without an answer from the archive, keeps the stored days.
    place(48.0, 11.0, std::nullopt, QStringLiteral("heatBased"));
    // Only the model changes from the stored one; the days are still 95 and 300.
    EXPECT_EQ(resolve(), (SeasonWindow{SeasonModel::heatBased, SeasonModel::heatBased, 95, 300}));
    // With one, the window of that model at the place.
    archive.add(48.0, 11.0, synthetic::kHotFrostFree);
    // Asked of the service directly, for the same place and model, to have the window the engine
    // should arrive at. It now replaces the stored days that the step before had kept.
    const auto asked = FrostDateService().forCoordinatesSeasonWindow(48.0, 11.0, SeasonModel::heatBased);
    ASSERT_TRUE(asked);
    EXPECT_EQ(resolve(), *asked);
}

// A step whose window runs over 31 December keeps the key of the year its window opens in, so
// once done it is not raised again in January.
TEST_F(LifecycleRules, AWindowOverTheNewYearIsRaisedOnceAndNeverAgain) {
    season();
    crop("kale", "Kale");
    rule("kale",
         {"feed", LifecycleAction::fertilize, 30, 51, "Feed", nullptr, LifecycleReference::plantDate});
    // Inserted without planting(), which can't set a start date. 20 November plus 30 days is 20
    // December, plus 51 days is 10 January.
    test::addGardenPlanting(db(), {.id = QStringLiteral("k"),
                                   .varietyId = QStringLiteral("kale-v"),
                                   .propertyId = QStringLiteral("home"),
                                   .startedDate = QDateTime(QDate(2025, 11, 20), QTime(12, 0))});
    // The window: 20 December 2025 to 10 January 2026.
    struct Day {
        QDate day;
        int created;
    };
    // The reminder is raised once, on 10 December, ahead of the window. The later days lie inside
    // the window on both sides of the new year; 9 January is the last full day before its end.
    const std::vector<Day> days{{QDate(2025, 12, 10), 1}, {QDate(2025, 12, 22), 0}, {QDate(2025, 12, 31), 0},
                                {QDate(2026, 1, 1), 0},   {QDate(2026, 1, 2), 0},   {QDate(2026, 1, 9), 0}};
    for (const Day& d : days) {
        at(QDateTime(d.day, QTime(10, 0)));
        EXPECT_EQ(run().created, d.created) << d.day.toString(Qt::ISODate).toStdString();
        // Completed an hour after that day's run, so the runs from 31 December on meet a finished
        // reminder.
        if (d.day == QDate(2025, 12, 22))
            db().execute(QStringLiteral("UPDATE reminders SET status = 'completed', completed_at = ?"),
                         {QDateTime(d.day, QTime(11, 0)).toSecsSinceEpoch()});
    }
    // The year in the key is that of the opening, 2025. Keyed by the year of the run, the January
    // runs would find no match and raise the step again.
    const auto rows =
        test::remindersKeyed(db(), lifecycleKey(QStringLiteral("feed"), 2025, false, QStringLiteral("k")));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].status, ReminderStatus::completed);
    EXPECT_EQ(rows[0].scheduledFor, QDateTime(QDate(2025, 12, 20), QTime(8, 0)));
    // Counts every reminder there is, so one raised under some other key would show up too.
    EXPECT_EQ(allReminders().size(), 1u);
}

// A window that opens on the day a clock change skips midnight (Santiago), or at a default time
// the change skips (02:30 in Berlin), is raised at the first instant after the gap.
TEST_F(LifecycleRules, AWindowOpeningOnAClockChangeIsStillRaised) {
    struct Case {
        const char* zone;
        QDate changeDay;
        const char* defaultTime;
        QTime expected; // on the change day, in that zone
    };
    const std::vector<Case> cases{
        {"America/Santiago", QDate(2026, 9, 6), "08:00", QTime(8, 0)},
        {"America/Santiago", QDate(2026, 9, 6), "00:00", QTime(1, 0)},
        {"Europe/Berlin", QDate(2026, 3, 29), "02:30", QTime(3, 0)},
        {"Europe/Berlin", QDate(2026, 3, 29), "08:00", QTime(8, 0)},
    };
    // The season is stored once for all cases; the rules below count from the start date of each
    // planting.
    season();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        // Holds the local zone for this pass only; the next pass makes its own. The zone of the
        // property is set to match, so both agree on which day it is.
        const test::LocalZone local(c.zone);
        PropertyTimeZone::set(QString::fromLatin1(c.zone));
        // Gives the garden the default reminder time of this case, which is what falls into the
        // gap in two of the cases.
        setUpGarden({.defaultTime = QString::fromLatin1(c.defaultTime)});
        // Each case has a crop, rule and planting of its own; the earlier ones are archived.
        db().execute(QStringLiteral("UPDATE plantings SET status = 'archived'"));
        // Kept in named variables because their constData() pointers are used in several calls
        // below.
        const QByteArray cropId = "kale" + QByteArray::number(qulonglong(i));
        const QByteArray ruleId = "feed" + QByteArray::number(qulonglong(i));
        crop(cropId.constData(), "Kale");
        rule(cropId.constData(), {ruleId.constData(), LifecycleAction::fertilize, 30, 44, "Feed", nullptr,
                                  LifecycleReference::plantDate});
        const QTimeZone zone(c.zone);
        const QString plantingId = QStringLiteral("k%1").arg(i);
        // Started 30 days before the clock change, and the rule opens after 30 days, so the window
        // opens exactly on the day of the change.
        test::addGardenPlanting(db(),
                                {.id = plantingId,
                                 .varietyId = QString::fromLatin1(cropId) + QStringLiteral("-v"),
                                 .propertyId = QStringLiteral("home"),
                                 .startedDate = QDateTime(c.changeDay.addDays(-30), QTime(12, 0), zone)});
        // Ten days ahead, on the other side of the clock change, so the engine has to work out a
        // time that lies beyond the change.
        at(QDateTime(c.changeDay.addDays(-10), QTime(10, 0), zone));
        EXPECT_EQ(run().created, 1) << c.zone << " " << c.defaultTime;
        const auto rows = test::remindersKeyed(
            db(), lifecycleKey(QString::fromLatin1(ruleId), c.changeDay.year(), false, plantingId));
        ASSERT_EQ(rows.size(), 1u) << c.zone << " " << c.defaultTime;
        // For 02:30 in Berlin the expected time is 03:00, the first instant that exists, and not
        // 03:30, which adding the lost hour would give. The 08:00 cases must not move at all.
        EXPECT_EQ(rows[0].scheduledFor, QDateTime(c.changeDay, c.expected, zone))
            << c.zone << " " << c.defaultTime;
    }
    PropertyTimeZone::clear();
}

TEST_F(LifecycleRules, AnUnreadablePlantingIsSkippedAndTheOthersRun) {
    // Has to exist before the run whose messages it is to catch.
    const test::CapturedCrashLog log;
    season();
    crop("tomato", "Tomato");
    rule("tomato", {"feed", LifecycleAction::fertilize, 139, 150});
    planting("a", "tomato");
    // Stored between the two good plantings, so a run that gave up at the unreadable row would be
    // likely to miss one of them.
    planting("bad", "tomato");
    planting("b", "tomato");
    // started_method gets a text that is none of its known values, which makes the row unreadable.
    // The doubled quote is how SQL writes one apostrophe inside a text.
    db().execute(QStringLiteral("UPDATE plantings SET started_method = 'from my aunt''s cutting', "
                                "location_text = 'by the old well' WHERE id = 'bad'"));
    // One reminder each for a and b, none for the planting that was skipped.
    EXPECT_EQ(run().created, 2);
    EXPECT_TRUE(step("feed", "a"));
    EXPECT_TRUE(step("feed", "b"));
    const QString text = log.text();
    // The log names the planting and the column, enough to find the row. The words looked for next
    // come from the bad value itself and from another column of the same row, so neither may be
    // copied into the log.
    EXPECT_TRUE(text.contains(QStringLiteral("planting bad, column started_method"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("aunt")));
    EXPECT_FALSE(text.contains(QStringLiteral("well")));
}

} // namespace
} // namespace vd
