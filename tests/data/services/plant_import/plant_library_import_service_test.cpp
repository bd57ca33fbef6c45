#include "data/services/plant_import/plant_library_import_service.h"

#include "data/helpers/property_time_zone.h"
#include "data/repositories/active_property_repository.h"
#include "data/tables/care_templates_table.h"
#include "data/tables/lifecycle_rules_table.h"
#include "platform/asset_folder.h"
#include "support/plant_rows.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vd {
namespace {

using Json = nlohmann::ordered_json;
using namespace vd::test;

// A real database file and a catalogue file of the test's own.
class PlantLibraryImportServiceTest : public ::testing::Test {
protected:
    PlantLibraryImportServiceTest()
        : m_scope(m_assets.path()) {
        QDir(m_assets.path()).mkpath(QStringLiteral("seed"));
    }
    void SetUp() override {
        addPlace(db(), QStringLiteral("home"));
        ActivePropertyRepository(db()).store(QStringLiteral("home"));
        ship(Json::array({entry("Okra", "Abelmoschus esculentus", 3),
                          entry(" tomato ", "Solanum lycopersicum", 1), entry("Kale", "", 0),
                          entry("kale", nullptr, 0)}));
    }
    static Json entry(const char* name, const char* latin, int rules) {
        Json list = Json::array();
        for (int i = 0; i < rules; ++i)
            list.push_back(Json{{"action", i == 0 ? "sowIndoor" : "nothing-known"},
                                {"reference", i == 0 ? "lastFrost" : "nowhere"},
                                {"offset_min_days", -14 + i},
                                {"offset_max_days", i},
                                {"label", "Step " + std::to_string(i + 1)}});
        Json e{{"name", name}, {"rules", list}};
        if (latin)
            e["latin_name"] = latin;
        return e;
    }
    void ship(const Json& crops) {
        QFile f(QDir(m_assets.path()).filePath(QStringLiteral("seed/crops.json")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray::fromStdString(Json{{"crops", crops}}.dump()));
    }
    GardenDatabase& db() { return temp.db(); }
    qint64 count(const char* table) {
        return db()
            .selectFirst(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(QLatin1String(table)))
            ->integer(QStringLiteral("n"));
    }
    static ResolvedImportRow dated(ResolvedImportRow row, QDate date = QDate(2024, 5, 3)) {
        return row.withPlanting(std::nullopt, date, DatePrecision::day);
    }

    TempDatabase temp;

private:
    QTemporaryDir m_assets;
    ScopedAssetRoot m_scope;
};

TEST_F(PlantLibraryImportServiceTest, TheCatalogueIsStoredCropsThenShippedOnesNotStoredYet) {
    addPlantCrop(db(), {.id = QStringLiteral("tom"), .name = QStringLiteral("Tomato")});
    // The user's own crop whose latin name is the catalogue's "Okra", apart from case and blanks.
    db().crops().insert(CropsCompanion{.id = QStringLiteral("mine"),
                                       .name = QStringLiteral("Lady's finger"),
                                       .latinName = QStringLiteral(" OKRA "),
                                       .source = SourceKind::user});
    PlantLibraryImportService service(db());
    const auto catalog = service.buildCatalog();
    QStringList ids;
    for (const auto& c : catalog)
        ids << c.id;
    // " tomato " is stored by name and Okra as a latin name; both kales stay.
    EXPECT_EQ(ids, (QStringList{QStringLiteral("tom"), QStringLiteral("mine"), QStringLiteral("seed:Kale"),
                                QStringLiteral("seed:kale")}));
    EXPECT_EQ(catalog[2].latinName, std::nullopt); // an empty latin name is none
    EXPECT_TRUE(catalog[2].isPreset);
    EXPECT_TRUE(catalog[0].isPreset);
    EXPECT_FALSE(catalog[1].isPreset);
}

TEST_F(PlantLibraryImportServiceTest, TheDefaultFollowsAMatchedOrGuessedCropElseMakesANewOne) {
    addPlantCrop(db(), {.id = QStringLiteral("let"), .name = QStringLiteral("Lettuce")});
    PlantLibraryImportService service(db());
    const PlantNameMatcher matcher(service.buildCatalog());
    const auto guessed = ResolvedImportRow::defaultFor(matcher.match(QStringLiteral("Lettuse")), 55);
    // The misspelt crop is that crop, never a variety of it.
    EXPECT_EQ(guessed, ResolvedImportRow::existingCrop(QStringLiteral("let"), QStringLiteral("Lettuce"), 55,
                                                       std::nullopt));
    const auto shipped =
        ResolvedImportRow::defaultFor(matcher.match(QStringLiteral("Okra Clemson")), std::nullopt);
    EXPECT_EQ(shipped, ResolvedImportRow::seedCatalog(std::nullopt, QStringLiteral("Okra"),
                                                      QStringLiteral("Clemson")));
    const auto fresh =
        ResolvedImportRow::defaultFor(matcher.match(QStringLiteral("Yacon (Smallanthus sonchifolius)")), 1);
    EXPECT_EQ(fresh, ResolvedImportRow::newCrop(QStringLiteral("Yacon"), 1,
                                                QStringLiteral("Smallanthus sonchifolius"), PlantUse::other,
                                                std::nullopt));
}

TEST_F(PlantLibraryImportServiceTest, AnEmptyCommitWritesNothing) {
    const ImportResult result = PlantLibraryImportService(db()).commit({});
    EXPECT_TRUE(result.isEmpty());
    EXPECT_EQ(count("crops"), 0);
}

TEST_F(PlantLibraryImportServiceTest, OneNewCropIsMadeOnceAndItsVarietyFoundByName) {
    PlantLibraryImportService service(db());
    const ImportResult result =
        service.commit({ResolvedImportRow::newCrop(QStringLiteral("Tomato"), 70, std::nullopt,
                                                   PlantUse::vegetable, QStringLiteral("Roma")),
                        ResolvedImportRow::newCrop(QStringLiteral("tomato"), std::nullopt, std::nullopt,
                                                   PlantUse::other, QStringLiteral("roma")),
                        ResolvedImportRow::newCrop(QStringLiteral("Tomato"), std::nullopt, std::nullopt,
                                                   PlantUse::other, std::nullopt)});
    EXPECT_EQ(result.cropIds.size(), 1);
    EXPECT_EQ(result.careTemplateIds.size(), 1);
    ASSERT_EQ(result.varietyIds.size(), 1);
    EXPECT_TRUE(result.plantingIds.isEmpty());
    EXPECT_FALSE(result.isEmpty()); // a crop without plantings still counts
    const Crop crop = *db().crops().findById(result.cropIds.front());
    EXPECT_EQ(crop.name, QStringLiteral("Tomato"));
    EXPECT_EQ(crop.source, SourceKind::user);
    EXPECT_EQ(crop.plantUse, PlantUse::vegetable);
    EXPECT_EQ(crop.defaultCareTemplateId, result.careTemplateIds.front());
    EXPECT_EQ(db().careTemplates().findById(result.careTemplateIds.front())->name,
              QStringLiteral("Tomato care"));
    const Variety roma = *db().varieties().findById(result.varietyIds.front());
    EXPECT_EQ(roma.name, QStringLiteral("Roma"));
    EXPECT_TRUE(roma.isDefault);
    EXPECT_EQ(roma.daysToMaturity, 70);
    EXPECT_EQ(count("varieties"), 1); // no "Unspecified"
}

TEST_F(PlantLibraryImportServiceTest, ALatinNameHitReusesTheStoredCrop) {
    addPlantCrop(db(), {.id = QStringLiteral("tom"),
                        .name = QStringLiteral("Tomato"),
                        .latinName = QStringLiteral("Solanum lycopersicum")});
    const ImportResult result = PlantLibraryImportService(db()).commit(
        {dated(ResolvedImportRow::newCrop(QStringLiteral("SOLANUM LYCOPERSICUM "), std::nullopt, std::nullopt,
                                          PlantUse::other, std::nullopt)),
         dated(ResolvedImportRow::newCrop(QStringLiteral("Love apple"), std::nullopt,
                                          QStringLiteral("solanum lycopersicum"), PlantUse::other,
                                          std::nullopt))});
    EXPECT_TRUE(result.cropIds.isEmpty());
    EXPECT_TRUE(result.varietyIds.isEmpty()); // the crop's default variety
    ASSERT_EQ(result.plantingIds.size(), 2);
    EXPECT_EQ(db().plantings().findById(result.plantingIds.front())->varietyId, QStringLiteral("tom-unspec"));
}

TEST_F(PlantLibraryImportServiceTest, TwinDatedRowsMakeTwoPlantingsOfOneVariety) {
    const auto row = dated(ResolvedImportRow::newCrop(QStringLiteral("Yacon"), std::nullopt,
                                                      QStringLiteral("Smallanthus sonchifolius"),
                                                      PlantUse::other, std::nullopt))
                         .withPlanting(QStringLiteral("Raised bed 2"), std::nullopt, DatePrecision::month);
    const ImportResult result = PlantLibraryImportService(db()).commit({row, row});
    EXPECT_EQ(result.cropIds.size(), 1);
    ASSERT_EQ(result.varietyIds.size(), 1);
    ASSERT_EQ(result.plantingIds.size(), 2);
    const Variety unspecified = *db().varieties().findById(result.varietyIds.front());
    EXPECT_EQ(unspecified.name, QStringLiteral("Unspecified"));
    EXPECT_TRUE(unspecified.isDefault);
    EXPECT_EQ(unspecified.latinName, std::nullopt);
    for (const QString& id : result.plantingIds) {
        const Planting p = *db().plantings().findById(id);
        EXPECT_EQ(p.varietyId, unspecified.id);
        EXPECT_EQ(p.status, PlantingStatus::active);
        EXPECT_EQ(p.startedMethod, StartedMethod::transplant);
        EXPECT_EQ(p.startedDatePrecision, DatePrecision::month);
        EXPECT_EQ(p.startedDate.date(), QDate(2024, 5, 3));
        EXPECT_EQ(p.locationText, QStringLiteral("Raised bed 2"));
        EXPECT_EQ(p.propertyId, QStringLiteral("home"));
    }
}

TEST_F(PlantLibraryImportServiceTest, ACatalogueCropComesWithItsCalendarAndUndoTakesItAll) {
    PlantLibraryImportService service(db());
    const ImportResult result = service.commit({dated(
        ResolvedImportRow::seedCatalog(50, QStringLiteral("Okra"), QStringLiteral("Clemson Spineless")))});
    ASSERT_EQ(result.cropIds.size(), 1);
    const Crop okra = *db().crops().findById(result.cropIds.front());
    EXPECT_EQ(okra.source, SourceKind::user);
    const auto rules = db().lifecycleRules().select(QStringLiteral("\"care_template_id\" = ?"),
                                                    {*okra.defaultCareTemplateId});
    ASSERT_EQ(rules.size(), 3u);
    EXPECT_EQ(rules[0].action, LifecycleAction::sowIndoor);
    EXPECT_EQ(rules[0].reference, LifecycleReference::lastFrost);
    EXPECT_EQ(rules[0].offsetMinDays, -14);
    EXPECT_EQ(rules[1].action, LifecycleAction::other);
    EXPECT_EQ(rules[1].reference, LifecycleReference::fixedCalendarDate);

    // A second service undoes it: rows gone, each with its tombstone for a paired device.
    const ImportUndoReport report = PlantLibraryImportService(db()).undo(result);
    EXPECT_EQ(report.outcome, ImportUndoReport::Outcome::undone);
    for (const char* table : {"plantings", "varieties", "crops", "care_templates", "lifecycle_rules"})
        EXPECT_EQ(count(table), 0) << table;
    const auto tombstones = db().select(QStringLiteral(
        "SELECT entity_table, COUNT(*) AS n FROM deleted_rows GROUP BY entity_table ORDER BY 1"));
    QStringList kinds;
    for (const auto& t : tombstones)
        kinds << QStringLiteral("%1 %2")
                     .arg(t.text(QStringLiteral("entity_table")))
                     .arg(t.integer(QStringLiteral("n")));
    EXPECT_EQ(kinds, (QStringList{QStringLiteral("care_templates 1"), QStringLiteral("crops 1"),
                                  QStringLiteral("lifecycle_rules 3"), QStringLiteral("plantings 1"),
                                  QStringLiteral("varieties 1")}));
}

TEST_F(PlantLibraryImportServiceTest, UndoKeepsEverythingWhenALaterPlantingUsesAnImportedVariety) {
    PlantLibraryImportService service(db());
    const ImportResult result = service.commit({dated(ResolvedImportRow::newCrop(
        QStringLiteral("Yacon"), std::nullopt, std::nullopt, PlantUse::other, QStringLiteral("Morado")))});
    addPlantRow(db(), {.id = QStringLiteral("later"), .varietyId = result.varietyIds.front()});
    const ImportUndoReport report = service.undo(result);
    EXPECT_EQ(report.outcome, ImportUndoReport::Outcome::inUse);
    EXPECT_EQ(report.cropName, QStringLiteral("Yacon"));
    EXPECT_EQ(count("plantings"), 2);
    EXPECT_EQ(count("crops"), 1);
    EXPECT_EQ(count("deleted_rows"), 0);
}

TEST_F(PlantLibraryImportServiceTest, UndoKeepsAVarietyAddedLaterToAnImportedCrop) {
    PlantLibraryImportService service(db());
    const ImportResult result = service.commit({ResolvedImportRow::newCrop(
        QStringLiteral("Yacon"), std::nullopt, std::nullopt, PlantUse::other, std::nullopt)});
    db().varieties().insert(VarietiesCompanion{
        .id = QStringLiteral("mine"), .cropId = result.cropIds.front(), .name = QStringLiteral("Mine")});
    EXPECT_EQ(service.undo(result).outcome, ImportUndoReport::Outcome::inUse);
    EXPECT_EQ(count("varieties"), 2);
}

TEST_F(PlantLibraryImportServiceTest, AFailedCommitLeavesNothing) {
    addPlantCrop(db(), {.id = QStringLiteral("tom"), .name = QStringLiteral("Tomato")});
    PlantLibraryImportService service(db());
    // The second row names a crop removed since the review.
    EXPECT_ANY_THROW(
        service.commit({dated(ResolvedImportRow::newCrop(QStringLiteral("Yacon"), std::nullopt, std::nullopt,
                                                         PlantUse::other, std::nullopt)),
                        dated(ResolvedImportRow::existingCrop(QStringLiteral("gone"), QStringLiteral("Gone"),
                                                              std::nullopt, std::nullopt))}));
    EXPECT_EQ(count("crops"), 1);
    EXPECT_EQ(count("plantings"), 0);
    // A catalogue rule without a label fails the same way.
    Json broken = entry("Okra", nullptr, 1);
    broken["rules"][0].erase("label");
    ship(Json::array({broken}));
    PlantLibraryImportService fresh(db());
    EXPECT_ANY_THROW(
        fresh.commit({ResolvedImportRow::seedCatalog(std::nullopt, QStringLiteral("Okra"), std::nullopt)}));
    EXPECT_EQ(count("crops"), 1);
    EXPECT_EQ(count("care_templates"), 0);
}

} // namespace
} // namespace vd
