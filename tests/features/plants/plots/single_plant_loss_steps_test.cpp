#include "features/plants/plots/single_plant_loss_steps.h"

#include "features/plants/plant_labels.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using Step = SinglePlantLossSteps::Step;

TEST(SinglePlantLossSteps, WhereTheSheetOpens) {
    struct Case {
        std::int64_t count;
        std::optional<std::vector<ArchivedReason>> preset;
        Step step;
        std::int64_t partial;
        bool backOnReason;
    };
    const std::vector<Case> cases{
        {5, std::nullopt, Step::quantity, 3, true}, {2, std::nullopt, Step::quantity, 1, true},
        {1, std::nullopt, Step::category, 1, true}, {1, deathReasons(), Step::reason, 1, false},
        {0, std::nullopt, Step::category, 1, true},
    };
    for (const auto& c : cases) {
        const SinglePlantLossSteps steps(c.count, c.preset);
        EXPECT_EQ(steps.step(), c.step) << c.count;
        EXPECT_EQ(steps.partial(), c.partial) << c.count;
        EXPECT_EQ(steps.hasBackOnReason(), c.backOnReason) << c.count;
    }
}

TEST(SinglePlantLossSteps, PresetTitlesAndAnswers) {
    EXPECT_EQ(SinglePlantLossSteps(1, deathReasons()).reasonTitle(), QStringLiteral("Cause of death"));
    EXPECT_EQ(SinglePlantLossSteps(1, otherArchiveReasons()).reasonTitle(),
              QStringLiteral("Why archive this plant?"));
    const SinglePlantLossSteps one(1, std::nullopt);
    EXPECT_EQ(one.pick(ArchivedReason::harvestedOut).quantity, 1);
}

TEST(SinglePlantLossSteps, PartialStaysInRangeAndAllAfterBackIsTheWholeCount) {
    SinglePlantLossSteps steps(5, std::nullopt);
    steps.startPartial();
    for (int i = 0; i < 4; ++i)
        steps.stepPartial(1);
    EXPECT_EQ(steps.partial(), 5);
    for (int i = 0; i < 9; ++i)
        steps.stepPartial(-1);
    EXPECT_EQ(steps.partial(), 1);
    steps.stepPartial(1);
    steps.confirmPartial();
    EXPECT_EQ(steps.step(), Step::category);
    EXPECT_EQ(steps.pick(ArchivedReason::removed).quantity, 2);
    steps.back();
    EXPECT_EQ(steps.step(), Step::quantity);
    steps.all();
    steps.showDeathCauses();
    EXPECT_EQ(steps.reasonTitle(), QStringLiteral("Cause of death"));
    EXPECT_EQ(steps.pick(ArchivedReason::killedByPests).quantity, 5);
}

} // namespace
} // namespace vd
