/*
 * Checks how watering settings are worked out for a planting or an irrigation zone, and which of
 * them become units to be watered. A config is resolved field by field from the planting, its
 * named zone, its plot's zone and the property; weekly minutes are then derived from that config.
 * The unit tests list zones and plantings and map a planting to the key of the unit that waters
 * it, while the last test decides when a planting counts as soilless. The tests work on plain
 * structs built in memory, so no database or clock is involved.
 */
#include "data/services/irrigation/public/irrigation_config.h"
#include "data/services/irrigation/public/irrigation_unit.h"
#include "data/services/irrigation/soilless.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

// The drip default gives a zone that yields a config by itself; pass std::nullopt to get one that
// leaves the type to the next source. The name equals the id, which is why a unit's label can be
// compared with the id further down.
IrrigationZone zone(const QString& id, std::optional<IrrigationType> type = IrrigationType::drip) {
    IrrigationZone z{};
    z.id = id;
    z.propertyId = QStringLiteral("home");
    z.name = id;
    z.irrigationType = type;
    z.isEnabled = true;
    return z;
}

// With no type of its own, the planting relies on its zones for one, which is the usual starting
// point here.
Planting planting(const QString& id, std::optional<IrrigationType> type = std::nullopt) {
    Planting p{};
    p.id = id;
    p.irrigationType = type;
    return p;
}

Property property() {
    Property p{};
    p.id = QStringLiteral("home");
    return p;
}

TEST(IrrigationConfig, EachFieldTakesTheFirstValueAlongPlantingZoneAndPlotZone) {
    Planting own = planting(QStringLiteral("p"));
    own.irrigationMinutesPerRun = 12;
    // A zone without a type still takes part: its runs per week and water EC count, and only the
    // type is looked up further along.
    IrrigationZone named = zone(QStringLiteral("named"), std::nullopt);
    named.irrigationRunsPerWeek = 4;
    named.irrigationWaterEc = 1.8;
    IrrigationZone plot = zone(QStringLiteral("plot"), IrrigationType::sprinkler);
    plot.irrigationMinutesPerRun = 30;
    plot.irrigationRunsPerWeek = 2;
    plot.soilType = SoilType::clay;
    Property place = property();
    place.mulchType = MulchType::light;
    place.irrigationCalibrationMinutes = 500; // the property's calibration is never used

    // Minutes are 12 from the planting, not the plot zone's 30. Runs per week are 4 from the named
    // zone, not 2. Type and soil come from the plot zone, and mulch from the property because
    // nothing nearer sets it.
    const auto config = resolveIrrigationConfig(own, place, named, plot);
    ASSERT_TRUE(config);
    EXPECT_EQ(config->irrigationType, IrrigationType::sprinkler);
    EXPECT_EQ(config->minutesPerRun, 12);
    EXPECT_EQ(config->runsPerWeek, 4);
    // No source sets runs per day, so the config ends up with 1 rather than an empty value.
    EXPECT_EQ(config->runsPerDay, 1);
    EXPECT_EQ(config->soilType, SoilType::clay);
    EXPECT_EQ(config->mulchType, MulchType::light);
    EXPECT_FALSE(config->calibrationMinutes);
    EXPECT_EQ(config->irrigationWaterEc, 1.8);
    // No plot shares enter this call, so there is no averaged mulch factor, only the mulch type.
    EXPECT_FALSE(config->plotMulchFactor);
}

TEST(IrrigationConfig, NoneStopsTheSearch) {
    // An explicit none differs from an unset type. Unset moves on to the next source, while none
    // ends the lookup and leaves no config, even where a later zone says drip or sprinkler.
    const struct {
        const char* name;
        std::optional<IrrigationType> own, named, plot;
        bool configured;
    } cases[] = {
        {"planting says none", IrrigationType::none, IrrigationType::drip, IrrigationType::drip, false},
        {"named zone says none", std::nullopt, IrrigationType::none, IrrigationType::sprinkler, false},
        {"only the plot zone has a type", std::nullopt, std::nullopt, IrrigationType::sprinkler, true},
        {"no type anywhere", std::nullopt, std::nullopt, std::nullopt, false},
    };
    for (const auto& c : cases) {
        const auto config =
            resolveIrrigationConfig(planting(QStringLiteral("p"), c.own), property(),
                                    zone(QStringLiteral("n"), c.named), zone(QStringLiteral("z"), c.plot));
        EXPECT_EQ(config.has_value(), c.configured) << c.name;
    }
}

TEST(IrrigationConfig, DerivedSchedule) {
    // Baseline is minutes times runs a day times effective runs a week: 15 x 2 x 7/3 = 70 for two
    // runs every third day. The anchor is the calibration when that is positive, otherwise the
    // baseline, so a calibration of 0 still gives 70 while 120 replaces 45.
    const struct {
        const char* name;
        int minutes;
        std::optional<int> perWeek, interval;
        int perDay;
        std::optional<int> calibration;
        double effective;
        bool configured;
        int baseline, anchor;
    } cases[] = {
        {"runs per week win over the interval", 10, 3, 2, 1, std::nullopt, 3, true, 30, 30},
        {"interval only", 10, std::nullopt, 2, 1, std::nullopt, 3.5, true, 35, 35},
        {"70 from 15 min twice a day every 3 days", 15, std::nullopt, 3, 2, 0, 7.0 / 3, true, 70, 70},
        {"calibration wins", 15, 3, std::nullopt, 1, 120, 3, true, 45, 120},
        {"no minutes", 0, 3, std::nullopt, 1, std::nullopt, 3, false, 0, 0},
        {"zero runs a week, no interval", 10, 0, std::nullopt, 1, std::nullopt, 0, false, 0, 0},
        {"zero interval", 10, std::nullopt, 0, 1, std::nullopt, 0, false, 0, 0},
        {"zero runs a day", 10, 3, std::nullopt, 0, std::nullopt, 3, false, 0, 0},
    };
    for (const auto& c : cases) {
        // Minutes, runs a day and a weekly frequency must all be above zero for a configured
        // schedule. A zero interval gives 0 runs a week instead of a division by zero, whereas
        // zero minutes or zero runs a day leave the frequency at 3 and only bring the minutes to
        // 0.
        IrrigationConfig config{.minutesPerRun = c.minutes,
                                .runsPerWeek = c.perWeek,
                                .intervalDays = c.interval,
                                .runsPerDay = c.perDay,
                                .calibrationMinutes = c.calibration};
        EXPECT_DOUBLE_EQ(config.effectiveRunsPerWeek(), c.effective) << c.name;
        EXPECT_EQ(config.isConfigured(), c.configured) << c.name;
        EXPECT_EQ(config.baselineWeeklyMinutes(), c.baseline) << c.name;
        EXPECT_EQ(config.scalingAnchorMinutes(), c.anchor) << c.name;
    }
}

TEST(IrrigationConfig, AZoneFallsBackOnThePropertyAndItsPlotsMulch) {
    IrrigationZone bare = zone(QStringLiteral("z"));
    Property place = property();
    place.mulchType = MulchType::light;
    place.soilType = SoilType::sandy;
    place.irrigationWaterEc = 2.0;
    // The average is weighted by area: bare ground counts 1.0 and plastic 0.65, so (100 x 1.0 +
    // 300 x 0.65) / 400 = 0.7375.
    const auto shares = aggregatePlotMulchFactor({{100.0, MulchType::none}, {300.0, MulchType::plastic}});
    ASSERT_TRUE(shares);
    EXPECT_DOUBLE_EQ(*shares, 0.7375);
    auto config = configFromIrrigationZone(bare, place, shares);
    ASSERT_TRUE(config);
    EXPECT_EQ(config->runsPerDay, 1);
    EXPECT_EQ(config->soilType, SoilType::sandy);
    EXPECT_EQ(config->plotMulchFactor, 0.7375);
    EXPECT_EQ(config->irrigationWaterEc, 2.0);

    bare.mulchType = MulchType::heavy;
    config = configFromIrrigationZone(bare, place, shares);
    EXPECT_EQ(config->mulchType, MulchType::heavy);
    EXPECT_FALSE(config->plotMulchFactor) << "the zone's own mulch beats its plots'";
    // Neither none nor a missing type gives a config here, since the property is not a source for
    // the type.
    EXPECT_FALSE(configFromIrrigationZone(zone(QStringLiteral("n"), IrrigationType::none), place));
    EXPECT_FALSE(configFromIrrigationZone(zone(QStringLiteral("u"), std::nullopt), place));
}

TEST(IrrigationConfig, PlotMulchFactor) {
    // With no plots there is nothing to average, and the result is empty rather than a neutral
    // 1.0.
    EXPECT_FALSE(aggregatePlotMulchFactor({}));
    // One plot without an area: every plot weighs the same.
    EXPECT_DOUBLE_EQ(*aggregatePlotMulchFactor({{100.0, MulchType::none}, {std::nullopt, MulchType::heavy}}),
                     (1.0 + 0.75) / 2);
    // A plot with no mulch recorded counts as bare ground.
    EXPECT_DOUBLE_EQ(*aggregatePlotMulchFactor({{50.0, std::nullopt}}), 1.0);
    EXPECT_DOUBLE_EQ(mulchFactor(MulchType::moderate), 0.83);
}

// Of three zones and three plantings only two units remain. A zone drops out when disabled, even
// with minutes set, or when it has no type. A planting drops out when its type is none or unset;
// in the latter case it is not a unit of its own.
TEST(IrrigationUnits, EnabledZonesFirstThenPlantingsWithTheirOwnType) {
    IrrigationZone off = zone(QStringLiteral("off"));
    off.isEnabled = false;
    off.irrigationMinutesPerRun = 10;
    IrrigationZone front = zone(QStringLiteral("front"));
    IrrigationZone fresh = zone(QStringLiteral("fresh"), std::nullopt);
    Planting tomato = planting(QStringLiteral("tomato"), IrrigationType::handWater);
    Planting none = planting(QStringLiteral("none"), IrrigationType::none);
    Planting onZone = planting(QStringLiteral("onZone"));
    // The plantings come paired with their display labels, and the last argument maps a zone id to
    // the averaged mulch factor of its plots, which must reach that zone's config.
    const auto units = enumerateIrrigationUnits(
        {off, front, fresh},
        {{QStringLiteral("Tomato"), tomato}, {QStringLiteral("None"), none}, {QStringLiteral("On"), onZone}},
        property(), {{QStringLiteral("front"), 0.9}});
    ASSERT_EQ(units.size(), 2u);
    EXPECT_EQ(units[0].kind, IrrigationUnitKind::irrigationZone);
    EXPECT_EQ(units[0].label, QStringLiteral("front"));
    EXPECT_EQ(units[0].config.plotMulchFactor, 0.9);
    // The key is the kind, a colon and the id, so a zone and a planting with the same id cannot
    // collide.
    EXPECT_EQ(units[0].key(), QStringLiteral("irrigationZone:front"));
    EXPECT_EQ(units[1].kind, IrrigationUnitKind::planting);
    EXPECT_EQ(units[1].key(), QStringLiteral("planting:tomato"));
}

TEST(IrrigationUnits, UnitKeyOfAPlanting) {
    Zone bed{};
    bed.id = QStringLiteral("bed");
    bed.irrigationZoneId = QStringLiteral("front");
    // The copy keeps the link to the front zone, so the two plots differ in id and growing medium
    // alone.
    Zone hydro = bed;
    hydro.id = QStringLiteral("hydro");
    hydro.growingMedium = GrowingMedium::hydroponic;
    const std::map<QString, Zone> plots{{bed.id, bed}, {hydro.id, hydro}};

    const auto keyOf = [&](std::optional<IrrigationType> type, std::optional<QString> irrigationZone,
                           std::optional<QString> plot) {
        Planting p = planting(QStringLiteral("p"), type);
        p.irrigationZoneId = irrigationZone;
        p.zoneId = plot;
        return unitKeyForPlanting(p, plots);
    };
    // The planting's own type wins over both zones. Without one, the named zone z comes before
    // front, which is reached only through the plot.
    EXPECT_EQ(keyOf(IrrigationType::drip, QStringLiteral("z"), QStringLiteral("bed")),
              QStringLiteral("planting:p"));
    EXPECT_EQ(keyOf(std::nullopt, QStringLiteral("z"), QStringLiteral("bed")),
              QStringLiteral("irrigationZone:z"));
    EXPECT_EQ(keyOf(std::nullopt, std::nullopt, QStringLiteral("bed")),
              QStringLiteral("irrigationZone:front"));
    EXPECT_FALSE(keyOf(IrrigationType::none, QStringLiteral("z"), QStringLiteral("bed")));
    EXPECT_FALSE(keyOf(std::nullopt, std::nullopt, std::nullopt));
    // The drip type would otherwise give planting:p, so the empty result comes from the plot's
    // medium alone.
    EXPECT_FALSE(keyOf(IrrigationType::drip, std::nullopt, QStringLiteral("hydro"))) << "soilless";
}

// Any one sign is enough: a soilless plot, a hydro system or a soilless medium on the planting
// itself. The plot's medium is not overruled by soil on the planting, and with nothing set on
// either side the planting counts as grown in soil.
TEST(Soilless, APlotsSoillessMediumWinsOverThePlantingsSoil) {
    Planting p = planting(QStringLiteral("p"));
    Zone plot{};
    EXPECT_FALSE(isSoillessPlanting(p, plot));
    p.growingMedium = GrowingMedium::soil;
    plot.growingMedium = GrowingMedium::aquaponic;
    EXPECT_TRUE(isSoillessPlanting(p, plot));
    Planting hydro = planting(QStringLiteral("h"));
    hydro.hydroSystem = HydroSystem::kratky;
    EXPECT_TRUE(isSoillessPlanting(hydro));
    Planting own = planting(QStringLiteral("o"));
    own.growingMedium = GrowingMedium::otherSoilless;
    EXPECT_TRUE(isSoillessPlanting(own));
}

} // namespace
} // namespace vd
