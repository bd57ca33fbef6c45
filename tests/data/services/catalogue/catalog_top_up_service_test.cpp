#include "data/services/catalogue/catalog_top_up_service.h"

#include "data/helpers/crash_log.h"
#include "data/preset_ids.h"
#include "data/services/catalogue/catalog_top_up_service_access.h"
#include "data/services/catalogue/seed_loader.h"
#include "data/tables/care_templates_table.h"
#include "data/tables/crops_table.h"
#include "data/tables/varieties_table.h"
#include "platform/asset_folder.h"
#include "support/older_catalogue.h"
#include "support/temp_database.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vd {
namespace {

using Json = nlohmann::ordered_json;

// Every row of the catalogue tables and the tombstones, as text: equal snapshots mean nothing
// was written.
QString catalogueSnapshot(GardenDatabase& db) {
    QString out;
    for (const char* table : {"crops", "care_templates", "varieties", "lifecycle_rules", "deleted_rows"}) {
        out += QString::fromLatin1(table) + u'\n';
        for (const auto& row :
             db.select(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QLatin1String(table))))
            out += QString::fromStdString(row.toStoredMap().dump()) + u'\n';
    }
    return out;
}

int countRows(GardenDatabase& db, const QString& sql, const SqlValues& binds = {}) {
    return static_cast<int>(db.selectFirst(sql, binds)->integer(QStringLiteral("c")));
}

std::optional<Crop> cropNamed(GardenDatabase& db, const QString& name) {
    return db.crops().selectOne(QStringLiteral("\"name\" = ?"), {name});
}

int missingCount(const std::vector<CatalogVarietyAddition>& additions) {
    int n = 0;
    for (const auto& a : additions)
        n += static_cast<int>(a.missing.size());
    return n;
}

// A crash log in a temporary folder for the test's lifetime.
class ScopedCrashLog {
public:
    ScopedCrashLog() { CrashLog::instance().initAt(m_dir.filePath(QStringLiteral("crash.log"))); }
    ~ScopedCrashLog() { CrashLog::instance().detach(); }
    QString text() {
        QFile f(m_dir.filePath(QStringLiteral("crash.log")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

private:
    QTemporaryDir m_dir;
};

// A database seeded from the older catalogue; the service reads the shipped one.
class OlderCatalogueTopUp : public ::testing::Test {
protected:
    void SetUp() override { changes = test::OlderCatalogue::seed(db()); }
    GardenDatabase& db() { return temp.db(); }

    test::TempDatabase temp;
    test::OlderCatalogueChanges changes;
    test::ShippedAssets shipped;
};

// Each step's dry run, then its real run on the same state, in the reconciliation's order.
TEST_F(OlderCatalogueTopUp, EveryDryRunEqualsItsRealRunAndASecondRunFindsNothing) {
    CatalogTopUpService service(db());
    struct Step {
        const char* name;
        std::function<int()> dryRun;
        std::function<int()> run;
    };
    const std::vector<Step> steps{
        {"add new crops", [&] { return static_cast<int>(service.preview().size()); },
         [&] { return service.apply(service.preview()); }},
        {"add new varieties", [&] { return missingCount(service.previewNewVarieties()); },
         [&] { return service.addNewVarieties(service.previewNewVarieties()); }},
        {"enrich existing varieties", [&] { return service.previewVarietyEnrichments(); },
         [&] { return service.enrichExistingVarieties(); }},
        {"realign crop categories", [&] { return service.previewCategoryFixes(); },
         [&] { return service.realignCropCategories(); }},
        {"rename stale preset crops", [&] { return service.renameStalePresetCrops(true); },
         [&] { return service.renameStalePresetCrops(); }},
        {"enrich crops AKA", [&] { return service.enrichExistingCropsAka(true); },
         [&] { return service.enrichExistingCropsAka(); }},
        {"prune stale preset varieties", [&] { return service.pruneStalePresetVarieties(true); },
         [&] { return service.pruneStalePresetVarieties(); }},
    };
    for (const Step& step : steps) {
        const QString before = catalogueSnapshot(db());
        const int preview = step.dryRun();
        EXPECT_EQ(catalogueSnapshot(db()), before) << step.name << ": the dry run wrote";
        // The renames already bring back the shipped alternative names of the preset crops they
        // reach; what AKA enrichment has left is crops the renames do not reach.
        if (step.name != std::string("enrich crops AKA")) {
            EXPECT_GT(preview, 0) << step.name << ": the older catalogue has work for every step";
        }
        EXPECT_EQ(step.run(), preview) << step.name;
    }
    // The prune removes preset varieties stored under a suffixed name ("Roma (F1)"), which had
    // stood for the shipped one in the first pass; the next pass adds the shipped one back.
    for (const Step& step : steps) {
        const int expected =
            step.name == std::string("add new varieties") ? changes.suffixedVarieties.size() : 0;
        EXPECT_EQ(step.dryRun(), expected) << step.name;
        EXPECT_EQ(step.run(), expected) << step.name;
    }
    for (const Step& step : steps) {
        EXPECT_EQ(step.dryRun(), 0) << step.name;
        EXPECT_EQ(step.run(), 0) << step.name;
    }
}

TEST_F(OlderCatalogueTopUp, BringsTheOlderCatalogueUpToTheShippedOne) {
    CatalogTopUpService service(db());
    const auto candidates = service.preview();
    QStringList names;
    for (const auto& c : candidates)
        names << c.name;
    EXPECT_EQ(names, changes.missingCrops);
    EXPECT_EQ(service.apply(candidates), changes.missingCrops.size());
    service.addNewVarieties(service.previewNewVarieties());
    service.enrichExistingVarieties();
    service.realignCropCategories();
    service.renameStalePresetCrops();
    service.enrichExistingCropsAka();
    service.pruneStalePresetVarieties();

    // Every shipped crop is stored under its shipped name, with its shipped varieties.
    EXPECT_EQ(countRows(db(), QStringLiteral("SELECT COUNT(*) c FROM crops")), changes.shippedCrops.size());
    for (const QString& name : changes.shippedCrops)
        EXPECT_TRUE(cropNamed(db(), name)) << name.toStdString();
    for (const auto& rename : changes.renamedCrops)
        EXPECT_FALSE(cropNamed(db(), rename.oldName)) << rename.oldName.toStdString();

    // A new crop comes with its care template, its default variety and its rules.
    const QString added = changes.missingCrops.front();
    const auto crop = cropNamed(db(), added);
    ASSERT_TRUE(crop);
    EXPECT_EQ(crop->id, SeedLoader::presetCropId(added));
    EXPECT_EQ(crop->defaultCareTemplateId, SeedLoader::presetCropTemplateId(added));
    EXPECT_EQ(crop->catalogId, std::nullopt); // stamped by the next reconciliation step
    EXPECT_EQ(
        countRows(db(),
                  QStringLiteral("SELECT COUNT(*) c FROM varieties WHERE crop_id = ? AND is_default = 1"),
                  {crop->id}),
        1);
    EXPECT_GT(countRows(db(),
                        QStringLiteral("SELECT COUNT(*) c FROM lifecycle_rules WHERE care_template_id = ?"),
                        {*crop->defaultCareTemplateId}),
              0);

    // Retired preset varieties are gone, with a tombstone each.
    EXPECT_GE(countRows(db(), QStringLiteral(
                                  "SELECT COUNT(*) c FROM deleted_rows WHERE entity_table = 'varieties'")),
              changes.retiredVarieties.size());
    EXPECT_EQ(countRows(db(), QStringLiteral(
                                  "SELECT COUNT(*) c FROM varieties WHERE name LIKE 'Retired Selection %'")),
              0);
}

TEST_F(OlderCatalogueTopUp, ABadCropIsSkippedAndLoggedWhileItsBatchCommits) {
    ScopedCrashLog log;
    CatalogTopUpService service(db());
    std::vector<CatalogTopUpCandidate> candidates = service.preview();
    ASSERT_GT(candidates.size(), 60u);
    // A stored crop already holds the preset id of the 3rd candidate; the 55th has broken rules.
    const CatalogTopUpCandidate& taken = candidates[2];
    db().execute(QStringLiteral("INSERT INTO crops (id, name) VALUES (?, 'Renamed by the user')"),
                 {SeedLoader::presetCropId(taken.name)});
    candidates[54].entry["rules"] = Json::array({Json{{"action", "sowIndoor"}}});

    const int stored = countRows(db(), QStringLiteral("SELECT COUNT(*) c FROM crops"));
    EXPECT_EQ(service.apply(candidates), static_cast<int>(candidates.size()) - 2);
    EXPECT_EQ(countRows(db(), QStringLiteral("SELECT COUNT(*) c FROM crops")),
              stored + static_cast<int>(candidates.size()) - 2);
    // Nothing of the skipped crops is left behind.
    for (const CatalogTopUpCandidate* bad : {&candidates[2], &candidates[54]}) {
        EXPECT_FALSE(cropNamed(db(), bad->name)) << bad->name.toStdString();
        EXPECT_FALSE(db().careTemplates().findById(SeedLoader::presetCropTemplateId(bad->name)));
        EXPECT_FALSE(db().varieties().findById(SeedLoader::presetCropVarietyId(bad->name)));
    }
    const QString text = log.text();
    EXPECT_TRUE(text.contains(QStringLiteral("catalog top-up: skipped crop \"") + candidates[2].name + u'"'));
    EXPECT_TRUE(
        text.contains(QStringLiteral("catalog top-up: skipped crop \"") + candidates[54].name + u'"'));
}

TEST_F(OlderCatalogueTopUp, AnEmptyListTouchesNothing) {
    CatalogTopUpService service(db());
    const QString before = catalogueSnapshot(db());
    EXPECT_EQ(service.apply({}), 0);
    EXPECT_EQ(service.addNewVarieties({}), 0);
    EXPECT_EQ(service.addByName({}), 0);
    EXPECT_EQ(catalogueSnapshot(db()), before);
}

TEST_F(OlderCatalogueTopUp, AddByNameAddsOnlyMissingShippedCrops) {
    CatalogTopUpService service(db());
    const QString missing = changes.missingCrops.at(1);
    const QString stored = changes.storedCrops.at(0);
    EXPECT_EQ(service.addByName({QStringLiteral("  ") + missing.toUpper() + QStringLiteral(" "),
                                 stored.toLower(), QStringLiteral("Not a shipped crop")}),
              1);
    EXPECT_TRUE(cropNamed(db(), missing));
    EXPECT_EQ(service.addByName({missing}), 0);
}

TEST_F(OlderCatalogueTopUp, ATakenPresetVarietyIdGetsAFreshIdInsteadOfFailing) {
    CatalogTopUpService service(db());
    const auto candidates = service.preview();
    const CatalogTopUpCandidate* withVarieties = nullptr;
    for (const auto& c : candidates)
        if (c.entry.contains("varieties") && !c.entry["varieties"].empty()) {
            withVarieties = &c;
            break;
        }
    ASSERT_TRUE(withVarieties);
    const QString firstVariety =
        QString::fromStdString(withVarieties->entry["varieties"][0]["name"].get<std::string>());
    const QString namedId = PresetIds::plainVarietyId(PresetIds::slug(withVarieties->name), firstVariety);
    const QString defaultId = SeedLoader::presetCropVarietyId(withVarieties->name);
    const QString otherCrop = db().crops().all().front().id;
    for (const QString& id : {namedId, defaultId})
        db().execute(QStringLiteral("INSERT INTO varieties (id, crop_id, name) VALUES (?, ?, 'Elsewhere')"),
                     {id, otherCrop});

    EXPECT_EQ(service.apply({*withVarieties}), 1);
    const QString cropId = SeedLoader::presetCropId(withVarieties->name);
    const auto rows = db().varieties().select(QStringLiteral("\"crop_id\" = ?"), {cropId});
    EXPECT_EQ(rows.size(), withVarieties->entry["varieties"].size() + 1);
    for (const auto& v : rows) {
        EXPECT_NE(v.id, namedId);
        EXPECT_NE(v.id, defaultId);
    }
}

// ---- Matching shipped crops to stored ones, on small hand-made catalogues ----

class FixtureCatalogue : public ::testing::Test {
protected:
    FixtureCatalogue()
        : m_scope(m_dir.path()) {
        QDir(m_dir.path()).mkpath(QStringLiteral("seed"));
    }

    void ship(const Json& crops) { writeAsset("crops.json", Json{{"crops", crops}}); }
    void writeAsset(const char* file, const Json& content) {
        QFile f(QDir(m_dir.path()).filePath(QStringLiteral("seed/") + QLatin1String(file)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray::fromStdString(content.dump()));
    }
    static Json entry(const char* name, const char* latin = nullptr, const char* catalogId = nullptr) {
        Json e{{"name", name}, {"category", "vegetable"}, {"is_perennial", false}, {"rules", Json::array()}};
        e["latin_name"] = latin ? Json(latin) : Json();
        e["catalog_id"] = catalogId ? Json(catalogId) : Json();
        return e;
    }
    void storeCrop(const QString& id, const QString& name, const std::optional<QString>& latin = std::nullopt,
                   const std::optional<QString>& catalogId = std::nullopt,
                   SourceKind source = SourceKind::preset) {
        CropsCompanion c;
        c.id = id;
        c.name = name;
        c.latinName = latin;
        c.catalogId = catalogId;
        c.source = source;
        db().crops().insert(c);
    }
    void storeVariety(const QString& id, const QString& cropId, const QString& name,
                      SourceKind source = SourceKind::preset) {
        VarietiesCompanion v;
        v.id = id;
        v.cropId = cropId;
        v.name = name;
        v.source = source;
        db().varieties().insert(v);
    }
    QStringList candidateNames() {
        QStringList out;
        for (const auto& c : CatalogTopUpService(db()).preview())
            out << c.name;
        return out;
    }
    GardenDatabase& db() { return temp.db(); }

    test::TempDatabase temp;

private:
    QTemporaryDir m_dir;
    ScopedAssetRoot m_scope;
};

TEST_F(FixtureCatalogue, PreviewMatchesByCatalogueIdElseByNameOrLatin) {
    Json kale = entry("Kale", nullptr, "veg.kale");
    ship(Json::array({entry("Tomato", "Solanum lycopersicum", "veg.tomato"), entry("  Okra ", "   "), kale,
                      entry("Pea", "Pisum sativum", "veg.pea"), entry("Leek", nullptr, "veg.leek")}));
    storeCrop(QStringLiteral("a"), QStringLiteral("Love apple"), std::nullopt, QStringLiteral("veg.tomato"));
    storeCrop(QStringLiteral("b"), QStringLiteral(" OKRA  "));
    // A user's cabbage carries the latin name the curated table gives kale.
    storeCrop(QStringLiteral("c"), QStringLiteral("My cabbage"), QStringLiteral(" brassica oleracea "),
              std::nullopt, SourceKind::user);
    // A crop with a catalogue id no entry uses blocks nothing by name.
    storeCrop(QStringLiteral("d"), QStringLiteral("Pea"), QStringLiteral("Pisum sativum"),
              QStringLiteral("old.pea"));
    EXPECT_EQ(candidateNames(), QStringList{QStringLiteral("Pea")} << QStringLiteral("Leek"));

    const auto leek = CatalogTopUpService(db()).preview().back();
    EXPECT_EQ(leek.latinName, std::optional<QString>(QStringLiteral("Allium ampeloprasum")));
    EXPECT_EQ(CatalogTopUpServiceTestAccess::effectiveLatin(kale),
              std::optional<QString>(QStringLiteral("Brassica oleracea")));
    EXPECT_EQ(CatalogTopUpServiceTestAccess::effectiveLatin(entry("Okra", "  ")),
              std::optional<QString>(QStringLiteral("Abelmoschus esculentus")));
}

TEST_F(FixtureCatalogue, VarietiesWhoseNamesGiveOneSlugAreAllInserted) {
    Json tomato = entry("Tomato", "Solanum lycopersicum");
    tomato["varieties"] = Json::array({Json{{"name", "Roma"}}, Json{{"name", "ROMA!"}}});
    ship(Json::array({tomato}));
    CatalogTopUpService service(db());
    EXPECT_EQ(service.apply(service.preview()), 1);
    EXPECT_EQ(db().varieties().count(QStringLiteral("\"crop_id\" = 'preset-crop-tomato'")), 3);
    EXPECT_TRUE(db().varieties().findById(QStringLiteral("preset-var-tomato-roma")));
}

TEST_F(FixtureCatalogue, ABadShippedValueFailsThePreviewWhole) {
    Json bad = entry("Okra");
    bad["catalog_id"] = 7;
    ship(Json::array({entry("Tomato"), bad}));
    EXPECT_ANY_THROW(CatalogTopUpService(db()).preview());
    writeAsset("crops.json", Json{{"crops", Json::object()}});
    EXPECT_ANY_THROW(CatalogTopUpService(db()).preview());
}

TEST(CatalogMatching, VarietyNameKeysSplitOnlyTheParenthesisedTail) {
    using catalog_matching::_varietyNameKeys;
    EXPECT_EQ(
        _varietyNameKeys(QStringLiteral(" Cherokee Purple (Cherokee / CP) ")),
        (QSet<QString>{QStringLiteral("cherokee purple (cherokee / cp)"), QStringLiteral("cherokee purple"),
                       QStringLiteral("cherokee"), QStringLiteral("cp")}));
    EXPECT_EQ(_varietyNameKeys(QStringLiteral("Early Girl / EG")),
              QSet<QString>{QStringLiteral("early girl / eg")});
    EXPECT_TRUE(_varietyNameKeys(QStringLiteral("   ")).isEmpty());
}

TEST(CatalogMatching, LatinKeysAndHybridGenera) {
    using catalog_matching::_hybridPrimaryLatin;
    using catalog_matching::_latinKey;
    EXPECT_EQ(_latinKey(QStringLiteral("  Solanum  lycopersicum \u2018Sungold\u2019 ")),
              std::optional<QString>(QStringLiteral("solanum lycopersicum 'sungold'")));
    EXPECT_EQ(_latinKey(QStringLiteral("  ")), std::nullopt);
    EXPECT_EQ(_latinKey(std::nullopt), std::nullopt);
    struct Case {
        const char* key;
        std::optional<QString> genus;
    };
    for (const Case& c : std::vector<Case>{{"fragaria \u00d7 ananassa", QStringLiteral("fragaria")},
                                           {"rheum \u00d7hybridum", QStringLiteral("rheum")},
                                           {"mentha x piperita", QStringLiteral("mentha")},
                                           {"rosa hybrid", QStringLiteral("rosa")},
                                           {"\u00d7 chitalpa", std::nullopt},
                                           {"solanum lycopersicum", std::nullopt}})
        EXPECT_EQ(_hybridPrimaryLatin(QString::fromUtf8(c.key)), c.genus) << c.key;
}

TEST(CatalogMatching, ShippedVarietyMatchesByCultivarLatinThenByNameKeys) {
    auto variety = [](const char* name, std::optional<QString> latin = std::nullopt) {
        Variety v;
        v.id = QString::fromLatin1(name);
        v.name = QString::fromLatin1(name);
        v.latinName = std::move(latin);
        return v;
    };
    const std::vector<Variety> stored{
        variety("Sungold (F1)"), variety("Early Girl"),
        variety("Golden", QStringLiteral("Solanum  lycopersicum \u2019Sun Gold\u2019")),
        variety("Plain", QStringLiteral("Solanum lycopersicum"))};
    struct Case {
        Json shipped;
        const char* matched; // nullptr: no match
    };
    const std::vector<Case> cases{
        {Json{{"name", "Sungold"}}, "Sungold (F1)"},
        {Json{{"name", "Early Girl / EG"}}, nullptr},
        {Json{{"name", "Other name"}, {"latin_name", "solanum lycopersicum 'sun gold'"}}, "Golden"},
        {Json{{"name", "Other name"}, {"latin_name", "Solanum lycopersicum"}}, nullptr},
        {Json{{"name", "early girl"}, {"latin_name", "Solanum lycopersicum 'Nope'"}}, "Early Girl"},
    };
    for (const Case& c : cases) {
        const Variety* m = catalog_matching::_matchShippingVariety(stored, c.shipped);
        EXPECT_EQ(m ? m->name.toStdString() : std::string("none"), c.matched ? c.matched : "none")
            << c.shipped.dump();
    }
}

TEST_F(FixtureCatalogue, UniqueIndexesDropSharedKeys) {
    storeCrop(QStringLiteral("a"), QStringLiteral("Bean"), QStringLiteral("Phaseolus vulgaris"));
    storeCrop(QStringLiteral("b"), QStringLiteral(" bean"), QStringLiteral("Phaseolus coccineus"));
    storeCrop(QStringLiteral("c"), QStringLiteral("Pea"));
    const auto byName = CatalogTopUpServiceTestAccess::uniqueBy(
        db().crops().all(), [](const Crop& c) { return std::optional(c.name); });
    EXPECT_EQ(byName.size(), 1u);
    EXPECT_EQ(byName.at(QStringLiteral("pea")).id, QStringLiteral("c"));
}

TEST_F(FixtureCatalogue, NewVarietiesFallBackFromNameToLatinAndSkipTakenIds) {
    Json bean = entry("Bean", "Phaseolus vulgaris");
    bean["varieties"] =
        Json::array({Json{{"name", "Provider"}}, Json{{"name", "Blue Lake"}}, Json{{"name", "Taken"}}});
    ship(Json::array({bean}));
    // Two crops named Bean: the name is ambiguous, so the latin name picks the target.
    storeCrop(QStringLiteral("a"), QStringLiteral("Bean"), QStringLiteral("Phaseolus vulgaris"));
    storeCrop(QStringLiteral("b"), QStringLiteral("bean"), QStringLiteral("Phaseolus coccineus"));
    storeVariety(QStringLiteral("a-provider"), QStringLiteral("a"), QStringLiteral("Provider (bush)"));
    storeVariety(QStringLiteral("preset-var-bean-taken"), QStringLiteral("b"),
                 QStringLiteral("Something else"));

    CatalogTopUpService service(db());
    const auto additions = service.previewNewVarieties();
    ASSERT_EQ(additions.size(), 1u);
    EXPECT_EQ(additions[0].cropId, QStringLiteral("a"));
    ASSERT_EQ(additions[0].missing.size(), 1u);
    EXPECT_EQ(additions[0].missing[0]["name"], "Blue Lake");
    EXPECT_EQ(service.addNewVarieties(additions), 1);
    const auto added = db().varieties().findById(QStringLiteral("preset-var-bean-blue-lake"));
    ASSERT_TRUE(added);
    EXPECT_EQ(added->cropId, QStringLiteral("a"));
    // An addition whose id is taken by now writes nothing and counts nothing.
    EXPECT_EQ(service.addNewVarieties(additions), 0);
}

TEST_F(FixtureCatalogue, EnrichmentFillsOnlyEmptyFactsAndKeepsUsersLatin) {
    Json tomato = entry("Tomato", "Solanum lycopersicum");
    tomato["default_variety"] =
        Json{{"note", "Any tomato"}, {"grow_facts", {{"frost_hardy", "no"}, {"sun", "Full"}}}};
    tomato["varieties"] =
        Json::array({Json{{"name", "Roma"},
                          {"latin_name", "Solanum lycopersicum 'Roma'"},
                          {"days_to_maturity", 75},
                          {"note", "Paste"},
                          {"grow_facts", {{"frost_hardy", "Yes"}, {"plant_spacing", "24 in"}}}},
                     Json{{"name", "Juliet"},
                          {"latin_name", "Solanum lycopersicum 'Juliet'"},
                          {"note", "Grape"},
                          {"grow_facts", {{"frost_hardy", ""}}}},
                     Json{{"name", "Kept"}, {"days_to_maturity", 60}, {"note", "Shipped note"}}});
    Json shiitake = entry("Shiitake", "Lentinula edodes");
    shiitake["category"] = "mushroom";
    ship(Json::array({tomato, shiitake}));
    storeCrop(QStringLiteral("t"), QStringLiteral("Tomato"), QStringLiteral("Solanum lycopersicum"));
    storeCrop(QStringLiteral("s"), QStringLiteral("shiitake "), std::nullopt, std::nullopt, SourceKind::user);
    storeVariety(QStringLiteral("t-default"), QStringLiteral("t"), QStringLiteral("Unspecified"));
    storeVariety(QStringLiteral("t-roma"), QStringLiteral("t"), QStringLiteral("Roma"));
    storeVariety(QStringLiteral("t-juliet"), QStringLiteral("t"), QStringLiteral("Juliet"), SourceKind::user);
    storeVariety(QStringLiteral("t-kept"), QStringLiteral("t"), QStringLiteral("Kept"));
    db().execute(
        QStringLiteral("UPDATE varieties SET latin_name = 'Mine', notes = '  ' WHERE id = 't-juliet'"));
    db().execute(QStringLiteral("UPDATE varieties SET days_to_maturity = 55, notes = 'Mine', frost_hardy = 1 "
                                "WHERE id = 't-kept'"));

    CatalogTopUpService service(db());
    EXPECT_EQ(service.previewVarietyEnrichments(), 4); // three varieties and the mushroom move
    EXPECT_EQ(service.enrichExistingVarieties(), 4);

    const auto def = *db().varieties().findById(QStringLiteral("t-default"));
    EXPECT_EQ(def.notes, std::optional<QString>(QStringLiteral("Any tomato")));
    EXPECT_EQ(def.frostHardy, std::optional<bool>(false));
    EXPECT_EQ(def.sunExposure, std::optional<QString>(QStringLiteral("Full")));
    const auto roma = *db().varieties().findById(QStringLiteral("t-roma"));
    EXPECT_EQ(roma.latinName, std::optional<QString>(QStringLiteral("Solanum lycopersicum 'Roma'")));
    EXPECT_EQ(roma.daysToMaturity, std::optional<std::int64_t>(75));
    EXPECT_EQ(roma.frostHardy, std::optional<bool>(true));
    EXPECT_EQ(roma.plantSpacing, std::optional<QString>(QStringLiteral("24 in")));
    const auto juliet = *db().varieties().findById(QStringLiteral("t-juliet"));
    EXPECT_EQ(juliet.latinName, std::optional<QString>(QStringLiteral("Mine")));
    EXPECT_EQ(juliet.notes, std::optional<QString>(QStringLiteral("Grape")));
    EXPECT_EQ(juliet.frostHardy, std::optional<bool>(false));
    const auto kept = *db().varieties().findById(QStringLiteral("t-kept"));
    EXPECT_EQ(kept.daysToMaturity, std::optional<std::int64_t>(55));
    EXPECT_EQ(kept.notes, std::optional<QString>(QStringLiteral("Mine")));
    EXPECT_EQ(cropNamed(db(), QStringLiteral("shiitake "))->plantUse, PlantUse::mushroom);
    EXPECT_EQ(service.enrichExistingVarieties(), 0);
}

TEST_F(FixtureCatalogue, HybridCropsAreEnrichedFromTheirGenus) {
    Json strawberry = entry("Wild strawberry", "Fragaria");
    strawberry["varieties"] = Json::array({Json{{"name", "Albion"}, {"days_to_maturity", 90}}});
    ship(Json::array({strawberry}));
    storeCrop(QStringLiteral("s"), QStringLiteral("Strawberry"), QStringLiteral("Fragaria \u00d7 ananassa"));
    storeVariety(QStringLiteral("s-albion"), QStringLiteral("s"), QStringLiteral("Albion"));
    CatalogTopUpService service(db());
    EXPECT_TRUE(service.previewNewVarieties().empty());
    EXPECT_EQ(service.enrichExistingVarieties(), 1);
    EXPECT_EQ(db().varieties().findById(QStringLiteral("s-albion"))->daysToMaturity,
              std::optional<std::int64_t>(90));
}

TEST_F(FixtureCatalogue, RenamesFollowTheCatalogueUnlessTheNameIsTaken) {
    Json tomato = entry("Tomato", "Solanum lycopersicum", "veg.tomato");
    tomato["also_known_as"] = "Love apple";
    Json okra = entry("Okra", "Abelmoschus esculentus", "veg.okra");
    Json squash = entry("Summer squash", "Cucurbita pepo");
    Json pumpkin = entry("Pumpkin", "Cucurbita pepo");
    Json garlic = entry("Garlic", "Allium sativum");
    ship(Json::array({tomato, okra, squash, pumpkin, garlic}));
    writeAsset(
        "crop_name_repair.json",
        Json{{"merges", Json::array({Json{{"from", " Stinking rose "}, {"from_latin", "allium sativum"}},
                                     Json{{"from", "Old garlic"}}})}});
    storeCrop(QStringLiteral("t"), QStringLiteral("Tomatoes"), std::nullopt, QStringLiteral("veg.tomato"));
    storeCrop(QStringLiteral("o"), QStringLiteral("Ladies finger"), std::nullopt, QStringLiteral("veg.okra"));
    storeCrop(QStringLiteral("o2"), QStringLiteral(" okra"), std::nullopt, std::nullopt, SourceKind::user);
    storeCrop(QStringLiteral("z"), QStringLiteral("Zucchini"), QStringLiteral("Cucurbita pepo"));
    storeCrop(QStringLiteral("g1"), QStringLiteral("Stinking rose"), QStringLiteral("Allium sativum"));
    storeCrop(QStringLiteral("g2"), QStringLiteral("Old garlic"), QStringLiteral("Allium sativum"));
    storeCrop(QStringLiteral("u"), QStringLiteral("Garlick"), QStringLiteral("Allium sativum"), std::nullopt,
              SourceKind::user);

    CatalogTopUpService service(db());
    const QString before = catalogueSnapshot(db());
    EXPECT_EQ(service.renameStalePresetCrops(true), 1);
    EXPECT_EQ(catalogueSnapshot(db()), before);
    EXPECT_EQ(service.renameStalePresetCrops(), 1);

    const auto t = *db().crops().findById(QStringLiteral("t"));
    EXPECT_EQ(t.name, QStringLiteral("Tomato"));
    EXPECT_EQ(t.latinName, std::optional<QString>(QStringLiteral("Solanum lycopersicum")));
    EXPECT_EQ(t.alsoKnownAs, std::optional<QString>(QStringLiteral("Love apple")));
    // Okra's name is held by the user's crop: the preset crop stays as it is.
    EXPECT_EQ(db().crops().findById(QStringLiteral("o"))->name, QStringLiteral("Ladies finger"));
    // A latin name two shipped crops share names neither.
    EXPECT_EQ(db().crops().findById(QStringLiteral("z"))->name, QStringLiteral("Zucchini"));
    // Curated merge sources: same latin as the source, or no latin given, are left alone.
    EXPECT_EQ(db().crops().findById(QStringLiteral("g1"))->name, QStringLiteral("Stinking rose"));
    EXPECT_EQ(db().crops().findById(QStringLiteral("g2"))->name, QStringLiteral("Old garlic"));
    EXPECT_EQ(db().crops().findById(QStringLiteral("u"))->name, QStringLiteral("Garlick"));
}

// A crop of the user's folded into a shipped one brought its names along; an update of the
// catalogue adds the shipped names to them rather than putting its own list in their place.
TEST_F(FixtureCatalogue, AnUpdateKeepsTheNamesAFoldedCropBrought) {
    Json tomato = entry("Tomato", "Solanum lycopersicum", "veg.tomato");
    tomato["also_known_as"] = "Love apple";
    ship(Json::array({tomato}));
    storeCrop(QStringLiteral("t"), QStringLiteral("Tomatoes"), std::nullopt, QStringLiteral("veg.tomato"));
    db().crops().update(CropsCompanion{.alsoKnownAs = QStringLiteral("Pomodoro, Jitomate")},
                        QStringLiteral("\"id\" = ?"), {QStringLiteral("t")});
    CatalogTopUpService service(db());
    EXPECT_EQ(service.renameStalePresetCrops(), 1);
    const auto t = *db().crops().findById(QStringLiteral("t"));
    EXPECT_EQ(t.name, QStringLiteral("Tomato"));
    EXPECT_EQ(t.alsoKnownAs, std::optional<QString>(QStringLiteral("Love apple, Pomodoro, Jitomate")));
    // Run again, nothing is left to change.
    EXPECT_EQ(service.renameStalePresetCrops(), 0);
}

TEST_F(FixtureCatalogue, TwoStaleCropsOfOneEntryAreNotBothRenamedOntoIt) {
    ship(Json::array({entry("Tomato", "Solanum lycopersicum", "veg.tomato")}));
    storeCrop(QStringLiteral("a"), QStringLiteral("Tomatoes"), QStringLiteral("Solanum lycopersicum"),
              QStringLiteral("veg.tomato"));
    storeCrop(QStringLiteral("b"), QStringLiteral("Tomatos"), QStringLiteral("Solanum lycopersicum"),
              QStringLiteral("veg.tomato"));
    CatalogTopUpService service(db());
    EXPECT_EQ(service.renameStalePresetCrops(true), 1);
    EXPECT_EQ(service.renameStalePresetCrops(), 1);
    EXPECT_EQ(countRows(db(), QStringLiteral("SELECT COUNT(*) c FROM crops WHERE name = 'Tomato'")), 1);
}

TEST_F(FixtureCatalogue, AlternativeNamesAreMergedIntoEveryMatchingCrop) {
    Json eggplant = entry("Eggplant", "Solanum melongena");
    eggplant["also_known_as"] = "Aubergine, Brinjal";
    Json okra = entry("Okra", "Abelmoschus esculentus");
    okra["also_known_as"] = "Bhindi";
    ship(Json::array({eggplant, okra}));
    struct Case {
        const char* id;
        const char* name;
        std::optional<QString> latin;
        std::optional<QString> stored;
        std::optional<QString> expected; // nullopt: unchanged
    };
    const std::vector<Case> cases{
        {"e1", "Eggplant", std::nullopt, std::nullopt, QStringLiteral("Aubergine, Brinjal")},
        {"e2", " eggplant ", std::nullopt, QStringLiteral("brinjal"), QStringLiteral("brinjal, Aubergine")},
        {"e3", "Aubergine", QStringLiteral("Solanum melongena"), QStringLiteral("Brinjal ,Garden egg"),
         QStringLiteral("Brinjal, Garden egg")},
        {"e4", "Purple fruit", QStringLiteral(" solanum melongena"), QStringLiteral("Aubergine, Brinjal"),
         std::nullopt},
        {"o1", "Lady finger", QStringLiteral("Abelmoschus esculentus"), std::nullopt,
         QStringLiteral("Bhindi")},
    };
    for (const Case& c : cases) {
        storeCrop(QString::fromLatin1(c.id), QString::fromLatin1(c.name), c.latin, std::nullopt,
                  SourceKind::user);
        db().execute(QStringLiteral("UPDATE crops SET also_known_as = ? WHERE id = ?"),
                     {c.stored ? SqlValue(*c.stored) : SqlValue(), QString::fromLatin1(c.id)});
    }
    CatalogTopUpService service(db());
    int changed = 0;
    for (const Case& c : cases)
        changed += c.expected ? 1 : 0;
    EXPECT_EQ(service.enrichExistingCropsAka(true), changed);
    EXPECT_EQ(service.enrichExistingCropsAka(), changed);
    for (const Case& c : cases)
        EXPECT_EQ(db().crops().findById(QString::fromLatin1(c.id))->alsoKnownAs,
                  c.expected ? c.expected : c.stored)
            << c.id;
    EXPECT_EQ(service.enrichExistingCropsAka(), 0);
}

TEST(AlternativeNames, AddAkaAndMergeAkaCases) {
    struct AddCase {
        std::optional<QString> stored;
        const char* added;
        const char* survivor;
        std::optional<QString> expected;
    };
    const std::vector<AddCase> adds{
        {std::nullopt, "  Zucchini ", "Summer squash", QStringLiteral("Zucchini")},
        {QStringLiteral("Courgette"), "Zucchini", "Summer squash", QStringLiteral("Courgette, Zucchini")},
        {QStringLiteral("Courgette ,zucchini"), "ZUCCHINI", "Summer squash",
         QStringLiteral("Courgette ,zucchini")},
        {QStringLiteral("Courgette"), "summer squash", "Summer squash", QStringLiteral("Courgette")},
        {QStringLiteral("Courgette"), "   ", "Summer squash", QStringLiteral("Courgette")},
    };
    for (const AddCase& c : adds)
        EXPECT_EQ(SeedLoader::addAka(c.stored, QString::fromLatin1(c.added), QString::fromLatin1(c.survivor)),
                  c.expected)
            << c.added;

    struct MergeCase {
        std::optional<QString> stored;
        const char* incoming;
        const char* crop;
        std::optional<QString> expected;
    };
    const std::vector<MergeCase> merges{
        {std::nullopt, "Aubergine, Brinjal", "Eggplant", QStringLiteral("Aubergine, Brinjal")},
        {QStringLiteral("brinjal"), "Aubergine, BRINJAL, eggplant", "Eggplant",
         QStringLiteral("brinjal, Aubergine")},
        {QStringLiteral(" Brinjal ,Garden egg "), "garden egg", "Eggplant",
         QStringLiteral("Brinjal, Garden egg")},
        {QStringLiteral("  "), " , ", "Eggplant", std::nullopt},
        {std::nullopt, "Eggplant", "eggplant", std::nullopt},
    };
    for (const MergeCase& c : merges)
        EXPECT_EQ(
            SeedLoader::mergeAka(c.stored, QString::fromLatin1(c.incoming), QString::fromLatin1(c.crop)),
            c.expected)
            << c.incoming;
}

TEST_F(FixtureCatalogue, RealignmentSetsUseHabitAndPerennialFlagFromTheCatalogue) {
    Json rhubarb = entry("Rhubarb", "Rheum rhabarbarum");
    rhubarb["habit"] = "herbaceous";
    rhubarb["is_perennial"] = true;
    Json basil = entry("Basil", "Ocimum basilicum");
    basil["category"] = "herb";
    basil.erase("is_perennial");
    ship(Json::array({rhubarb, basil}));
    storeCrop(QStringLiteral("r"), QStringLiteral("Rhubarb"));
    storeCrop(QStringLiteral("b"), QStringLiteral("My basil"), QStringLiteral("ocimum basilicum "),
              std::nullopt, SourceKind::user);
    db().execute(QStringLiteral("UPDATE crops SET is_perennial = 1 WHERE id = 'b'"));
    CatalogTopUpService service(db());
    EXPECT_EQ(service.previewCategoryFixes(), 2);
    EXPECT_EQ(service.realignCropCategories(), 2);
    const auto r = *db().crops().findById(QStringLiteral("r"));
    EXPECT_EQ(r.habit, GrowthHabit::herbaceous);
    EXPECT_TRUE(r.isPerennial);
    const auto b = *db().crops().findById(QStringLiteral("b"));
    EXPECT_EQ(b.plantUse, PlantUse::herb);
    EXPECT_FALSE(b.isPerennial);
    EXPECT_EQ(service.realignCropCategories(), 0);
}

class StaleVarietyPruning : public FixtureCatalogue {
protected:
    void SetUp() override {
        Json tomato = entry("Tomato", "Solanum lycopersicum", "veg.tomato");
        tomato["varieties"] = Json::array({Json{{"name", "Roma"}}, Json{{"name", "Sungold"}}});
        ship(Json::array({tomato, entry("Pea", "Pisum sativum", "veg.pea")}));
        storeCrop(QStringLiteral("t"), QStringLiteral("Tomato"), std::nullopt, QStringLiteral("veg.tomato"));
        db().execute(QStringLiteral("INSERT INTO user_profile (id) VALUES ('me')"));
    }
    void addVariety(const char* id, const char* name, SourceKind source = SourceKind::preset,
                    const char* crop = "t") {
        storeVariety(QString::fromLatin1(id), QString::fromLatin1(crop), QString::fromLatin1(name), source);
    }
    bool exists(const char* id) { return db().varieties().findById(QString::fromLatin1(id)).has_value(); }
};

TEST_F(StaleVarietyPruning, PrunesOnlyUnusedPresetLeftovers) {
    struct Case {
        const char* id;
        const char* name;
        SourceKind source;
        bool pruned;
    };
    const std::vector<Case> cases{
        {"preset-var-tomato-old-roma", "Old Roma", SourceKind::preset, true},
        {"preset-var-tomato-sungold-f1", "Sungold (F1)", SourceKind::preset, true},
        {"preset-var-tomato-roma", " roma ", SourceKind::preset, false},
        {"preset-var-tomato", "UNSPECIFIED", SourceKind::preset, false},
        {"preset-var-tomato-blank", " Unspecified", SourceKind::preset, true},
        {"random-uuid", "Retired", SourceKind::preset, false},
        {"preset-var-tomato-mine", "Mine", SourceKind::user, false},
        {"preset-var-tomato-planted", "Planted", SourceKind::preset, false},
        {"preset-var-tomato-packet", "Packet", SourceKind::preset, false},
        {"preset-var-tomato-wished", "Wished", SourceKind::vendor, false},
    };
    for (const Case& c : cases)
        addVariety(c.id, c.name, c.source);
    db().execute(QStringLiteral("INSERT INTO plantings (id, variety_id, started_method, started_date) "
                                "VALUES ('p', 'preset-var-tomato-planted', 'directSow', 0)"));
    // Seed packets and wishes would be cascaded away with their variety: it stays.
    db().execute(QStringLiteral(
        "INSERT INTO seed_inventory (id, variety_id) VALUES ('s', 'preset-var-tomato-packet')"));
    db().execute(QStringLiteral(
        "INSERT INTO wishlist_items (id, variety_id) VALUES ('w', 'preset-var-tomato-wished')"));

    CatalogTopUpService service(db());
    const QString before = catalogueSnapshot(db());
    EXPECT_EQ(service.pruneStalePresetVarieties(true), 3);
    EXPECT_EQ(catalogueSnapshot(db()), before);
    EXPECT_EQ(service.pruneStalePresetVarieties(), 3);
    for (const Case& c : cases)
        EXPECT_EQ(exists(c.id), !c.pruned) << c.id;
    EXPECT_EQ(
        countRows(db(), QStringLiteral("SELECT COUNT(*) c FROM deleted_rows WHERE entity_table = 'varieties' "
                                       "AND payload_json IS NULL")),
        3);
    EXPECT_EQ(countRows(db(), QStringLiteral("SELECT COUNT(*) c FROM seed_inventory")), 1);
    EXPECT_EQ(countRows(db(), QStringLiteral("SELECT COUNT(*) c FROM wishlist_items")), 1);
}

TEST_F(StaleVarietyPruning, CropsTheCatalogueDoesNotStandForKeepTheirVarieties) {
    storeCrop(QStringLiteral("gone"), QStringLiteral("Retired crop"), std::nullopt,
              QStringLiteral("veg.gone"));
    storeCrop(QStringLiteral("u"), QStringLiteral("Tomato"), std::nullopt, QStringLiteral("veg.tomato"),
              SourceKind::user);
    storeCrop(QStringLiteral("p"), QStringLiteral("Peas"), QStringLiteral("Pisum sativum"));
    addVariety("preset-var-retired-crop-a", "A", SourceKind::preset, "gone");
    addVariety("preset-var-tomato-user-crop", "Old", SourceKind::preset, "u");
    // Matched by latin name; the shipped crop lists no varieties, so its leftovers go.
    addVariety("preset-var-peas-old", "Old", SourceKind::preset, "p");
    EXPECT_EQ(CatalogTopUpService(db()).pruneStalePresetVarieties(), 1);
    EXPECT_TRUE(exists("preset-var-retired-crop-a"));
    EXPECT_TRUE(exists("preset-var-tomato-user-crop"));
    EXPECT_FALSE(exists("preset-var-peas-old"));
}

} // namespace
} // namespace vd
