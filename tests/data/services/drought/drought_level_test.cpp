#include "data/services/drought/public/drought_level.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

TEST(DroughtLevel, LabelsAndNames) {
    struct Case {
        DroughtLevel level;
        const char* shortLabel;
        const char* label;
    };
    const Case cases[] = {
        {DroughtLevel::none, "None", "No drought"},   {DroughtLevel::d0, "D0", "Abnormally dry"},
        {DroughtLevel::d1, "D1", "Moderate drought"}, {DroughtLevel::d2, "D2", "Severe drought"},
        {DroughtLevel::d3, "D3", "Extreme drought"},  {DroughtLevel::d4, "D4", "Exceptional drought"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DroughtLevelLabel::shortLabel(c.level), QLatin1String(c.shortLabel));
        EXPECT_EQ(DroughtLevelLabel::label(c.level), QLatin1String(c.label));
        EXPECT_EQ(DroughtLevelLabel::fromString(enumName(c.level)), c.level);
    }
    EXPECT_EQ(DroughtLevelLabel::fromString(QStringLiteral("D3")), DroughtLevel::d3);
    EXPECT_EQ(DroughtLevelLabel::fromString(QStringLiteral("severe")), DroughtLevel::none);
    EXPECT_EQ(DroughtLevelLabel::fromString(QStringLiteral("d3 ")), DroughtLevel::none);
    EXPECT_EQ(DroughtLevelLabel::fromString(std::nullopt), DroughtLevel::none);
}

TEST(DroughtLevel, FromTheSeverityIndex) {
    const std::pair<int, DroughtLevel> cases[] = {
        {-3, DroughtLevel::none}, {0, DroughtLevel::none}, {1, DroughtLevel::d0},   {100, DroughtLevel::d0},
        {101, DroughtLevel::d1},  {200, DroughtLevel::d1}, {201, DroughtLevel::d2}, {300, DroughtLevel::d2},
        {301, DroughtLevel::d3},  {400, DroughtLevel::d3}, {401, DroughtLevel::d4}, {500, DroughtLevel::d4},
    };
    for (const auto& [dsci, level] : cases)
        EXPECT_EQ(DroughtLevelLabel::fromDsci(dsci), level) << dsci;
}

} // namespace
} // namespace vd
