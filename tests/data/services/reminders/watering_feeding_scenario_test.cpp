// One irrigated garden through a year on the shipped catalogue: two irrigation zones (one with an
// injector), a tomato on its own drip, rain-fed basil and strawberries, an apple tree; the
// watering and feeding reminders a run makes at dates across the year.
#include "data/services/reminders/watering_reminder_fixture.h"

#include "data/repositories/season_window_repository.h"
#include "data/services/catalogue/seed_loader.h"
#include "data/tables/fertigation_events_table.h"
#include "data/tables/fertigation_setups_table.h"
#include "platform/asset_folder.h"
#include "support/rule_engine_test_access.h"

#include <algorithm>

namespace vd {
namespace {

using namespace Qt::StringLiterals;

// Runs the reminder engine over one seeded garden at fixed dates and compares the watering and
// feeding reminders left open. SetUp loads the catalogue first, because every planting looks up
// its variety there, then adds two irrigation zones, a plot, five plantings and an injector. A
// test moves the clock before it writes the weather and the tank fill, since both are dated back
// from the current day. After a run, openSet() reduces the open reminders to sorted text that can
// be compared as a whole. The tests in turn check exact lists across the year, sensitivity to each
// planting field, the change of week, and loss of the forecast.
class IrrigatedYear : public test::WateringReminderFixture {
protected:
    void SetUp() override {
        WateringReminderFixture::SetUp();
        // Must come before the first sow(): defaultVariety() finds its ids in the rows loaded
        // here.
        SeedLoader(db()).seedIfEmpty();
        // Frost-free from 15 April to 15 October.
        SeasonWindowRepository(db()).save(45.5, -122.6, u"frostBased"_s, u"frostBased"_s, 105, 288,
                                          std::nullopt, u"home"_s);
        // 20 minutes a run at the fixture's default of 3 runs a week, so 60 minutes a week; the
        // last argument is the calibration, not a run count.
        irrigationZone(u"zone-beds"_s, u"Vegetable beds"_s, IrrigationType::drip, 20, 60);
        // Here the run count is given: 30 minutes twice a week, again 60 minutes a week. The
        // injector's weekly flow follows from this hour of watering.
        irrigationZone(u"zone-orchard"_s, u"Orchard"_s, IrrigationType::sprinkler, 30, 90, 2);
        plot(u"bed"_s, u"Bed 1"_s);
        // plot() was called without an irrigation zone, so the link is written here. Through it
        // bed-tomato, which has no irrigation settings of its own, belongs to zone-beds.
        db().zones().update(ZonesCompanion{.irrigationZoneId = u"zone-beds"_s}, u"\"id\" = 'bed'"_s);
        // Inserts the row with the fields each planting shares, then writes the particular ones in
        // an update. `extra` is taken by value because the update time is stamped into it.
        const auto sow = [&](const char* id, const char* crop, const QDate& started,
                             PlantingsCompanion extra) {
            test::addPlantRow(db(), {.id = QString::fromLatin1(id),
                                     .varietyId = defaultVariety(crop),
                                     .propertyId = u"home"_s,
                                     .started = QDateTime(started, QTime(12, 0))});
            extra.updatedAt = Clock::now();
            db().plantings().update(extra, u"\"id\" = ?"_s, {QString::fromLatin1(id)});
        };
        // Watered by its own settings and not by a zone: 15 minutes × 3 runs, 45 minutes a week.
        // Its reminders are therefore keyed by the planting's id, as in
        // "[irrigation-tweak-tomato-…".
        sow("tomato", "Tomato", QDate(2026, 5, 1),
            {.locationText = u"Greenhouse"_s,
             .irrigationType = IrrigationType::drip,
             .irrigationMinutesPerRun = 15,
             .irrigationRunsPerWeek = 3});
        sow("bed-tomato", "Tomato", QDate(2026, 5, 1), {.zoneId = u"bed"_s});
        // The quantity shows up in "Side-dress your 3 Basil", while "Water 2 plants today" counts
        // basil and strawberry as one each, whatever the quantity.
        sow("basil", "Basil", QDate(2026, 5, 10), {.locationText = u"Patio"_s, .quantity = 3});
        sow("strawberry", "Strawberry", QDate(2025, 4, 1), {.locationText = u"Patio"_s});
        // Tied to the orchard zone directly, with no plot between, unlike bed-tomato.
        sow("apple", "Apple", QDate(2020, 4, 1), {.irrigationZoneId = u"zone-orchard"_s});
        // The injector on the orchard zone: a 5 gal tank at 16:1 through 90 gal a week.
        db().fertigationSetups().insert(
            FertigationSetupsCompanion{.id = u"inj"_s,
                                       .propertyId = u"home"_s,
                                       .name = u"Orchard tank"_s,
                                       .attachedUnitKey = u"irrigationZone:zone-orchard"_s,
                                       .tankGal = 5.0,
                                       .dilutionRatio = 16,
                                       .systemFlowGph = 90.0,
                                       .fertilizerLabel = u"20-20-20"_s});
    }
    // Takes the variety marked default, or the first stored when none is marked. A crop missing
    // from the catalogue fails the test but does not stop it: a gtest ASSERT cannot be used in a
    // function that returns a value.
    QString defaultVariety(const char* crop) {
        const auto row = db().selectFirst(u"SELECT v.id FROM varieties v JOIN crops c ON c.id = v.crop_id "
                                          "WHERE c.name = ? ORDER BY v.is_default DESC, v.rowid LIMIT 1"_s,
                                          {QString::fromLatin1(crop)});
        EXPECT_TRUE(row) << crop;
        return row ? row->text(u"id"_s) : QString();
    }
    // The tank was last filled `daysAgo` days before now.
    void refilled(int daysAgo) {
        // Leaves a single fill on record, so an earlier case's fill cannot make the tank look
        // fresher. The date counts back from the clock, so set the clock first.
        db().execute(u"DELETE FROM fertigation_events"_s);
        db().fertigationEvents().insert(
            FertigationEventsCompanion{.id = u"fill"_s,
                                       .setupId = u"inj"_s,
                                       .type = FertigationEventType::refilled,
                                       .occurredAt = Clock::now().addDays(-daysAgo)});
    }
    // As a member it is in place before SetUp runs, which the seeding there depends on, and it
    // lasts until the test ends.
    ScopedAssetRoot assets{AssetFolder::sourceFolder()}; // the shipped catalogue and fertiliser guide

    // "<key> <title>" of the open reminders these evaluators make, sorted.
    QStringList openSet() {
        // Reminders with other prefixes or without notes are left out, so the exact lists below
        // cover these six families alone. No prefix begins another, so a reminder is listed at
        // most once.
        static const QStringList prefixes{u"[irrigation-tweak-"_s, u"[rainfed-"_s,   u"[fertigation-"_s,
                                          u"[cat-fert-"_s,         u"[midseason-"_s, u"[feedstage-"_s};
        QStringList out;
        for (const Reminder& r : openReminders())
            for (const QString& p : prefixes)
                if (r.notes && r.notes->startsWith(p))
                    out << r.notes.value() + u' ' + r.title;
        // The expected lists are compared element by element and must be written in this same
        // sorted order.
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(IrrigatedYear, TheYearsWateringAndFeedingReminders) {
    // One date with its weather and tank age, and the complete list expected then: a reminder too
    // many fails as surely as one missing.
    struct Case {
        const char* when;
        QDateTime now;
        double etIn;      // yesterday's reference ET
        double rainAhead; // tomorrow's rain
        int refilledDaysAgo;
        QStringList expected;
    };
    // Configured for 20 × 3 = 60 minutes a week, advised 15 × 2 = 30. The week key is left out of
    // these three texts because it differs from case to case.
    const QString beds = u"Vegetable beds — Cut back: ~15 min/run × 2 days this week"_s;
    // More days but less water: 15 × 3 = 45 minutes against the configured 30 × 2 = 60.
    const QString orchard = u"Orchard — Cut back: ~15 min/run × 3 days this week"_s;
    // 11 × 2 = 22 minutes against the configured 15 × 3 = 45.
    const QString greenhouse = u"Tomato · Greenhouse — Cut back: ~11 min/run × 2 days this week"_s;
    // The tank age decides the refill reminder. 90 gal an hour for the orchard's one hour a week
    // is 90 gal, and 5 gal at 16:1 treats about 80, so a fill lasts under a week: 20 days is
    // overdue, 1 or 2 days is not. A single planting due a feeding is named, several are counted.
    const std::vector<Case> cases{
        {"early spring",
         QDateTime(QDate(2026, 3, 10), QTime(9, 0)),
         0.1,
         0,
         1,
         {u"[cat-fert-fruit-2026] Spring fruit-tree fertilization"_s,
          u"[feedstage-due] Feed your Strawberry"_s, u"[irrigation-tweak-tomato-2026-W10] "_s + greenhouse,
          u"[irrigation-tweak-zone-beds-2026-W10] "_s + beds,
          u"[irrigation-tweak-zone-orchard-2026-W10] "_s + orchard}},
        {"spring",
         QDateTime(QDate(2026, 4, 20), QTime(9, 0)),
         0.3,
         0,
         1,
         {u"[cat-fert-herb-2026] Light herb fertilization (most herbs prefer leaner soils)"_s,
          u"[cat-fert-vegetable-2026] Spring vegetable bed prep + first feed"_s,
          u"[irrigation-tweak-tomato-2026-W16] "_s + greenhouse,
          u"[irrigation-tweak-zone-beds-2026-W16] "_s + beds,
          u"[irrigation-tweak-zone-orchard-2026-W16] "_s + orchard}},
        {"early summer, the tank overdue",
         QDateTime(QDate(2026, 6, 19), QTime(9, 0)),
         0.6,
         0,
         20,
         {u"[feedstage-due] 2 plantings are due a feeding"_s,
          u"[fertigation-inj-2026-W25] Refill the Orchard tank"_s,
          u"[irrigation-tweak-tomato-2026-W25] Tomato · Greenhouse — Cut back: ~7 min/run × 3 days this week"_s,
          u"[irrigation-tweak-zone-beds-2026-W25] Vegetable beds — Cut back: ~10 min/run × 3 days this week"_s,
          u"[irrigation-tweak-zone-orchard-2026-W25] "_s + orchard,
          u"[midseason-basil-1-2026] Side-dress your 3 Basil"_s,
          u"[rainfed-2026-W25] Water 2 plants today"_s}},
        {"midsummer, rain coming",
         QDateTime(QDate(2026, 7, 20), QTime(9, 0)),
         0.6,
         0.8,
         2,
         {u"[feedstage-due] 2 plantings are due a feeding"_s,
          u"[irrigation-tweak-tomato-2026-W29] Tomato · Greenhouse — Skip the next run — heavy rain coming"_s,
          u"[irrigation-tweak-zone-beds-2026-W29] Vegetable beds — Skip the next run — heavy rain coming"_s,
          u"[irrigation-tweak-zone-orchard-2026-W29] Orchard — Skip the next run — heavy rain coming"_s}},
        {"fall",
         QDateTime(QDate(2026, 10, 5), QTime(9, 0)),
         0.2,
         0,
         2,
         {u"[feedstage-due] 2 plantings are due a feeding"_s,
          u"[irrigation-tweak-tomato-2026-W40] "_s + greenhouse,
          u"[irrigation-tweak-zone-beds-2026-W40] "_s + beds,
          u"[irrigation-tweak-zone-orchard-2026-W40] "_s + orchard}},
    };
    for (const Case& c : cases) {
        // Every case starts with no reminders and no suppressions, so its list owes nothing to the
        // date before it.
        db().execute(u"DELETE FROM reminders"_s);
        db().execute(u"DELETE FROM reminder_suppressions"_s);
        at(c.now);
        // Also drops the cached series; otherwise the run could answer from the previous case's
        // weather.
        dryWeek(c.etIn, c.rainAhead);
        refilled(c.refilledDaysAgo);
        const RuleEngineReport first = run();
        // Failed steps are reported without ending the loop, so the remaining dates are still
        // checked.
        for (const auto& [step, error] : first.failures)
            ADD_FAILURE() << c.when << ": " << step.toStdString() << ": " << error.toStdString();
        const QStringList made = openSet();
        EXPECT_EQ(made, c.expected) << c.when << ":\n" << made.join(u'\n').toStdString();
        // A second run that day makes nothing new.
        at(c.now.addSecs(2 * 3600));
        EXPECT_EQ(run().created, 0) << c.when;
        // The count alone would not show a reminder that was closed or reworded by the second run,
        // so the set is compared too.
        EXPECT_EQ(openSet(), made) << c.when;
    }
}

// Each field of a planting the run reads changes what it makes for the tomato on its own drip:
// a field read from the wrong column, or not read, gives the unchanged reminders.
TEST_F(IrrigatedYear, EachPlantingFieldTheRunReadsChangesItsReminders) {
    // The date, weather and tank age of the June case above, which has the longest list of the
    // five and so the most places where a changed field can show.
    const QDateTime now(QDate(2026, 6, 19), QTime(9, 0));
    // Applies one change to the tomato, runs from a clean slate and returns every open reminder,
    // without openSet()'s filter. Body and target are included because a field may alter only
    // those and leave the key and title as they were.
    const auto madeWith = [&](PlantingsCompanion change) {
        db().execute(u"DELETE FROM reminders"_s);
        db().execute(u"DELETE FROM reminder_suppressions"_s);
        change.updatedAt = Clock::now();
        db().plantings().update(change, u"\"id\" = 'tomato'"_s);
        at(now);
        dryWeek(0.6);
        refilled(20);
        run();
        QStringList out;
        for (const Reminder& r : openReminders())
            out << r.notes.value_or(QString()) + u' ' + r.title + u'\n' + r.body.value_or(QString()) + u'\n' +
                       r.targetId.value_or(QString());
        std::sort(out.begin(), out.end());
        return out;
    };
    // `field` only labels a failure. The interval case also clears the runs per week, so the
    // planting states its schedule in one way.
    const struct {
        const char* field;
        PlantingsCompanion change;
    } cases[] = {
        {"transplanted_date", {.transplantedDate = QDateTime(QDate(2026, 6, 10), QTime(12, 0))}},
        {"quantity", {.quantity = 4}},
        {"location_text", {.locationText = u"Tunnel"_s}},
        {"zone_id", {.zoneId = u"bed"_s}},
        {"irrigation_type", {.irrigationType = IrrigationType::sprinkler}},
        {"irrigation_minutes_per_run", {.irrigationMinutesPerRun = 40}},
        {"irrigation_runs_per_week", {.irrigationRunsPerWeek = 6}},
        {"irrigation_runs_per_day", {.irrigationRunsPerDay = 2}},
        {"irrigation_interval_days", {.irrigationRunsPerWeek = std::nullopt, .irrigationIntervalDays = 1}},
        {"irrigation_calibration_minutes", {.irrigationCalibrationMinutes = 120}},
        {"soil_type", {.soilType = SoilType::sandy}},
        {"mulch_type", {.mulchType = MulchType::heavy}},
        {"feeding_stage_override", {.feedingStageOverride = 0}},
        {"hydro_system", {.hydroSystem = HydroSystem::deepWaterCulture}},
        {"growing_medium", {.growingMedium = GrowingMedium::hydroponic}},
    };
    const QStringList unchanged = madeWith({});
    // Without any reminder in the baseline the comparisons below would say little, so the test
    // stops here.
    ASSERT_FALSE(unchanged.isEmpty());
    for (const auto& c : cases) {
        EXPECT_NE(madeWith(c.change), unchanged) << c.field;
        // Puts the tomato back as SetUp sowed it, with explicit nulls for the columns it left
        // unset. A field added to the cases must be added here too, or its value carries over into
        // the cases after it.
        db().plantings().update(PlantingsCompanion{.zoneId = std::nullopt,
                                                   .locationText = u"Greenhouse"_s,
                                                   .transplantedDate = std::nullopt,
                                                   .quantity = std::nullopt,
                                                   .growingMedium = std::nullopt,
                                                   .irrigationType = IrrigationType::drip,
                                                   .irrigationMinutesPerRun = 15,
                                                   .irrigationRunsPerWeek = 3,
                                                   .irrigationRunsPerDay = std::nullopt,
                                                   .irrigationIntervalDays = std::nullopt,
                                                   .irrigationCalibrationMinutes = std::nullopt,
                                                   .soilType = std::nullopt,
                                                   .mulchType = std::nullopt,
                                                   .feedingStageOverride = std::nullopt,
                                                   .hydroSystem = std::nullopt},
                                u"\"id\" = 'tomato'"_s);
    }
}

TEST_F(IrrigatedYear, ANewWeekSupersedesTheWeeklyReminders) {
    at(QDateTime(QDate(2026, 6, 19), QTime(9, 0)));
    dryWeek(0.6);
    refilled(20);
    run();
    const QStringList before = openSet();
    // Read while the clock still stands in the first week; after the move the same call gives the
    // next week's key.
    const QString week = RuleEngineTestAccess::isoWeekKey();
    // Guards the loop at the end, which would pass on its own if no reminder carried the week.
    ASSERT_TRUE(
        std::any_of(before.begin(), before.end(), [&](const QString& k) { return k.contains(week); }));
    at(QDateTime(QDate(2026, 6, 26), QTime(9, 0)));
    // Renews the weather for the new date. The tank is not refilled, so by now its fill is 27 days
    // old.
    dryWeek(0.6);
    run();
    const QString next = RuleEngineTestAccess::isoWeekKey();
    for (const QString& k : openSet())
        EXPECT_FALSE(k.contains(week + u']')) << k.toStdString() << " survived into " << next.toStdString();
}

TEST_F(IrrigatedYear, OfflineTheWeeksIrrigationRemindersGoAndTheRestStillRun) {
    at(QDateTime(QDate(2026, 6, 19), QTime(9, 0)));
    dryWeek(0.6);
    refilled(20);
    run();
    // The reminder must exist first, or its absence at the end would prove nothing.
    ASSERT_FALSE(openWithPrefix(u"rainfed-"_s).empty());
    // The next day the service is down; yesterday's copy of the series still answers.
    at(QDateTime(QDate(2026, 6, 20), QTime(9, 0)));
    weather.forecastDown();
    RuleEngineReport report = run();
    // The message is built only if the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(report.failures.empty()) << report.failures.front().second.toStdString();
    EXPECT_FALSE(openWithPrefix(u"rainfed-"_s).empty()) << "a stale cache is used";
    // With no cache at all the balance cannot be had: this week's irrigation reminders go, the
    // feeding ones stay.
    db().execute(u"DELETE FROM kv_cache WHERE key LIKE 'et_series_%'"_s);
    // Still 20 June, so what disappears now does so for want of the weather series and not because
    // the week changed.
    report = run();
    EXPECT_TRUE(report.failures.empty());
    EXPECT_TRUE(openWithPrefix(u"rainfed-"_s).empty());
    EXPECT_TRUE(openWithPrefix(u"irrigation-tweak-"_s).empty());
    // The refill reminder rests on the recorded fill, now 21 days old, and outlives the missing
    // weather.
    EXPECT_FALSE(openWithPrefix(u"fertigation-"_s).empty());
}

} // namespace
} // namespace vd
