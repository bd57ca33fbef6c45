#include "data/services/catalogue/public/variety_facts.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

Variety factsVariety(const QString& id, bool isDefault = false) {
    Variety v;
    v.id = id;
    v.cropId = QStringLiteral("c");
    v.name = isDefault ? QStringLiteral("Unspecified") : id;
    v.isDefault = isDefault;
    return v;
}

Crop annual() {
    Crop c;
    c.id = QStringLiteral("c");
    c.name = QStringLiteral("Bean");
    c.isPerennial = false;
    return c;
}

TEST(VarietyFactsMerge, FillsEachMissingFactFromTheDefault) {
    Variety named = factsVariety(QStringLiteral("n"));
    named.daysToMaturity = 70;
    named.plantSpacing = QString(); // present though empty: kept
    Variety fallback = factsVariety(QStringLiteral("d"), true);
    fallback.plantSpacing = QStringLiteral("18 in");
    fallback.seedDepth = QStringLiteral("1 in");
    fallback.hardinessZoneMin = QStringLiteral("5");
    fallback.hardinessZoneMax = QStringLiteral("9");
    const Variety merged = mergeCropDefaultFacts(named, fallback);
    EXPECT_EQ(varietyFacts(annual(), merged),
              (std::vector<VarietyFact>{{QStringLiteral("Days to maturity"), QStringLiteral("70 days")},
                                        {QStringLiteral("Spacing"), QString()},
                                        {QStringLiteral("Hardiness"), QStringLiteral("Zone 5–9")},
                                        {QStringLiteral("Seed depth"), QStringLiteral("1 in")}}));
    EXPECT_EQ(mergeCropDefaultFacts(fallback, named), fallback);
}

TEST(VarietyFactsMerge, DaysAndZonesReadAsGrowersWriteThem) {
    Variety v = factsVariety(QStringLiteral("v"));
    v.daysToMaturityMax = 75;
    EXPECT_FALSE(maturityDaysText(v));
    v.daysToMaturity = 60;
    EXPECT_EQ(maturityDaysText(v), QStringLiteral("60–75 days"));
    v.daysToMaturityMax = 60;
    EXPECT_EQ(maturityDaysText(v), QStringLiteral("60 days"));
    v.hardinessZoneMin = QStringLiteral("7");
    v.hardinessZoneMax = QStringLiteral("7");
    EXPECT_EQ(hardinessZoneLabel(v), QStringLiteral("Zone 7"));
    v.hardinessZoneMin.reset();
    v.hardinessZoneMax = QStringLiteral("9");
    EXPECT_EQ(hardinessZoneLabel(v), QStringLiteral("Zone 9"));
}

TEST(VarietyFactsMerge, SoilPhWordsBecomeARangeWithAHint) {
    const std::vector<std::pair<const char*, std::optional<QString>>> cases = {
        {"acidic, neutral", QStringLiteral("Acidic to neutral (pH < 8)")},
        {"acidic", QStringLiteral("Acidic (pH < 6)")},
        {"Neutral", QStringLiteral("Neutral (pH 6–8)")},
        {"neutral, alkaline", QStringLiteral("Neutral to alkaline (pH > 6)")},
        {"alkaline, acidic", QStringLiteral("Acidic to alkaline")},
        {"acidic, neutral, alkaline", QStringLiteral("Acidic to alkaline")},
        {"loam", QStringLiteral("loam (pH 6–8)")},
        {" , ,", std::nullopt},
        {"6.2-6.8", QStringLiteral("6.2-6.8")},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(soilPhLabel(QString::fromUtf8(text)), expected) << text;
    EXPECT_FALSE(soilPhLabel(std::nullopt));
}

TEST(VarietyFactsMerge, SourcesCombineByNameVarietyFirst) {
    Variety named = factsVariety(QStringLiteral("n"));
    named.sourcesJson = QStringLiteral(R"([{"name":"A","url":"https://a.example"}])");
    Variety fallback = factsVariety(QStringLiteral("d"), true);
    fallback.sourceName = QStringLiteral("B");
    const Variety merged = mergeCropDefaultFacts(named, fallback);
    EXPECT_EQ(varietySources(merged),
              (std::vector<FactSource>{{QStringLiteral("A"), QStringLiteral("https://a.example")},
                                       {QStringLiteral("B"), std::nullopt}}));

    Variety same = factsVariety(QStringLiteral("s"));
    same.sourceName = QStringLiteral("B");
    EXPECT_EQ(mergeCropDefaultFacts(same, fallback).sourcesJson, std::nullopt);

    Variety broken = factsVariety(QStringLiteral("x"));
    broken.sourcesJson = QStringLiteral(R"([{"name":3}])");
    broken.sourceName = QStringLiteral("C");
    EXPECT_EQ(varietySources(broken), (std::vector<FactSource>{{QStringLiteral("C"), std::nullopt}}));
}

TEST(VarietyFactsMerge, GrowInfoIgnoresLatinNameLongestDaysAndSources) {
    Variety v = factsVariety(QStringLiteral("v"), true);
    v.latinName = QStringLiteral("Phaseolus");
    v.daysToMaturityMax = 80;
    v.sourceName = QStringLiteral("A");
    v.notes = QString();
    EXPECT_FALSE(varietyHasGrowInfo(v));
    v.chillHours = QStringLiteral("400");
    EXPECT_TRUE(varietyHasGrowInfo(v));
}

} // namespace
} // namespace vd
