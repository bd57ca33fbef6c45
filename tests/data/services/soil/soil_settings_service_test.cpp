#include "data/services/soil/soil_settings_service.h"

#include "data/errors.h"
#include "support/plant_rows.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

class SoilSettingsServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        addPlace(db(), QStringLiteral("home"), QStringLiteral("Home"), 1'700'000'000);
        addPlace(db(), QStringLiteral("cabin"), QStringLiteral("Cabin"), 1'800'000'000);
    }
    GardenDatabase& db() { return temp.db(); }
    Property place(const QString& id) { return *db().properties().findById(id); }

    TempDatabase temp;
};

TEST_F(SoilSettingsServiceTest, TheActivePlaceIsEditedOneColumnAtATime) {
    SoilSettingsService service(db());
    ASSERT_EQ(service.activeProperty()->id, QStringLiteral("cabin"));
    service.update(QStringLiteral("cabin"), {.phBand = SoilPhBand::alkaline});
    service.update(QStringLiteral("cabin"), {.waterEc = 2.0});
    service.update(QStringLiteral("cabin"), {.calcareous = true});
    auto cabin = place(QStringLiteral("cabin"));
    EXPECT_EQ(cabin.soilPhBand, SoilPhBand::alkaline);
    EXPECT_EQ(cabin.irrigationWaterEc, 2.0);
    EXPECT_EQ(cabin.soilCalcareous, true);
    EXPECT_FALSE(cabin.soilSodic);
    EXPECT_FALSE(place(QStringLiteral("home")).soilPhBand);

    service.update(QStringLiteral("cabin"), {.clearPhBand = true});
    cabin = place(QStringLiteral("cabin"));
    EXPECT_FALSE(cabin.soilPhBand);
    EXPECT_EQ(cabin.irrigationWaterEc, 2.0);
}

TEST_F(SoilSettingsServiceTest, ANegativeEcOrAMissingPlaceIsReported) {
    SoilSettingsService service(db());
    EXPECT_THROW(service.update(QStringLiteral("cabin"), {.waterEc = -1.0}), InvalidDataException);
    EXPECT_THROW(service.update(QStringLiteral("gone"), {.sodic = true}), StateError);
    EXPECT_NO_THROW(service.update(QStringLiteral("cabin"), {.waterEc = -1.0, .clearWaterEc = true}));
    EXPECT_FALSE(place(QStringLiteral("cabin")).irrigationWaterEc);
}

} // namespace
} // namespace vd
