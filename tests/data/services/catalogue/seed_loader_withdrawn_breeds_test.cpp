#include "data/services/catalogue/catalog_update_service.h"
#include "data/services/catalogue/catalogue_repair_fixture.h"
#include "data/services/catalogue/seed_loader.h"
#include "data/tables/birds_table.h"
#include "data/tables/breeds_table.h"
#include "platform/asset_folder.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using test::CatalogueRows;

// A file seeded by a release that still shipped Buff Orpington, with a hen of that breed.
class WithdrawnBreedsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SeedLoader(temp.db()).seedIfEmpty();
        for (const char* sql :
             {"INSERT INTO breeds (id, name, kind) VALUES ('chicken-buff-orpington', 'Buff Orpington', "
              "'chicken')",
              "INSERT INTO flocks (id, name) VALUES ('f', 'Backyard')",
              "INSERT INTO birds (id, flock_id, name, breed, breed_id, acquired_date, notes) VALUES ('hen', "
              "'f', "
              "'Goldie', 'Buff Orpington', 'chicken-buff-orpington', 1700000000, 'Lays all winter.')"})
            temp.db().execute(QString::fromLatin1(sql));
    }
    QString text(const char* sql) { return rows.text(QString::fromLatin1(sql)); }

    ScopedAssetRoot shipped{vd::AssetFolder::sourceFolder()};
    test::TempDatabase temp;
    CatalogueRows rows{temp.db()};
};

TEST_F(WithdrawnBreedsTest, ACatalogueUpdateFoldsTheBreedIntoItsSuccessor) {
    EXPECT_EQ(SeedLoader(temp.db()).foldWithdrawnBreeds(true), 1);
    EXPECT_TRUE(temp.db().breeds().findById(QStringLiteral("chicken-buff-orpington")));

    const CatalogUpdateResult result = CatalogUpdateService(temp.db()).applyAll();
    EXPECT_TRUE(result.failedSteps.isEmpty()) << result.failedSteps.join(u',').toStdString();
    EXPECT_FALSE(temp.db().breeds().findById(QStringLiteral("chicken-buff-orpington")));
    const Bird hen = *temp.db().birds().findById(QStringLiteral("hen"));
    EXPECT_EQ(hen.breedId, QStringLiteral("chicken-orpington"));
    // The hen's own record stays as the user wrote it.
    EXPECT_EQ(hen.breed, QStringLiteral("Buff Orpington"));
    EXPECT_EQ(hen.name, QStringLiteral("Goldie"));
    EXPECT_EQ(hen.notes, QStringLiteral("Lays all winter."));
    EXPECT_EQ(SeedLoader(temp.db()).foldWithdrawnBreeds(), 0);
}

TEST_F(WithdrawnBreedsTest, WithoutItsSuccessorTheBreedStays) {
    temp.db().execute(QStringLiteral("DELETE FROM breeds WHERE id = 'chicken-orpington'"));
    EXPECT_EQ(SeedLoader(temp.db()).foldWithdrawnBreeds(), 0);
    EXPECT_EQ(text("SELECT breed_id FROM birds WHERE id = 'hen'"), QStringLiteral("chicken-buff-orpington"));
    EXPECT_TRUE(temp.db().breeds().findById(QStringLiteral("chicken-buff-orpington")));
}

} // namespace
} // namespace vd
