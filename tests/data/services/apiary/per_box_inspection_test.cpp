/*
 * Pins the JSON form of the frame counts kept per hive box: what parsing accepts, what is written
 * back, and how totals and emptiness treat a blank box as against a zero. Text that cannot be read
 * yields a breakdown without boxes instead of an exception, so callers need no error path for it.
 * The last test covers the labels shown for the boxes of a hive's equipment.
 */
#include "data/services/apiary/public/per_box_inspection.h"

#include "l10n/app_localizations.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

TEST(PerBoxInspection, AnythingMalformedReadsAsTheEmptyBreakdown) {
    const char* const texts[] = {
        "",
        "   ",
        "[]",
        "{}",
        "{\"boxes\":{}}",
        "not json",
        // A quoted number anywhere spoils the whole text.
        "{\"boxes\":[{\"pos\":0,\"bees\":\"8\"}]}",
        "{\"boxes\":[{\"pos\":\"0\",\"bees\":8}]}",
    };
    for (const char* t : texts)
        EXPECT_TRUE(PerBoxInspection::parse(QString::fromUtf8(t)).boxes().empty()) << t;
    EXPECT_TRUE(PerBoxInspection::parse(std::nullopt).boxes().empty());
}

TEST(PerBoxInspection, ReadsPositionsTruncatedSkipsStrayElementsAndALaterDuplicateWins) {
    // The element without "pos" and the bare 5 are dropped while their neighbours survive, and
    // position 1.9 becomes 1. The counts stand in the order bees, brood, honey.
    const auto mixed = PerBoxInspection::parse(
        QStringLiteral("{\"boxes\":[{\"pos\":0,\"bees\":8},{\"bees\":2},5,{\"pos\":1.9,\"honey\":3}]}"));
    ASSERT_EQ(mixed.boxes().size(), 2u);
    EXPECT_EQ(mixed.boxes()[0], (std::pair<int, BoxCounts>{0, {8.0, std::nullopt, std::nullopt}}));
    EXPECT_EQ(mixed.boxes()[1], (std::pair<int, BoxCounts>{1, {std::nullopt, std::nullopt, 3.0}}));

    // The later entry for position 1 replaces the bees, 2 by 5, but keeps the earlier entry's
    // place. Boxes therefore stay in order of first appearance, 1 before 0, and are not sorted by
    // position.
    const auto twice = PerBoxInspection::parse(
        QStringLiteral("{\"boxes\":[{\"pos\":1,\"bees\":2},{\"pos\":0,\"bees\":1},{\"pos\":1,\"bees\":5}]}"));
    ASSERT_EQ(twice.boxes().size(), 2u);
    EXPECT_EQ(twice.boxes()[0].first, 1);
    EXPECT_EQ(twice.boxes()[0].second.bees, 5.0);
    EXPECT_EQ(twice.toJsonString(),
              QStringLiteral("{\"boxes\":[{\"pos\":1,\"bees\":5.0},{\"pos\":0,\"bees\":1.0}]}"));
}

TEST(PerBoxInspection, WritesEveryBoxWithItsFractionAndTotalsCountZeros) {
    // Three boxes, only the second filled: three entries, the blank ones with "pos" alone.
    const PerBoxInspection three({{0, {}}, {1, {8.0, 5.5, std::nullopt}}, {2, {}}});
    EXPECT_EQ(three.toJsonString(),
              QStringLiteral("{\"boxes\":[{\"pos\":0},{\"pos\":1,\"bees\":8.0,\"brood\":5.5},{\"pos\":2}]}"));
    EXPECT_FALSE(three.isEmpty());
    EXPECT_EQ(three.totalBees(), 8.0);
    // No box has a honey count, so the total is absent and not 0; a recorded 0.0, as below, does
    // give a total and makes the breakdown non-empty.
    EXPECT_EQ(three.totalHoney(), std::nullopt);
    const PerBoxInspection zeros({{0, {0.0, std::nullopt, std::nullopt}}});
    EXPECT_FALSE(zeros.isEmpty());
    EXPECT_EQ(zeros.totalBees(), 0.0);
    EXPECT_TRUE(PerBoxInspection({{0, {}}, {1, {}}}).isEmpty());
}

TEST(PerBoxInspection, BoxLabelsCountPerFrameSize) {
    HiveEquipment equipment;
    equipment.boxes = {{FrameSize::deep, 10, HiveBoxRole::brood},
                       {FrameSize::medium, 10, HiveBoxRole::brood},
                       {FrameSize::medium, 10, HiveBoxRole::super_},
                       {FrameSize::shallow, 10, HiveBoxRole::super_}};
    // The number runs per frame size across both roles: the medium super is 2 because a medium
    // brood box comes before it, while the shallow super starts at 1.
    EXPECT_EQ(boxLabels(AppLocalizations::ofOrTemplate(), equipment),
              (QStringList{"Deep 1", "Medium 1", "Medium super 2", "Shallow super 1"}));
}

} // namespace
} // namespace vd
