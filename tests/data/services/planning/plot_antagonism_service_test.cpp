/*
 * Checks when a plot earns the folklore note about alliums and legumes growing together. Each
 * question gives a crop name and family, and the answer depends on the plantings linked to the one
 * bed, so the test adds plantings step by step and asks again as the bed fills.
 */
#include "data/services/planning/plot_antagonism_service.h"

#include "support/planning_rows.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

class PlotAntagonismTest : public ::testing::Test {
protected:
    void SetUp() override {
        addPlanningPlace(db());
        addPlanningPlot(db(), QStringLiteral("bed"));
        // Basil has no family, which covers crops that cannot belong to either group.
        for (const auto& [id, name, family] :
             std::vector<std::tuple<QString, QString, std::optional<RotationFamily>>>{
                 {QStringLiteral("bean"), QStringLiteral("Bush Bean"), RotationFamily::fabaceae},
                 {QStringLiteral("pea"), QStringLiteral("Pea"), RotationFamily::fabaceae},
                 {QStringLiteral("onion"), QStringLiteral("Onion"), RotationFamily::alliaceae},
                 {QStringLiteral("basil"), QStringLiteral("Basil"), std::nullopt}})
            addPlanCrop(db(), {.id = id, .name = name, .family = family});
    }
    GardenDatabase& db() { return temp.db(); }
    // Status defaults to active, so calls name it only where a planned or archived planting
    // matters.
    void in(const QString& id, const QString& crop, PlantingStatus status = PlantingStatus::active) {
        addPlantingIn(db(), {.id = id, .varietyId = unspecified(crop), .status = status},
                      {QStringLiteral("bed")});
    }
    std::optional<QString> note(const QString& crop, std::optional<RotationFamily> family) {
        return folkAntagonismNoteForZone(db(), crop, family, QStringLiteral("bed"));
    }
    TempDatabase temp;
};

TEST_F(PlotAntagonismTest, AlliumsAndLegumesOnly) {
    // If the archived onion counted, Pea would get a note here. Onion gets none either, as the bed
    // holds no legume yet.
    in(QStringLiteral("o"), QStringLiteral("onion"), PlantingStatus::archived);
    EXPECT_FALSE(note(QStringLiteral("Pea"), RotationFamily::fabaceae)) << "archived plantings do not count";
    EXPECT_FALSE(note(QStringLiteral("Onion"), RotationFamily::alliaceae));

    in(QStringLiteral("b"), QStringLiteral("bean"), PlantingStatus::planned);
    in(QStringLiteral("p"), QStringLiteral("pea"));
    // Garlic is not among the stored crops: its name and family come from the caller. Both legumes
    // would qualify, and Bush Bean is named because it was added first. It is only planned, so
    // planned plantings count like growing ones.
    EXPECT_EQ(note(QStringLiteral("Garlic"), RotationFamily::alliaceae),
              QStringLiteral(
                  "Gardening folklore says Garlic and Bush Bean don't do well together, though university "
                  "extension experts disagree on whether that's true. You may wish to keep an eye on both "
                  "if you plant them in the same plot to see how they do in your conditions."));
    EXPECT_FALSE(note(QStringLiteral("Basil"), std::nullopt));
    EXPECT_FALSE(note(QStringLiteral("Carrot"), RotationFamily::apiaceae));

    // The same crop already there is skipped; the first antagonist in the plot is named.
    in(QStringLiteral("o2"), QStringLiteral("onion"));
    // The bed now holds an onion and two legumes. The onion must not hide the legumes, so the note
    // still names Bush Bean.
    EXPECT_TRUE(
        note(QStringLiteral("Onion"), RotationFamily::alliaceae)->contains(u"says Onion and Bush Bean"));
}

} // namespace
} // namespace vd
