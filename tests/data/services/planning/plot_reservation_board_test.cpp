#include "data/services/planning/plot_reservation_board_service.h"

#include "support/planning_rows.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using test::addPlanCrop;
using test::addPlantingIn;

class PlotReservationBoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::addPlanningPlace(db());
        addPlanCrop(db(), {.id = "apple", .name = "Apple", .perennial = true});
        addPlanCrop(db(), {.id = "bean", .name = "Bean", .family = RotationFamily::fabaceae});
    }
    GardenDatabase& db() { return m_file.db(); }
    QStringList visibleIds() {
        QStringList out;
        for (const auto& z : PlotReservationBoardService(db()).load().visiblePlots())
            out << z.id;
        return out;
    }
    test::TempDatabase m_file;
};

TEST_F(PlotReservationBoardTest, PlotsWhereOnlyPerennialsGrowAreHiddenUntilSomethingIsReserved) {
    for (const char* id : {"a-orchard", "b-mixed", "c-empty", "d-planned-perennial"})
        test::addPlanningPlot(db(), id);
    addPlantingIn(db(), {.id = "apple1", .varietyId = "apple-unspec"}, {"a-orchard"});
    addPlantingIn(db(), {.id = "apple2", .varietyId = "apple-unspec"}, {"b-mixed"});
    addPlantingIn(db(), {.id = "bean1", .varietyId = "bean-unspec"}, {"b-mixed"});
    addPlantingIn(db(), {.id = "apple3", .varietyId = "apple-unspec", .status = PlantingStatus::planned},
                  {"d-planned-perennial"});
    EXPECT_EQ(visibleIds().join(','), "b-mixed,c-empty,d-planned-perennial");
    addPlantingIn(db(), {.id = "bean2", .varietyId = "bean-unspec", .status = PlantingStatus::planned},
                  {"a-orchard"});
    EXPECT_EQ(visibleIds().join(','), "a-orchard,b-mixed,c-empty,d-planned-perennial");
}

TEST_F(PlotReservationBoardTest, ReservingACropFindsItsDefaultVarietyByTheFlagOrMakesOne) {
    test::addPlanningPlot(db(), "bed");
    // A default variety under another name.
    db().crops().insert(CropsCompanion{.id = "kale", .name = "Kale"});
    db().varieties().insert(VarietiesCompanion{.id = "kale-red", .cropId = "kale", .name = "Red Russian"});
    db().varieties().insert(
        VarietiesCompanion{.id = "kale-default", .cropId = "kale", .name = "Any kale", .isDefault = true});
    // No variety at all.
    db().crops().insert(CropsCompanion{.id = "okra", .name = "Okra"});
    PlotReservationBoardService service(db());
    EXPECT_EQ(service.reserveCrop("kale", "bed"), "kale-default");
    const QString made = service.reserveCrop("okra", "bed");
    const auto variety = db().varieties().findById(made);
    ASSERT_TRUE(variety);
    EXPECT_EQ(variety->name, "Unspecified");
    EXPECT_TRUE(variety->isDefault);
    EXPECT_EQ(variety->cropId, "okra");
    // Both reservations are planned plantings linked to the bed.
    const auto board = service.load();
    const auto rows = board.occupantsOf("bed");
    ASSERT_EQ(rows.size(), 2u);
    for (const auto& r : rows)
        EXPECT_EQ(r.status, PlantingStatus::planned);
    // Reserving the crop again reuses the variety made.
    EXPECT_EQ(service.reserveCrop("okra", "bed"), made);
    EXPECT_EQ(db().varieties().count(QStringLiteral("crop_id = ?"), {QStringLiteral("okra")}), 1);
    EXPECT_THROW(service.reserveCrop("gone", "bed"), std::invalid_argument);
}

} // namespace
} // namespace vd
