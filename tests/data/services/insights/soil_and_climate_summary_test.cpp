/*
 * Checks the two summaries shown for a garden's soil and climate: sowing windows, the latest soil
 * test, drought monitors, season length and the week's forecast. Rules that need no database are
 * called directly as static functions. The others run on a fixture with one place in each
 * hemisphere and a clock set to September, a month in which the two hemispheres give different
 * answers. The southern place is stored as the active one, and the climate summary, which is given
 * no place, follows it.
 */
#include "data/services/insights/climate_summary_service.h"
#include "data/services/insights/soil_summary_service.h"

#include "data/repositories/active_property_repository.h"
#include "data/tables/drought_sync_state_table.h"
#include "data/tables/forecasts_table.h"
#include "data/tables/soil_tests_table.h"
#include "platform/clock.h"
#include "support/garden_rows.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

// South of the equator the month is shifted by six before the lookup: September reads as March and
// opens fruit, October reads as April. March in the south reads as September, when nothing is
// open.
TEST(SoilSummaryWindows, MonthsAndHemispheres) {
    struct Case {
        int month;
        bool south;
        std::vector<PlantUse> open;
    };
    const Case cases[] = {
        {3, false, {PlantUse::fruit}},
        {4, false, {PlantUse::vegetable, PlantUse::ornamental, PlantUse::herb}},
        {5, false, {PlantUse::ornamental}},
        {6, false, {}},
        {2, false, {}},
        {9, true, {PlantUse::fruit}}, // six months on south of the equator
        {10, true, {PlantUse::vegetable, PlantUse::ornamental, PlantUse::herb}},
        {3, true, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SoilSummaryService::openCategoriesIn(c.month, c.south), c.open)
            << c.month << ' ' << c.south;
}

// Place "a" lies in the south and "b" in the north, so mixing up the places changes the results.
class InsightsSummaryTest : public ::testing::Test {
protected:
    InsightsSummaryTest() {
        addGardenProfile(db());
        addProperty(db(), QStringLiteral("a"), 0, -33.9, 151.2);
        addProperty(db(), QStringLiteral("b"), 10, 45.0, -93.0);
        // Needed by the climate test, whose call names no place.
        ActivePropertyRepository(db()).store(QStringLiteral("a"));
    }
    GardenDatabase& db() { return m_temp.db(); }
    // Reuses the id as the sample label. A sampling date of nullopt stores a test of unknown age.
    void soilTest(const QString& id, const QString& place, std::optional<QDateTime> sampled,
                  std::optional<double> ph) {
        db().soilTests().insert(SoilTestsCompanion{
            .id = id, .propertyId = place, .sampleLabel = id, .sampledAt = sampled, .ph = ph});
    }
    TempDatabase m_temp;
    ScopedClock m_clock{QDateTime(QDate(2026, 9, 10), QTime(10, 0))};
};

// Each scope must take both its latest test and its hemisphere from its own place.
TEST_F(InsightsSummaryTest, SoilFollowsTheScopesPlace) {
    soilTest(QStringLiteral("a-old"), QStringLiteral("a"), QDateTime(QDate(2025, 3, 1), QTime(12, 0)), 5.2);
    // An undated test does not outrank a dated one, even one from the year before.
    soilTest(QStringLiteral("a-undated"), QStringLiteral("a"), std::nullopt, 6.0);
    soilTest(QStringLiteral("b-new"), QStringLiteral("b"), QDateTime(QDate(2026, 3, 1), QTime(12, 0)), 6.47);
    SoilSummaryService service(db());
    const auto a = service.summary(QStringLiteral("a"), Clock::now());
    ASSERT_TRUE(a.latestTest);
    EXPECT_EQ(a.latestTest->id, QStringLiteral("a-old"));
    ASSERT_TRUE(a.firstAction); // pH 5.2: the reading's first urgent action
    EXPECT_FALSE(a.firstAction->isEmpty());
    // September south of the equator: the fruit window.
    EXPECT_EQ(a.openCategories, std::vector<PlantUse>{PlantUse::fruit});
    // With no scope the newest test of all places wins, here the one from March 2026 at "b".
    const auto all = service.summary(std::nullopt, Clock::now());
    EXPECT_EQ(all.latestTest->id, QStringLiteral("b-new"));
    // September in the north has no open window, while the same date opened fruit for "a".
    EXPECT_EQ(service.summary(QStringLiteral("b"), Clock::now()).openCategories, std::vector<PlantUse>{});
}

// Arguments are latitude, then longitude. The point at 58.3, -134.4 lies further north than the
// Canadian one at 50, -100 and still belongs to the United States monitor, so latitude alone
// cannot decide. Missing coordinates fall back to that monitor as well, whereas known coordinates
// outside all regions give none.
TEST(ClimateDroughtSource, Regions) {
    using S = std::optional<DroughtSource>;
    EXPECT_EQ(ClimateSummaryService::droughtSourceFor(45, -93), S(DroughtSource::usdm));
    EXPECT_EQ(ClimateSummaryService::droughtSourceFor(50, -100), S(DroughtSource::cdm));
    EXPECT_EQ(ClimateSummaryService::droughtSourceFor(48, 2), S(DroughtSource::cdi));
    EXPECT_EQ(ClimateSummaryService::droughtSourceFor(58.3, -134.4), S(DroughtSource::usdm));
    EXPECT_EQ(ClimateSummaryService::droughtSourceFor(std::nullopt, std::nullopt), S(DroughtSource::usdm));
    // No monitor covers Sydney: no source, not a "no drought" claim.
    EXPECT_EQ(ClimateSummaryService::droughtSourceFor(-33.9, 151.2), S());
}

// In the south the closing date falls earlier in the calendar than the opening one. Taken as they
// stand, 15 October to 20 April of the same year would be a negative length, so the close moves on
// a year, to 20 April 2027.
TEST(ClimateSeason, SouthernSeasonEndsNextYear) {
    ClimateSummary s;
    ClimateSummaryService::addSeason(s, SeasonDates{QDate(2026, 10, 15), QDate(2026, 4, 20)});
    ASSERT_TRUE(s.seasonDays);
    EXPECT_GT(*s.seasonDays, 0);
    EXPECT_EQ(s.seasonClose, QDate(2027, 4, 20));
    // Without season dates the length stays empty and is not reported as 0.
    ClimateSummary none;
    ClimateSummaryService::addSeason(none, std::nullopt);
    EXPECT_FALSE(none.seasonDays);
}

// Ten forecasts run from yesterday to eight days ahead. The summary keeps seven, today through
// today + 6, so it leaves out yesterday and the last two.
TEST_F(InsightsSummaryTest, ForecastsOfTheNextSevenDaysAndTheDroughtState) {
    const QDate today = Clock::now().date();
    for (int d = -1; d <= 8; ++d)
        db().forecasts().insert(ForecastsCompanion{.id = QStringLiteral("f%1").arg(d + 1),
                                                   .propertyId = QStringLiteral("a"),
                                                   .retrievedAt = Clock::now(),
                                                   .validForDate = QDateTime(today.addDays(d), QTime(12, 0)),
                                                   .lowF = 40.0});
    // The level is stored as text, and the summary turns "d2" into its enum value.
    db().droughtSyncState().insert(DroughtSyncStateCompanion{.id = QStringLiteral("a"),
                                                             .propertyId = QStringLiteral("a"),
                                                             .countyName = QStringLiteral("Hennepin"),
                                                             .droughtLevel = QStringLiteral("d2")});
    const auto s = ClimateSummaryService(db()).stored(Clock::now());
    ASSERT_EQ(s.forecasts.size(), 7u);
    EXPECT_EQ(s.forecasts.front().validForDate.date(), today);
    EXPECT_EQ(s.forecasts.back().validForDate.date(), today.addDays(6));
    EXPECT_EQ(s.droughtLevel, DroughtLevel::d2);
    EXPECT_EQ(s.countyName, QStringLiteral("Hennepin"));
    // The active place is in Sydney, which no monitor covers, so the source stays empty even
    // though a level is stored. The hardiness scale follows the same location.
    EXPECT_FALSE(s.droughtSource);
    EXPECT_EQ(s.hardinessScale, HardinessScale::australian);
}

} // namespace
} // namespace vd
