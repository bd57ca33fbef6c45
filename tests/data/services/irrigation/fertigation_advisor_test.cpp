/*
 * Exercises the fertigation advice from plain arithmetic up to database reads. The first tests
 * hand a schedule and a set-up straight to the advisor and check tank life, urgency and dose; the
 * dial tests go through static functions and need no clock. The last two store set-ups and events,
 * so that the advisor has to find the watering unit and the newest refill itself. Tests that
 * depend on the current day hold a scoped clock for their whole body.
 */
#include "data/services/irrigation/fertigation_advisor.h"

#include "data/fertigation_unit_key.h"
#include "data/tables/fertigation_events_table.h"
#include "platform/clock.h"
#include "support/garden_rows.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

// Serves both as the fixed clock and as each set-up's creation time, so tank life counted from
// creation starts today.
const QDateTime kAdviceNow(QDate(2026, 7, 13), QTime(10, 0));

// With the default flow of 60 gal/h this waters 60 × 0.5 h × 3 = 90 gal a week, the figure behind
// the tank lives below.
IrrigationConfig threeRunsOfHalfAnHour() {
    return {.irrigationType = IrrigationType::drip, .minutesPerRun = 30, .runsPerWeek = 3};
}

// The defaults make a complete, enabled set-up: 1 gal at 200:1 treats 200 gal of water. Each test
// then spoils or changes just the value it is about. Coverage stays unset, so no dose is computed
// unless a test adds it.
FertigationSetup setup(double tank = 1, std::int64_t ratio = 200, double flow = 60) {
    FertigationSetup s{};
    s.id = QStringLiteral("s");
    s.propertyId = QStringLiteral("home");
    s.tankGal = tank;
    s.dilutionRatio = ratio;
    s.systemFlowGph = flow;
    s.fertilizerForm = FertilizerForm::waterSoluble;
    s.isEnabled = true;
    s.createdAt = kAdviceNow;
    return s;
}

TEST(FertigationAdvisor, ATankOfOneGallonAtOneTo200LastsSixteenDays) {
    const ScopedClock clock(kAdviceNow);
    const auto rec = FertigationAdvisor().compute(threeRunsOfHalfAnHour(), setup());
    ASSERT_TRUE(rec);
    EXPECT_DOUBLE_EQ(rec->weeklyGallons, 90);
    // 200 gal at 90 gal a week last 200 / 90 × 7 = 15.6 days, rounded to 16.
    EXPECT_EQ(rec->daysPerTank, 16);
    EXPECT_EQ(rec->nextRefillAt, kAdviceNow.addDays(16)) << "counted from the setup's creation";
    EXPECT_EQ(rec->urgency, FertigationUrgency::ok);
    EXPECT_FALSE(rec->doseLb) << "no coverage, no dose";
}

TEST(FertigationAdvisor, UrgencyByCalendarDays) {
    const ScopedClock clock(kAdviceNow);
    // 16 days a tank: the last refill decides the due day; its time of day does not matter.
    const struct {
        // Due day is the refill day plus 16: refilled 16 days ago means due today, 13 means due in
        // three days, the last count that is still "soon", and 12 means four days, which is "ok".
        int refilledDaysAgo;
        QTime at;
        FertigationUrgency urgency;
    } cases[] = {
        {16, QTime(23, 0), FertigationUrgency::soon},
        {13, QTime(1, 0), FertigationUrgency::soon},
        {12, QTime(23, 59), FertigationUrgency::ok},
        {17, QTime(23, 59), FertigationUrgency::overdue},
    };
    for (const auto& c : cases) {
        // The odd hours catch arithmetic on elapsed time. A refill 17 days ago at 23:59 fell due
        // yesterday at 23:59, only about ten hours before the fixed 10:00, yet it must read as
        // overdue.
        const QDateTime last(kAdviceNow.date().addDays(-c.refilledDaysAgo), c.at);
        EXPECT_EQ(FertigationAdvisor().compute(threeRunsOfHalfAnHour(), setup(), last)->urgency, c.urgency)
            << c.refilledDaysAgo;
    }
    // A tiny tank lasts no day at all: due at the last refill.
    const auto tiny = FertigationAdvisor().compute(threeRunsOfHalfAnHour(), setup(0.01, 10), kAdviceNow);
    // 0.01 gal at 10:1 treats 0.1 gal, under a hundredth of a day's worth, so the count rounds to
    // 0. Due today is "soon", not "overdue".
    EXPECT_EQ(tiny->daysPerTank, 0);
    EXPECT_EQ(tiny->urgency, FertigationUrgency::soon);
}

TEST(FertigationAdvisor, NoPlanFromIncompleteInputs) {
    const ScopedClock clock(kAdviceNow);
    FertigationSetup off = setup();
    off.isEnabled = false;
    const IrrigationConfig interval{
        .irrigationType = IrrigationType::drip, .minutesPerRun = 30, .runsPerWeek = 0, .intervalDays = 3};
    // Without runs per week the interval sets the pace: a run every 3 days is 7 / 3 runs a week at
    // 30 gal each, 70 gal.
    EXPECT_NEAR(FertigationAdvisor().compute(interval, setup())->weeklyGallons, 30.0 * 7 / 3, 1e-9);
    // From here on each call lacks one thing: an enabled set-up, a schedule with runs or an
    // interval, a flow, a tank size, a dilution ratio. A zero counts as missing and gives no
    // recommendation, so nothing is divided by it.
    EXPECT_FALSE(FertigationAdvisor().compute(threeRunsOfHalfAnHour(), off));
    EXPECT_FALSE(FertigationAdvisor().compute({.minutesPerRun = 30, .runsPerWeek = 0}, setup()));
    EXPECT_FALSE(FertigationAdvisor().compute(threeRunsOfHalfAnHour(), setup(1, 200, 0)));
    EXPECT_FALSE(FertigationAdvisor().compute(threeRunsOfHalfAnHour(), setup(0)));
    EXPECT_FALSE(FertigationAdvisor().compute(threeRunsOfHalfAnHour(), setup(1, 0)));
}

TEST(FertigationAdvisor, DoseByFormAndCoverage) {
    const ScopedClock clock(kAdviceNow);
    // At 500 sq ft the default rates are halved: 1 lb per 1000 sq ft gives 0.5 lb, and 2 cups of
    // liquid give 1 cup. A liquid has no weight, and the form "other" has no default at all.
    const struct {
        FertilizerForm form;
        std::optional<double> coverage, doseLb, doseCups;
    } cases[] = {
        {FertilizerForm::waterSoluble, 500.0, 0.5, 1.25},
        {FertilizerForm::liquid, 500.0, std::nullopt, 1.0},
        {FertilizerForm::other, 500.0, std::nullopt, std::nullopt},
        {FertilizerForm::waterSoluble, 0.0, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        FertigationSetup s = setup();
        s.fertilizerForm = c.form;
        s.coverageSqft = c.coverage;
        const auto rec = FertigationAdvisor().compute(threeRunsOfHalfAnHour(), s);
        // Whole optionals are compared, so a missing dose must be absent and not 0. The
        // recommendation itself must exist in each case, even with a coverage of 0.
        EXPECT_EQ(rec->doseLb, c.doseLb);
        EXPECT_EQ(rec->doseCups, c.doseCups);
    }
    FertigationSetup own = setup();
    own.coverageSqft = 2000;
    own.doseLbPer1000Sqft = 0.25;
    // The set-up's own rate replaces the default: 0.25 lb × 2000 / 1000 = 0.5 lb.
    EXPECT_DOUBLE_EQ(*FertigationAdvisor().compute(threeRunsOfHalfAnHour(), own)->doseLb, 0.5);
}

TEST(FertigationAdvisor, DialSpeed) {
    // The last two arguments are the tank's gallons and the weekly gallons: 2 gal at 250:1 treat
    // 500 gal, which at 140 gal a week last 25 days.
    const auto both = FertigationAdvisor::suggestEzfloSpeedForCategories(
        {PlantUse::vegetable, PlantUse::herb}, false, 2, 140);
    ASSERT_TRUE(both);
    EXPECT_EQ(both->label, QStringLiteral("#2"));
    EXPECT_DOUBLE_EQ(both->ratio, 250);
    EXPECT_EQ(both->daysPerRefill, 25);
    EXPECT_EQ(both->categories.size(), 2u);
    // With the disc the same dial position feeds four times as strong: 250 / 4 = 62.5.
    EXPECT_DOUBLE_EQ(
        FertigationAdvisor::suggestEzfloSpeedForCategories({PlantUse::vegetable}, true, 2, 140)->ratio, 62.5);
    EXPECT_EQ(
        FertigationAdvisor::suggestEzfloSpeedForCategories({PlantUse::herb, PlantUse::grass}, false, 2, 140)
            ->label,
        QStringLiteral("Slow"));
    EXPECT_EQ(FertigationAdvisor::suggestEzfloSpeedForIntensity(false, 3, 2, 140)->label,
              QStringLiteral("Fast"));
    // Intensities outside the dial are clamped to its ends: 9 reads as the fastest position and −2
    // as the slowest.
    EXPECT_EQ(FertigationAdvisor::suggestEzfloSpeedForIntensity(false, 9, 2, 140)->label,
              QStringLiteral("Fast"));
    EXPECT_EQ(FertigationAdvisor::suggestEzfloSpeedForIntensity(false, -2, 2, 140)->label,
              QStringLiteral("Slow"));
    // Without categories, or with an empty tank, there is no suggestion to show.
    EXPECT_FALSE(FertigationAdvisor::suggestEzfloSpeedForCategories({}, false, 2, 140));
    EXPECT_FALSE(FertigationAdvisor::suggestEzfloSpeedForIntensity(false, 1, 0, 140));
}

TEST(FertigationAdvisor, ComputeForSetupLoadsTheUnitAndTheNewestRefill) {
    const ScopedClock clock(kAdviceNow);
    test::TempDatabase temp;
    GardenDatabase& db = temp.db();
    test::addGardenProfile(db);
    test::addProperty(db, QStringLiteral("home"));
    // The zone repeats the half-hour, three-a-week schedule, so a tank again lasts 16 days and
    // only the refill date is in question.
    db.irrigationZones().insert(IrrigationZonesCompanion{.id = QStringLiteral("z"),
                                                         .propertyId = QStringLiteral("home"),
                                                         .name = QStringLiteral("Front"),
                                                         .irrigationType = IrrigationType::drip,
                                                         .irrigationMinutesPerRun = 30,
                                                         .irrigationRunsPerWeek = 3});
    FertigationSetup s = setup();
    // The key is a typed string naming the watering unit; the advisor has to resolve it to the
    // zone's row to learn the schedule.
    s.attachedUnitKey = FertigationUnitKey::forIrrigationZone(QStringLiteral("z")).toString();
    const QDateTime older = kAdviceNow.addDays(-10), newer = kAdviceNow.addDays(-2);
    db.fertigationSetups().insert(s.toCompanion());
    for (const auto& [id, at] :
         {std::pair{QStringLiteral("e1"), older}, std::pair{QStringLiteral("e2"), newer}})
        db.fertigationEvents().insert(FertigationEventsCompanion{
            .id = id, .setupId = s.id, .type = FertigationEventType::refilled, .occurredAt = at});
    // The latest event of all is a draining. It must not count as a refill, or the next one would
    // be due 16 days from now instead of 14.
    db.fertigationEvents().insert(FertigationEventsCompanion{.id = QStringLiteral("e3"),
                                                             .setupId = s.id,
                                                             .type = FertigationEventType::drained,
                                                             .occurredAt = kAdviceNow});

    const auto rec = FertigationAdvisor().computeForSetup(db, s);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->nextRefillAt, newer.addDays(16));
    // A refill time passed by the caller wins over the newer one stored in the events.
    EXPECT_EQ(FertigationAdvisor().computeForSetup(db, s, older)->nextRefillAt, older.addDays(16));

    // The remaining calls resolve to no usable schedule: a zone switched off, a property that was
    // given none here, and a planting that was never inserted. Each must end in an empty result.
    db.irrigationZones().update(IrrigationZonesCompanion{.isEnabled = false}, QStringLiteral("\"id\" = 'z'"));
    EXPECT_FALSE(FertigationAdvisor().computeForSetup(db, s)) << "a disabled zone";
    s.attachedUnitKey = QStringLiteral("property:home");
    EXPECT_FALSE(FertigationAdvisor().computeForSetup(db, s));
    s.attachedUnitKey = QStringLiteral("planting:gone");
    EXPECT_FALSE(FertigationAdvisor().computeForSetup(db, s));
}

TEST(FertigationAdvisor, TheNewestRefillOfEverySetUpOfThePlaceInOneRead) {
    const ScopedClock clock(kAdviceNow);
    test::TempDatabase temp;
    GardenDatabase& db = temp.db();
    test::addGardenProfile(db);
    test::addProperty(db, QStringLiteral("home"));
    test::addProperty(db, QStringLiteral("away"));
    const auto day = [](int daysAgo) { return kAdviceNow.addDays(-daysAgo); };
    // Set-up, its place, and its events (kind, days ago) in the order logged.
    const struct {
        const char* id;
        const char* property;
        std::vector<std::pair<FertigationEventType, int>> events;
    } setups[] = {
        {"newest-first", "home", {{FertigationEventType::refilled, 2}, {FertigationEventType::refilled, 9}}},
        {"newest-last", "home", {{FertigationEventType::refilled, 9}, {FertigationEventType::refilled, 3}}},
        {"drained-since", "home", {{FertigationEventType::refilled, 5}, {FertigationEventType::drained, 1}}},
        {"never-filled", "home", {{FertigationEventType::drained, 4}}},
        {"no-events", "home", {}},
        {"elsewhere", "away", {{FertigationEventType::refilled, 1}}},
    };
    // Counts on across the set-ups, so event ids stay unique in the shared table.
    int n = 0;
    for (const auto& c : setups) {
        FertigationSetup s = setup();
        s.id = QString::fromLatin1(c.id);
        s.propertyId = QString::fromLatin1(c.property);
        db.fertigationSetups().insert(s.toCompanion());
        for (const auto& [type, daysAgo] : c.events)
            db.fertigationEvents().insert(FertigationEventsCompanion{.id = QStringLiteral("e%1").arg(++n),
                                                                     .setupId = s.id,
                                                                     .type = type,
                                                                     .occurredAt = day(daysAgo)});
    }

    const auto refills = FertigationAdvisor::lastRefillsAt(db, QStringLiteral("home"));
    // Only set-ups of the asked property that have a refill get an entry. The one only drained and
    // the one without events are absent, not present with an invalid date.
    EXPECT_EQ(refills.size(), 3);
    EXPECT_EQ(refills.value(QStringLiteral("newest-first")), day(2));
    EXPECT_EQ(refills.value(QStringLiteral("newest-last")), day(3));
    EXPECT_EQ(refills.value(QStringLiteral("drained-since")), day(5));
    EXPECT_FALSE(refills.contains(QStringLiteral("elsewhere"))) << "another place's set-up";
    for (const auto& c : setups) {
        if (QLatin1String(c.property) != QLatin1String("home"))
            continue;
        const QString id = QString::fromLatin1(c.id);
        // Looked up with constFind because value() would turn a missing entry into an invalid
        // QDateTime, which is not the same as the empty optional of the single read.
        const auto found = refills.constFind(id);
        EXPECT_EQ(found == refills.constEnd() ? std::nullopt : std::optional<QDateTime>(*found),
                  FertigationAdvisor::lastRefillAt(db, id))
            << c.id << ": the same as one set-up's read";
    }
}

} // namespace
} // namespace vd
