/*
 * Checks which plantings that depend on rain are reported as short of water, and in what order.
 * Each test sets up a garden, loads a week of evapotranspiration and calls compute(), where a
 * planting's deficit is that week's loss times its crop coefficient, less the waterings logged for
 * it. Changing the weather within a test goes through newWeek(), because the series is cached in
 * the same database.
 */
#include "data/services/dashboard/rainfed_plants_service.h"

#include "data/services/dashboard/water_garden.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

class RainfedPlantsServiceTest : public ::testing::Test {
protected:
    void SetUp() override { Clock::setFixed(m_now); }
    void TearDown() override { Clock::reset(); }
    GardenDatabase& db() { return m_temp.db(); }
    // Another week's series; the one the advisor cached is dropped.
    void newWeek(double weekIn, test::SeriesDay coming = {}) {
        // If the old rows stayed, compute() could go on using the previous week's series and the
        // new weather would have no effect.
        db().execute(QStringLiteral("DELETE FROM kv_cache WHERE key LIKE 'et_series_%'"));
        test::weekOfEt(m_weather, weekIn, coming);
    }
    std::vector<RainfedPlant> compute() { return RainfedPlantsService(db()).compute(); }
    // Keeps the order in which the service returns the plants, so comparing the list checks
    // selection and order together.
    QStringList labels() {
        QStringList out;
        for (const auto& p : compute())
            out << p.label;
        return out;
    }

    const QDateTime m_now = QDateTime(QDate(2026, 7, 13), QTime(10, 0));
    test::TempDatabase m_temp;
    test::IrrigationWeather m_weather;
};

TEST_F(RainfedPlantsServiceTest, ThirstyCropsAreListedFromAQuarterInchOthersFromFourTenths) {
    test::WaterGarden garden(db());
    garden.addPlanting({.id = QStringLiteral("t"), .varietyId = QStringLiteral("tomato-u")});
    garden.addPlanting({.id = QStringLiteral("r"), .varietyId = QStringLiteral("radish-v")});
    // Tomato 1.15, radish 0.9: a week's ET that puts the tomato at 0.25 in puts the radish at 0.196.
    test::weekOfEt(m_weather, 0.25 / 1.15);
    // The tomato is listed at a deficit of 0.25 in, so its threshold is inclusive.
    EXPECT_EQ(labels(), QStringList{QStringLiteral("Tomato")});

    struct Case {
        double radishDeficit;
        bool listed;
    } cases[] = {{0.25, false}, {0.39, false}, {0.41, true}};
    for (const auto& c : cases) {
        newWeek(c.radishDeficit / 0.9);
        // The tomato is over its own limit in each case, so a size of 2 means the radish is listed
        // too. For a radish deficit of 0.25 the week's loss is 0.25 / 0.9 = 0.278 in, which puts
        // the tomato at 0.319.
        EXPECT_EQ(compute().size() == 2, c.listed) << c.radishDeficit;
    }
}

TEST_F(RainfedPlantsServiceTest, WorstFirstAndNothingWithRainComing) {
    test::WaterGarden garden(db());
    // The radish is added first on purpose for the order check: the tomato has to come out ahead
    // because of its larger deficit, 1.15 against 0.9.
    garden.addPlanting({.id = QStringLiteral("r"), .varietyId = QStringLiteral("radish-v")});
    garden.addPlanting({.id = QStringLiteral("t"),
                        .varietyId = QStringLiteral("tomato-v"),
                        .location = QStringLiteral("Patio")});
    test::weekOfEt(m_weather, 1.0);
    const auto plants = compute();
    ASSERT_EQ(plants.size(), 2u);
    EXPECT_EQ(plants[0].label, QStringLiteral("Tomato variety · Patio"));
    EXPECT_NEAR(plants[0].state.deficitIn, 1.15, 1e-6);
    EXPECT_EQ(plants[1].label, QStringLiteral("Radish variety"));

    // The past week is as dry as before, so the coming rain alone empties the list.
    newWeek(1.0, {.etMm = 4, .rainMm = 10});
    EXPECT_TRUE(compute().empty()) << "10 mm due in the next two days";
}

// Six plantings of the same variety differ in one respect each: watered through the plot's zone,
// own soaker hose, soilless by its own medium, soilless by its plot, archived, or plain soil. With
// equal weather they would all be dry enough, so a missing exclusion shows up as an extra label.
TEST_F(RainfedPlantsServiceTest, OnlyPlantsInSoilThatNoUnitWaters) {
    test::WaterGarden garden(db());
    garden.addZone(QStringLiteral("z1"), QStringLiteral("Drip"));
    garden.addPlot(QStringLiteral("dripBed"), QStringLiteral("z1"));
    garden.addPlot(QStringLiteral("tank"), std::nullopt, QStringLiteral("hydroponic"));
    garden.addPlanting({.id = QStringLiteral("zoned"),
                        .varietyId = QStringLiteral("tomato-v"),
                        .plotId = QStringLiteral("dripBed")});
    garden.addPlanting({.id = QStringLiteral("own"),
                        .varietyId = QStringLiteral("tomato-v"),
                        .irrigationType = QStringLiteral("soakerHose")});
    garden.addPlanting({.id = QStringLiteral("hydro"),
                        .varietyId = QStringLiteral("tomato-v"),
                        .medium = QStringLiteral("hydroponic")});
    garden.addPlanting({.id = QStringLiteral("hydroBed"),
                        .varietyId = QStringLiteral("tomato-v"),
                        .plotId = QStringLiteral("tank")});
    garden.addPlanting({.id = QStringLiteral("old"),
                        .varietyId = QStringLiteral("tomato-v"),
                        .status = QStringLiteral("archived")});
    garden.addPlanting({.id = QStringLiteral("rain"),
                        .varietyId = QStringLiteral("tomato-v"),
                        .location = QStringLiteral("Field")});
    test::weekOfEt(m_weather, 1.0);
    EXPECT_EQ(labels(), QStringList{QStringLiteral("Tomato variety · Field")})
        << "soilless plantings take no rain, so they have no rain balance";
}

TEST_F(RainfedPlantsServiceTest, APropertyWithAWateringSystemShowsNone) {
    test::WaterGarden garden(db());
    garden.addPlanting({.id = QStringLiteral("t"), .varietyId = QStringLiteral("tomato-v")});
    test::weekOfEt(m_weather, 1.0);
    // Shows that the planting is listed at first, so the empty result below can only come from the
    // property's irrigation type.
    ASSERT_EQ(compute().size(), 1u);
    garden.setPropertyIrrigation(QStringLiteral("drip"));
    EXPECT_TRUE(compute().empty());
}

TEST_F(RainfedPlantsServiceTest, LoggedWateringsOfTheLastNineDaysCountAsForTheReminder) {
    test::WaterGarden garden(db());
    garden.addPlanting({.id = QStringLiteral("t"), .varietyId = QStringLiteral("tomato-v")});
    garden.addPlanting({.id = QStringLiteral("u"),
                        .varietyId = QStringLiteral("tomato-v"),
                        .location = QStringLiteral("Other")});
    test::weekOfEt(m_weather, 1.0);
    // A watering with a planting id counts for that planting alone, while the one without an id
    // counts for both.
    garden.water(QStringLiteral("w1"), m_now.addDays(-2), 0.5, QStringLiteral("t"));
    garden.water(QStringLiteral("w2"), m_now.addDays(-3), 0.25);                      // the whole garden
    garden.water(QStringLiteral("w3"), m_now.addDays(-10), 5.0, QStringLiteral("t")); // too old
    const auto plants = compute();
    ASSERT_EQ(plants.size(), 2u);
    // "u" leads with 1.15 - 0.25 = 0.90 in left. "t" also had its own 0.5 in and is down to 0.40,
    // still above the tomato's 0.25 limit; had the 5 in from ten days ago counted, it would have
    // dropped off the list.
    EXPECT_EQ(plants[0].plantingId, QStringLiteral("u"));
    EXPECT_NEAR(plants[0].state.deficitIn, 1.15 - 0.25, 1e-6);
    EXPECT_EQ(plants[1].plantingId, QStringLiteral("t"));
    EXPECT_NEAR(plants[1].state.deficitIn, 1.15 - 0.25 - 0.5, 1e-6);
}

} // namespace
} // namespace vd
