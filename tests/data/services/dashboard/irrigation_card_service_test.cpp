/*
 * Checks how irrigation advice is put together for the units of a garden: which zones and
 * plantings count as units, their order, labels and water deficits. Tests describe the garden
 * through WaterGarden and the weather through m_weather, then call compute(), which runs a new
 * service on the temporary database. Results without units come in two kinds, told apart by
 * forecastUnreachable(). Label building is tested separately on plain structs.
 */
#include "data/services/dashboard/irrigation_card_service.h"

#include "data/services/dashboard/water_garden.h"
#include "data/services/irrigation/irrigation_advisor.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

class IrrigationCardServiceTest : public ::testing::Test {
protected:
    void SetUp() override { Clock::setFixed(QDateTime(QDate(2026, 7, 13), QTime(10, 0))); }
    void TearDown() override { Clock::reset(); }
    GardenDatabase& db() { return m_temp.db(); }
    IrrigationCardData compute() { return IrrigationCardService(db()).compute(); }

    test::TempDatabase m_temp;
    // Stands in for the forecast source: tests load a week of evapotranspiration or take it down,
    // and it counts the requests made.
    test::IrrigationWeather m_weather;
};

// Four candidates leave two units: the disabled zone and the planting with irrigation type "none"
// drop out, and the tomato in "bed" gets no unit of its own because zone z1 waters it.
TEST_F(IrrigationCardServiceTest, ZonesFirstThenPlantingsEachWithItsCropsCoefficient) {
    test::WaterGarden garden(db());
    garden.addZone(QStringLiteral("z1"), QStringLiteral("Front beds"));
    garden.addZone(QStringLiteral("z2"), QStringLiteral("Switched off"), false);
    garden.addPlot(QStringLiteral("bed"), QStringLiteral("z1"));
    // Watered by the zone through its plot: its tomato sets the zone's coefficient.
    garden.addPlanting({.id = QStringLiteral("t"),
                        .varietyId = QStringLiteral("tomato-v"),
                        .plotId = QStringLiteral("bed")});
    garden.addPlanting({.id = QStringLiteral("r"),
                        .varietyId = QStringLiteral("radish-u"),
                        .irrigationType = QStringLiteral("drip"),
                        .location = QStringLiteral("Porch")});
    garden.addPlanting({.id = QStringLiteral("off"),
                        .varietyId = QStringLiteral("radish-v"),
                        .irrigationType = QStringLiteral("none")});
    test::weekOfEt(m_weather, 0.2);

    const auto data = compute();
    ASSERT_EQ(data.units.size(), 2u);
    EXPECT_EQ(data.configuredUnits, 2);
    EXPECT_EQ(data.units[0].unit.key(), QStringLiteral("irrigationZone:z1"));
    EXPECT_EQ(data.units[0].unit.label, QStringLiteral("Front beds"));
    // The week's 0.2 in is scaled by the crop: 0.2 * 1.15 = 0.23 in for the zone with the tomato,
    // and 0.2 * 0.9 = 0.18 in for the radish below.
    EXPECT_NEAR(data.units[0].rec.deficitIn, 0.2 * 1.15, 1e-6);
    EXPECT_EQ(data.units[1].unit.key(), QStringLiteral("planting:r"));
    EXPECT_EQ(data.units[1].unit.label, QStringLiteral("Radish · Porch"))
        << "the placeholder variety reads as its crop";
    EXPECT_NEAR(data.units[1].rec.deficitIn, 0.2 * 0.9, 1e-6);
    EXPECT_EQ(m_weather.forecastRequests(), 1) << "one series for every unit";
}

TEST_F(IrrigationCardServiceTest, TheDroughtLevelReachesTheAdvice) {
    test::WaterGarden garden(db());
    garden.addZone(QStringLiteral("z1"), QStringLiteral("Front beds"));
    garden.setDrought(QStringLiteral("d2"));
    test::weekOfEt(m_weather, 0.5);
    const auto data = compute();
    ASSERT_EQ(data.units.size(), 1u);
    EXPECT_EQ(data.units[0].rec.droughtLevel, DroughtLevel::d2);
    // Checks the multiplier by itself; the expectation above only shows that the property's level
    // arrives in the recommendation.
    EXPECT_DOUBLE_EQ(IrrigationAdvisor::droughtMultiplier(DroughtLevel::d2), 1.15);
}

TEST_F(IrrigationCardServiceTest, WithoutCoordinatesOrUnitsThereIsNothing) {
    {
        // The second argument leaves the property without coordinates, so a forecast can't be
        // asked for even though a zone is set up and weather is loaded.
        test::WaterGarden garden(db(), false);
        garden.addZone(QStringLiteral("z1"), QStringLiteral("Front beds"));
        test::weekOfEt(m_weather, 0.5);
        const auto data = compute();
        EXPECT_TRUE(data.units.empty());
        // No request was made, so an empty result here must not be reported as a failed forecast.
        EXPECT_FALSE(data.forecastUnreachable());
        EXPECT_EQ(m_weather.forecastRequests(), 0);
    }
}

TEST_F(IrrigationCardServiceTest, ConfiguredUnitsWithoutAForecastSayItCouldNotBeReached) {
    test::WaterGarden garden(db());
    garden.addZone(QStringLiteral("z1"), QStringLiteral("Front beds"));
    // Units and coordinates are both present, so the failing forecast is the only reason for the
    // empty list, and the flag has to say so.
    m_weather.forecastDown();
    const auto data = compute();
    EXPECT_TRUE(data.units.empty());
    EXPECT_TRUE(data.forecastUnreachable());
}

// The label falls back step by step: a real variety name, then the crop's name when the variety is
// "Unspecified", then "Plant" when there is no crop either.
TEST(IrrigationCardServiceLabels, VarietyCropOrPlantWithTheLocation) {
    Planting planting{};
    Variety brandywine{};
    brandywine.name = QStringLiteral("Brandywine");
    Variety unspecified{};
    unspecified.name = QStringLiteral("Unspecified");
    Crop tomato{};
    tomato.name = QStringLiteral("Tomato");
    EXPECT_EQ(IrrigationCardService::plantingLabel(planting, brandywine, tomato),
              QStringLiteral("Brandywine"));
    EXPECT_EQ(IrrigationCardService::plantingLabel(planting, unspecified, tomato), QStringLiteral("Tomato"));
    EXPECT_EQ(IrrigationCardService::plantingLabel(planting, unspecified, std::nullopt),
              QStringLiteral("Plant"));
    planting.locationText = QStringLiteral("North bed");
    EXPECT_EQ(IrrigationCardService::plantingLabel(planting, unspecified, std::nullopt),
              QStringLiteral("Plant · North bed"));
    // A null location must add no separator, so the label is "Plant" without a trailing dot.
    planting.locationText = QString();
    EXPECT_EQ(IrrigationCardService::plantingLabel(planting, std::nullopt, std::nullopt),
              QStringLiteral("Plant"));
}

} // namespace
} // namespace vd
