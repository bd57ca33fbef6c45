#include "data/services/advisories/public/hydro_targets.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

TEST(HydroTargets, NamesMatchTheirEntryExactlyOrByAWholeLeadingOrTrailingWord) {
    const std::vector<std::pair<QString, std::optional<double>>> ecMinOf{
        {QStringLiteral("Lettuce"), 1.2},
        {QStringLiteral("Butterhead lettuce"), 1.2},
        {QStringLiteral("lettuce, romaine"), 1.2},
        {QStringLiteral("Pepperoncini"), std::nullopt},
        {QStringLiteral("Hot pepper"), 0.8},
        {QStringLiteral("  Strawberry spinach "), 1.8}, // spinach comes before strawberry
        {QStringLiteral("Okra"), std::nullopt},
    };
    for (const auto& [name, ecMin] : ecMinOf) {
        const auto t = hydroTargetsForCrop(name);
        ASSERT_EQ(t.has_value(), ecMin.has_value()) << name.toStdString();
        if (t) {
            EXPECT_DOUBLE_EQ(t->ecMin, *ecMin) << name.toStdString();
        }
    }
    EXPECT_EQ(hydroTargetsForCrop(QStringLiteral("Strawberry spinach"))->phMax, 7.0);
    EXPECT_EQ(hydroSuitabilityFor(QStringLiteral("sweet bell pepper")), HydroSuitability::workable);
    EXPECT_EQ(hydroSuitabilityFor(QStringLiteral("Pak choi")), HydroSuitability::excellent);
    EXPECT_EQ(hydroSuitabilityFor(QStringLiteral("Okra")), std::nullopt);
}

TEST(HydroTargets, OnlyTomatoCarriesAStagedNote) {
    const auto tomato = hydroTargetsForCrop(QStringLiteral("tomato"));
    ASSERT_TRUE(tomato && tomato->note);
    EXPECT_TRUE(tomato->note->startsWith(QStringLiteral(
        "Run nearer the low end for seedlings and raise toward the high end as trusses set fruit (")));
    EXPECT_TRUE(tomato->note->contains(QStringLiteral("2.4 dS/m")));
    EXPECT_EQ(tomato->citation, QStringLiteral("Oklahoma State University Extension HLA-6722"));
    EXPECT_FALSE(hydroTargetsForCrop(QStringLiteral("lettuce"))->note.has_value());
}

} // namespace
} // namespace vd
