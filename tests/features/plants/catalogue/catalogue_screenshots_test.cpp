// Pictures of the catalogue screens for a person to look at: set VD_SCREENSHOTS to a folder and
// run this suite; without it the tests are skipped.
#include "data/services/natives/flora_discovery_service.h"
#include "data/services/planning/seed_inventory_service.h"
#include "data/services/planning/wishlist_service.h"
#include "features/plants/catalogue/catalog_browser_screen.h"
#include "features/plants/catalogue/catalogue_tree_model.h"
#include "features/plants/catalogue/native_plant_detail_screen.h"
#include "features/plants/catalogue/seed_catalog_screen.h"
#include "features/plants/catalogue/suggest_natives_screen.h"
#include "features/plants/catalogue/variety_detail_screen.h"
#include "features/plants/catalogue/variety_merge_prompt.h"
#include "support/catalogue_rows.h"
#include "support/fake_plugins.h"
#include "support/local_http_server.h"
#include "support/modal_sequence.h"
#include "support/plant_screenshot_test.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QSignalSpy>
#include <QTreeView>

namespace vd {
namespace {

using namespace vd::test;

// Six crops, each with a catalogue variety and the user's copy of it.
std::vector<VarietyMergeGroup> duplicateGroups(int count) {
    std::vector<VarietyMergeGroup> groups;
    for (int i = 0; i < count; ++i) {
        Crop crop;
        crop.id = QStringLiteral("c%1").arg(i);
        crop.name = QStringLiteral("Bean %1").arg(i + 1);
        Variety catalog, own;
        catalog.id = crop.id + QStringLiteral("a");
        catalog.name = QStringLiteral("Provider");
        catalog.cropId = own.cropId = crop.id;
        own = catalog;
        own.id = crop.id + QStringLiteral("b");
        own.source = SourceKind::user;
        groups.emplace_back(crop, std::vector<Variety>{catalog, own}, QHash<QString, int>{{own.id, i % 3}},
                            catalog);
    }
    return groups;
}

class CatalogueScreenshots : public PlantScreenshotTest {
protected:
    void SetUp() override {
        PlantScreenshotTest::SetUp();
        if (IsSkipped())
            return;
        looks.settle = [this] {
            for (int i = 0; i < 5; ++i)
                pump();
        };
        addPlace(db(), QStringLiteral("home"));
        db().execute(QStringLiteral(
            "UPDATE properties SET latitude = 30.27, longitude = -97.74, hardiness_zone = '8b'"));
        db().execute(QStringLiteral("INSERT INTO drought_sync_state (id, property_id, state_abbreviation) "
                                    "VALUES ('home', 'home', 'TX')"));
        setActivePlace(*container, QStringLiteral("home"));
        addCrop(db(), {.id = QStringLiteral("tom"),
                       .name = QStringLiteral("Tomato"),
                       .latinName = QStringLiteral("Solanum lycopersicum")});
        addVariety(db(), {.id = QStringLiteral("tom-u"),
                          .cropId = QStringLiteral("tom"),
                          .name = QStringLiteral("Unspecified"),
                          .isDefault = true});
        db().execute(
            QStringLiteral("UPDATE varieties SET days_to_maturity = 75, plant_spacing = '24 in', "
                           "hardiness_zone_min = '3', hardiness_zone_max = '11', sun_exposure = 'Full sun', "
                           "soil_ph = 'acidic, neutral', source_name = 'Seed Savers' WHERE id = 'tom-u'"));
        addVariety(db(), {.id = QStringLiteral("tom-c"),
                          .cropId = QStringLiteral("tom"),
                          .name = QStringLiteral("Cherokee Purple")});
        addVariety(
            db(),
            {.id = QStringLiteral("tom-r"), .cropId = QStringLiteral("tom"), .name = QStringLiteral("roma")});
        addCrop(db(), {.id = QStringLiteral("app"),
                       .name = QStringLiteral("Apple"),
                       .latinName = QStringLiteral("Malus domestica")});
        db().execute(QStringLiteral(
            "UPDATE crops SET is_perennial = 1, plant_use = 'fruit', habit = 'tree' WHERE id = 'app'"));
        addVariety(db(), {.id = QStringLiteral("app-u"),
                          .cropId = QStringLiteral("app"),
                          .name = QStringLiteral("Unspecified"),
                          .isDefault = true});
        addVariety(
            db(),
            {.id = QStringLiteral("gala"), .cropId = QStringLiteral("app"), .name = QStringLiteral("Gala")});
        db().execute(QStringLiteral(
            "UPDATE varieties SET hardiness_zone_min = '4', pollination_note = 'Needs a partner' "
            "WHERE id = 'gala'"));
        addCrop(db(), {.id = QStringLiteral("bas"), .name = QStringLiteral("Basil")});
        db().execute(QStringLiteral("UPDATE crops SET plant_use = 'herb' WHERE id = 'bas'"));
        addPlanting(db(), {.id = QStringLiteral("p1"), .varietyId = QStringLiteral("tom-c")});
        WishlistService(db()).add(QStringLiteral("gala"));
        SeedInventoryService(db()).add(QStringLiteral("tom-c"), QDateTime(QDate(2024, 2, 1), QTime()),
                                       DatePrecision::year, QStringLiteral("1 packet"),
                                       QStringLiteral("Baker Creek"), {});
        SeedInventoryService(db()).add(QStringLiteral("app-u"), std::nullopt, DatePrecision::day, {}, {}, {});
        platform.secrets->values[QStringLiteral("apikey.floraapi")] = QStringLiteral("k");
        server.on(QStringLiteral("/v1/search/"), {.body = R"({"data":[
          {"id":11,"common_name":"Purple coneflower","scientific_name":"Echinacea purpurea","family":"Asteraceae",
           "plant_habits":["Forb/herb"],"flowering_seasons":["Summer"],"hardiness_zone_min":"5","hardiness_zone_max":"8",
           "description":"A tough prairie perennial loved by bees and butterflies; drought tolerant once settled."},
          {"id":12,"common_name":"Little bluestem","scientific_name":"Schizachyrium scoparium","family":"Poaceae",
           "plant_habits":["Graminoid"]},
          {"id":13,"common_name":"Tomato","scientific_name":"Solanum lycopersicum"}]})"});
        server.on(QStringLiteral("/v1/species/11"),
                  {.body = R"json({"id":11,"common_names":["Purple coneflower","Eastern purple coneflower"],
          "scientific_name":"Echinacea purpurea","family":"Asteraceae","nativity":"Native (L48)",
            "hardiness_zone_min" : "5",
            "hardiness_zone_max" : "8",
            "plant_habits" : ["Forb/herb"],
            "bloom_months" : [ "Jun", "Jul", "Aug" ],
            "flowering_seasons" : ["Summer"],
            "flower_colors" : "purple/pink",
            "light_requirements" : [ "Full sun", "Part shade" ],
            "water_use" : "Low",
            "usda_symbol" : "ECPU",
            "description" : "Upright perennial with large daisy-like flowers.",
            "habitat" : "Prairies and open woods."
        })json"});
    }
    void shoot(QWidget* page, const QString& name) { looks.shoot(page, name); }
    // The sheet `open` shows, over its window in each look; then dismissed. A sheet that opens
    // once a read has answered (the scanned packet's, after the crops) is waited for, or it would
    // open later with nobody to dismiss it.
    void shootSheet(const std::function<void()>& open, const QString& name) {
        looks.each(name, [&](const QString& path) {
            ModalSequence modals({[&](QWidget* modal) {
                for (int i = 0; i < 3; ++i)
                    QApplication::processEvents();
                window.grab().save(path + QStringLiteral(".png"));
                ModalSequence::reject()(modal);
            }});
            open();
            ASSERT_TRUE(pumpUntil([&] { return modals.finished(); }, 5000)) << name.toStdString();
        });
    }
    void all(const QString& prefix) {
        auto* browser = new CatalogBrowserScreen(false, container.get());
        navigator->push(browser);
        pumpUntil([&] { return browser->model()->rowCount() > 0; });
        auto* tree = browser->findChild<QTreeView*>(QStringLiteral("catalogTree"));
        tree->expandAll();
        shoot(browser, prefix + QStringLiteral("browser"));
        browser->setFilters({.sortNutrient = QStringLiteral("iron_mg")});
        pumpUntil([&] { return browser->model()->rowCount() > 0; }, 1500);
        shoot(browser, prefix + QStringLiteral("browser-iron"));
        browser->setFilters({});
        shootSheet([&] { browser->openFilterSheet(); }, prefix + QStringLiteral("filter-sheet"));
        browser->showWishlistTab(true);
        shoot(browser, prefix + QStringLiteral("wishlist"));
        auto* detail =
            new VarietyDetailScreen(*db().crops().findById(QStringLiteral("tom")),
                                    *db().varieties().findById(QStringLiteral("tom-c")), container.get());
        navigator->push(detail);
        pumpUntil([&] { return detail->planStatus().has_value(); });
        shoot(detail, prefix + QStringLiteral("variety"));
        shootSheet([&] { detail->openPlanSheet(); }, prefix + QStringLiteral("plan-sheet"));
        navigator->popToRoot();
        auto* natives = new SuggestNativesScreen(false, container.get());
        QSignalSpy settled(natives, &SuggestNativesScreen::settled);
        navigator->push(natives);
        pumpUntil([&] { return settled.count() > 0; }, 8000);
        shoot(natives, prefix + QStringLiteral("natives"));
        FloraNativePlant listed = natives->plants().empty() ? FloraNativePlant{} : natives->plants().front();
        auto* plant = new NativePlantDetailScreen(listed, false, container.get());
        QSignalSpy fetched(plant, &NativePlantDetailScreen::detailSettled);
        navigator->push(plant);
        pumpUntil([&] { return fetched.count() > 0; }, 8000);
        shoot(plant, prefix + QStringLiteral("native-detail"));
        navigator->popToRoot();
        auto* seeds = new SeedCatalogScreen(container.get());
        navigator->push(seeds);
        pumpUntil([&] { return seeds->shownCount() > 0; });
        shoot(seeds, prefix + QStringLiteral("seeds"));
        shootSheet([&] { seeds->findChild<QAbstractButton*>(QStringLiteral("seedAddButton"))->click(); },
                   prefix + QStringLiteral("seed-add-sheet"));
        shootSheet(
            [&] {
                seeds->addScanned({QStringLiteral("Oca"), QStringLiteral("Red")}, 120);
            },
            prefix + QStringLiteral("seed-scanned-sheet"));
        navigator->popToRoot();
        // The list that cannot be read: the reason in place, with Retry.
        db().execute(QStringLiteral("ALTER TABLE seed_inventory RENAME TO seed_inventory_away"));
        auto* unreadable = new SeedCatalogScreen(container.get());
        navigator->push(unreadable);
        pumpUntil([&] {
            auto* error = unreadable->findChild<QWidget*>(QStringLiteral("seedLoadError"));
            return error && error->isVisible();
        });
        shoot(unreadable, prefix + QStringLiteral("seeds-unreadable"));
        navigator->popToRoot();
        db().execute(QStringLiteral("ALTER TABLE seed_inventory_away RENAME TO seed_inventory"));
        shootSheet([&] { showVarietyMergeSheet(&window, duplicateGroups(6)); },
                   prefix + QStringLiteral("merge-sheet-collapsible"));
    }
    FakePlatform platform;
    LocalHttpServer server;
    std::unique_ptr<ScopedServiceOverride> scope =
        server.serve(QString::fromLatin1(FloraDiscoveryService::kService), QStringLiteral("/v1"));
};

TEST_F(CatalogueScreenshots, English) {
    all(QStringLiteral("catalogue-"));
}

TEST_F(CatalogueScreenshots, Arabic) {
    looks.inArabic();
    all(QStringLiteral("catalogue-"));
}

} // namespace
} // namespace vd
