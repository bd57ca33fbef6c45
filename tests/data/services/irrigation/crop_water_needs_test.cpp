/*
 * Pins how crops turn into water coefficients and root depths: a lookup by name first, then by
 * plant use, then a mean over several crops. Root depth also grows with age, so the later cases
 * pass the start date and the current time themselves and need no fixed clock. The lookup tables
 * are also held against the seed catalogue, which is read from the asset source folder.
 */
#include "data/services/irrigation/crop_water_needs.h"

#include "data/services/advisories/public/host_crop_match.h"
#include "platform/asset_folder.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace vd {
namespace {

// The braces value-initialise the crop, so fields not set here hold defaults and not indeterminate
// values.
Crop crop(const QString& name, PlantUse use = PlantUse::vegetable, bool perennial = false) {
    Crop c{};
    c.name = name;
    c.plantUse = use;
    c.isPerennial = perennial;
    return c;
}

TEST(CropWaterNeeds, CoefficientAndRootDepthByNameThenByUse) {
    const struct {
        const char* name;
        PlantUse use;
        double kc, rootFt;
    } cases[] = {
        {"  Tomato ", PlantUse::vegetable, 1.15, 4.9}, {"pea", PlantUse::vegetable, 1.15, 3.3},
        {"kale", PlantUse::vegetable, 1.05, 2.6}, // in the coefficient table only
        {"Lovage", PlantUse::herb, 0.95, 1.6},         {"Oyster", PlantUse::mushroom, 0.8, 0.5},
        {"Walnut", PlantUse::nut, 1.05, 4.5},          {"Field corn", PlantUse::grain, 1.2, 5.6},
    };
    // Spaces and letter case must not matter: "  Tomato " finds the tomato row. Kale has its own
    // coefficient, 1.05, but takes its 2.6 ft of roots from the vegetable fallback.
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(cropKc(crop(QString::fromLatin1(c.name), c.use)), c.kc) << c.name;
        EXPECT_DOUBLE_EQ(rootDepthFt(crop(QString::fromLatin1(c.name), c.use)), c.rootFt) << c.name;
    }
    // Asked again, the other table first, as a run asks for every planting: the same answers, and
    // a name neither table holds still falls back on the use it is asked with.
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(rootDepthFt(crop(QString::fromLatin1(c.name), c.use)), c.rootFt) << c.name;
        EXPECT_DOUBLE_EQ(cropKc(crop(QString::fromLatin1(c.name), c.use)), c.kc) << c.name;
    }
    // Lovage was asked as a herb above (0.95 and 1.6 ft). Asked as a grass it must give the grass
    // figures, so a remembered answer may not be keyed by name alone.
    EXPECT_DOUBLE_EQ(cropKc(crop(QStringLiteral("Lovage"), PlantUse::grass)), 0.8);
    EXPECT_DOUBLE_EQ(rootDepthFt(crop(QStringLiteral("Lovage"), PlantUse::grass)), 3.0);
    EXPECT_DOUBLE_EQ(aggregateKc({}), 1.0);
    // The plain mean of tomato's 1.15 and lettuce's 1.0; an empty list above gives the neutral
    // 1.0, not a division by zero.
    EXPECT_DOUBLE_EQ(aggregateKc({crop(QStringLiteral("tomato")), crop(QStringLiteral("lettuce"))}), 1.075);
}

// Every name the tables hold is one the shipped catalogue's crops go by, so no row waits for a
// crop that is never there; and the catalogue's crops read FAO-56 Table 12's mid-season values.
TEST(CropWaterNeeds, EveryTableNameIsACatalogueCropsAndTheValuesFollowFao56) {
    QFile file(QDir(AssetFolder::sourceFolder()).filePath(QStringLiteral("seed/crops.json")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto doc = nlohmann::json::parse(file.readAll().toStdString());
    QSet<QString> names;
    for (const auto& c : doc.at("crops"))
        for (const QString& name : namesOfCrop(QString::fromStdString(c.at("name").get<std::string>())))
            names.insert(name);
    // A misspelt or renamed key would otherwise go unnoticed, because the lookup silently falls
    // back on the plant use.
    for (const QString& key : cropKcNames() + rootDepthNames())
        EXPECT_TRUE(names.contains(key)) << key.toStdString() << " is no catalogue crop's name";

    const struct {
        const char* name;
        double kc;
    } fao[] = {{"Pea", 1.15},          {"Beet", 1.05},
               {"Turnip", 1.1},        {"Watermelon", 1.0},
               {"Melon", 1.05},        {"Summer squash", 1.0},
               {"Swiss chard", 1.0},   {"Collard greens", 1.05},
               {"Plum / pluot", 1.15}, {"Citrus (yuzu / satsuma)", 0.85}};
    for (const auto& c : fao)
        EXPECT_DOUBLE_EQ(cropKc(crop(QString::fromLatin1(c.name))), c.kc) << c.name;
}

TEST(CropWaterNeeds, RootsFollowAnSCurveToMaturity) {
    // At day 0 the sine curve alone would give about 0.0025, so the 0.1 is a floor. A maturity of
    // 0 days counts as fully grown and never divides.
    EXPECT_DOUBLE_EQ(establishmentFraction(0, 90), 0.1);
    EXPECT_DOUBLE_EQ(establishmentFraction(90, 90), 1.0);
    EXPECT_DOUBLE_EQ(establishmentFraction(5, 0), 1.0);
    // Halfway to maturity the curve reads sin(3.03 × 0.5 − 1.47) × 0.5 + 0.5, about 0.52.
    EXPECT_NEAR(establishmentFraction(45, 90), std::sin(1.515 - 1.47) * 0.5 + 0.5, 1e-12);
    EXPECT_LT(establishmentFraction(10, 90), establishmentFraction(40, 90));

    const QDateTime start(QDate(2026, 4, 1), QTime(12, 0));
    const RootDepthEntry tomato{start, crop(QStringLiteral("tomato")), std::nullopt};
    EXPECT_DOUBLE_EQ(effectiveRootDepthFt(tomato, start), 4.9 * 0.1);
    EXPECT_DOUBLE_EQ(effectiveRootDepthFt(tomato, start.addDays(90)), 4.9);
    // A start date after the current time gives the full depth, not the floor of 0.49 ft.
    EXPECT_DOUBLE_EQ(effectiveRootDepthFt(tomato, start.addDays(-3)), 4.9) << "a start in the future";

    const RootDepthEntry apple{start, crop(QStringLiteral("apple"), PlantUse::fruit, true), std::nullopt};
    // A tenth of apple's 6.6 ft would be 0.66 ft; a perennial just planted is expected at 1.5 ft
    // and reaches full depth after a year.
    EXPECT_DOUBLE_EQ(effectiveRootDepthFt(apple, start), 1.5);
    EXPECT_DOUBLE_EQ(effectiveRootDepthFt(apple, start.addDays(365)), 6.6);
    // The mean of each crop's depth at its present age, 0.995 ft, not of the mature depths.
    // Without entries there is no depth to report, hence an empty optional and not 0.
    EXPECT_NEAR(*aggregateEffectiveRootDepthFt({tomato, apple}, start), (0.49 + 1.5) / 2, 1e-12);
    EXPECT_FALSE(aggregateEffectiveRootDepthFt({}, start));
}

} // namespace
} // namespace vd
