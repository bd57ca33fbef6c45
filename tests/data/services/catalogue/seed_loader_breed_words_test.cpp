#include "data/reference/seed_file.h"
#include "data/services/catalogue/catalog_update_service.h"
#include "data/services/catalogue/seed_file_shapes.h"
#include "data/services/catalogue/seed_loader.h"
#include "data/tables/breeds_table.h"
#include "data/tables/livestock_breeds_table.h"
#include "platform/asset_folder.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

// A file seeded by a release whose breed rows still carried the old words.
TEST(ShippedBreedWords, AnOlderFilesRowsTakeTheShippedWordsIdsKept) {
    ScopedAssetRoot shipped{vd::AssetFolder::sourceFolder()};
    test::TempDatabase temp;
    SeedLoader(temp.db()).seedIfEmpty();
    const qsizetype before = temp.db().breeds().selectRows().size();
    temp.db().execute(QStringLiteral(
        "UPDATE breeds SET purpose = 'dual-purpose', broody_group = 'non-broody', size_group = 'large', "
        "egg_color_group = 'brown' WHERE id = 'chicken-marans'"));
    temp.db().execute(QStringLiteral("UPDATE breeds SET purpose = 'eggs' WHERE id = 'chicken-leghorn'"));
    temp.db().execute(QStringLiteral(
        "UPDATE livestock_breeds SET kind = 'cattle', purpose = 'beef' WHERE id = 'cattle-angus'"));
    // A row the catalogue does not ship is left alone.
    temp.db().execute(QStringLiteral("INSERT INTO breeds (id, name, kind, purpose) VALUES ('mine', 'Mine', "
                                     "'chicken', 'eggs')"));

    EXPECT_EQ(SeedLoader(temp.db()).repairShippedBreedWords(true), 3);
    EXPECT_EQ(temp.db().breeds().findById(QStringLiteral("chicken-leghorn"))->purpose,
              QStringLiteral("eggs"));
    const CatalogUpdateResult result = CatalogUpdateService(temp.db()).applyAll();
    EXPECT_TRUE(result.failedSteps.isEmpty()) << result.failedSteps.join(u',').toStdString();

    const Breed marans = *temp.db().breeds().findById(QStringLiteral("chicken-marans"));
    EXPECT_EQ(marans.purpose, QStringLiteral("egg"));
    EXPECT_EQ(marans.broodyGroup, QStringLiteral("sometimes"));
    EXPECT_EQ(marans.sizeGroup, QStringLiteral("medium"));
    EXPECT_EQ(marans.eggColorGroup, QStringLiteral("dark brown"));
    EXPECT_EQ(temp.db().breeds().findById(QStringLiteral("chicken-leghorn"))->purpose, QStringLiteral("egg"));
    EXPECT_EQ(temp.db().breeds().findById(QStringLiteral("mine"))->purpose, QStringLiteral("eggs"));
    EXPECT_EQ(temp.db().breeds().selectRows().size(), static_cast<std::size_t>(before + 1));
    const LivestockBreed angus = *temp.db().livestockBreeds().findById(QStringLiteral("cattle-angus"));
    EXPECT_EQ(angus.kind, QStringLiteral("cow"));
    EXPECT_EQ(angus.purpose, QStringLiteral("meat"));
    EXPECT_EQ(SeedLoader(temp.db()).repairShippedBreedWords(), 0);
}

// A file seeded before the catalogue carried breed facts gets them with the next catalogue update.
TEST(ShippedBreedWords, AnOlderFilesLivestockRowsTakeTheShippedFactsAndSources) {
    ScopedAssetRoot shipped{vd::AssetFolder::sourceFolder()};
    test::TempDatabase temp;
    SeedLoader(temp.db()).seedIfEmpty();
    const auto id = temp.db()
                        .selectFirst(QStringLiteral("SELECT id FROM livestock_breeds WHERE name = 'Kiko'"))
                        ->text(QStringLiteral("id"));
    const QString shippedDetails = *temp.db().livestockBreeds().findById(id)->detailsJson;
    EXPECT_TRUE(shippedDetails.contains(QStringLiteral("\"sources\"")));
    temp.db().execute(
        QStringLiteral("UPDATE livestock_breeds SET details_json = '{\"weights\":{}}' WHERE id = ?"), {id});
    EXPECT_EQ(SeedLoader(temp.db()).repairShippedBreedWords(true), 1);
    const CatalogUpdateResult result = CatalogUpdateService(temp.db()).applyAll();
    EXPECT_TRUE(result.failedSteps.isEmpty()) << result.failedSteps.join(u',').toStdString();
    EXPECT_EQ(temp.db().livestockBreeds().findById(id)->detailsJson, shippedDetails);
    EXPECT_EQ(SeedLoader(temp.db()).repairShippedBreedWords(), 0);
}

// Facts are texts, numbers, yes/no or ranges; a source opens only an http or https address.
TEST(ShippedBreedWords, TheLivestockCheckRefusesFactsAndSourcesOfAnotherShape) {
    const struct {
        const char* extra;
        bool ok;
    } cases[] = {
        {R"("facts": {"butterfatPct": {"min": 4, "max": 5}, "polled": true, "mothering": "good", "x": 2})",
         true},
        {R"("facts": {"butterfatPct": {"min": "four"}})", false},
        {R"("facts": {"list": [1, 2]})", false},
        {R"("facts": [])", false},
        {R"("sources": [{"name": "ADGA", "url": "https://adga.org/"}, {"name": "Plain"}])", true},
        {R"("sources": [{"name": "Old", "url": "http://example.org/"}])", true},
        {R"j("sources": [{"name": "Bad", "url": "javascript:alert(1)"}])j", false},
        {R"("sources": [{"name": "File", "url": "file:///etc/passwd"}])", false},
        {R"("sources": ["https://adga.org/"])", false},
    };
    for (const auto& c : cases) {
        const OrderedJson top = OrderedJson::parse(
            std::string(R"({"breeds": [{"kind": "goat", "name": "B", )") + c.extra + "}]}");
        if (c.ok)
            EXPECT_NO_THROW(seed_shapes::checkLivestockBreeds(top)) << c.extra;
        else
            EXPECT_THROW(seed_shapes::checkLivestockBreeds(top), SeedFileError) << c.extra;
    }
}

TEST(ShippedBreedWords, TheFileCheckRefusesAWordOutsideItsList) {
    const struct {
        const char* key;
        const char* value;
        bool ok;
    } cases[] = {
        {"purpose", "egg", true},
        {"purpose", "eggs", false},
        {"purpose", "dual-purpose", false},
        {"egg_color_group", "blue or green", true},
        {"egg_color_group", "blue/green", false},
        {"egg_color_group", "cream/tinted", false},
        {"broody_group", "often", true},
        {"broody_group", "non-broody", false},
        {"size_group", "heavy", true},
        {"size_group", "bantam", false},
        {"temperament_group", "Calm", false},
        {"kind", "guinea", true},
        {"kind", "guineaFowl", false},
    };
    for (const auto& c : cases) {
        OrderedJson top = OrderedJson::parse(R"({"breeds": [{"id": "b", "name": "B"}]})");
        top["breeds"][0][c.key] = c.value;
        if (c.ok) {
            EXPECT_NO_THROW(seed_shapes::checkBreeds(top)) << c.key << "=" << c.value;
            continue;
        }
        try {
            seed_shapes::checkBreeds(top);
            ADD_FAILURE() << c.key << "=" << c.value << " passed";
        } catch (const SeedFileError& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromLatin1(c.value))) << e.what();
        }
    }
}

TEST(ShippedBreedWords, TheLivestockCheckRefusesAWordOutsideItsList) {
    const struct {
        const char* kind;
        const char* purpose;
        bool ok;
    } cases[] = {
        {"cow", "meat", true}, {"cattle", "meat", false},    {"cow", "beef", false},
        {"goat", "pet", true}, {"goat", "companion", false}, {"llama", "work", true},
    };
    for (const auto& c : cases) {
        OrderedJson top = OrderedJson::parse(R"({"breeds": [{"name": "B"}]})");
        top["breeds"][0]["kind"] = c.kind;
        top["breeds"][0]["purpose"] = c.purpose;
        if (c.ok)
            EXPECT_NO_THROW(seed_shapes::checkLivestockBreeds(top)) << c.kind << " " << c.purpose;
        else
            EXPECT_THROW(seed_shapes::checkLivestockBreeds(top), SeedFileError) << c.kind << " " << c.purpose;
    }
    // A row that changed kind keeps the id it was shipped with.
    const OrderedJson moved = OrderedJson::parse(
        R"({"breeds": [{"id": "cattle-angus", "kind": "cow", "name": "Angus"}, {"kind": "cow", "name": "Dexter"}]})");
    EXPECT_EQ(seed_shapes::allocateLivestockBreedIds(moved),
              (std::vector<QString>{QStringLiteral("cattle-angus"), QStringLiteral("cow-dexter")}));
}

} // namespace
} // namespace vd
