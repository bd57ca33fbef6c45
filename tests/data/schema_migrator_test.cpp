/*
 * Runs legacy winter config text through SchemaMigrator::equipmentJsonFromLegacyWinterConfig and
 * compares the resulting JSON as an exact string, so key order and spacing count. Input that
 * yields no box must give nullopt, not an empty boxes array.
 */
#include "data/schema_migrator.h"

#include <gtest/gtest.h>

using vd::SchemaMigrator;

TEST(LegacyWinterConfig, BuildsEquipmentJson) {
    struct Case {
        const char* config;
        const char* expected; // nullptr: no equipment
    };
    // A count expands into that many separate entries: deep 2 gives two brood boxes, and the
    // string "1" counts like a number.
    const Case cases[] = {
        {R"({"deep": 2, "medium": "1"})",
         R"({"unit":"frame","boxes":[{"size":"deep","frames":10,"role":"brood"},{"size":"deep","frames":10,"role":"brood"},{"size":"medium","frames":10,"role":"super_"}]})"},
        {R"({"shallow": 1, "notes": "windbreak"})", R"({"unit":"frame","boxes":[{"size":"shallow","frames":10,"role":"super_"}]})"},
        {R"({"deep": 0})", nullptr},
        {R"({"deep": -3})", nullptr},
        {R"({"deep": 2.5})", nullptr},
        {R"([1, 2])", nullptr},
        {"not json", nullptr},
        {"   ", nullptr},
    };
    for (const auto& c : cases) {
        const auto got = SchemaMigrator::equipmentJsonFromLegacyWinterConfig(QString::fromUtf8(c.config));
        if (c.expected)
            EXPECT_EQ(got.value_or("<none>").toStdString(), c.expected) << c.config;
        else
            EXPECT_FALSE(got.has_value()) << c.config;
    }
    EXPECT_FALSE(SchemaMigrator::equipmentJsonFromLegacyWinterConfig(std::nullopt).has_value());
}

TEST(LegacyWinterConfig, ClampsToTwentyBoxes) {
    const auto got = SchemaMigrator::equipmentJsonFromLegacyWinterConfig(QStringLiteral(R"({"deep": 35})"));
    ASSERT_TRUE(got.has_value());
    // The quoted word occurs once per box, in its size, so 35 requested boxes must leave exactly
    // 20 matches.
    EXPECT_EQ(got->count(QStringLiteral("\"deep\"")), 20);
}
