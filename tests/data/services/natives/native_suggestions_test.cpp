/*
 * Checks how native plants from FloraAPI are matched to a gardener's zone and catalogue, shown in
 * a list and added as crops. The first tests call free functions on plants built in memory, so
 * they need no database. The fixture tests go through a service over a temporary database: a plant
 * is added, then the stored crop and variety rows are read back. Services are made afresh for each
 * call there, so what one call leaves for the next lies in the database and in the fixture's id
 * counter.
 */
#include "data/services/natives/native_catalogue_service.h"
#include "data/services/natives/public/native_suggestions.h"

#include "support/catalogue_rows.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

FloraNativePlant plant(const char* common, std::optional<QString> scientific = std::nullopt,
                       std::optional<QString> family = std::nullopt) {
    FloraNativePlant p;
    p.commonName = QString::fromUtf8(common);
    p.scientificName = std::move(scientific);
    p.family = std::move(family);
    return p;
}

// The name plays no part in the zone checks, so a fixed one will do. Either end can be left out to
// stand for a plant whose range is only half known.
FloraNativePlant zoned(std::optional<QString> low, std::optional<QString> high) {
    FloraNativePlant p = plant("Aster");
    p.hardinessZoneMin = std::move(low);
    p.hardinessZoneMax = std::move(high);
    return p;
}

TEST(NativeZones, FitsWhenTheUserZoneLiesWithinBothEnds) {
    struct Case {
        const char* user;
        std::optional<QString> low, high;
        std::optional<bool> fits;
    };
    // Half zones count: "7A" reads as 7.0 and "10b" as 10.5. So 8b lies above a range ending at
    // 8a, and 7a lies below one starting at 7b. Both ends are inclusive, which lets 10b fit 10 to
    // 10b. An end that is missing or is itself a range such as "3-8", or a user without a zone,
    // gives no answer rather than false: unknown must stay distinct from unsuitable.
    const std::vector<Case> cases = {
        {"7b", QStringLiteral("5"), QStringLiteral("8"), true},
        {"8b", QStringLiteral("4a"), QStringLiteral("8a"), false},
        {"7a", QStringLiteral("7b"), QStringLiteral("9"), false},
        {"10b", QStringLiteral("10"), QStringLiteral("10b"), true},
        {"7b", QStringLiteral("3-8"), QStringLiteral("9"), std::nullopt},
        {"7b", std::nullopt, QStringLiteral("9"), std::nullopt},
        {nullptr, QStringLiteral("5"), QStringLiteral("8"), std::nullopt},
    };
    for (const Case& c : cases) {
        // The null entry must arrive as an absent zone, not as a string that fails to parse.
        const auto user = c.user ? std::optional<QString>(QString::fromLatin1(c.user)) : std::nullopt;
        EXPECT_EQ(zoneFits(zoned(c.low, c.high), user), c.fits) << (c.user ? c.user : "none");
    }
    EXPECT_EQ(parseHardinessZone(QStringLiteral(" 7A ")), 7.0);
    EXPECT_EQ(parseHardinessZone(QStringLiteral("10b")), 10.5);
    EXPECT_FALSE(parseHardinessZone(QStringLiteral("7c")));
    // One known end is enough for a label, with a question mark for the other; with neither end
    // there is no label at all.
    EXPECT_EQ(floraZoneLabel(zoned(std::nullopt, QStringLiteral("9"))), QStringLiteral("Zone ?–9"));
    EXPECT_FALSE(floraZoneLabel(zoned(std::nullopt, std::nullopt)));
}

TEST(NativeList, HidesOwnedPlantsAndSearchesNamesAndFamily) {
    const std::vector<FloraNativePlant> plants = {
        plant("Purple coneflower", QStringLiteral("Echinacea purpurea"), QStringLiteral("Asteraceae")),
        plant("Milkweed", QStringLiteral("Asclepias syriaca")), plant("Little bluestem")};
    // The keys are in lower case while the plants' names are not. The first key matches a common
    // name and the second a scientific name, so either one marks a plant as owned. That leaves
    // Little bluestem when owned plants are hidden.
    const QSet<QString> crops{QStringLiteral("purple coneflower"), QStringLiteral("asclepias syriaca")};
    EXPECT_TRUE(isInCatalogue(plants[0], crops));
    EXPECT_TRUE(isInCatalogue(plants[1], crops));
    EXPECT_EQ(visibleNatives(plants, crops, true, {}).size(), 1u);
    // The search ignores case and outer spaces, and finds "aster" inside the family Asteraceae.
    // Hiding is off here, or the owned coneflower would be dropped before it could match.
    const auto asters = visibleNatives(plants, crops, false, QStringLiteral(" ASTER "));
    ASSERT_EQ(asters.size(), 1u);
    EXPECT_EQ(asters[0]->commonName, QStringLiteral("Purple coneflower"));
    EXPECT_TRUE(visibleNatives(plants, crops, false, QStringLiteral("zzz")).empty());
}

TEST(NativeList, BloomTextPutsSeasonsAfterMonths) {
    FloraNativePlant p = plant("Aster");
    EXPECT_FALSE(bloomText(p));
    // A season stands alone without brackets as long as there are no months; once months are set,
    // it moves into brackets behind them.
    p.floweringSeasons = {QStringLiteral("Fall")};
    EXPECT_EQ(bloomText(p), QStringLiteral("Fall"));
    p.bloomMonths = {QStringLiteral("Sep"), QStringLiteral("Oct")};
    EXPECT_EQ(bloomText(p), QStringLiteral("Sep, Oct (Fall)"));
}

class NativeCatalogue : public ::testing::Test {
protected:
    GardenDatabase& db() { return m_db.db(); }
    NativeCatalogueService service() {
        // The counter lives in the fixture, not in the service, so ids go on from id-1 to id-2
        // across several services in one test and rows don't collide.
        return NativeCatalogueService(db(), [this] { return QStringLiteral("id-%1").arg(++m_ids); });
    }
    test::TempDatabase m_db;
    int m_ids = 0;
};

TEST_F(NativeCatalogue, AddsAnOrnamentalPerennialWithItsDefaultVariety) {
    FloraNativePlant p = plant("Purple coneflower", QStringLiteral("Echinacea purpurea"));
    // The FloraAPI id ends up in the crop's source reference as "flora:4521"; a plant without an
    // id leaves that reference empty, as the next test shows.
    p.id = 4521;
    const NativeAdded added = service().addToCatalogue(p, std::nullopt);
    ASSERT_TRUE(added.ok()) << added.error.toStdString();
    const auto crop = db().crops().findById(added.cropId);
    ASSERT_TRUE(crop);
    EXPECT_EQ(crop->plantUse, PlantUse::ornamental);
    EXPECT_TRUE(crop->isPerennial);
    EXPECT_EQ(crop->source, SourceKind::api);
    EXPECT_EQ(crop->sourceRef, QStringLiteral("flora:4521"));
    EXPECT_EQ(crop->latinName, QStringLiteral("Echinacea purpurea"));
    const auto variety = db().varieties().selectOne(QStringLiteral("\"crop_id\" = ?"), {added.cropId});
    ASSERT_TRUE(variety);
    EXPECT_TRUE(variety->isDefault);
    EXPECT_EQ(variety->name, QStringLiteral("Unspecified"));
    // A new service finds the key, so it is derived from the stored row, with the Latin name put
    // in lower case.
    EXPECT_TRUE(service().cropKeys().contains(QStringLiteral("echinacea purpurea")));
}

TEST_F(NativeCatalogue, AChosenCropGetsOnlyAMissingDefaultVariety) {
    test::addCrop(db(), {.id = QStringLiteral("cone"), .name = QStringLiteral("Coneflower")});
    // The crop chosen by id is used under its own name, Coneflower, and isn't renamed after the
    // plant. It was stored without a variety, so the default one is made now; the second call
    // finds it and adds nothing.
    const NativeAdded first = service().addToCatalogue(plant("Purple coneflower"), QStringLiteral("cone"));
    EXPECT_FALSE(first.createdCrop);
    EXPECT_TRUE(first.createdVariety);
    EXPECT_EQ(first.cropName, QStringLiteral("Coneflower"));
    const NativeAdded again = service().addToCatalogue(plant("Purple coneflower"), QStringLiteral("cone"));
    EXPECT_FALSE(again.createdVariety);
    EXPECT_EQ(test::countOf(db(), QStringLiteral("SELECT COUNT(*) FROM crops")), 1);
    FloraNativePlant noId = plant("Yarrow");
    const NativeAdded plain = service().addToCatalogue(noId, std::nullopt);
    EXPECT_FALSE(db().crops().findById(plain.cropId)->sourceRef);
    // An id that matches no crop is reported as an error in the result; it doesn't fall back to
    // making a new crop.
    EXPECT_FALSE(service().addToCatalogue(noId, QStringLiteral("gone")).ok());
}

} // namespace
} // namespace vd
