#include "data/services/fertilizer/fertilizer_target_queries.h"

#include "support/plant_rows.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

class FertilizerTargetQueriesTest : public ::testing::Test {
protected:
    void SetUp() override {
        addPlace(db(), QStringLiteral("home"));
        addPlantCrop(db(), {.id = QStringLiteral("tom"), .name = QStringLiteral("Tomato")});
        addPlantRow(db(), {.id = QStringLiteral("p1"), .varietyId = QStringLiteral("tom-unspec")});
    }
    GardenDatabase& db() { return temp.db(); }
    void addSizedPlot(const QString& id, std::optional<double> width, std::optional<double> length,
                      std::optional<double> area) {
        db().zones().insert(ZonesCompanion{.id = id,
                                           .propertyId = QStringLiteral("home"),
                                           .name = id,
                                           .kind = ZoneKind::bed,
                                           .widthFt = width,
                                           .lengthFt = length,
                                           .areaSqftOverride = area});
    }
    TempDatabase temp;
};

TEST_F(FertilizerTargetQueriesTest, APlantingIsLabelledWithItsCrop) {
    FertilizerTargetQueries queries(db());
    const FertTarget target = queries.plantingTarget(QStringLiteral("p1"));
    EXPECT_EQ(target.targetType, EntityType::planting);
    EXPECT_EQ(target.targetId, QStringLiteral("p1"));
    EXPECT_EQ(target.label, QStringLiteral("Tomato"));
    EXPECT_FALSE(target.areaSqft);
    // A planting that is gone is still the target, only without a label.
    EXPECT_FALSE(queries.plantingTarget(QStringLiteral("gone")).label);
}

TEST_F(FertilizerTargetQueriesTest, APlotCarriesItsNameAndArea) {
    addSizedPlot(QStringLiteral("measured"), 4, 10, std::nullopt);
    addSizedPlot(QStringLiteral("overridden"), 4, 10, 25);
    addSizedPlot(QStringLiteral("unmeasured"), 4, std::nullopt, std::nullopt);
    FertilizerTargetQueries queries(db());
    struct Case {
        const char* plot;
        std::optional<double> area;
    };
    for (const Case& c :
         {Case{"measured", 40.0}, Case{"overridden", 25.0}, Case{"unmeasured", std::nullopt}}) {
        SCOPED_TRACE(c.plot);
        const auto target = queries.plotTarget(QString::fromLatin1(c.plot));
        ASSERT_TRUE(target);
        EXPECT_EQ(target->targetType, EntityType::zone);
        EXPECT_EQ(target->label, QString::fromLatin1(c.plot));
        EXPECT_EQ(target->areaSqft, c.area);
    }
    EXPECT_FALSE(queries.plotTarget(QStringLiteral("gone")));
}

TEST_F(FertilizerTargetQueriesTest, AFertigationSetUpIsReadById) {
    db().fertigationSetups().insert({.id = QStringLiteral("tank"),
                                     .propertyId = QStringLiteral("home"),
                                     .name = QStringLiteral("Greenhouse tank"),
                                     .attachedUnitKey = QStringLiteral("irrigationZone:z1"),
                                     .tankGal = 5.0,
                                     .dilutionRatio = 100,
                                     .systemFlowGph = 60.0});
    FertilizerTargetQueries queries(db());
    EXPECT_EQ(queries.fertigationSetup(QStringLiteral("tank"))->name, QStringLiteral("Greenhouse tank"));
    EXPECT_FALSE(queries.fertigationSetup(QStringLiteral("gone")));
}

} // namespace
} // namespace vd
