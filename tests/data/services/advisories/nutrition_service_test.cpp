#include "data/services/advisories/nutrition_service.h"

#include "data/reference/seed_file.h"
#include "support/written_asset.h"

#include <gtest/gtest.h>
#include <thread>

namespace vd {
namespace {

const QString kNutritionFile = QString::fromLatin1(NutritionService::kFile);

const QByteArray kTable = R"({"crops": {
    "Tomato": {"nutrients": {"energy_kcal": 18, "vitamin_c_mg": 13.7}, "fdc_id": 170457,
               "matched_description": "Tomatoes, red, ripe, raw, year round average"},
    "Sweet pepper": {"nutrients": {}, "fdc_id": 170108, "matched_description": "Peppers, sweet, red, raw"}
}})";

TEST(NutritionService, LooksUpTheShippedNameExactly) {
    test::WrittenAsset asset(kNutritionFile, kTable);
    const auto tomato = NutritionService::forCrop(QStringLiteral("Tomato"));
    ASSERT_TRUE(tomato.has_value());
    EXPECT_EQ(tomato->fdcId, 170457);
    EXPECT_EQ(tomato->matchedDescription, QStringLiteral("Tomatoes, red, ripe, raw, year round average"));
    ASSERT_EQ(tomato->nutrients.size(), 2u);
    EXPECT_EQ(tomato->nutrients[0].first, QStringLiteral("energy_kcal")); // file order kept
    EXPECT_EQ(tomato->value(QStringLiteral("vitamin_c_mg")), 13.7);
    EXPECT_EQ(tomato->value(QStringLiteral("iron_mg")), std::nullopt);
    EXPECT_FALSE(NutritionService::forCrop(QStringLiteral("tomato")).has_value());
    EXPECT_FALSE(NutritionService::forCrop(QStringLiteral("Tomato ")).has_value());
    EXPECT_EQ(NutritionService::all().keys(),
              (QStringList{QStringLiteral("Sweet pepper"), QStringLiteral("Tomato")}));
}

TEST(NutritionService, ABrokenFileNamesTheProblemAndKeepsNothing) {
    const std::vector<std::pair<QByteArray, QString>> cases{
        {"\"crops\"", QStringLiteral("top level must be an object")},
        {"{}", QStringLiteral("key \"crops\"")},
        {R"({"crops": {"Kale": {"nutrients": {}, "fdc_id": 1.5, "matched_description": "x"}}})",
         QStringLiteral("key \"fdc_id\"")},
        {R"({"crops": {"Kale": {"nutrients": {"iron_mg": "1"}, "fdc_id": 1, "matched_description": "x"}}})",
         QStringLiteral("key \"nutrients.iron_mg\"")},
        {R"({"crops": {"Kale": {"nutrients": [], "fdc_id": 1, "matched_description": "x"}}})",
         QStringLiteral("key \"nutrients\"")},
        {R"({"crops": {"Kale": {"nutrients": {}, "fdc_id": 1}}})",
         QStringLiteral("key \"matched_description\"")},
    };
    for (const auto& [text, expected] : cases) {
        test::WrittenAsset asset(kNutritionFile, text);
        try {
            NutritionService::forCrop(QStringLiteral("Kale"));
            ADD_FAILURE() << "no error for " << text.toStdString();
        } catch (const SeedFileError& e) {
            EXPECT_TRUE(e.message().contains(expected)) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(kNutritionFile)) << e.message().toStdString();
        }
        asset.write(kNutritionFile, kTable);
        EXPECT_TRUE(NutritionService::forCrop(QStringLiteral("Tomato")).has_value())
            << "the failure was kept";
    }
}

TEST(NutritionService, ThreadsShareOneLoad) {
    test::WrittenAsset asset(kNutritionFile, kTable);
    std::vector<std::thread> threads;
    std::atomic<int> found{0};
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&] {
            for (int n = 0; n < 50; ++n)
                if (NutritionService::forCrop(QStringLiteral("Tomato")))
                    ++found;
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(found.load(), 400);
}

} // namespace
} // namespace vd
