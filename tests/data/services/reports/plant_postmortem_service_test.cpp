/*
 * Checks how the post-mortem service explains why a planting may have failed, by filling a test
 * database with weather, watering, feeding and pest records and reading the findings it returns. A
 * test first stores the planting and its surrounding rows, then runs the analysis and picks out
 * findings by stressor. The fixture keeps one crop, one variety and one planting id, so helpers
 * change those shared rows in place and the order of calls matters. Expected texts are compared
 * literally, which pins down thresholds, units, rounding and the stated basis of a finding. Two
 * further tests call the static rule functions directly, without a database.
 */
#include "data/services/reports/plant_postmortem_service.h"

#include "data/services/reports/report_fixture.h"
#include "data/tables/fertilizer_applications_table.h"
#include "data/tables/inat_observations_table.h"
#include "data/tables/irrigation_zone_snapshots_table.h"
#include "data/tables/irrigation_zones_table.h"
#include "data/tables/reminders_table.h"
#include "data/tables/user_profile_table.h"
#include "data/tables/weather_samples_table.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

// Shared setup and row builders. The helpers find their rows through the fixed ids p (planting), v
// (variety), tomato (crop) and iz (irrigation zone), so a test holds at most one of each at a
// time.
class PlantPostmortemServiceTest : public ReportFixture {
protected:
    PlantPostmortemServiceTest() {
        // Two places exist so that tests can put rain, pauses or sightings at the cabin and show
        // that they have no effect on a planting at home.
        addPlace(db(), QStringLiteral("home"), QStringLiteral("Home"), 1'700'000'000);
        addPlace(db(), QStringLiteral("cabin"), QStringLiteral("Cabin"), 1'700'000'100);
        addCropWithVariety(QStringLiteral("tomato"), QStringLiteral("Tomato"), QStringLiteral("v"),
                           QStringLiteral("Brandywine"));
        // The fixed time lies after the end of every planting used here, so results do not depend
        // on the day the tests run.
        Clock::setFixed(at(2025, 12, 31, 12));
    }

    void setUnits(Units units) {
        // This is an update, not an insert: the profile row u1 must already exist, or the units
        // stay as they were.
        db().userProfile().update(UserProfileCompanion{.units = units}, QStringLiteral("\"id\" = 'u1'"));
    }

    void setVariety(std::optional<QString> zoneMin, std::optional<bool> frostHardy = std::nullopt,
                    std::optional<QString> idealTemp = std::nullopt) {
        db().varieties().update(
            VarietiesCompanion{.idealTemp = idealTemp, .frostHardy = frostHardy, .hardinessZoneMin = zoneMin},
            QStringLiteral("\"id\" = 'v'"));
    }

    // A planting on home from `start`, archived at `end` (none: still growing).
    Planting plant(const QDateTime& start, std::optional<QDateTime> end,
                   std::optional<QString> place = QStringLiteral("home")) {
        // The id is always p, so a test that plants again must delete the earlier row first, as
        // the heat test does in its loop.
        addPlanting(QStringLiteral("p"), QStringLiteral("v"), start, place,
                    end ? PlantingStatus::archived : PlantingStatus::active, end);
        // The returned planting is the row as it stands now. Later changes to the row, such as
        // linking an irrigation zone, are not in it, and the test must read it again with
        // plantingOf.
        return plantingOf(db(), QStringLiteral("p"));
    }

    void feed() {
        // The application falls on 2 June 2025, inside the plantings that begin on 1 June, and is
        // tied to the planting by target type and id together.
        db().fertilizerApplications().insert(
            FertilizerApplicationsCompanion{.id = QStringLiteral("f"),
                                            .targetType = EntityType::planting,
                                            .targetId = QStringLiteral("p"),
                                            .appliedAt = at(2025, 6, 2)});
    }

    std::vector<PostmortemFinding> analyze(const Planting& planting,
                                           const std::vector<PlantDisease>& diseases = {}) {
        // Crop and variety are read afresh on each call, so a setVariety made between two calls
        // takes effect, while the planting is used exactly as the caller passes it. Both lookups
        // are dereferenced unchecked and rely on the rows added in the constructor.
        return PlantPostmortemService(db()).analyze(*db().crops().findById(QStringLiteral("tomato")),
                                                    diseases, planting,
                                                    *db().varieties().findById(QStringLiteral("v")));
    }

    // Returns a copy of the first finding for the stressor, or nullopt if there is none. A test
    // that expects several findings of one kind, as with pests, has to walk the list itself.
    static std::optional<PostmortemFinding> of(const std::vector<PostmortemFinding>& findings,
                                               PostmortemStressor stressor) {
        for (const auto& f : findings)
            if (f.stressor == stressor)
                return f;
        return std::nullopt;
    }

    // Without runsPerWeek the zone has no stated frequency, which the service treats as daily
    // watering.
    void addIrrigatedZone(std::optional<std::int64_t> runsPerWeek = std::nullopt) {
        db().irrigationZones().insert(IrrigationZonesCompanion{.id = QStringLiteral("iz"),
                                                               .propertyId = QStringLiteral("home"),
                                                               .name = QStringLiteral("Drip"),
                                                               .irrigationType = IrrigationType::drip,
                                                               .irrigationMinutesPerRun = 20,
                                                               .irrigationRunsPerWeek = runsPerWeek});
        // Links the zone to the stored planting, so plant() must run before this helper; otherwise
        // the update matches no row and the planting stays unirrigated.
        db().plantings().update(PlantingsCompanion{.irrigationZoneId = QStringLiteral("iz")},
                                QStringLiteral("\"id\" = 'p'"));
    }

    // A pause is stored as a completed reminder: its completion time is the end of the pause, and
    // its start survives only inside the notes marker. The start is written as local time in ISO
    // form, for example [irrigation-resume:2025-06-03T08:00:00].
    void addPause(const char* id, const QDateTime& from, const QDateTime& until,
                  std::optional<QString> place) {
        db().reminders().insert(RemindersCompanion{.id = QString::fromLatin1(id),
                                                   .propertyId = place,
                                                   .title = QStringLiteral("Resume watering"),
                                                   .scheduledFor = until,
                                                   .status = ReminderStatus::completed,
                                                   .completedAt = until,
                                                   .notes = QStringLiteral("[irrigation-resume:") +
                                                            from.toLocalTime().toString(Qt::ISODate) + u']'});
    }
};

TEST_F(PlantPostmortemServiceTest, ColdAgainstTheVarietysZoneMinimum) {
    // Zone 8b survives down to −12.2 °C.
    struct Case {
        double coldestF;
        Units units;
        // No title means that no cold finding may appear at all; the confidence and detail of such
        // a case are then not looked at.
        std::optional<QString> title;
        PostmortemConfidence confidence;
        const char* detailPart;
    };
    // The limit of −12.2 °C is 10.04 °F and prints as 10°F. A night of 14°F is 4 degrees above it
    // and counts as near, 8°F is below it, and 20°F is far enough away to give nothing. In metric,
    // 8°F is −13.3 °C and prints as -13°C, so values are converted first and rounded for display.
    const std::vector<Case> cases{
        {14, Units::imperial, QStringLiteral("Temperature near survival limit"), PostmortemConfidence::medium,
         "Your coldest recorded night was 14°F, close to this variety's survival threshold of 10°F (Zone "
         "8b)."},
        {8, Units::imperial, QStringLiteral("Cold exceeded survival threshold"), PostmortemConfidence::high,
         "was 8°F. This variety (Zone 8b) cannot typically survive below 10°F."},
        {8, Units::metric, QStringLiteral("Cold exceeded survival threshold"), PostmortemConfidence::high,
         "was -13°C. This variety (Zone 8b) cannot typically survive below -12°C."},
        {20, Units::imperial, std::nullopt, PostmortemConfidence::low, ""},
    };
    setVariety(QStringLiteral("8b"));
    const Planting p = plant(at(2025, 1, 1), at(2025, 3, 1));
    for (const Case& c : cases) {
        setUnits(c.units);
        // The planting is shared by all cases, so the weather of the previous case must go first;
        // a leftover 8°F night would otherwise decide the 20°F case.
        db().weatherSamples().deleteWhere();
        addSample(QStringLiteral("cold"), at(2025, 1, 20, 5), c.coldestF);
        // The warmer night comes later, so the finding has to rest on the lowest reading and not
        // on the latest one.
        addSample(QStringLiteral("mild"), at(2025, 1, 21, 5), 40.0);
        const auto cold = of(analyze(p), PostmortemStressor::cold);
        ASSERT_EQ(cold.has_value(), c.title.has_value()) << c.coldestF;
        // Stops before c.title is dereferenced, since it is empty when no finding is expected.
        if (!cold)
            continue;
        EXPECT_EQ(cold->title, *c.title);
        EXPECT_EQ(cold->confidence, c.confidence);
        EXPECT_TRUE(cold->detail.contains(QString::fromUtf8(c.detailPart))) << cold->detail.toStdString();
    }
}

TEST_F(PlantPostmortemServiceTest, FrostDaysOnAFrostSensitiveVarietyWithoutAZone) {
    // With no zone minimum there is no survival limit to compare with, so the finding has to come
    // from the frost-hardy flag being false.
    setVariety(std::nullopt, false);
    const Planting p = plant(at(2025, 1, 1), at(2025, 3, 1));
    // Three readings are at or below 32°F, but two of them share 10 January, so the count is 2
    // days: the 10th and the 12th. The 45°F reading is too warm to count, and the one from 30
    // December would make it 3 if the planting's start were ignored.
    addSample(QStringLiteral("a"), at(2025, 1, 10, 5), 30.0);
    addSample(QStringLiteral("b"), at(2025, 1, 10, 6), 29.0);
    addSample(QStringLiteral("c"), at(2025, 1, 12, 5), 30.0);
    addSample(QStringLiteral("d"), at(2025, 1, 13, 5), 45.0);
    // Before the planting went in: not its weather.
    addSample(QStringLiteral("early"), at(2024, 12, 30, 5), 20.0);
    struct Case {
        Units units;
        const char* detail;
    };
    for (const Case& c :
         {Case{Units::imperial, "2 frost days (≤32°F) were recorded during this plant's active period."},
          Case{Units::metric, "2 frost days (≤0°C) were recorded during this plant's active period."}}) {
        setUnits(c.units);
        const auto cold = of(analyze(p), PostmortemStressor::cold);
        ASSERT_TRUE(cold);
        EXPECT_EQ(cold->title, QStringLiteral("Frost exposure on a frost-sensitive variety"));
        EXPECT_EQ(cold->detail, QString::fromUtf8(c.detail));
    }
}

TEST_F(PlantPostmortemServiceTest, HeatAgainstTheIdealRangeOrTheGeneralThreshold) {
    struct Case {
        std::optional<QString> ideal;
        int hotDays;
        Units units;
        std::optional<QString> title;
        const char* detailStart;
    };
    // With a Fahrenheit range, its upper end is the threshold: 4 hot days are occasional and 5 are
    // extended. A Celsius range yields no upper end, so the general 95°F (35°C) applies, where 3
    // days give a finding and 2 do not. The first text also holds 70 and 60, which must not be
    // taken for the upper end of 65-85.
    const std::vector<Case> cases{
        {QStringLiteral("Day 70, night 60, ideal 65-85°F"), 4, Units::imperial,
         QStringLiteral("Occasional heat above preferred range"), "4 days exceeded 85°F (the upper end"},
        {QStringLiteral("65-90°F"), 5, Units::imperial, QStringLiteral("Extended heat above preferred range"),
         "5 days exceeded 90°F — the upper end"},
        {QStringLiteral("18-29°C"), 3, Units::imperial, QStringLiteral("Extreme heat days recorded"),
         "3 days at or above 95°F were recorded"},
        {QStringLiteral("18-29°C"), 3, Units::metric, QStringLiteral("Extreme heat days recorded"),
         "3 days at or above 35°C were recorded"},
        {std::nullopt, 2, Units::imperial, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        setUnits(c.units);
        setVariety(std::nullopt, std::nullopt, c.ideal);
        db().weatherSamples().deleteWhere();
        // plant() inserts the id p again in every round, so the row from the previous case has to
        // be removed.
        db().plantings().deleteWhere();
        const Planting p = plant(at(2025, 6, 1), at(2025, 9, 1));
        // Each hot day gets two readings above all three thresholds in use (85, 90 and 95°F). Four
        // days thus give eight readings, and the expected "4 days" shows that days are counted,
        // not readings.
        for (int d = 0; d < c.hotDays; ++d) {
            addSample(QStringLiteral("h%1a").arg(d), at(2025, 7, 1 + d, 14), 96.0);
            addSample(QStringLiteral("h%1b").arg(d), at(2025, 7, 1 + d, 15), 95.5);
        }
        const auto heat = of(analyze(p), PostmortemStressor::heat);
        ASSERT_EQ(heat.has_value(), c.title.has_value()) << c.hotDays;
        if (!heat)
            continue;
        EXPECT_EQ(heat->title, *c.title);
        EXPECT_TRUE(heat->detail.startsWith(QString::fromUtf8(c.detailStart))) << heat->detail.toStdString();
    }
}

TEST(PlantPostmortemRulesTest, TheIdealRangesUpperEnd) {
    struct Case {
        std::optional<QString> text;
        std::optional<double> upper;
    };
    // Only Fahrenheit or unmarked numbers give a result, so a Celsius range returns nothing
    // instead of a wrongly low limit. In "70-140" the 140 is not accepted as a temperature, which
    // leaves 70 as the highest usable number.
    const std::vector<Case> cases{
        {QStringLiteral("65-85°F"), 85},        {QStringLiteral("18-29°C"), std::nullopt},
        {QStringLiteral("60 to 75.5 F"), 75.5}, {QStringLiteral(""), std::nullopt},
        {std::nullopt, std::nullopt},           {QStringLiteral("70-140"), 70},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlantPostmortemService::idealUpperF(c.text), c.upper)
            << c.text.value_or("none").toStdString();
}

TEST(PlantPostmortemRulesTest, ScheduledDaysFollowTheFrequency) {
    struct Case {
        std::optional<int> runsPerWeek, intervalDays;
        std::vector<int> watered; // of days 0 to 14
    };
    // Two runs a week fall 3.5 days apart and round up to whole days: 0, 3.5, 7, 10.5 and 14
    // become 0, 4, 7, 11 and 14. An interval of 3 gives multiples of 3. When neither value is set
    // every day is a watering day, whereas an explicit 0 means that no day is, so null and zero
    // must stay distinct.
    const std::vector<Case> cases{
        {2, std::nullopt, {0, 4, 7, 11, 14}},
        {std::nullopt, 3, {0, 3, 6, 9, 12}},
        {7, std::nullopt, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
        {std::nullopt, std::nullopt, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
        {0, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        std::vector<int> got;
        for (int d = 0; d <= 14; ++d)
            if (PlantPostmortemService::isScheduledDay(d, c.runsPerWeek, c.intervalDays))
                got.push_back(d);
        EXPECT_EQ(got, c.watered);
    }
}

TEST_F(PlantPostmortemServiceTest, APlantingOfSixDaysHasNoDroughtFinding) {
    // From 1 to 7 June is six days, too short a life for a drought finding even with a recorded
    // rainless day.
    const Planting p = plant(at(2025, 6, 1), at(2025, 6, 7));
    addSample(QStringLiteral("dry"), at(2025, 6, 2), 70.0, 0.0);
    feed();
    EXPECT_FALSE(of(analyze(p), PostmortemStressor::drought));
}

TEST_F(PlantPostmortemServiceTest, ARainPauseOfTheOwnPlaceMakesTheDryGap) {
    // The returned planting is dropped on purpose: the zone is linked afterwards, and only the
    // second read carries it.
    plant(at(2025, 6, 1), at(2025, 6, 30));
    addIrrigatedZone(); // daily runs
    const Planting p = plantingOf(db(), QStringLiteral("p"));
    feed();
    // Only daily runs: no gap at all.
    EXPECT_FALSE(of(analyze(p), PostmortemStressor::drought));

    // Another place's pause does not stop this planting's watering.
    addPause("theirs", at(2025, 6, 3, 8), at(2025, 6, 20, 9), QStringLiteral("cabin"));
    EXPECT_FALSE(of(analyze(p), PostmortemStressor::drought));

    // The pause runs from 3 to 16 June, 13 days, and the gap is 14 because it is measured between
    // the watered days on either side. If the cabin pause still counted, the dry spell would last
    // until 20 June and the detail would name two pauses.
    addPause("mine", at(2025, 6, 3, 8), at(2025, 6, 16, 9), QStringLiteral("home"));
    const auto drought = of(analyze(p), PostmortemStressor::drought);
    ASSERT_TRUE(drought);
    EXPECT_EQ(drought->title, QStringLiteral("Dry period recorded"));
    EXPECT_EQ(drought->confidence, PostmortemConfidence::low);
    EXPECT_EQ(
        drought->detail,
        QStringLiteral("Based on scheduled irrigation (20 min, daily) (1 irrigation pause confirmed via your "
                       "rain-skip reminders), a 14-day gap without water was noted."));
    // No schedule snapshots were stored, so the service falls back on the zone's current schedule
    // and has to say so.
    EXPECT_EQ(drought->sourceNote,
              QStringLiteral(
                  "Irrigation schedule history is unavailable (recorded after app update v96) — analysis "
                  "uses your current schedule as an approximation for the full lifecycle."));
}

TEST_F(PlantPostmortemServiceTest, TheScheduleHistoryAndRainNameTheBasis) {
    plant(at(2025, 6, 1), at(2025, 8, 31));
    addIrrigatedZone(2);
    const Planting p = plantingOf(db(), QStringLiteral("p"));
    db().varieties().update(VarietiesCompanion{.soilDrainage = QStringLiteral("Well-drained")},
                            QStringLiteral("\"id\" = 'v'"));
    // Two runs a week, then none from 1 July (a zero-run week), then two again from August.
    const auto snapshot = [&](const char* id, QDateTime from, std::int64_t runs) {
        db().irrigationZoneSnapshots().insert(
            IrrigationZoneSnapshotsCompanion{.id = QString::fromLatin1(id),
                                             .irrigationZoneId = QStringLiteral("iz"),
                                             .effectiveFrom = from,
                                             .minutesPerRun = 20,
                                             .runsPerWeek = runs});
    };
    // The first snapshot starts before the planting and covers its beginning, so only the other
    // two count as changes: "schedule changed 2×".
    snapshot("s1", at(2025, 5, 1), 2);
    snapshot("s2", at(2025, 7, 1), 0);
    snapshot("s3", at(2025, 8, 1), 2);
    // This rain splits the dry spell. Counted from planting on 1 June, the last run before the
    // zero-run period is day 28, 29 June, and runs resume on day 63, 3 August. Without the rain
    // the gap would reach across both months; with it, the longer part begins on 10 July.
    addSample(QStringLiteral("rain"), at(2025, 7, 10), 70.0, 0.4);
    feed();
    const auto drought = of(analyze(p), PostmortemStressor::drought);
    ASSERT_TRUE(drought);
    // Rain on 10 July; then no runs until 3 August, the first two-a-week day of the new schedule.
    EXPECT_EQ(drought->title, QStringLiteral("Extended dry period"));
    EXPECT_EQ(drought->confidence, PostmortemConfidence::medium);
    EXPECT_EQ(
        drought->detail,
        QStringLiteral("Based on scheduled irrigation (20 min, 2 days/week (schedule changed 2× during "
                       "lifecycle)) + rain records, the longest stretch without water was 23 days. This "
                       "variety prefers well-drained conditions."));
    EXPECT_EQ(
        drought->sourceNote,
        QStringLiteral("Irrigation is based on your recorded schedule history — actual runs are not verified "
                       "unless logged in Verdamira."));
}

TEST_F(PlantPostmortemServiceTest, RainOnlyRecordsSayWhatTheyRestOn) {
    const Planting p = plant(at(2025, 6, 1), at(2025, 6, 30));
    // The only rain that counts falls on the first day, so the gap runs from 1 June to the end of
    // the planting on 30 June: 29 days. The end of life closes a gap just as water does.
    addSample(QStringLiteral("r"), at(2025, 6, 1), 70.0, 0.3);
    // An amount of 0.05 is too little to count as watering; if it did count, the longest gap would
    // be 24 days, from 1 to 25 June.
    addSample(QStringLiteral("dry"), at(2025, 6, 25), 70.0, 0.05);
    // The other place's rain does not water this planting.
    addSample(QStringLiteral("far"), at(2025, 6, 10), 70.0, 2.0, QStringLiteral("cabin"));
    const auto drought = of(analyze(p), PostmortemStressor::drought);
    ASSERT_TRUE(drought);
    EXPECT_EQ(drought->title, QStringLiteral("Extended dry period"));
    EXPECT_EQ(drought->confidence, PostmortemConfidence::low);
    EXPECT_EQ(drought->detail,
              QStringLiteral("Based on rain records, the longest stretch without water was 29 days."));
    EXPECT_EQ(drought->sourceNote,
              QStringLiteral("Based on precipitation data only — manual watering was not recorded."));
    // feed() is left out in this test, and a planting without any application gets a fertilizer
    // finding of its own.
    const auto fertilizer = of(analyze(p), PostmortemStressor::fertilizer);
    ASSERT_TRUE(fertilizer);
    EXPECT_EQ(fertilizer->title, QStringLiteral("No fertilizer recorded"));
}

TEST_F(PlantPostmortemServiceTest, LoggedProblemsAndOneNearbyFindingPerTaxon) {
    const Planting p = plant(at(2025, 6, 1), at(2025, 9, 1));
    feed();
    // The defaults describe a sighting that may count: wild and at home. The inatId is a hash of
    // the row id, which gives each row its own number without listing them.
    const auto observe = [&](const char* id, qint64 taxon, QDateTime when, bool captive = false,
                             std::optional<QString> place = QStringLiteral("home")) {
        db().inatObservations().insert(
            InatObservationsCompanion{.id = QString::fromLatin1(id),
                                      .propertyId = place,
                                      .inatId = qint64(qHash(QString::fromLatin1(id))),
                                      .taxonId = taxon,
                                      .scientificName = QStringLiteral("x"),
                                      .observedOn = when,
                                      .captive = captive});
    };
    // Two sightings of one taxon must merge into one finding. The last four rows each break a
    // different condition: the pest does not affect this crop, the animal is captive, the date
    // precedes the planting, or the place is another one.
    observe("horn1", 224420, at(2025, 6, 5)); // Tomato hornworm
    observe("horn2", 224420, at(2025, 7, 5));
    observe("aphid", 52381, at(2025, 7, 6));        // a general feeder that carries a virus
    observe("thrips", 271262, at(2025, 7, 7));      // onion thrips: not a tomato pest
    observe("caged", 409155, at(2025, 7, 8), true); // captive: not a wild sighting
    observe("before", 243744, at(2025, 5, 1));      // before the planting
    observe("cabin", 53859, at(2025, 7, 9), false, QStringLiteral("cabin"));

    PlantDisease unnamed;
    unnamed.id = QStringLiteral("d1");
    unnamed.diseaseKey = QString(); // empty: no key
    PlantDisease named;
    named.id = QStringLiteral("d2");
    named.customName = QStringLiteral("Leaf curl");
    std::vector<PostmortemFinding> pests;
    for (const auto& f : analyze(p, {unnamed, named}))
        if (f.stressor == PostmortemStressor::pest)
            pests.push_back(f);
    // Two logged problems and two nearby taxa make 4. The assertion ends the test on any other
    // count, which protects the indexing below.
    ASSERT_EQ(pests.size(), 4u);
    // Logged problems come before nearby sightings and carry the confidence "observed". One with
    // neither key nor custom name still yields a finding, under a fallback title.
    EXPECT_EQ(pests[0].title, QStringLiteral("Unknown pest/disease"));
    EXPECT_EQ(pests[0].confidence, PostmortemConfidence::observed);
    EXPECT_EQ(pests[1].title, QStringLiteral("Leaf curl"));
    // Of the two hornworm sightings, 5 June and 5 July, the finding names the earlier.
    EXPECT_EQ(pests[2].title, QStringLiteral("Tomato hornworm (nearby)"));
    EXPECT_EQ(
        pests[2].detail,
        QStringLiteral("Tomato hornworm was observed in your area on Jun 5, 2025 — known to affect Tomato."));
    // A general feeder has no "known to affect Tomato" wording; its detail goes on to what the
    // pest can carry. Only the start is compared, so the list that follows may change freely.
    EXPECT_EQ(pests[3].title, QStringLiteral("Aphids (nearby)"));
    EXPECT_TRUE(
        pests[3].detail.startsWith(QStringLiteral("Aphids was observed in your area on Jul 6, 2025. This "
                                                  "pest can vector ")))
        << pests[3].detail.toStdString();
}

} // namespace
} // namespace vd
