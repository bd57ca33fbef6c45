#include "data/services/apiary/public/hive_genetics_verdict.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

TEST(HiveGeneticsVerdict, TheBoundsAndTheMinimumSamples) {
    struct Case {
        std::int64_t own;
        std::int64_t minimum;
        double composite;
        GeneticsVerdict verdict;
    };
    for (const Case& c :
         {Case{6, 6, 4.0, GeneticsVerdict::strong}, Case{5, 6, 4.0, GeneticsVerdict::insufficient},
          Case{6, 6, 2.5, GeneticsVerdict::problematic}, Case{6, 6, 2.51, GeneticsVerdict::average},
          Case{6, 6, 3.99, GeneticsVerdict::average}, Case{6, 6, 1.0, GeneticsVerdict::problematic},
          // A stored minimum below 1 counts as 1.
          Case{0, 0, 5.0, GeneticsVerdict::insufficient}, Case{0, -4, 5.0, GeneticsVerdict::insufficient},
          Case{1, 0, 5.0, GeneticsVerdict::strong}})
        EXPECT_EQ(geneticsVerdict(c.own, c.minimum, c.composite), c.verdict)
            << c.own << ' ' << c.minimum << ' ' << c.composite;
}

TEST(HiveGeneticsVerdict, TheWeightedCompositeDropsMissingScoresWithTheirWeights) {
    HiveGenetics g;
    g.temperamentScore = 5;
    g.swarmScore = 1;
    EXPECT_NEAR(geneticsComposite(g, true), 4.2, 1e-9);
    EXPECT_NEAR(geneticsComposite(g, false), 3.0, 1e-9);
    EXPECT_EQ(geneticsVerdict(6, 6, geneticsComposite(g, true)), GeneticsVerdict::strong);
    HiveGenetics swarmOnly;
    swarmOnly.swarmScore = 3.5;
    EXPECT_NEAR(geneticsComposite(swarmOnly, true), 3.5, 1e-9);
    EXPECT_NEAR(geneticsComposite(swarmOnly, false), 3.5, 1e-9);
}

TEST(HiveGeneticsVerdict, BarsFillAndColourByScore) {
    EXPECT_EQ(geneticsBarTone(2.0), GeneticsBarTone::error);
    EXPECT_EQ(geneticsBarTone(2.1), GeneticsBarTone::tertiary);
    EXPECT_EQ(geneticsBarTone(4.0), GeneticsBarTone::primary);
    EXPECT_DOUBLE_EQ(geneticsBarFill(1.0), 0.0);
    EXPECT_DOUBLE_EQ(geneticsBarFill(5.0), 1.0);
    EXPECT_DOUBLE_EQ(geneticsBarFill(7.0), 1.0);
    EXPECT_DOUBLE_EQ(geneticsBarFill(std::nullopt), 0.0);
}

} // namespace
} // namespace vd
