/*
 * Tests the weekly watering advice from the weather up to the finished sentences. A fake weather
 * source serves daily series and monthly normals and counts its requests, and a fixed clock
 * decides which days are past, today or forecast. The first fixture checks the water balance and
 * its caching through a temporary database; heat tiers and the typical-ET table are tested alone.
 * The second fixture builds on the first but gives its advisors no database, so that each case
 * sees its own weather.
 */
#include "data/services/irrigation/irrigation_advisor.h"

#include "data/helpers/cache_store.h"
#include "data/services/irrigation/crop_water_needs.h"
#include "data/services/irrigation/heat_classification.h"
#include "data/services/irrigation/irrigation_test_weather.h"
#include "data/services/irrigation/typical_et.h"
#include "support/garden_rows.h"
#include "support/penman_monteith.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using test::SeriesDay;

constexpr double kLat = 50.8;
constexpr double kLon = 4.35;

// GoogleTest builds a new fixture for each test, so database, weather and request counts start
// fresh. The clock does not belong to the fixture and has to be reset by hand.
class IrrigationAdvisorTest : public ::testing::Test {
protected:
    void SetUp() override { test::addGardenProfile(db(), {.latitude = kLat, .longitude = kLon}); }
    // A fixed time left behind would carry over into whichever test runs next.
    void TearDown() override { Clock::reset(); }
    GardenDatabase& db() { return m_temp.db(); }
    void at(const QDateTime& now) { Clock::setFixed(now); }
    // Each call makes a new advisor on the same database, so nothing is remembered in memory
    // between calls, yet the stored weather of an earlier call can still answer.
    std::optional<DeficitState> balance(double kc = 1.0,
                                        const std::vector<AmbientDailyAggregate>& station = {},
                                        const std::vector<RecordedWatering>& watering = {}) {
        IrrigationAdvisor advisor(&db());
        return advisor.computeRainfedDeficit(station, QStringLiteral("7b"), kc, kLat, kLon, watering);
    }

    test::TempDatabase m_temp;
    test::IrrigationWeather m_weather;
};

// Seven Brussels days of FAO-56's daily example, and Bangkok's April as the month's normal.
TEST_F(IrrigationAdvisorTest, TheWeekSumsFao56DaysAndTheNormalsGiveTheTypicalWeek) {
    // Mid-April, so that the normal served for month 4 is the one used for the typical week.
    at(QDateTime(QDate(2026, 4, 15), QTime(10, 0)));
    using namespace test::fao56;
    // Actual vapour pressure pairs the cool night with the day's highest humidity, 84 %, and the
    // warm afternoon with the lowest, 63 %.
    const double ea = (saturationVapour(12.3) * 0.84 + saturationVapour(21.5) * 0.63) / 2;
    // The wind is given as 10 km/h at 10 m height; it is turned into m/s and brought down to the 2
    // m the equation expects.
    const double brussels =
        dailyEt0(dailyNetRadiation(radians(50, 48), 187, 100, 9.25, 21.5, 12.3, ea), 0, 16.9,
                 windAt2m(10.0 / 3.6, 10), (saturationVapour(21.5) + saturationVapour(12.3)) / 2, ea, 100);
    const double bangkok = dailyEt0(dailyNetRadiation(radians(13, 44), 105, 2, 8.5, 34.8, 25.6, 2.85), 0.14,
                                    30.2, 2, (saturationVapour(34.8) + saturationVapour(25.6)) / 2, 2.85, 2);
    // Served as the services round them.
    m_weather.series({}, {.etMm = std::round(brussels * 10) / 10});
    // Two decimals here but one for the daily series. The expected totals depend on this rounding:
    // 3.9 mm × 7 / 25.4 = 1.075 in, and 5.72 mm × 7 / 25.4 = 1.576 in.
    m_weather.normals(4, std::round(bangkok * 100) / 100);

    Crop tomato{};
    tomato.name = QStringLiteral("Tomato");
    const auto plain = balance();
    ASSERT_TRUE(plain);
    EXPECT_NEAR(plain->etIn, 1.075, 0.0005);
    EXPECT_NEAR(plain->typicalEtIn, 1.576, 0.0005);
    // The crop coefficient scales the week and its typical value alike, so their ratio does not
    // change: 1.075 × 1.15 = 1.236.
    const auto tomatoes = balance(cropKc(tomato));
    EXPECT_NEAR(tomatoes->etIn, 1.236, 0.0005);
    EXPECT_NEAR(tomatoes->typicalEtIn, 1.576 * 1.15, 0.001);
}

TEST_F(IrrigationAdvisorTest, OneRequestPerPlacePerAdvisorAndNoneWithinSixHours) {
    at(QDateTime(QDate(2026, 7, 13), QTime(10, 0)));
    m_weather.series({}, {.etMm = 5});
    {
        // One advisor serves several units of the same place, as a run over a garden does. Its own
        // scope ends its life before the cache in the database is tested.
        IrrigationAdvisor advisor(&db());
        for (int unit = 0; unit < 3; ++unit)
            ASSERT_TRUE(advisor.computeRainfedDeficit({}, std::nullopt, 1.0, kLat, kLon));
        EXPECT_EQ(m_weather.forecastRequests(), 1);
        EXPECT_EQ(m_weather.normalsRequests(), 1) << "an archive that is down is asked once, not per unit";
        ASSERT_TRUE(advisor.computeRainfedDeficit({}, std::nullopt, 1.0, 40.1234, -75.3456));
        EXPECT_EQ(m_weather.forecastRequests(), 2) << "another place";
        // The cache key rounds the coordinates to two decimals, so 40.1234 and −75.3456 become
        // 40.12 and −75.35.
        EXPECT_TRUE(CacheStore(db()).read(QStringLiteral("et_series_40.12_-75.35")));
    }
    // 5 h 59 min after the first request. A new advisor has nothing in memory, so the unchanged
    // count shows that the stored copy answered.
    at(QDateTime(QDate(2026, 7, 13), QTime(15, 59)));
    EXPECT_TRUE(balance());
    EXPECT_EQ(m_weather.forecastRequests(), 2) << "the cache is fresh";
    // One second past six hours. The successful answer restarts the age of the stored copy.
    at(QDateTime(QDate(2026, 7, 13), QTime(16, 0, 1)));
    EXPECT_TRUE(balance());
    EXPECT_EQ(m_weather.forecastRequests(), 3) << "six hours old: asked again";

    // The service is down: the stale copy serves, once per advisor.
    m_weather.forecastDown();
    // Seventeen hours after the last good answer the copy is too old, so the advisor asks first
    // and falls back on it only when that request fails.
    at(QDateTime(QDate(2026, 7, 14), QTime(9, 0)));
    IrrigationAdvisor advisor(&db());
    const auto stale = advisor.computeRainfedDeficit({}, std::nullopt, 1.0, kLat, kLon);
    ASSERT_TRUE(stale);
    EXPECT_GT(stale->etIn, 0);
    EXPECT_TRUE(advisor.computeRainfedDeficit({}, std::nullopt, 1.0, kLat, kLon));
    // The second call on this advisor adds no request: a failure is remembered too, or each unit
    // would wait for the dead service again.
    EXPECT_EQ(m_weather.forecastRequests(), 4);
    // Without a database and without an answer the unit is skipped.
    EXPECT_FALSE(IrrigationAdvisor().computeRainfedDeficit({}, std::nullopt, 1.0, kLat, kLon));
    // This one has a database, but nothing was ever stored for 1.0 / 2.0, so there is no stale
    // copy to use either.
    EXPECT_FALSE(IrrigationAdvisor(&db()).compute({}, {.minutesPerRun = 20, .runsPerWeek = 3},
                                                  DroughtLevel::none, std::nullopt, 1.0, 2.0));
}

TEST_F(IrrigationAdvisorTest, StationReadingsOverlayTheSeries) {
    at(QDateTime(QDate(2026, 7, 13), QTime(10, 0)));
    // In inches this is 0.1 two days ago, 0.2 today and none tomorrow. The station reports in
    // inches and °F, the series rain in mm.
    m_weather.series({{-2, {.rainMm = 2.54}}, {0, {.rainMm = 5.08}}, {1, {.rainMm = 0}}});
    const QDate today(2026, 7, 13);
    const std::vector<AmbientDailyAggregate> station{
        {QDateTime(today.addDays(-2), QTime(0, 0)), 0.6, 91.0, 60.0},
        {QDateTime(today, QTime(0, 0)), 0.3, std::nullopt, std::nullopt},
    };
    const auto state = balance(1.0, station);
    ASSERT_TRUE(state);
    // For a past day the gauge replaces the series: 0.6, neither 0.7 as a sum nor the 0.1 of the
    // series.
    EXPECT_DOUBLE_EQ(state->rainIn, 0.6);
    // Today belongs to the forecast side. Its rain may still be falling, so the larger of the
    // gauge's 0.3 and the forecast's 0.2 counts, plus tomorrow's 0.
    EXPECT_NEAR(state->forecastRainIn, 0.3, 1e-9) << "today counts the larger";
    EXPECT_TRUE(state->rainExpected);
    // The one hot day comes from the station's 91°; its reading for today has no temperatures and
    // must not count as a high of 0.
    EXPECT_EQ(state->hotDays, 1);
    EXPECT_DOUBLE_EQ(state->deficitIn, 0) << "never below 0";

    m_weather.series({{1, {.rainMm = 6.09}}});
    // The threshold is 0.25 in: 6.09 mm is 0.2398 in and 6.36 mm is 0.2504 in. Each check uses
    // coordinates not asked before, because the clock stands still and a known place would be
    // answered from the cache with the previous series.
    EXPECT_FALSE(IrrigationAdvisor(&db()).computeRainfedDeficit({}, {}, 1.0, 1, 1)->rainExpected)
        << "0.24 in";
    m_weather.series({{1, {.rainMm = 6.36}}});
    EXPECT_TRUE(IrrigationAdvisor(&db()).computeRainfedDeficit({}, {}, 1.0, 2, 2)->rainExpected) << "0.25 in";
}

TEST_F(IrrigationAdvisorTest, ASoakStartsTheWindowAgain) {
    at(QDateTime(QDate(2026, 7, 13), QTime(10, 0)));
    m_weather.series({{-5, {.etMm = 2.54, .highF = 95}}, {-2, {.etMm = 2.54, .highF = 92}}}, {.etMm = 2.54});
    const QDate today(2026, 7, 13);
    // A watering without an amount is a full soak, which makes the earlier history irrelevant. The
    // 0.2 in from five days ago lies before it and is dropped; yesterday's 0.1 in still counts.
    const auto state = balance(1.0, {},
                               {{QDateTime(today.addDays(-5), QTime(7, 0)), 0.2},
                                {QDateTime(today.addDays(-3), QTime(8, 0)), std::nullopt},
                                {QDateTime(today.addDays(-1), QTime(7, 0)), 0.1}});
    ASSERT_TRUE(state);
    EXPECT_NEAR(state->etIn, 0.3, 1e-9) << "three days since the soak";
    // 0.3 in lost since the soak less the 0.1 in watered yesterday.
    EXPECT_NEAR(state->deficitIn, 0.2, 1e-9);
    // The 95° day lies before the soak and leaves the count together with its ET; the 92° day
    // stays.
    EXPECT_EQ(state->hotDays, 1);
}

// One advisor asked in turn for units and plants with their own station days, waterings, zones and
// coefficients answers each as an advisor of its own would.
TEST_F(IrrigationAdvisorTest, OneAdvisorAskedInTurnAnswersEachAsAFreshOne) {
    at(QDateTime(QDate(2026, 7, 13), QTime(10, 0)));
    // The days are chosen to react to the inputs below: rain and a high above 90 two days ago for
    // the station to override, a hot day five days ago for the soak to cut off, and rain with a
    // high of 99 tomorrow.
    m_weather.series({{-5, {.etMm = 3.0, .highF = 95}},
                      {-2, {.etMm = 4.0, .rainMm = 2.0, .highF = 92}},
                      {1, {.rainMm = 3.0, .highF = 99}}},
                     {.etMm = 2.54});
    const QDate today(2026, 7, 13);
    const std::vector<AmbientDailyAggregate> dry{
        {QDateTime(today.addDays(-2), QTime(0, 0)), 0.0, 88.0, 60.0}};
    const std::vector<AmbientDailyAggregate> wet{
        {QDateTime(today.addDays(-2), QTime(0, 0)), 0.8, 88.0, 60.0}};
    const std::vector<AmbientDailyAggregate> hot{
        {QDateTime(today.addDays(-2), QTime(0, 0)), 0.0, 97.0, 60.0}};
    const std::vector<RecordedWatering> soaked{{QDateTime(today.addDays(-3), QTime(8, 0)), std::nullopt}};
    const std::vector<RecordedWatering> watered{{QDateTime(today.addDays(-1), QTime(7, 0)), 0.3}};
    // Neighbouring questions mostly differ in one input, so an answer wrongly kept from the
    // previous question shows up. The last repeats the first after all the others, in case a later
    // question altered what is shared.
    const struct {
        const std::vector<AmbientDailyAggregate>* station;
        const std::vector<RecordedWatering>* watering;
        const char* zone;
        double kc;
    } asks[] = {
        {&dry, nullptr, "7b", 1.0}, {&dry, nullptr, "7b", 0.6},  {&wet, nullptr, "7b", 1.0},
        {&dry, &soaked, "7b", 1.0}, {&dry, &watered, "7b", 1.0}, {&dry, nullptr, "4a", 1.0},
        {&hot, nullptr, "7b", 1.0}, {&dry, nullptr, "7b", 1.0},
    };
    IrrigationAdvisor shared(&db());
    for (const auto& a : asks) {
        const std::vector<RecordedWatering> none;
        const auto& watering = a.watering ? *a.watering : none;
        const auto mine =
            shared.computeRainfedDeficit(*a.station, QString::fromLatin1(a.zone), a.kc, kLat, kLon, watering);
        // The fresh advisor is made inside the loop and has only the stored weather to start from,
        // so it serves as the reference for each question.
        const auto fresh = IrrigationAdvisor(&db()).computeRainfedDeficit(
            *a.station, QString::fromLatin1(a.zone), a.kc, kLat, kLon, watering);
        ASSERT_TRUE(mine && fresh);
        const auto ask = std::string(a.zone) + " kc " + std::to_string(a.kc);
        EXPECT_DOUBLE_EQ(mine->etIn, fresh->etIn) << ask;
        EXPECT_DOUBLE_EQ(mine->rainIn, fresh->rainIn) << ask;
        EXPECT_DOUBLE_EQ(mine->deficitIn, fresh->deficitIn) << ask;
        EXPECT_DOUBLE_EQ(mine->typicalEtIn, fresh->typicalEtIn) << ask;
        EXPECT_DOUBLE_EQ(mine->forecastRainIn, fresh->forecastRainIn) << ask;
        EXPECT_EQ(mine->rainExpected, fresh->rainExpected) << ask;
        EXPECT_EQ(mine->heatTier, fresh->heatTier) << ask;
        EXPECT_EQ(mine->heatNote, fresh->heatNote) << ask;
        EXPECT_EQ(mine->hotDays, fresh->hotDays) << ask;
    }
    // Without this, the comparisons above would also hold if both advisors ignored the station:
    // 0.8 in against 0.0 for the same day must give different rain.
    EXPECT_NE(shared.computeRainfedDeficit(wet, QStringLiteral("7b"), 1.0, kLat, kLon)->rainIn,
              shared.computeRainfedDeficit(dry, QStringLiteral("7b"), 1.0, kLat, kLon)->rainIn)
        << "the station's days count";
}

// Seven calendar days, also across the autumn clock change (midnight − 7 × 24 h would drop one).
TEST_F(IrrigationAdvisorTest, TheWindowIsSevenCalendarDaysAcrossAClockChange) {
    // European clocks go back on 25 October 2026. In such a zone the seven days last 169 hours, so
    // counting back 168 from midnight lands at 01:00 on the 19th and misses that day's start,
    // giving 0.6 in.
    at(QDateTime(QDate(2026, 10, 26), QTime(10, 0)));
    m_weather.series({}, {.etMm = 2.54});
    EXPECT_NEAR(balance()->etIn, 0.7, 1e-9);
}

// The cases sit on both sides of the limits: a single 101 is only hot, while two highs from 100 up
// are extreme. The mild tier gets a note for three cool days in a row, but not for 65 and 75 or
// for no forecast at all.
TEST(HeatClassification, TiersAndNotes) {
    const struct {
        std::vector<double> highs;
        HeatTier tier;
        bool note;
    } cases[] = {
        {{96, 97, 99}, HeatTier::hot, true},   {{101}, HeatTier::hot, true},
        {{100, 101}, HeatTier::extreme, true}, {{91}, HeatTier::warm, false},
        {{65, 68, 70}, HeatTier::mild, true},  {{65, 75}, HeatTier::mild, false},
        {{}, HeatTier::mild, false},
    };
    for (const auto& c : cases) {
        const HeatSignal signal = classifyHeat(c.highs, Units::imperial);
        EXPECT_EQ(signal.tier, c.tier) << c.highs.size();
        EXPECT_EQ(signal.note.has_value(), c.note) << c.highs.size();
    }
    EXPECT_EQ(*classifyHeat({65, 68, 70}, Units::imperial).note,
              QStringLiteral(
                  "Mild stretch ahead — highs of 65° / 68° / 70°. Scale back if you can; cool, wet soils "
                  "invite root rot."));
    // Highs come in °F and are converted only for the text: 100 °F is 37.8, shown as 38°, and 104
    // °F is 40°. The limit named in the sentence is converted with them.
    EXPECT_EQ(*classifyHeat({100, 104}, Units::metric).note,
              QStringLiteral(
                  "Extreme heat advisory: highs of 38° / 40° forecast. Run a deep soak tonight or before "
                  "sunrise — water evaporates from the leaves faster than roots can replace it during 38°+ "
                  "days. Mulch heavily, shade lettuces and other heat-sensitive crops if you can."));
}

// Letter case and the a/b half do not matter for zone 9. The 2.1 in of a missing zone in July is
// the typical week that the recommendation tests below are scaled to.
TEST(TypicalEt, ZonesShareARowAndUnknownOnesRead7b) {
    EXPECT_DOUBLE_EQ(TypicalEt::weeklyForZoneMonth(QStringLiteral("9B"), 7), 2.4);
    EXPECT_DOUBLE_EQ(TypicalEt::weeklyForZoneMonth(QStringLiteral("9a"), 7), 2.4);
    EXPECT_DOUBLE_EQ(TypicalEt::weeklyForZoneMonth(std::nullopt, 7), 2.1);
    EXPECT_DOUBLE_EQ(TypicalEt::weeklyForZoneMonth(QStringLiteral("12a"), 1), 0.6);
    EXPECT_DOUBLE_EQ(TypicalEt::weeklyForZoneMonth(QStringLiteral("3a"), 12), 0.3);
}

// A July week in zone 7b (typical 2.1 in) whose ET matches it unless a case says otherwise.
class IrrigationRecommendationTest : public IrrigationAdvisorTest {
protected:
    struct Week {
        // 2.1 in × 25.4 / 7 = 7.62 mm a day, so seven days add up to exactly the typical week and
        // the schedule needs no correction.
        double etMmPerDay = 2.1 * test::kMmPerInch / 7;
        double pastRainMm = 0;
        double tomorrowRainMm = 0;
        bool hot = false;
    };
    // A separate overload and not a default argument: Week's own member initialisers are not
    // usable for a default argument inside the enclosing class, but they are in a function body.
    std::optional<IrrigationRecommendation> recommend(const IrrigationConfig& config,
                                                      std::optional<double> rootFt) {
        return recommend(config, rootFt, Week());
    }
    std::optional<IrrigationRecommendation> recommend(const IrrigationConfig& config,
                                                      std::optional<double> rootFt, const Week& week,
                                                      DroughtLevel drought = DroughtLevel::none) {
        at(QDateTime(QDate(2026, 7, 13), QTime(10, 0)));
        std::map<int, SeriesDay> days;
        // The past rain is spread evenly over the seven days before today, so pastRainMm is the
        // total for the week.
        for (int d = -7; d < 0; ++d)
            days[d] = {.etMm = week.etMmPerDay, .rainMm = week.pastRainMm / 7};
        // Today and tomorrow carry the heat; 96 and 97 are hot without reaching the extreme tier.
        days[0] = {.highF = week.hot ? 96 : 75};
        days[1] = {.rainMm = week.tomorrowRainMm, .highF = week.hot ? 97 : 75};
        m_weather.series(days);
        // No database is passed on purpose of the fixed clock: a stored series would count as
        // fresh, and each later case would be answered with the first one's weather.
        return IrrigationAdvisor().compute({}, config, drought, QStringLiteral("7b"), kLat, kLon, 1.0,
                                           rootFt);
    }
};

// The calibration is the minutes a week that cover a typical week: 120 on loam spread over 3 days
// gives the 40 minutes a run that most cases start from.
IrrigationConfig schedule(IrrigationType type, SoilType soil, int minutes, int perWeek,
                          std::optional<int> calibration, int perDay = 1) {
    return {.irrigationType = type,
            .minutesPerRun = minutes,
            .runsPerWeek = perWeek,
            .runsPerDay = perDay,
            .soilType = soil,
            .calibrationMinutes = calibration};
}

TEST_F(IrrigationRecommendationTest, MinutesDaysAndHeadlines) {
    using IT = IrrigationType;
    using ST = SoilType;
    // Both helpers take the configuration by value and return the changed copy, so a case differs
    // from the plain schedule in one field only.
    const auto ec = [](IrrigationConfig c, double value) {
        c.irrigationWaterEc = value;
        return c;
    };
    const auto mulched = [](IrrigationConfig c, double factor) {
        c.plotMulchFactor = factor;
        return c;
    };
    const struct {
        const char* name;
        IrrigationConfig config;
        std::optional<double> rootFt;
        Week week;
        // Minutes for one run, not for the day. On clay under sprinklers 18 × 3 days × 2 runs
        // makes 108 a week, the same as 54 × 2 under drip. Salty water at 2.5 stretches 40 to 40 /
        // (1 − 0.25) = 53. The mulch case has 222 × 0.9 = 199.8 a week, 66.6 a run, and expects
        // 66.
        int perRun;
        // One headline is shown although several findings may apply. Coming rain goes before a
        // change of schedule, and a single day too many, 4 instead of 3, is not worth a change.
        QString headline;
        // Independent of the headline: in the rain case over clay loam it stays true although the
        // text speaks only of rain.
        bool restructure;
    } cases[] = {
        {"matches",
         schedule(IT::drip, ST::loam, 40, 3, 120),
         3.0,
         {},
         40,
         "Your schedule matches the recommendation",
         false},
        {"salty water",
         ec(schedule(IT::drip, ST::loam, 40, 3, 120), 2.5),
         3.0,
         {},
         53,
         "Run longer: ~53 min/run × 3 days this week",
         false},
        {"EC 1.0 leaches nothing",
         ec(schedule(IT::drip, ST::loam, 40, 3, 120), 1.0),
         3.0,
         {},
         40,
         "Your schedule matches the recommendation",
         false},
        {"EC past 12.5 leaches the most",
         ec(schedule(IT::drip, ST::loam, 40, 3, 120), 13),
         3.0,
         {},
         61,
         "Run longer: ~61 min/run × 3 days this week",
         false},
        {"at least 5 minutes",
         schedule(IT::sprinkler, ST::sandy, 5, 7, 10),
         1.0,
         {},
         5,
         "Your schedule matches the recommendation",
         false},
        {"at most 240 minutes",
         schedule(IT::drip, ST::clayLoam, 240, 7, 1680),
         4.5,
         {.etMmPerDay = 14},
         240,
         "Try: ~240 min/run × 1 days/week",
         true},
        {"hot sandy beds water daily",
         schedule(IT::sprinkler, ST::sandy, 20, 7, 100),
         1.0,
         {.hot = true},
         19,
         "Your schedule matches the recommendation",
         false},
        {"clay under sprinklers splits",
         schedule(IT::sprinkler, ST::clay, 18, 7, 120),
         std::nullopt,
         {},
         18,
         "Try: ~18 min/run × 3 days/week (split AM + PM)",
         true},
        {"clay under drip does not",
         schedule(IT::drip, ST::clay, 54, 2, 120),
         std::nullopt,
         {},
         54,
         "Your schedule matches the recommendation",
         false},
        {"rain outranks restructuring",
         schedule(IT::drip, ST::clayLoam, 240, 7, 1680),
         4.5,
         {.etMmPerDay = 14, .tomorrowRainMm = 15.24},
         240,
         "Skip the next run — heavy rain coming",
         true},
        {"light rain",
         schedule(IT::drip, ST::loam, 40, 3, 120),
         3.0,
         {.tomorrowRainMm = 7},
         40,
         "Skip the next run — rain coming",
         false},
        {"a wet week halves at most",
         schedule(IT::drip, ST::loam, 40, 3, 120),
         3.0,
         {.pastRainMm = 50.8},
         20,
         "Cut back: ~20 min/run × 3 days this week",
         false},
        {"one day off",
         schedule(IT::drip, ST::loam, 40, 4, 120),
         3.0,
         {},
         40,
         "Stick with your usual schedule",
         false},
        {"two runs where one suits",
         schedule(IT::drip, ST::loam, 20, 3, 120, 2),
         3.0,
         {},
         40,
         "Days/week looks right — consider one continuous run instead of AM + PM",
         true},
        {"mulch",
         mulched(schedule(IT::drip, ST::loam, 66, 3, 222), 0.9),
         3.0,
         {},
         66,
         "Your schedule matches the recommendation",
         false},
    };
    // Limits to keep in mind when changing a row: the wet week leaves 2.1 − 2.0 = 0.1 in of
    // deficit, about 5 % of normal, yet the run is cut only to half, 20. Heat makes the sandy
    // bed's runs longer as well as daily, 19 against 100 / 7 = 14.3. Runs never leave the range of
    // 5 to 240 minutes.
    for (const auto& c : cases) {
        const auto rec = recommend(c.config, c.rootFt, c.week);
        // Stops at a missing recommendation and names the case, since the next lines dereference
        // it.
        ASSERT_TRUE(rec) << c.name;
        EXPECT_EQ(rec->recommendedMinutesPerRun, c.perRun) << c.name;
        EXPECT_EQ(rec->headline, c.headline) << c.name;
        EXPECT_EQ(rec->restructure, c.restructure) << c.name;
    }
}

TEST_F(IrrigationRecommendationTest, TheTexts) {
    const auto matches = recommend(schedule(IrrigationType::drip, SoilType::loam, 40, 3, 120), 3.0);
    EXPECT_EQ(matches->detail,
              QStringLiteral("You're running about 40 min/run × 3 days/week, which lines up with what "
                             "this week's weather and your soil call for. Nothing to change — keep it "
                             "going."));
    EXPECT_TRUE(matches->cadenceNote.startsWith(QStringLiteral("Why fewer, deeper runs:")));
    // Without a salinity reading there is nothing to explain, so the note is absent and not empty.
    EXPECT_FALSE(matches->leachingNote);
    ASSERT_TRUE(matches->mulchTip) << "bare soil";
    // 20 of the 120 weekly minutes is 17 %.
    EXPECT_TRUE(matches->mulchTip->contains(QStringLiteral("roughly 20 extra min/week (~17% more water)")));

    IrrigationConfig salty = schedule(IrrigationType::drip, SoilType::loam, 40, 3, 120);
    salty.irrigationWaterEc = 2.5;
    EXPECT_EQ(
        *recommend(salty, 3.0)->leachingNote,
        QStringLiteral(
            "+25% to carry salts past the roots — your irrigation water runs about 2.5 dS/m. (FAO-29)"));

    // 76.2 mm is 3.00 in, more than the 2.10 in lost; the text shows both figures but a deficit of
    // 0.00, never a negative one.
    const auto wet =
        recommend(schedule(IrrigationType::drip, SoilType::loam, 40, 3, 120), 3.0, {.pastRainMm = 76.2});
    EXPECT_EQ(wet->detail,
              QStringLiteral("Past 7 d: 2.10\" ET losses, 3.00\" rain (deficit 0.00\"). Typical for your "
                             "zone in July is 2.10\" — milder week."))
        << wet->detail.toStdString();
    const auto stick = recommend(schedule(IrrigationType::drip, SoilType::loam, 40, 4, 120), 3.0);
    EXPECT_EQ(
        stick->detail,
        QStringLiteral("2.10\" ET vs 0.00\" rain over the last 7 d, about typical for your zone in July."));
    // 15.24 mm is 0.60 in, all of it falling tomorrow, which is inside the 48 hours named in the
    // text.
    const auto rain =
        recommend(schedule(IrrigationType::drip, SoilType::loam, 40, 3, 120), 3.0, {.tomorrowRainMm = 15.24});
    EXPECT_EQ(
        rain->detail,
        QStringLiteral("0.60\" of rain expected in the next 48 h. Pause the timer or shorten the next run."));
    EXPECT_TRUE(rain->rainComing);

    // Sand explains its spacing by drainage, while loam argues for fewer, deeper runs; in heat the
    // same soil gets a third wording, checked next.
    const auto sandy = recommend(schedule(IrrigationType::drip, SoilType::sandy, 30, 4, 120), std::nullopt);
    EXPECT_TRUE(
        sandy->cadenceNote.startsWith(QStringLiteral("Why this spacing: fast-draining soil can't bank")));
    const auto hot =
        recommend(schedule(IrrigationType::sprinkler, SoilType::sandy, 20, 7, 100), 1.0, {.hot = true});
    EXPECT_EQ(hot->heatTier, HeatTier::hot);
    EXPECT_TRUE(hot->cadenceNote.startsWith(QStringLiteral("Why more often right now: fast-draining beds")));
    EXPECT_TRUE(hot->detail.contains(QStringLiteral("× 7 days/week")));

    IrrigationConfig bare = schedule(IrrigationType::drip, SoilType::loam, 66, 3, 222);
    // A factor of 0.9 means some mulch is there already, so less is left to gain: 16 of about 200
    // weekly minutes, or 8 %, against 17 % on bare soil.
    bare.plotMulchFactor = 0.9;
    const auto tip = recommend(bare, 3.0)->mulchTip;
    ASSERT_TRUE(tip);
    EXPECT_TRUE(tip->contains(QStringLiteral("roughly 16 extra min/week (~8% more water)")))
        << tip->toStdString();
    // Half the calibration halves the gain, from 16 to 8 minutes. The percentage is unchanged, so
    // it is the minutes that decide whether the tip appears.
    bare.calibrationMinutes = 111;
    EXPECT_FALSE(recommend(bare, 3.0)->mulchTip) << "8 extra minutes are not worth a tip";

    const auto restructured =
        recommend(schedule(IrrigationType::sprinkler, SoilType::clay, 18, 7, 120), std::nullopt);
    // Two findings join into one text, parted by a blank line: too many days for clay first, then
    // the reason to split each watering into two runs.
    EXPECT_EQ(
        restructured->detail,
        QStringLiteral(
            "You're watering 7 days a week. On clay, that keeps roots near the surface — they don't "
            "reach down for moisture, so plants get brittle in a heat wave.\n\nA single long run on clay "
            "risks pooling and runoff before water gets into the root zone. Splitting into morning + "
            "evening (cycle-and-soak) lets the first run soften the soil so the second one absorbs."));
}

} // namespace
} // namespace vd
