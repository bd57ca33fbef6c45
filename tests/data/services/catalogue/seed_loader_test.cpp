#include "data/reference/seed_file.h"
#include "data/services/catalogue/seed_loader.h"
#include "data/tables/all_tables.h"
#include "platform/asset_folder.h"
#include "platform/clock.h"
#include "support/temp_database.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vd {
namespace {

using Json = nlohmann::ordered_json;

// A fixture asset folder holding the seed files a test writes.
class FixtureAssets {
public:
    FixtureAssets()
        : m_scope(m_dir.path()) {
        QDir(m_dir.path()).mkpath(QStringLiteral("seed"));
    }
    void write(const char* file, const Json& content) const {
        writeText(file, QByteArray::fromStdString(content.dump(2)));
    }
    void writeText(const char* file, const QByteArray& text) const {
        QFile f(QDir(m_dir.path()).filePath(QStringLiteral("seed/") + QLatin1String(file)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    void remove(const char* file) const {
        QFile::remove(QDir(m_dir.path()).filePath(QStringLiteral("seed/") + QLatin1String(file)));
    }

private:
    QTemporaryDir m_dir;
    ScopedAssetRoot m_scope;
};

Json sampleCrops() {
    return Json::parse(R"({
      "catalog_version": 3,
      "crops": [
        {"name": "Tomato", "category": "vegetable", "habit": "vine", "is_perennial": false,
         "season_role": "warmSeason", "region_tags": [" Gulf ", "arid", "gulf"],
         "grow_guide": {"url": "https://example.org/tomato", "title": "Growing tomatoes"},
         "default_variety": {"note": "Any tomato", "grow_facts": {"plant_spacing": "24 in", "frost_hardy": "no"}},
         "varieties": [
           {"name": "Cherokee Purple", "days_to_maturity": 80, "source": "vendor",
            "source_list": [{"name": "Seed house", "url": "https://example.org/cp"}]},
           {"name": "Sun Gold", "days_to_maturity": 57, "days_to_maturity_max": 65, "source": "Vendor",
            "source_list": [{"name": "A", "url": "https://a"}, {"name": "B", "url": null}, {"name": "C", "url": "https://c"}]},
           {"name": "Roma", "grow_facts": {"source": "Extension", "url": "https://ext", "frost_hardy": "YES"}}
         ],
         "rules": [
           {"action": "sowIndoor", "reference": "lastFrost", "offset_min_days": -56, "offset_max_days": -42, "label": "Sow indoors"},
           {"action": "transplantOut", "reference": "lastFrost", "offset_min_days": 7, "offset_max_days": 21, "label": "Transplant", "notes": "After nights stay above 50 F"},
           {"action": "sow_indoor", "reference": "LastFrost", "offset_min_days": 0, "offset_max_days": 0, "label": "Odd"}
         ]},
        {"name": "Garlic", "latin_name": "", "category": "Vegetable", "is_perennial": false, "season_role": "cool",
         "rules": []},
        {"name": "Basil ", "category": "flower", "habit": "Vine", "is_perennial": true, "season_role": 4,
         "region_tags": "", "rules": []}
      ]
    })");
}

class SeedLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        assets.write("crops.json", sampleCrops());
        assets.write("treatment_types.json", Json::parse(R"({"treatment_types": [
            {"name": "Oxalic acid", "target_kind": "hive", "withdrawal_period_days": 0, "is_organic": true,
             "sources": [{"b": 1, "a": [2.5, "x"]}]},
            {"name": "Mystery", "target_kind": "goat"}]})"));
        assets.write("rule_templates.json", Json::parse(R"({"rule_templates": [
            {"name": "Check hive weight!", "kind": "interval", "applies_to": "hive",
             "trigger_definition": {"kind": "interval", "since": "last_inspection", "days": 10}},
            {"name": "Frost", "kind": "weather_condition", "applies_to": "Hive", "default_time": "16:00",
             "applies_to_filter": {"z": 1, "a": 2},
             "trigger_definition": {"kind": "weather", "metric": "forecast_low_f", "op": "<=", "value": 34}}]})"));
        assets.write("breeds.json", Json::parse(R"({"breeds": [
            {"id": "chicken-silkie", "name": "Silkie", "weight_hen_lbs": 7, "bantam": {}},
            {"id": "duck-pekin", "name": "Pekin", "kind": "duck", "eggs_per_year_min": 150, "heritage": true,
             "bantam": {"weight_hen_lbs": 2.5, "egg_size": "small"}}]})"));
        assets.write("livestock_breeds.json", Json::parse(R"({"breeds": [
            {"kind": "goat", "name": "Nigerian Dwarf", "weight_doe_lb": 75, "weight_buck_lb": 85},
            {"kind": "sheep", "name": "Katahdin", "conservation_note": "ok", "weight_ewe_lb": 140,
             "facts": {"x": 1}, "avg_lambs": 2.0, "sources": null}]})"));
    }

    void TearDown() override { SeedLoader::setRepairSteps({}); }

    int count(const char* table) {
        return static_cast<int>(std::get<std::int64_t>(
            db().selectFirst(QStringLiteral("SELECT COUNT(*) AS c FROM %1").arg(QLatin1String(table)))
                ->value(QStringLiteral("c"))));
    }
    GardenDatabase& db() { return temp.db(); }

    FixtureAssets assets;
    test::TempDatabase temp;
    ScopedClock clock{QDateTime::fromSecsSinceEpoch(1'750'000'000)};
};

TEST_F(SeedLoaderTest, ImportsTheCatalogueWithPresetIds) {
    SeedLoader loader(db());
    EXPECT_EQ(loader.seedIfEmpty(), SeedReport{});
    EXPECT_EQ(count("crops"), 3);
    EXPECT_EQ(count("care_templates"), 3);
    EXPECT_EQ(count("varieties"), 3 + 3);
    EXPECT_EQ(count("lifecycle_rules"), 3);

    const auto tomato = db().crops().findById(QStringLiteral("preset-crop-tomato"));
    ASSERT_TRUE(tomato);
    EXPECT_EQ(tomato->latinName, QStringLiteral("Solanum lycopersicum")); // from the curated table
    EXPECT_EQ(tomato->plantUse, PlantUse::vegetable);
    EXPECT_EQ(tomato->habit, GrowthHabit::vine);
    EXPECT_EQ(tomato->seasonRole, SeasonRole::warmSeason);
    EXPECT_EQ(tomato->regionTags, QStringLiteral("gulf,arid"));
    EXPECT_EQ(tomato->rotationFamily, RotationFamily::solanaceae);
    EXPECT_EQ(tomato->growGuideTitle, QStringLiteral("Growing tomatoes"));
    EXPECT_EQ(tomato->defaultCareTemplateId, QStringLiteral("preset-tmpl-tomato"));
    EXPECT_EQ(tomato->source, SourceKind::preset);
    EXPECT_EQ(tomato->catalogId, std::nullopt);
    EXPECT_EQ(tomato->createdAt.toSecsSinceEpoch(), 1'750'000'000);
    EXPECT_EQ(db().careTemplates().findById(QStringLiteral("preset-tmpl-tomato"))->name,
              QStringLiteral("Tomato care"));

    const auto garlic = db().crops().findById(QStringLiteral("preset-crop-garlic"));
    EXPECT_EQ(garlic->latinName, QString(""));
    EXPECT_EQ(garlic->plantUse, PlantUse::other);
    EXPECT_EQ(garlic->habit, GrowthHabit::unknown);
    EXPECT_EQ(garlic->seasonRole, std::nullopt);
    EXPECT_EQ(garlic->rotationFamily, RotationFamily::alliaceae);

    // The table lookups do not trim: "Basil " is not "basil".
    const auto basil = db().crops().findById(QStringLiteral("preset-crop-basil"));
    ASSERT_TRUE(basil);
    EXPECT_EQ(basil->name, QStringLiteral("Basil "));
    EXPECT_EQ(basil->latinName, std::nullopt);
    EXPECT_EQ(basil->plantUse, PlantUse::ornamental);
    EXPECT_EQ(basil->habit, GrowthHabit::unknown);
    EXPECT_TRUE(basil->isPerennial);
    EXPECT_EQ(basil->seasonRole, std::nullopt);
    EXPECT_EQ(basil->regionTags, std::nullopt);
}

TEST_F(SeedLoaderTest, VarietyValueSets) {
    SeedLoader(db()).seedIfEmpty();

    const auto def = db().varieties().findById(QStringLiteral("preset-var-tomato"));
    ASSERT_TRUE(def);
    EXPECT_EQ(def->name, QStringLiteral("Unspecified"));
    EXPECT_TRUE(def->isDefault);
    EXPECT_EQ(def->notes, QStringLiteral("Any tomato"));
    EXPECT_EQ(def->plantSpacing, QStringLiteral("24 in"));
    EXPECT_EQ(def->frostHardy, false);
    EXPECT_EQ(def->daysToMaturity, std::nullopt);

    const auto cp = db().varieties().findById(QStringLiteral("preset-var-tomato-cherokee-purple"));
    ASSERT_TRUE(cp);
    EXPECT_FALSE(cp->isDefault);
    EXPECT_EQ(cp->source, SourceKind::vendor);
    EXPECT_EQ(cp->daysToMaturity, 80);
    EXPECT_EQ(cp->sourceName, QStringLiteral("Seed house"));
    EXPECT_EQ(cp->sourcesJson, std::nullopt);
    EXPECT_EQ(cp->frostHardy, std::nullopt);

    const auto sg = db().varieties().findById(QStringLiteral("preset-var-tomato-sun-gold"));
    EXPECT_EQ(sg->source, SourceKind::preset);
    EXPECT_EQ(sg->daysToMaturityMax, 65);
    EXPECT_EQ(sg->sourceName, QStringLiteral("A"));
    EXPECT_EQ(
        sg->sourcesJson,
        QStringLiteral(
            R"([{"name":"A","url":"https://a"},{"name":"B","url":null},{"name":"C","url":"https://c"}])"));

    const auto roma = db().varieties().findById(QStringLiteral("preset-var-tomato-roma"));
    EXPECT_EQ(roma->sourceName, QStringLiteral("Extension"));
    EXPECT_EQ(roma->sourceUrl, QStringLiteral("https://ext"));
    EXPECT_EQ(roma->frostHardy, true);

    const auto rules = db().lifecycleRules().select({}, {}, QStringLiteral("id"));
    ASSERT_EQ(rules.size(), 3u);
    EXPECT_EQ(rules[0].id, QStringLiteral("preset-clr-tomato-0"));
    EXPECT_EQ(rules[1].notes, QStringLiteral("After nights stay above 50 F"));
    EXPECT_EQ(rules[1].recurrence, Recurrence::annual);
    EXPECT_EQ(rules[2].action, LifecycleAction::other);
    EXPECT_EQ(rules[2].reference, LifecycleReference::fixedCalendarDate);
}

TEST_F(SeedLoaderTest, AnIdCollisionNamesBothEntriesAndWritesNothing) {
    const std::vector<std::pair<Json, const char*>> cases{
        {Json::parse(R"([{"name": "Lettuce", "category": "vegetable", "is_perennial": false, "rules": []},
                         {"name": "lettuce", "category": "vegetable", "is_perennial": false, "rules": []}])"),
         "\"lettuce\""},
        {Json::parse(R"([{"name": "Tomato", "category": "vegetable", "is_perennial": false, "rules": [],
                          "varieties": [{"name": "Cherry"}]},
                         {"name": "Tomato Cherry", "category": "vegetable", "is_perennial": false, "rules": []}])"),
         "preset-var-tomato-cherry"}};
    for (const auto& [crops, expected] : cases) {
        assets.write("crops.json", Json{{"crops", crops}});
        try {
            SeedLoader(db()).seedIfEmpty();
            ADD_FAILURE() << "no error for " << expected;
        } catch (const SeedFileError& e) {
            const std::string text = e.what();
            EXPECT_NE(text.find(expected), std::string::npos) << text;
            EXPECT_NE(text.find("crops[0]"), std::string::npos) << text;
            EXPECT_NE(text.find("crops[1]"), std::string::npos) << text;
        }
        for (const char* table : {"crops", "varieties", "care_templates", "lifecycle_rules",
                                  "treatment_types", "rule_templates", "breeds", "livestock_breeds"})
            EXPECT_EQ(count(table), 0) << table;
    }
}

TEST_F(SeedLoaderTest, NamesWithoutAsciiLettersGetDistinctIds) {
    assets.write("crops.json", Json::parse(R"({"crops": [
        {"name": "菠菜", "category": "vegetable", "is_perennial": false, "rules": [],
         "varieties": [{"name": "红"}, {"name": "黄"}]},
        {"name": "Капуста", "category": "vegetable", "is_perennial": false, "rules": []},
        {"name": "Tomato", "category": "vegetable", "is_perennial": false, "rules": []}]})"));
    SeedLoader(db()).seedIfEmpty();
    EXPECT_EQ(count("crops"), 3);
    EXPECT_EQ(count("varieties"), 5);
    QSet<QString> ids;
    for (const auto& crop : db().crops().all()) {
        EXPECT_NE(crop.id, QStringLiteral("preset-crop-")) << crop.name.toStdString();
        ids.insert(crop.id);
    }
    EXPECT_EQ(ids.size(), 3);
    EXPECT_TRUE(db().crops().findById(QStringLiteral("preset-crop-tomato")));
}

struct BrokenCase {
    const char* what;
    std::function<void(Json&)> breakIt;
    const char* key;
};

TEST_F(SeedLoaderTest, StrictTypesStopTheImportBeforeAnyWrite) {
    const std::vector<BrokenCase> cases{
        {"is_perennial as text", [](Json& c) { c["crops"][0]["is_perennial"] = "no"; },
         "key \"is_perennial\""},
        {"no rules", [](Json& c) { c["crops"][1].erase("rules"); }, "key \"rules\""},
        {"real offset", [](Json& c) { c["crops"][0]["rules"][1]["offset_min_days"] = 7.5; },
         "rules[1].offset_min_days"},
        {"variety without name", [](Json& c) { c["crops"][0]["varieties"][0].erase("name"); },
         "varieties[0].name"},
        {"number as spacing",
         [](Json& c) { c["crops"][0]["default_variety"]["grow_facts"]["plant_spacing"] = 24; },
         "default_variety.grow_facts.plant_spacing"},
        {"maturity as text", [](Json& c) { c["crops"][0]["varieties"][1]["days_to_maturity"] = "57"; },
         "varieties[1].days_to_maturity"},
        {"source_list element", [](Json& c) { c["crops"][0]["varieties"][0]["source_list"][0] = "x"; },
         "varieties[0].source_list[0]"},
        {"crops not an array", [](Json& c) { c["crops"] = Json::object(); }, "key \"crops\""},
    };
    for (const auto& broken : cases) {
        Json crops = sampleCrops();
        broken.breakIt(crops);
        assets.write("crops.json", crops);
        try {
            SeedLoader(db()).seedIfEmpty();
            ADD_FAILURE() << broken.what;
        } catch (const SeedFileError& e) {
            const std::string text = e.what();
            EXPECT_EQ(e.file(), QStringLiteral("assets/seed/crops.json")) << broken.what;
            EXPECT_NE(text.find(broken.key), std::string::npos) << broken.what << ": " << text;
        }
        EXPECT_EQ(count("crops"), 0) << broken.what;
        EXPECT_EQ(count("rule_templates"), 0) << broken.what;
    }
}

TEST_F(SeedLoaderTest, MissingOrInvalidCatalogueFailsAndTheNextCallRetries) {
    assets.remove("crops.json");
    EXPECT_THROW(SeedLoader(db()).seedIfEmpty(), SeedFileError);
    assets.writeText("crops.json", "{\"crops\": [");
    EXPECT_THROW(SeedLoader(db()).seedIfEmpty(), SeedFileError);
    assets.writeText("crops.json", "[]");
    EXPECT_THROW(SeedLoader(db()).seedIfEmpty(), SeedFileError);
    for (const char* table : {"crops", "treatment_types", "rule_templates", "breeds", "livestock_breeds"})
        EXPECT_EQ(count(table), 0) << table;

    assets.write("crops.json", sampleCrops());
    SeedLoader(db()).seedIfEmpty();
    EXPECT_EQ(count("crops"), 3);
}

TEST_F(SeedLoaderTest, ReferenceCataloguesFollowTheirFiles) {
    assets.write("crops.json", sampleCrops());
    SeedLoader(db()).seedIfEmpty();

    const auto hive = db().ruleTemplates().findById(QStringLiteral("preset-check-hive-weight"));
    ASSERT_TRUE(hive);
    EXPECT_EQ(hive->defaultTime, QStringLiteral("08:00"));
    EXPECT_EQ(hive->kind, RuleKind::interval);
    EXPECT_EQ(hive->appliesTo, RuleAppliesTo::hive);
    EXPECT_EQ(hive->source, SourceKind::preset);
    EXPECT_TRUE(hive->isEnabled);
    EXPECT_EQ(hive->triggerDefinitionJson,
              QStringLiteral(R"({"kind":"interval","since":"last_inspection","days":10})"));
    const auto frost = db().ruleTemplates().findById(QStringLiteral("preset-frost"));
    EXPECT_EQ(frost->kind, RuleKind::weatherCondition);
    EXPECT_EQ(frost->appliesTo, RuleAppliesTo::property);
    EXPECT_EQ(frost->appliesToFilterJson, QStringLiteral(R"({"z":1,"a":2})"));

    const auto treatments = db().treatmentTypes().select({}, {}, QStringLiteral("name"));
    ASSERT_EQ(treatments.size(), 2u);
    EXPECT_EQ(treatments[0].targetKind, TreatmentTargetKind::hive); // "goat" falls back
    EXPECT_EQ(treatments[1].sourcesJson, QStringLiteral(R"([{"b":1,"a":[2.5,"x"]}])"));
    EXPECT_EQ(treatments[1].isOrganic, true);
    EXPECT_EQ(treatments[0].isOrganic, std::nullopt);
    EXPECT_EQ(treatments[0].id.size(), 36);

    const auto silkie = db().breeds().findById(QStringLiteral("chicken-silkie"));
    EXPECT_EQ(silkie->kind, QStringLiteral("chicken"));
    EXPECT_TRUE(silkie->bantamAvailable);
    EXPECT_EQ(silkie->weightHenLbs, 7.0);
    EXPECT_FALSE(silkie->heritage);
    EXPECT_EQ(std::get<double>(
                  db().selectFirst(QStringLiteral(
                                       "SELECT weight_hen_lbs AS w FROM breeds WHERE id = 'chicken-silkie'"))
                      ->value(QStringLiteral("w"))),
              7.0);
    const auto pekin = db().breeds().findById(QStringLiteral("duck-pekin"));
    EXPECT_EQ(pekin->bantamWeightHenLbs, 2.5);
    EXPECT_EQ(pekin->bantamEggSize, QStringLiteral("small"));
    EXPECT_TRUE(pekin->heritage);

    const auto goat = db().livestockBreeds().findById(QStringLiteral("goat-nigerian-dwarf"));
    ASSERT_TRUE(goat);
    EXPECT_EQ(goat->detailsJson, QStringLiteral(R"({"weights":{"weight_doe_lb":75,"weight_buck_lb":85}})"));
    const auto sheep = db().livestockBreeds().findById(QStringLiteral("sheep-katahdin"));
    EXPECT_EQ(
        sheep->detailsJson,
        QStringLiteral(
            R"({"facts":{"x":1},"weights":{"weight_ewe_lb":140},"avg_lambs":2.0,"conservation_note":"ok"})"));
}

TEST_F(SeedLoaderTest, AReferenceFileOfTheWrongShapeLeavesItsTableEmpty) {
    assets.write("crops.json", sampleCrops());
    assets.write(
        "breeds.json",
        Json::parse(
            R"({"breeds": [{"id": "a", "name": "A"}, {"id": "b", "name": "B", "eggs_per_year_min": "200"}]})"));
    try {
        SeedLoader(db()).seedIfEmpty();
        ADD_FAILURE();
    } catch (const SeedFileError& e) {
        EXPECT_EQ(e.file(), QStringLiteral("assets/seed/breeds.json"));
        EXPECT_EQ(e.entry(), QStringLiteral("breeds[1] \"B\""));
        EXPECT_EQ(e.key(), QStringLiteral("eggs_per_year_min"));
    }
    EXPECT_EQ(count("crops"), 3);
    EXPECT_EQ(count("rule_templates"), 2); // seeded before the failure
    EXPECT_EQ(count("breeds"), 0);
    EXPECT_EQ(count("livestock_breeds"), 0);

    assets.write("breeds.json", Json::parse(R"({"breeds": [{"id": "a", "name": "A"}]})"));
    SeedLoader(db()).seedIfEmpty();
    EXPECT_EQ(count("breeds"), 1);
    EXPECT_EQ(count("livestock_breeds"), 2);
}

TEST_F(SeedLoaderTest, LaterCallsRepairAndReseedOnlyEmptyTables) {
    assets.write("crops.json", sampleCrops());
    int chainRuns = 0;
    SeedLoader::setRepairSteps({.startupRepairChain =
                                    [&](SeedLoader&) {
                                        ++chainRuns;
                                        return 4;
                                    },
                                .postSeedRepairs = [](SeedLoader&) { return 2; },
                                .frostTenderBackfill = {}});
    EXPECT_EQ(SeedLoader(db()).seedIfEmpty(), (SeedReport{.lifecycleRepairs = 2, .catalogRepairs = 0}));
    EXPECT_EQ(chainRuns, 0);
    EXPECT_EQ(SeedLoader(db()).seedIfEmpty(), (SeedReport{.lifecycleRepairs = 2, .catalogRepairs = 4}));
    EXPECT_EQ(chainRuns, 1);
    SeedLoader::setRepairSteps({});
    EXPECT_EQ(count("crops"), 3);
    EXPECT_EQ(count("treatment_types"), 2);

    db().execute(QStringLiteral("DELETE FROM rule_templates"));
    SeedLoader(db()).seedIfEmpty();
    EXPECT_EQ(count("rule_templates"), 2);
    EXPECT_EQ(count("treatment_types"), 2);
}

TEST_F(SeedLoaderTest, DedupeFoldsPresetTemplatesIntoTheSmallestId) {
    const auto add = [&](const char* id, const char* source) {
        RuleTemplatesCompanion t;
        t.id = QString::fromLatin1(id);
        t.name = QStringLiteral("Water the garden");
        t.kind = RuleKind::interval;
        t.appliesTo = RuleAppliesTo::property;
        t.triggerDefinitionJson = QStringLiteral("{}");
        t.defaultTime = QStringLiteral("08:00");
        t.source = source == std::string_view("user") ? SourceKind::user : SourceKind::preset;
        t.createdAt = Clock::now();
        t.updatedAt = Clock::now();
        db().ruleTemplates().insert(t);
    };
    add("c", "preset");
    add("a", "preset");
    add("b", "preset");
    add("u", "user");
    for (const char* templateId : {"b", "c", "u"}) {
        RemindersCompanion r;
        r.id = QStringLiteral("r-") + QLatin1String(templateId);
        r.ruleTemplateId = QString::fromLatin1(templateId);
        r.title = QStringLiteral("Water");
        r.scheduledFor = Clock::now();
        db().reminders().insert(r);
    }
    EXPECT_EQ(SeedLoader(db()).dedupePresetRules(), 2);
    EXPECT_EQ(count("rule_templates"), 2);
    EXPECT_EQ(db().reminders().findById(QStringLiteral("r-b"))->ruleTemplateId, QStringLiteral("a"));
    EXPECT_EQ(db().reminders().findById(QStringLiteral("r-c"))->ruleTemplateId, QStringLiteral("a"));
    EXPECT_EQ(db().reminders().findById(QStringLiteral("r-u"))->ruleTemplateId, QStringLiteral("u"));
    EXPECT_EQ(SeedLoader(db()).dedupePresetRules(), 0);
}

} // namespace
} // namespace vd
