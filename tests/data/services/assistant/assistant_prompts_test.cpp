/*
 * Checks the two system prompts built from a garden database: one for a model that can call tools,
 * which gets only planting totals, and one for a model without them, which gets the plantings
 * listed by label. Both open with the same block about the user, drawn from the profile, hives and
 * plantings, and go on to the answer rules. Rows are added first and the prompts built afterwards.
 * Long strings are compared exactly, so a change of wording or line breaks in the prompts has to
 * be repeated here.
 */
#include "data/services/assistant/assistant_prompts.h"

#include "data/tables/user_profile_table.h"
#include "support/fake_plugins.h"
#include "support/garden_rows.h"
#include "support/plant_rows.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

const QString kPromptRulesStart = QStringLiteral("\n\nANSWER RULES — follow EVERY time:\n1. Open with");

class AssistantPromptsTest : public ::testing::Test {
protected:
    test::FakePlatform platform;
    test::TempDatabase db;
};

TEST_F(AssistantPromptsTest, ContextBlockFromTheProfileWithTheToolsLine) {
    GardenDatabase& d = db.db();
    test::addGardenProfile(d, {.latitude = 45.0, .longitude = -122.68, .hasBees = true});
    // Needs the profile row added just above, since an UPDATE without a row changes nothing. The
    // kind is what turns the opening into "a farm management app".
    d.execute(QStringLiteral("UPDATE user_profile SET hardiness_zone = '8b', address_text = '1 Main St', "
                             "kind = 'farm'"));
    test::addPlantCrop(d, {.id = QStringLiteral("tomato"), .name = QStringLiteral("Tomato")});
    test::addPlantVariety(d, QStringLiteral("brandy"), QStringLiteral("tomato"),
                          QStringLiteral("Brandywine"));
    test::addPlantRow(d, {.id = QStringLiteral("p1"), .varietyId = QStringLiteral("brandy")});
    // This variety has no name of its own to show, so its label is the crop name alone, "Tomato",
    // instead of the "Brandywine (Tomato)" form.
    test::addPlantRow(d, {.id = QStringLiteral("p2"), .varietyId = QStringLiteral("tomato-unspec")});
    // Archived rows, this planting and the second hive below, must stay out of the totals: the
    // prompts report 2 plantings and 1 active hive.
    test::addPlantRow(d, {.id = QStringLiteral("p3"),
                          .varietyId = QStringLiteral("tomato-unspec"),
                          .status = PlantingStatus::archived});
    test::addHive(d, QStringLiteral("h1"), QStringLiteral("A"), std::nullopt);
    test::addHive(d, QStringLiteral("h2"), QStringLiteral("B"), std::nullopt, HiveStatus::archived);

    const AssistantPrompts prompts = buildAssistantPrompts(d);
    const QString context = QStringLiteral(
        "You are the AI assistant inside Verdamira, a farm management app for ONE specific user. Their "
        "context is "
        "below — you MUST consult and reference it in every answer.\n\nTHIS USER:\n- Hardiness zone: 8b "
        "(USDA scale)\n"
        "- Location/address: 1 Main St\n- Coordinates: 45.0, -122.68\n- Bees: YES (active hives: 1)\n"
        "- Poultry: NO (active birds: 0)\n- Other animals: NO");
    // The tools prompt counts crops and the list prompt counts labels. Brandywine and plain Tomato
    // are one crop here but two entries in the list below.
    EXPECT_TRUE(prompts.tools.startsWith(
        context + QStringLiteral("\n- Plantings: 1 distinct crops across 2 plantings (details "
                                 "available via tools — do not guess).\n\nYou have tools")))
        << prompts.tools.toStdString();
    EXPECT_TRUE(prompts.tools.contains(kPromptRulesStart));
    EXPECT_TRUE(prompts.tools.endsWith(QStringLiteral("instead of guessing or confirming.\n")));
    EXPECT_TRUE(prompts.list.startsWith(
        context + QStringLiteral("\n- Distinct plantings (2):\n  - Brandywine (Tomato)\n"
                                 "  - Tomato\n\nANSWER RULES")))
        << prompts.list.toStdString();
}

TEST_F(AssistantPromptsTest, ListPromptShowsFourHundredLabelsAndCountsTheRest) {
    GardenDatabase& d = db.db();
    test::addPlantCrop(d, {.id = QStringLiteral("c"), .name = QStringLiteral("Bean")});
    // One more than the 400 labels shown, the smallest garden that triggers the cut.
    for (int i = 0; i < 401; ++i) {
        // Padding to three digits makes text order match number order; unpadded, "Kind 10" would
        // sort before "Kind 2". So Kind 399 is the 400th label and Kind 400 the one left out.
        const QString id = QStringLiteral("v%1").arg(i, 3, 10, QLatin1Char('0'));
        test::addPlantVariety(d, id, QStringLiteral("c"),
                              QStringLiteral("Kind %1").arg(i, 3, 10, QLatin1Char('0')));
        test::addPlantRow(d, {.id = QStringLiteral("p") + id, .varietyId = id});
    }
    const AssistantPrompts prompts = buildAssistantPrompts(d);
    // The heading gives the full count of 401, so the model learns the true size even though the
    // list is cut.
    EXPECT_TRUE(prompts.list.contains(
        QStringLiteral("- Distinct plantings (401, first 400 shown):\n  - Kind 000 (Bean)")));
    EXPECT_TRUE(
        prompts.list.contains(QStringLiteral("  - Kind 399 (Bean)\n  (…and 1 more not shown — this list is "
                                             "truncated, so do NOT tell")));
    EXPECT_FALSE(prompts.list.contains(QStringLiteral("Kind 400")));
    EXPECT_TRUE(prompts.tools.contains(QStringLiteral("- Hardiness zone: unknown\n")));
    EXPECT_TRUE(prompts.tools.contains(QStringLiteral("a homestead management app"))) << "no profile";
}

TEST_F(AssistantPromptsTest, AEuropeanPlaceWithoutZoneSaysItIsNotUsda) {
    // The zone is left unset and the place lies in Europe, which adds the USDA remark to
    // "unknown". With no profile at all, as in the test above, the line ends right after
    // "unknown".
    test::addGardenProfile(db.db(), {.latitude = 52.52, .longitude = 13.405});
    const AssistantPrompts prompts = buildAssistantPrompts(db.db());
    EXPECT_TRUE(
        prompts.tools.contains(QStringLiteral("- Hardiness zone: unknown — note this is not a USDA zone; use "
                                              "it only loosely and lean on the coordinates\n"
                                              "- Location/address: unknown\n- Coordinates: 52.52, 13.405\n")))
        << prompts.tools.toStdString();
    // An empty garden keeps the heading, with a count of 0 and a placeholder instead of labels.
    EXPECT_TRUE(
        prompts.list.contains(QStringLiteral("- Distinct plantings (0):\n  (none yet)\n\nANSWER RULES")));
}

TEST(PromptNumberTest, ShortestFormWithADecimalPoint) {
    // A whole number keeps one decimal, so 45 is written "45.0".
    EXPECT_EQ(promptNumber(45), QStringLiteral("45.0"));
    EXPECT_EQ(promptNumber(-122.68), QStringLiteral("-122.68"));
    // The sum is not exactly the double 0.3, and the shortest text that reads back as the same
    // value needs all 17 digits. Formatting with a fixed six digits would give 0.3 and fail here.
    EXPECT_EQ(promptNumber(0.1 + 0.2), QStringLiteral("0.30000000000000004"));
}

} // namespace
} // namespace vd
