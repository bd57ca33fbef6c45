#include "data/services/recommendation/public/plant_recommender.h"
#include "data/services/recommendation/public/rec_texts.h"
#include "l10n/app_localizations.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

// What a recommender's text reads in English.
QString plantText(const RecText& text) {
    return RecTexts::text(lookupAppLocalizations(QStringLiteral("en")), text);
}

PlantCandidateFacts candidateCrop(const QString& id, PlantUse use = PlantUse::vegetable,
                                  GrowthHabit habit = GrowthHabit::herbaceous) {
    PlantCandidateFacts c;
    c.cropId = id;
    c.name = id;
    c.plantUse = use;
    c.habit = habit;
    return c;
}

std::optional<RecResult> only(const PlantRecInput& in) {
    const auto results = PlantRecommender::rank(in, 10);
    if (results.empty())
        return std::nullopt;
    EXPECT_EQ(results.size(), 1u);
    return results.front();
}

const RecSignal* signal(const RecResult& r, const QString& label) {
    for (const auto& s : r.signals)
        if (plantText(s.label) == label)
            return &s;
    return nullptr;
}

QStringList labels(const RecResult& r) {
    QStringList out;
    for (const auto& s : r.signals)
        out << plantText(s.label);
    return out;
}

// An input in which every candidate earns one "Edible" signal, so what a case adds shows.
PlantRecInput edibleInput(std::vector<PlantCandidateFacts> candidates) {
    PlantRecInput in;
    in.candidates = std::move(candidates);
    in.priorities = {PlantPriority::edibles};
    return in;
}

TEST(PlantRecommenderTest, NothingKnownListsNothing) {
    PlantRecInput in;
    in.candidates = {candidateCrop("Radish")};
    auto perennial = candidateCrop("Asparagus");
    perennial.isPerennial = true;
    in.candidates.push_back(perennial);
    EXPECT_TRUE(PlantRecommender::rank(in, 10).empty());

    in.priorities = {PlantPriority::perennials};
    EXPECT_TRUE(PlantRecommender::rank(in, 10).empty()) << "a perennial needs a known, fitting minimum zone";
}

TEST(PlantRecommenderTest, GrownCropsAreSkippedUnlessTheyNeedAPollinizer) {
    auto in = edibleInput({candidateCrop("c1"), candidateCrop("c2"), candidateCrop("c3")});
    in.candidates[1].name = QStringLiteral("Sweet  Corn");
    in.candidates[2].name = QStringLiteral("Apple");
    in.growingCropIds = {"c1", "c3"};
    in.growingNames = {"sweet corn"};
    in.pollinizerNeeds = {"Apple"};
    const auto results = PlantRecommender::rank(in, 10);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].candidate.id, "c3");
    EXPECT_TRUE(signal(results[0], "Plant one more for pollination"));
}

TEST(PlantRecommenderTest, InvasiveIsNeverListed) {
    auto in = edibleInput({candidateCrop("Mint")});
    in.candidates[0].latinName = QStringLiteral("  Mentha   spicata ");
    in.nativeByLatin.insert("mentha spicata", RecNativeStatus::invasive);
    EXPECT_TRUE(PlantRecommender::rank(in, 10).empty());
    in.nativeByLatin.insert("mentha spicata", RecNativeStatus::native);
    in.priorities = {PlantPriority::natives};
    ASSERT_TRUE(only(in));
    EXPECT_TRUE(signal(*only(in), "Native here"));
}

TEST(PlantRecommenderTest, SeasonLengthKeepsThreeWeeksOfSlack) {
    struct Case {
        int days;
        bool listed;
        bool slack;
    };
    for (const Case c : {Case{141, true, false}, Case{142, false, false}, Case{90, true, true}}) {
        auto in = edibleInput({candidateCrop("Melon")});
        in.candidates[0].daysToMaturity = c.days;
        in.growingSeasonDays = 120;
        const auto r = only(in);
        EXPECT_EQ(bool(r), c.listed) << c.days;
        if (r) {
            const auto* slack = signal(*r, "Matures in your season");
            EXPECT_EQ(bool(slack), c.slack) << c.days;
            if (slack) {
                EXPECT_DOUBLE_EQ(slack->value, 30.0 / 120.0);
            }
        }
    }
}

TEST(PlantRecommenderTest, PriorityWeightsAddUpToThirty) {
    auto in = edibleInput({candidateCrop("Bean")});
    auto& c = in.candidates[0];
    c.soilDrainage = QStringLiteral("Dry, well drained");
    c.plantUse = PlantUse::vegetable;
    // An annual, edible, drought-tolerant bean matches edibles, annuals and low water.
    in.priorities = {PlantPriority::edibles,    PlantPriority::natives, PlantPriority::ornamentalPollinator,
                     PlantPriority::perennials, PlantPriority::annuals, PlantPriority::lowWater};
    const auto r = only(in);
    ASSERT_TRUE(r);
    EXPECT_DOUBLE_EQ(signal(*r, "Edible")->weight, 60.0 / 7);
    EXPECT_DOUBLE_EQ(signal(*r, "Annual")->weight, 20.0 / 7);
    EXPECT_DOUBLE_EQ(signal(*r, "Drought-tolerant")->weight, 10.0 / 7);
    EXPECT_EQ(plantText(std::get<RecSourced>(signal(*r, "Drought-tolerant")->provenance).source), "catalog")
        << "no publisher is cited for data it never gave";
    in.priorities = {PlantPriority::annuals, PlantPriority::edibles};
    EXPECT_DOUBLE_EQ(signal(*only(in), "Annual")->weight, 20.0);
    EXPECT_DOUBLE_EQ(signal(*only(in), "Edible")->weight, 10.0);
}

TEST(PlantRecommenderTest, ChillBeforeHeat) {
    struct Case {
        QString chill;
        QString ideal;
        double measuredChill;
        QString label;
        double value;
    };
    const Case cases[] = {
        {"400-600 hours", "65-90 F", 300, "Marginal winter chill", 0.75},
        {"400-600 hours", "65-90 F", 700, "Your winters give enough chill", 1.0},
        {"", "18-24 C", 300, "Prefers cooler summers", 0.3}, // 75.2 °F, 45 heat days
        {"", "65-90 F", 300, "Handles your summer heat", 1.0},
    };
    for (const auto& c : cases) {
        auto in = edibleInput({candidateCrop("Fruit")});
        if (!c.chill.isEmpty())
            in.candidates[0].chillHours = c.chill;
        in.candidates[0].idealTemp = c.ideal;
        in.chillHoursMeanAnnual = c.measuredChill;
        in.heatDaysMeanAnnual = 45;
        const auto r = only(in);
        ASSERT_TRUE(r);
        const auto all = labels(*r);
        EXPECT_EQ(all.size(), 2) << all.join(", ").toStdString();
        const auto* s = signal(*r, c.label);
        ASSERT_TRUE(s) << c.label.toStdString() << ": " << all.join(", ").toStdString();
        EXPECT_DOUBLE_EQ(s->value, c.value) << c.label.toStdString();
    }
    auto in = edibleInput({candidateCrop("Lettuce")});
    in.candidates[0].idealTemp = QStringLiteral("18-24 C");
    in.heatDaysMeanAnnual = 20;
    EXPECT_DOUBLE_EQ(signal(*only(in), "Prefers cooler summers")->value, 0.7);
}

TEST(PlantRecommenderTest, ZoneMarginFromTemperaturesOrZones) {
    // Zone 7a starts at -20.6 °C.
    struct Case {
        std::optional<double> coldest;
        std::optional<double> value; // none: no zone signal, and the perennial is left out
    };
    const Case cases[] = {
        {-20.6 + 3, 0.6875},
        {-20.6, 0.5},
        {-20.6 + 9, 1.0},
        {-20.6 - 1, std::nullopt},
    };
    for (const auto& c : cases) {
        auto in = edibleInput({candidateCrop("Fig", PlantUse::fruit, GrowthHabit::tree)});
        in.candidates[0].isPerennial = true;
        in.candidates[0].hardinessZoneMin = QStringLiteral("7a");
        in.extremeMinTempC = c.coldest;
        in.usdaZone = QStringLiteral("7b");
        const auto r = only(in);
        ASSERT_EQ(bool(r), bool(c.value)) << *c.coldest;
        if (r) {
            EXPECT_NEAR(signal(*r, "Zone 7b hardy")->value, *c.value, 1e-9) << *c.coldest;
            EXPECT_EQ(plantText(std::get<RecSourced>(signal(*r, "Zone 7b hardy")->provenance).source),
                      "catalog hardiness data");
        }
    }
    auto byZone = edibleInput({candidateCrop("Kiwi", PlantUse::fruit, GrowthHabit::vine)});
    byZone.candidates[0].hardinessZoneMin = QStringLiteral("6a");
    byZone.usdaZone = QStringLiteral("7a");
    EXPECT_DOUBLE_EQ(signal(*only(byZone), "Zone 7a hardy")->value, 0.75);
}

TEST(PlantRecommenderTest, PerennialTooWarmOrWithoutZoneIsLeftOut) {
    auto in = edibleInput({candidateCrop("Rhubarb")});
    in.candidates[0].isPerennial = true;
    in.usdaZone = QStringLiteral("9a");
    EXPECT_FALSE(only(in)) << "perennial without a zone";
    in.candidates[0].hardinessZoneMin = QStringLiteral("3a");
    in.candidates[0].hardinessZoneMax = QStringLiteral("8b");
    EXPECT_FALSE(only(in)) << "too warm for it";
    in.candidates[0].hardinessZoneMax = QStringLiteral("9b");
    EXPECT_TRUE(only(in));
}

TEST(PlantRecommenderTest, WishlistExplainsButNeverKeepsOrScores) {
    PlantRecInput in;
    in.candidates = {candidateCrop("Okra")};
    in.wishlistCropIds = {"Okra"};
    EXPECT_FALSE(only(in));
    in.priorities = {PlantPriority::edibles};
    const auto r = only(in);
    ASSERT_TRUE(r);
    EXPECT_TRUE(signal(*r, "On your wishlist"));
    EXPECT_DOUBLE_EQ(r->score, 30.0);
}

TEST(PlantRecommenderTest, TrackRecordByGenus) {
    for (const double rating : {0.75, 0.5}) {
        auto in = edibleInput({candidateCrop("Plum", PlantUse::fruit, GrowthHabit::tree)});
        in.candidates[0].latinName = QStringLiteral("Prunus domestica");
        in.ratingByGenus.insert("prunus", rating);
        in.genusDisplay.insert("prunus", "Prunus");
        const auto r = only(in);
        ASSERT_TRUE(r);
        const auto* good = signal(*r, "Your other Prunus have done well");
        const auto* mixed = signal(*r, "Mixed results with your other Prunus");
        EXPECT_EQ(bool(good), rating >= 0.75);
        EXPECT_EQ(bool(mixed), rating < 0.75);
        const auto* s = good ? good : mixed;
        EXPECT_EQ(s->showAsChip, rating >= 0.75);
        EXPECT_DOUBLE_EQ(r->score, 30.0 + rating * 10);
    }
}

TEST(PlantRecommenderTest, ComplementarityAndSoil) {
    auto in = edibleInput(
        {candidateCrop("Apple", PlantUse::fruit, GrowthHabit::tree), candidateCrop("Basil", PlantUse::herb)});
    in.candidates[0].ripeningSeason = QStringLiteral("September");
    in.candidates[0].soilTexture = QStringLiteral("Loam to clay");
    in.candidates[1].ripeningSeason = QStringLiteral("Summer");
    in.growingClassKeys = {"herb|herbaceous"};
    in.growingHarvestSeasons = {"summer"};
    in.soilTypes = {SoilType::sandy, SoilType::clayLoam};
    in.propertyWord = QStringLiteral("homestead");
    CropNutrition apple;
    apple.nutrients = {{"vitamin_c_mg", 25.0}, {"iron_mg", 3.0}};
    in.nutrition.insert("Apple", apple);
    in.coveredNutrients = {"vitamin_c_mg"};
    const auto results = PlantRecommender::rank(in, 10);
    ASSERT_EQ(results.size(), 2u);
    const auto& a = results[0].candidate.id == "Apple" ? results[0] : results[1];
    const auto& b = results[0].candidate.id == "Apple" ? results[1] : results[0];
    EXPECT_EQ(labels(a),
              (QStringList{"Edible", "Adds a tree fruit to your homestead", "Fills your fall harvest gap",
                           "Adds iron to your harvest", "Tolerates your soil"}));
    EXPECT_EQ(labels(b), (QStringList{"Edible"}));
    EXPECT_EQ(plantText(std::get<RecHeuristic>(a.signals[1].provenance).explanation),
              "no tree fruit in your homestead yet (portfolio gap)");
}

// A turf grass is "a grass", not "a grass grass"; a shrub fruit keeps both words.
TEST(PlantRecommenderTest, APortfolioGapNamesTheHabitOnce) {
    auto in = edibleInput({candidateCrop("Zoysia", PlantUse::grass, GrowthHabit::grass),
                           candidateCrop("Blueberry", PlantUse::fruit, GrowthHabit::shrub)});
    in.growingClassKeys = {"herb|herbaceous"};
    in.propertyWord = QStringLiteral("garden");
    const auto results = PlantRecommender::rank(in, 10);
    QStringList all;
    for (const auto& r : results)
        all << labels(r);
    EXPECT_TRUE(all.contains("Adds a grass to your garden")) << all.join(" | ").toStdString();
    EXPECT_TRUE(all.contains("Adds a shrub fruit to your garden")) << all.join(" | ").toStdString();
}

TEST(PlantRecommenderTest, HarvestSeasonWords) {
    const std::pair<std::optional<QString>, std::optional<QString>> cases[] = {
        {std::nullopt, std::nullopt},
        {"Late spring", "spring"},
        {"JULY", "summer"},
        {"Autumn", "fall"},
        {"december", "winter"},
        {"all year", std::nullopt},
        {"spring and summer", "spring"},
    };
    for (const auto& [text, season] : cases)
        EXPECT_EQ(harvestSeasonOf(text), season) << text.value_or("<none>").toStdString();
}

} // namespace
} // namespace vd
