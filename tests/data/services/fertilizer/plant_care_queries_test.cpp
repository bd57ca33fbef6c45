#include "data/services/fertilizer/plant_care_queries.h"

#include "data/tables/soil_test_plantings_table.h"
#include "data/tables/soil_test_zones_table.h"
#include "support/plant_rows.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

class PlantCareQueriesTest : public ::testing::Test {
protected:
    void SetUp() override {
        addPlace(db(), QStringLiteral("home"));
        addPlace(db(), QStringLiteral("away"), QStringLiteral("Away"));
        addPlot(db(), QStringLiteral("bed"), QStringLiteral("home"), QStringLiteral("Bed 1"));
        addPlot(db(), QStringLiteral("far"), QStringLiteral("away"), QStringLiteral("Far bed"));
        db().zones().update(ZonesCompanion{.widthFt = 4.0, .lengthFt = 10.0}, QStringLiteral("id = 'bed'"));
        addPlantCrop(db(), {.id = QStringLiteral("tom"), .name = QStringLiteral("tomato")});
        addPlantCrop(
            db(),
            {.id = QStringLiteral("oyster"), .name = QStringLiteral("oyster"), .use = PlantUse::mushroom});
        addPlantRow(db(), {.id = QStringLiteral("p1"),
                           .varietyId = QStringLiteral("tom-unspec"),
                           .propertyId = QStringLiteral("home")});
        linkPlot(db(), QStringLiteral("p1"), QStringLiteral("bed"));
        addPlantRow(db(), {.id = QStringLiteral("loose"),
                           .varietyId = QStringLiteral("tom-unspec"),
                           .propertyId = QStringLiteral("home")});
        addPlantRow(db(), {.id = QStringLiteral("elsewhere"),
                           .varietyId = QStringLiteral("tom-unspec"),
                           .propertyId = QStringLiteral("away")});
    }
    GardenDatabase& db() { return temp.db(); }
    void addTest(const QString& id, std::optional<QDateTime> sampled, qint64 created,
                 std::optional<QString> plot = std::nullopt) {
        db().soilTests().insert(SoilTestsCompanion{.id = id,
                                                   .propertyId = QStringLiteral("home"),
                                                   .zoneId = plot,
                                                   .sampleLabel = id,
                                                   .sampledAt = sampled,
                                                   .createdAt = QDateTime::fromSecsSinceEpoch(created)});
    }
    QStringList taggedIds(const QString& planting) {
        QStringList out;
        for (const auto& t : PlantCareQueries(db()).taggedSoilTests(planting))
            out << t.id;
        return out;
    }
    TempDatabase temp;
};

TEST_F(PlantCareQueriesTest, TaggedTestsComeFromThePlantingItsPlotsAndThePlotsOwnTestsOnceEach) {
    EXPECT_TRUE(taggedIds(QStringLiteral("p1")).isEmpty());
    addTest(QStringLiteral("both"), day(2025, 5, 1), 1'700'000'000);
    db().soilTestPlantings().insert(
        SoilTestPlantingsCompanion{.soilTestId = QStringLiteral("both"), .plantingId = QStringLiteral("p1")});
    db().soilTestZones().insert(
        SoilTestZonesCompanion{.soilTestId = QStringLiteral("both"), .zoneId = QStringLiteral("bed")});
    addTest(QStringLiteral("own-plot"), std::nullopt, day(2025, 6, 1).toSecsSinceEpoch(),
            QStringLiteral("bed"));
    addTest(QStringLiteral("oldest"), day(2024, 1, 1), 1'800'000'000, QStringLiteral("bed"));
    addTest(QStringLiteral("other"), day(2026, 1, 1), 1'700'000'000);
    // The undated test sorts by its creation time among the dated ones.
    EXPECT_EQ(taggedIds(QStringLiteral("p1")),
              (QStringList{QStringLiteral("own-plot"), QStringLiteral("both"), QStringLiteral("oldest")}));
}

TEST_F(PlantCareQueriesTest, TargetChoicesAreThisPropertysPlotsAndItsPlantingsInNoPlot) {
    const auto choices = PlantCareQueries(db()).fertilizerTargetChoices(QStringLiteral("home"));
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_EQ(choices[0].targetType, EntityType::zone);
    EXPECT_EQ(choices[0].targetId, QStringLiteral("bed"));
    EXPECT_EQ(choices[0].label, QStringLiteral("Bed 1"));
    EXPECT_EQ(choices[0].areaSqft, 40.0);
    EXPECT_EQ(choices[1].targetType, EntityType::planting);
    EXPECT_EQ(choices[1].targetId, QStringLiteral("loose"));
    EXPECT_EQ(choices[1].label, QStringLiteral("tomato"));
}

TEST_F(PlantCareQueriesTest, FertilizerCardIsLeftOutForMushroomsAndSoillessPlantings) {
    addPlantRow(db(), {.id = QStringLiteral("shrooms"), .varietyId = QStringLiteral("oyster-unspec")});
    addPlantRow(db(), {.id = QStringLiteral("hydro"), .varietyId = QStringLiteral("tom-unspec")});
    db().plantings().update(PlantingsCompanion{.hydroSystem = HydroSystem::kratky},
                            QStringLiteral("id = 'hydro'"));
    addPlantRow(db(), {.id = QStringLiteral("coir"), .varietyId = QStringLiteral("tom-unspec")});
    db().plantings().update(PlantingsCompanion{.growingMedium = GrowingMedium::otherSoilless},
                            QStringLiteral("id = 'coir'"));
    // A planting without its own medium in a hydroponic plot keeps the card.
    addPlot(db(), QStringLiteral("tank"), QStringLiteral("home"), QStringLiteral("Tank"), ZoneKind::bed,
            GrowingMedium::hydroponic);
    addPlantRow(db(), {.id = QStringLiteral("inTank"),
                       .varietyId = QStringLiteral("tom-unspec"),
                       .zoneId = QStringLiteral("tank")});
    PlantCareQueries q(db());
    for (const auto& [id, shown] :
         {std::pair{"p1", true}, std::pair{"shrooms", false}, std::pair{"hydro", false},
          std::pair{"coir", false}, std::pair{"inTank", true}})
        EXPECT_EQ(q.showsFertilizerCard(QString::fromLatin1(id)), shown) << id;
    // The hydroponic card also counts the plot's medium; a plot of soil does not make it soilless.
    addPlantRow(db(), {.id = QStringLiteral("inBed"),
                       .varietyId = QStringLiteral("tom-unspec"),
                       .zoneId = QStringLiteral("bed")});
    for (const auto& [id, shown] :
         {std::pair{"p1", false}, std::pair{"shrooms", false}, std::pair{"hydro", true},
          std::pair{"coir", true}, std::pair{"inTank", true}, std::pair{"inBed", false},
          std::pair{"no-such-planting", false}})
        EXPECT_EQ(q.showsHydroCard(QString::fromLatin1(id)), shown) << id;
}

TEST_F(PlantCareQueriesTest, NoRecommendationWithoutTheCrop) {
    EXPECT_FALSE(PlantCareQueries(db()).recommendation(QStringLiteral("missing"), {}));
}

} // namespace
} // namespace vd
