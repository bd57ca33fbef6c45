#include "data/services/catalogue/catalog_top_up_service_access.h"
#include "data/services/catalogue/catalogue_repair_fixture.h"
#include "data/services/catalogue/seed_loader.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using test::CatalogueRows;
using test::RepairAssets;

class LifecycleRepairsTest : public ::testing::Test {
protected:
    LifecycleRepairsTest()
        : rows(temp.db()) {}

    void rule(const QString& id, const QString& templateId, const QString& action = "sowIndoor",
              int min = -70, int max = -56, const QString& label = "Sow") {
        temp.db().execute(
            QStringLiteral("INSERT INTO lifecycle_rules (id, care_template_id, action, reference, "
                           "offset_min_days, offset_max_days, label) VALUES (?, ?, ?, 'lastFrost', ?, ?, ?)"),
            {id, templateId, action, std::int64_t(min), std::int64_t(max), label});
    }
    void reminder(const QString& id, const QString& notes, const QString& status = "pending") {
        temp.db().execute(
            QStringLiteral("INSERT INTO reminders (id, title, scheduled_for, status, notes) VALUES "
                           "(?, 'r', 1700000000, ?, ?)"),
            {id, status, notes});
    }
    std::int64_t rulesOf(const QString& templateId) {
        return rows.count(QStringLiteral("SELECT COUNT(*) FROM lifecycle_rules WHERE care_template_id = ?"),
                          {templateId});
    }
    bool exists(const char* table, const QString& id) {
        return rows.count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE id = ?").arg(QLatin1String(table)),
                          {id}) == 1;
    }

    test::TempDatabase temp;
    RepairAssets assets;
    CatalogueRows rows;
};

TEST_F(LifecycleRepairsTest, DuplicateRulesGoWithTheirOpenRemindersThePresetOneStays) {
    rows.crop("t", "Tomato", {}, "preset", {}, {}, true);
    rule("custom-1", "t-care", "sowIndoor", -70, -56, "Mine");
    rule("preset-clr-tomato-0", "t-care");
    rule("preset-clr-tomato-7", "t-care", "sowIndoor", -70, -56, "Other label");
    rule("a1", "t-care", "harvestWindowOpen", 60, 80);
    rule("b2", "t-care", "harvestWindowOpen", 60, 80);
    rule("lone", "t-care", "transplantOut", 7, 14);
    reminder("r1", "Sow now [lifecycle-custom-1-2025]");
    reminder("r2", "[lifecycle-preset-clr-tomato-7-2031]", "snoozed");
    reminder("r3", "[lifecycle-preset-clr-tomato-0-2025]");
    reminder("r4", "[lifecycle-custom-1-2024]", "completed");
    reminder("r5", "[lifecycle-b2-2025]", "fired");

    SeedLoader loader(temp.db());
    EXPECT_EQ(loader.dedupePresetLifecycleRules(true), 3);
    EXPECT_EQ(rulesOf("t-care"), 6);
    EXPECT_EQ(loader.dedupePresetLifecycleRules(), 3);

    for (const char* kept : {"preset-clr-tomato-0", "a1", "lone"})
        EXPECT_TRUE(exists("lifecycle_rules", kept)) << kept;
    for (const char* gone : {"custom-1", "preset-clr-tomato-7", "b2"})
        EXPECT_FALSE(exists("lifecycle_rules", gone)) << gone;
    for (const char* kept : {"r3", "r4"})
        EXPECT_TRUE(exists("reminders", kept)) << kept;
    for (const char* gone : {"r1", "r2", "r5"})
        EXPECT_FALSE(exists("reminders", gone)) << gone;
    EXPECT_EQ(loader.dedupePresetLifecycleRules(), 0);
}

TEST_F(LifecycleRepairsTest, RulesOfAnUnknownActionAreLeftAlone) {
    rows.crop("t", "Tomato", {}, "preset", {}, {}, true);
    rule("x1", "t-care", "levitate");
    rule("x2", "t-care", "levitate");
    EXPECT_EQ(SeedLoader(temp.db()).dedupePresetLifecycleRules(), 0);
    EXPECT_EQ(rulesOf("t-care"), 2);
}

TEST_F(LifecycleRepairsTest, CatalogueBackfillAddsOnlyRulesMissingByIdAndByContent) {
    assets.write("crops.json", OrderedJson::parse(R"J({"crops": [
        {"name": " Tomato ", "rules": [
            {"action": "sowIndoor", "reference": "lastFrost", "offset_min_days": -56, "offset_max_days": -42, "label": "Sow"},
            {"action": "transplantOut", "reference": "lastFrost", "offset_min_days": 7, "offset_max_days": 21, "label": "Out"},
            {"action": "harvestWindowOpen", "reference": "transplantDate", "offset_min_days": 60, "offset_max_days": 80,
             "label": "Pick", "notes": null},
            {"action": "mystery", "reference": "someday", "offset_min_days": 1, "offset_max_days": 2, "label": "?", "notes": "n"}
        ]},
        {"name": "Bean", "rules": [
            {"action": "sowOutdoor", "reference": "lastFrost", "offset_min_days": 0, "offset_max_days": 14, "label": "Sow"}]},
        {"name": "Ghost crop", "rules": [
            {"action": "sowOutdoor", "reference": "lastFrost", "offset_min_days": 0, "offset_max_days": 14, "label": "Sow"}]}
    ]})J"));
    rows.crop("t", "tomato", {}, "preset", {}, {}, true);
    rows.crop("other", "Other", {}, "preset", {}, {}, true);
    rows.crop("bean", "Bean");                                      // no care template: skipped
    rule("preset-clr-tomato-0", "other-care");                      // id taken under another template
    rule("mine", "t-care", "transplantOut", 7, 21, "My own label"); // same content as rule 1

    CatalogTopUpService topUp(temp.db());
    EXPECT_EQ(topUp.backfillMissingLifecycleRules(true), 2);
    EXPECT_EQ(rulesOf("t-care"), 1);
    EXPECT_EQ(topUp.backfillMissingLifecycleRules(), 2);
    EXPECT_EQ(rulesOf("t-care"), 3);
    EXPECT_EQ(
        rows.text(QStringLiteral("SELECT action || ' ' || reference || ' ' || label FROM lifecycle_rules "
                                 "WHERE id = 'preset-clr-tomato-3'")),
        "other fixedCalendarDate ?");
    EXPECT_EQ(rows.text(QStringLiteral("SELECT notes FROM lifecycle_rules WHERE id = 'preset-clr-tomato-2'")),
              "null");
    EXPECT_EQ(topUp.backfillMissingLifecycleRules(), 0);
}

TEST_F(LifecycleRepairsTest, CatalogueBackfillRejectsABadEntryBeforeWriting) {
    rows.crop("t", "Tomato", {}, "preset", {}, {}, true);
    const char* good =
        R"J({"action": "sowIndoor", "reference": "lastFrost", "offset_min_days": 1, "offset_max_days": 2, "label": "a"})J";
    for (
        const char* bad :
        {R"J({"action": "sowIndoor", "reference": "lastFrost", "offset_min_days": 1.5, "offset_max_days": 2, "label": "a"})J",
         R"J({"action": "sowIndoor", "reference": "lastFrost", "offset_min_days": 1, "offset_max_days": 2, "label": 4})J"}) {
        OrderedJson crops = OrderedJson::parse(R"J({"crops": [{"name": "Tomato", "rules": []}]})J");
        crops["crops"][0]["rules"].push_back(OrderedJson::parse(good));
        crops["crops"][0]["rules"].push_back(OrderedJson::parse(bad));
        assets.write("crops.json", crops);
        EXPECT_ANY_THROW(CatalogTopUpService(temp.db()).backfillMissingLifecycleRules()) << bad;
        EXPECT_EQ(rulesOf("t-care"), 0) << bad;
    }
    assets.write("crops.json", OrderedJson::parse(R"J({"crops": [{"name": "Tomato", "rules": {"a": 1}}]})J"));
    EXPECT_ANY_THROW(CatalogTopUpService(temp.db()).backfillMissingLifecycleRules());
}

TEST_F(LifecycleRepairsTest, ContentKeyIsTemplateActionReferenceAndOffsets) {
    EXPECT_EQ(CatalogTopUpServiceTestAccess::ruleContentKeyOf("tmpl", LifecycleAction::sowIndoor,
                                                              LifecycleReference::lastFrost, -70, -56),
              "tmpl|sowIndoor|lastFrost|-70|-56");
}

TEST_F(LifecycleRepairsTest, NameVariantCopiesTheCanonicalCalendarOnce) {
    rows.crop("kale", "Kale", {}, "preset", {}, {}, true);
    rows.crop("kale-o", " Kale (oleracea)", {}, "preset", {}, {}, true);
    rule("k0", "kale-care", "sowIndoor", -42, -28);
    rule("k1", "kale-care", "transplantOut", 0, 14);
    temp.db().execute(QStringLiteral("UPDATE lifecycle_rules SET notes = 'Cool' WHERE id = 'k1'"));
    rule("k2", "kale-care", "harvestWindowOpen", 50, 65);

    SeedLoader loader(temp.db());
    EXPECT_EQ(loader._backfillDuplicateTransplantLifecycleRules(), 3);
    EXPECT_EQ(rulesOf("kale-o-care"), 3);
    EXPECT_EQ(rows.text(QStringLiteral(
                  "SELECT notes FROM lifecycle_rules WHERE id = 'preset-clr-backfill-kale-oleracea-0'")),
              "(copied from \"Kale\" - same species/cultivar group, name variant)");
    EXPECT_EQ(rows.text(QStringLiteral(
                  "SELECT notes FROM lifecycle_rules WHERE id = 'preset-clr-backfill-kale-oleracea-1'")),
              "Cool (copied from \"Kale\" - same species/cultivar group, name variant)");
    EXPECT_TRUE(exists("lifecycle_rules", "preset-clr-backfill-kale-oleracea-2"));
    EXPECT_EQ(loader._backfillDuplicateTransplantLifecycleRules(), 0);
}

TEST_F(LifecycleRepairsTest, TabascoAndHabaneroGetTheirCalendarsOnce) {
    rows.crop("tab", "Tabasco pepper", {}, "preset", {}, {}, true);
    rows.crop("hot", "Hot pepper", {}, "preset", {}, {}, true);
    rows.variety("hab", "hot", "Habanero");
    SeedLoader loader(temp.db());

    EXPECT_EQ(loader._backfillDistinctPepperSpeciesLifecycleRules(), 2);
    EXPECT_EQ(rows.text(QStringLiteral(
                  "SELECT action || offset_min_days || offset_max_days || reference FROM "
                  "lifecycle_rules WHERE id = 'preset-clr-backfill-species-tabasco-pepper-1'")),
              "transplantOut1421lastFrost");
    EXPECT_EQ(loader._backfillDistinctPepperSpeciesLifecycleRules(), 0);

    EXPECT_EQ(loader._backfillHabaneroVarietyCareOverride(), 1);
    EXPECT_EQ(rows.text(QStringLiteral("SELECT care_overrides_id FROM varieties WHERE id = 'hab'")),
              "preset-ct-habanero-variety-override");
    EXPECT_EQ(rows.text(QStringLiteral("SELECT label FROM lifecycle_rules WHERE id = "
                                       "'preset-clr-habanero-variety-override-0'")),
              "Sow habanero peppers indoors");
    EXPECT_EQ(loader._backfillHabaneroVarietyCareOverride(), 0);
}

TEST_F(LifecycleRepairsTest, HabaneroNeedsTheExactNames) {
    rows.crop("hot", "hot pepper");
    rows.variety("hab", "hot", "Habanero");
    EXPECT_EQ(SeedLoader(temp.db())._backfillHabaneroVarietyCareOverride(), 0);
    EXPECT_FALSE(exists("care_templates", "preset-ct-habanero-variety-override"));
}

} // namespace
} // namespace vd
