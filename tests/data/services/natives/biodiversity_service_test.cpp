#include "data/services/natives/biodiversity_service.h"

#include "data/tables/inat_observations_table.h"
#include "data/tables/inat_sync_state_table.h"
#include "data/tables/plantings_table.h"
#include "platform/clock.h"
#include "support/plant_rows.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {

struct BiodiversityServiceTestAccess {
    static TrophicBucket bucketFor(const std::optional<QString>& iconicTaxon) {
        return BiodiversityService::_bucketFor(iconicTaxon);
    }
};

namespace {

class Biodiversity : public ::testing::Test {
protected:
    Biodiversity() {
        test::addProfile(db());
        test::addPlace(db(), QStringLiteral("home"));
    }
    GardenDatabase& db() { return m_db.db(); }
    void syncState() {
        db().inatSyncState().insert(
            InatSyncStateCompanion{.id = QStringLiteral("home"),
                                   .propertyId = QStringLiteral("home"),
                                   .lastSyncedAt = QDateTime::fromSecsSinceEpoch(1'780'000'000)});
    }
    void seen(int inatId, int taxon, const char* iconic, QDate on,
              std::optional<QString> means = std::nullopt, bool captive = false) {
        db().inatObservations().insert(InatObservationsCompanion{
            .id = QStringLiteral("o%1").arg(inatId),
            .propertyId = QStringLiteral("home"),
            .inatId = inatId,
            .taxonId = taxon,
            .scientificName = QStringLiteral("Taxon %1").arg(taxon),
            .commonName = QStringLiteral("Species %1").arg(taxon),
            .iconicTaxon = iconic ? std::optional<QString>(QString::fromLatin1(iconic)) : std::nullopt,
            .establishment = means,
            .observedOn = QDateTime(on, QTime(12, 0)),
            .captive = captive});
    }
    // A crop with one planting at home.
    void grow(const QString& id, std::optional<bool> native, std::optional<QString> latin = std::nullopt,
              std::optional<QString> means = std::nullopt) {
        test::addPlantCrop(db(), {.id = id, .name = id, .latinName = latin});
        plantingOf(id + QStringLiteral("-unspec"), QStringLiteral("p-") + id, native, means);
    }
    void plantingOf(const QString& variety, const QString& id, std::optional<bool> native = std::nullopt,
                    std::optional<QString> means = std::nullopt) {
        test::addPlantRow(db(), {.id = id, .varietyId = variety, .propertyId = QStringLiteral("home")});
        db().plantings().update(PlantingsCompanion{.isNative = native, .nativeEstablishment = means},
                                QStringLiteral("id = ?"), {id});
    }
    BiodiversityScore score() {
        auto s = BiodiversityService(db()).compute();
        EXPECT_TRUE(s);
        return s.value_or(BiodiversityScore{});
    }

    test::TempDatabase m_db;
};

TEST_F(Biodiversity, NothingRecordedGivesZeroWithASyncStateAndNoneWithout) {
    EXPECT_FALSE(BiodiversityService(db()).compute());
    syncState();
    const auto s = score();
    EXPECT_EQ(s.score, 0);
    EXPECT_EQ(s.speciesCount, 0);
    EXPECT_TRUE(s.byBucket.empty());
    EXPECT_EQ(s.lastSyncedAt, QDateTime::fromSecsSinceEpoch(1'780'000'000));
}

TEST_F(Biodiversity, TheScoreRoundsHalvesUpAndIsClampedAtZero) {
    for (const char* c : {"a", "b", "c"})
        grow(QString::fromLatin1(c), true);
    EXPECT_EQ(score().score, 7); // 1.5 × 3 + 2 = 6.5
    EXPECT_EQ(score().nativeCount, 3);

    db().plantings().deleteWhere();
    for (int i = 0; i < 10; ++i)
        grow(QStringLiteral("weed%1").arg(i), false, std::nullopt, QStringLiteral("invasive"));
    EXPECT_EQ(score().score, 0); // 2 − 15
    EXPECT_EQ(score().invasiveCount, 10);
}

TEST_F(Biodiversity, PlantedCropsAndObservedTaxaAreSeparateSpecies) {
    test::addPlantCrop(db(), {.id = QStringLiteral("tom"),
                              .name = QStringLiteral("Tomato"),
                              .latinName = QStringLiteral("Solanum lycopersicum")});
    test::addPlantVariety(db(), QStringLiteral("tom-b"), QStringLiteral("tom"), QStringLiteral("Brandywine"));
    plantingOf(QStringLiteral("tom-unspec"), QStringLiteral("p1"));
    plantingOf(QStringLiteral("tom-b"), QStringLiteral("p2"));
    seen(1, 55, "Plantae", QDate(2026, 5, 1));
    const auto s = score();
    EXPECT_EQ(s.speciesCount, 2);
    ASSERT_EQ(s.byBucket.size(), 1u);
    EXPECT_EQ(s.byBucket[0].second.front().name, QStringLiteral("Tomato")); // planted ones first
    EXPECT_TRUE(s.byBucket[0].second.front().alsoPlanted);
}

// Many plantings of one crop count it once, with the mark of its first planting that has one.
TEST_F(Biodiversity, ACropPlantedManyTimesTakesItsFirstMarkedPlantingsMark) {
    struct Case {
        const char* name;
        std::vector<std::optional<bool>> plantings;
        int natives;
    };
    const Case cases[] = {
        {"unmarked then native", {std::nullopt, std::nullopt, true, false}, 1},
        {"introduced first", {false, true, true}, 0},
        {"never marked", {std::nullopt, std::nullopt}, 0},
    };
    test::addPlantCrop(db(), {.id = QStringLiteral("kale"), .name = QStringLiteral("Kale")});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db().plantings().deleteWhere();
        for (std::size_t i = 0; i < c.plantings.size(); ++i)
            plantingOf(QStringLiteral("kale-unspec"), QStringLiteral("k%1").arg(i), c.plantings[i]);
        const auto s = score();
        EXPECT_EQ(s.speciesCount, 1);
        EXPECT_EQ(s.nativeCount, c.natives);
    }
}

TEST_F(Biodiversity, WildlifeSeenInTwoSeasonsCounts) {
    seen(1, 10, "Aves", QDate(2026, 1, 10));
    seen(2, 10, "Aves", QDate(2026, 5, 10));
    seen(3, 11, "Plantae", QDate(2026, 1, 10));
    seen(4, 11, "Plantae", QDate(2026, 5, 10));
    seen(5, 12, "Aves", QDate(2026, 7, 1));
    seen(6, 12, "Aves", QDate(2026, 7, 20));
    seen(7, 13, "Mammalia", QDate(2026, 3, 1), std::nullopt, true);
    seen(8, 13, "Mammalia", QDate(2026, 9, 1), std::nullopt, true);
    const auto s = score();
    ASSERT_EQ(s.multiSeason.size(), 1u);
    EXPECT_EQ(s.multiSeason[0].latinName, QStringLiteral("Taxon 10"));
    EXPECT_EQ(s.speciesCount, 3); // the captive mammal is left out
    EXPECT_EQ(s.bucketsPresent, (std::set<TrophicBucket>{TrophicBucket::birds, TrophicBucket::plants}));
    EXPECT_EQ(s.score, 2 * 2 + 1);
}

TEST_F(Biodiversity, IconicGroupsAndEstablishmentWordsMapAsTheTableSays) {
    EXPECT_EQ(BiodiversityServiceTestAccess::bucketFor(QStringLiteral("Animalia")), TrophicBucket::plants);
    EXPECT_EQ(BiodiversityServiceTestAccess::bucketFor(std::nullopt), TrophicBucket::plants);
    EXPECT_EQ(BiodiversityServiceTestAccess::bucketFor(QStringLiteral("Arachnida")),
              TrophicBucket::invertebrates);
    EXPECT_EQ(BiodiversityServiceTestAccess::bucketFor(QStringLiteral("Protozoa")),
              TrophicBucket::fungiOther);
    EXPECT_EQ(BiodiversityServiceTestAccess::bucketFor(QStringLiteral("aves")), TrophicBucket::plants);
    seen(1, 20, "Insecta", QDate(2026, 6, 1), QStringLiteral("Native"));
    seen(2, 21, "Insecta", QDate(2026, 6, 1), QStringLiteral("NATIVE"));
    seen(3, 22, "Insecta", QDate(2026, 6, 1), QStringLiteral("introduced"));
    seen(4, 23, "Insecta", QDate(2026, 6, 1), QStringLiteral("introduced and invasive"));
    const auto s = score();
    EXPECT_EQ(s.nativeCount, 2);
    EXPECT_EQ(s.invasiveCount, 1);
}

} // namespace
} // namespace vd
