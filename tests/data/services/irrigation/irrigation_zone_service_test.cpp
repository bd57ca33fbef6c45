/*
 * Checks that a zone's crop categories are gathered from the active plantings it waters, whether
 * through their plot or through a direct link. One zone, two plots and five plantings cover each
 * route and each exclusion, and the result is compared as an ordered list without repeats.
 */
#include "data/services/irrigation/irrigation_zone_service.h"

#include "support/plant_rows.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

TEST(IrrigationZoneServiceTest, CropCategoriesOfTheSavedZonesActivePlantings) {
    TempDatabase temp;
    GardenDatabase& db = temp.db();
    addPlace(db, QStringLiteral("home"));
    db.irrigationZones().insert(IrrigationZonesCompanion{
        .id = QStringLiteral("iz"), .propertyId = QStringLiteral("home"), .name = QStringLiteral("Drip")});
    addPlot(db, QStringLiteral("bed"), QStringLiteral("home"), QStringLiteral("Bed"));
    addPlot(db, QStringLiteral("dry"), QStringLiteral("home"), QStringLiteral("Dry bed"));
    // Only "bed" is linked to the zone; "dry" stays unlinked so that its planting can be shown to
    // be left out.
    db.zones().update(ZonesCompanion{.irrigationZoneId = QStringLiteral("iz")},
                      QStringLiteral("\"id\" = 'bed'"));
    const struct {
        const char* crop;
        PlantUse use;
    } crops[] = {{"basil", PlantUse::herb},
                 {"kale", PlantUse::vegetable},
                 {"fig", PlantUse::fruit},
                 {"oat", PlantUse::grain},
                 {"mint", PlantUse::herb}};
    for (const auto& c : crops)
        addPlantCrop(db,
                     {.id = QString::fromLatin1(c.crop), .name = QString::fromLatin1(c.crop), .use = c.use});
    // Creates a planting of the crop's "-unspec" variety. It sets no zone link itself, so p2 gets
    // its own through an update.
    const auto plant = [&](const char* id, const char* crop, std::optional<QString> plot,
                           PlantingStatus status = PlantingStatus::active) {
        addPlantRow(db, {.id = QString::fromLatin1(id),
                         .varietyId = QString::fromLatin1(crop) + QStringLiteral("-unspec"),
                         .propertyId = QStringLiteral("home"),
                         .status = status,
                         .zoneId = plot});
    };
    // p1 counts through its plot and p2 through its direct link. p3 is archived, p4 stands in the
    // unlinked plot, and p5 is a second herb that must not repeat the category.
    plant("p1", "basil", QStringLiteral("bed"));
    plant("p2", "kale", std::nullopt);
    db.plantings().update(PlantingsCompanion{.irrigationZoneId = QStringLiteral("iz")},
                          QStringLiteral("\"id\" = 'p2'"));
    plant("p3", "fig", QStringLiteral("bed"), PlantingStatus::archived);
    plant("p4", "oat", QStringLiteral("dry"));
    plant("p5", "mint", QStringLiteral("bed"));

    IrrigationZoneService service(db);
    EXPECT_EQ(service.cropCategories(QStringLiteral("iz")),
              (std::vector<PlantUse>{PlantUse::herb, PlantUse::vegetable}));
    // An unknown zone id gives an empty list, not an error.
    EXPECT_TRUE(service.cropCategories(QStringLiteral("missing")).empty());
}

} // namespace
} // namespace vd
