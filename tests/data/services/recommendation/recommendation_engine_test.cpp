#include "data/services/recommendation/public/recommendation_engine.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace vd {
namespace {

RecResult result(const QString& id, double score) {
    return RecResult{RecCandidate{id, id, std::nullopt, {}}, score, {}};
}

QStringList ids(const std::vector<RecResult>& results) {
    QStringList out;
    for (const auto& r : results)
        out << r.candidate.id;
    return out;
}

TEST(RecommendationEngineTest, TieHashIsFnv1aOverUtf16Units) {
    EXPECT_EQ(recTieHash(QString()), 2166136261u);
    EXPECT_EQ(recTieHash(QStringLiteral("é")), 0x6C0B6C44u); // one UTF-16 unit, not two UTF-8 bytes
    EXPECT_LT(recTieHash(QStringLiteral("crop-2")), recTieHash(QStringLiteral("crop-1")));
}

TEST(RecommendationEngineTest, TopResultsOrdersByScoreThenTieHashWhateverTheInputOrder) {
    const std::vector<RecResult> a{result("crop-1", 5), result("crop-2", 5), result("crop-3", 9)};
    const std::vector<RecResult> b{result("crop-2", 5), result("crop-3", 9), result("crop-1", 5)};
    const QStringList expected{"crop-3", "crop-2", "crop-1"};
    EXPECT_EQ(ids(topResults(a, 10)), expected);
    EXPECT_EQ(ids(topResults(b, 10)), expected);
    EXPECT_EQ(ids(a), (QStringList{"crop-1", "crop-2", "crop-3"})) << "the input is left as it was";
}

TEST(RecommendationEngineTest, TopResultsLimits) {
    const std::vector<RecResult> three{result("a", 1), result("b", 2), result("c", 3)};
    struct Case {
        std::vector<RecResult> input;
        int limit;
        QStringList expected;
    };
    const Case cases[] = {
        {{}, 5, {}}, {three, 0, {}}, {three, -1, {}}, {three, 2, {"c", "b"}}, {three, 10, {"c", "b", "a"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ids(topResults(c.input, c.limit)), c.expected) << c.limit;
}

TEST(RecommendationEngineTest, ScorerBuildsNothingWithoutSignalsAndSumsContributions) {
    RecScorer empty(RecCandidate{"x", "X", std::nullopt, {}});
    EXPECT_FALSE(empty.build());

    RecScorer explainsOnly(RecCandidate{"x", "X", std::nullopt, {}});
    explainsOnly.add(RecSignal{"On your wishlist", 1.0, 0.0, RecSourced{"wishlist_items", "you", {}}, true});
    ASSERT_TRUE(explainsOnly.build());
    EXPECT_EQ(explainsOnly.build()->score, 0.0);

    RecScorer s(RecCandidate{"x", "X", std::nullopt, {}});
    s.add(RecSignal{"A", 0.5, 10, RecSourced{"hardiness_zone_min", "catalog", {}}, true});
    s.add(RecSignal{"B", 1.0, 5, RecHeuristic{"guess"}, true});
    EXPECT_TRUE(s.hasSignalForField("hardiness_zone_min"));
    EXPECT_FALSE(s.hasSignalForField("hardiness_zone"));
    EXPECT_DOUBLE_EQ(s.build()->score, 10.0);
}

TEST(RecommendationEngineTest, ChipsByContributionWeightZeroLastEstimatesMarked) {
    RecResult r = result("x", 0);
    r.signals = {
        RecSignal{"wish", 1.0, 0.0, RecSourced{"wishlist_items", "you", {}}, true},
        RecSignal{"hidden", 1.0, 50, RecSourced{"f", "s", {}}, false},
        RecSignal{"small", 0.2, 10, RecHeuristic{"how"}, true},
        RecSignal{"big", 1.0, 5, RecSourced{"f", "s", {}}, true},
        RecSignal{"also small", 1.0, 2, RecSourced{"f", "s", {}}, true},
    };
    QStringList chips;
    for (const auto& c : r.chips())
        chips << c.displayText();
    EXPECT_EQ(chips, (QStringList{"big", "≈ small", "also small", "wish"}));

    RecResult none = result("y", 0);
    none.signals = {RecSignal{"hidden", 1.0, 5, RecSourced{"f", "s", {}}, false}};
    EXPECT_TRUE(none.chips().empty());
}

} // namespace
} // namespace vd
