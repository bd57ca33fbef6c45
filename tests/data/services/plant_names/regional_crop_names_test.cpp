#include "data/services/plant_names/regional_crop_names.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace vd {
namespace {

TEST(RegionalCropNames, NamesFollowTheRegion) {
    struct Case {
        const char* name;
        std::optional<QString> region;
        const char* expected;
    };
    const std::vector<Case> cases{
        {"Eggplant", QStringLiteral("gb"), "Aubergine"},
        {"Eggplant", QStringLiteral("SA"), "Brinjal"},
        {"Eggplant", QStringLiteral("US"), "Eggplant"},
        {"Eggplant", std::nullopt, "Eggplant"},
        {"Eggplant", QStringLiteral("FR"), "Eggplant"},
        {"eggplant", QStringLiteral("GB"), "eggplant"},
        {"Winter Squash", QStringLiteral("GB"), "Winter Squash"},
        {"Melon", QStringLiteral("AU"), "Rockmelon"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(regionalCropName(QString::fromLatin1(c.name), c.region), QString::fromLatin1(c.expected))
            << c.name;
    EXPECT_EQ(cropDisplayName(QStringLiteral("  kale"), std::nullopt), QStringLiteral("Kale"));
    EXPECT_EQ(cropDisplayName(QStringLiteral("okra"), QStringLiteral("IN")), QStringLiteral("Okra"));
}

TEST(RegionalCropNames, TaggedCropsSinkOutsideTheirRegion) {
    struct Crop {
        QString name;
        QString tags; // empty: none
    };
    const std::vector<Crop> crops{{QStringLiteral("Dates"), QStringLiteral("gulf")},
                                  {QStringLiteral("basil"), QString()},
                                  {QStringLiteral("Apple"), QStringLiteral("nordic")},
                                  {QStringLiteral("Okra"), QStringLiteral("gulf, tropics")}};
    auto order = [&](std::optional<QString> region) {
        QStringList names;
        for (const auto& c : sortCropsForCatalog<Crop>(
                 crops, [](const Crop& c) { return c.name; }, region,
                 [](const Crop& c) {
                     return c.tags.isEmpty() ? std::nullopt : std::optional<QString>(c.tags);
                 }))
            names << c.name;
        return names;
    };
    EXPECT_EQ(order(QStringLiteral("AE")), (QStringList{QStringLiteral("basil"), QStringLiteral("Dates"),
                                                        QStringLiteral("Okra"), QStringLiteral("Apple")}));
    EXPECT_EQ(order(QStringLiteral("kw")), order(QStringLiteral("AE")));
    EXPECT_EQ(order(QStringLiteral("US")), (QStringList{QStringLiteral("basil"), QStringLiteral("Apple"),
                                                        QStringLiteral("Dates"), QStringLiteral("Okra")}));
    EXPECT_EQ(order(std::nullopt), order(QStringLiteral("US")));
}

} // namespace
} // namespace vd
