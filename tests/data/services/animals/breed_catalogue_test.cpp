/*
 * Checks the breed catalogue from three sides: reading breeds by kind, id or name, mapping poultry
 * kinds to the catalogue's own keys, and filtering breeds with a query. Tests of the shipped data
 * first point the asset root at the source folder and seed a temporary database from it, so they
 * depend on the real breed list. The name and filter tests use small rows built by hand, where a
 * single field decides the outcome.
 */
#include "data/services/animals/breed_catalogue.h"
#include "data/services/animals/public/breed_query.h"
#include "data/services/animals/public/poultry_breed_kinds.h"

#include "data/db/garden_database.h"
#include "data/tables/breeds_table.h"
#include "platform/asset_folder.h"
#include "support/seed_loader_access.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

void addCatalogueBreed(GardenDatabase& db, const QString& id, const QString& name,
                       const QString& kind = QStringLiteral("chicken")) {
    db.breeds().insert(BreedsCompanion{.id = id, .name = name, .kind = kind});
}

TEST(BreedCatalogue, TheShippedCatalogueReadsByKindInNameOrder) {
    // Has to be in place before the seeding below, which takes its breeds from the asset folder.
    ScopedAssetRoot shipped(AssetFolder::sourceFolder());
    TempDatabase temp;
    // Asserted rather than expected: with an empty catalogue the order check below would pass
    // without comparing anything.
    ASSERT_GT(SeedLoaderTestAccess::seedBreeds(SeedLoader(temp.db())), 70);
    BreedCatalogue catalogue(temp.db());
    const auto chickens = catalogue.forKind(QStringLiteral("chicken"));
    ASSERT_GT(chickens.size(), 40u);
    EXPECT_TRUE(std::is_sorted(chickens.begin(), chickens.end(),
                               [](const Breed& a, const Breed& b) { return a.name < b.name; }));
    // A guinea fowl bird's picker lists the guinea breeds.
    const auto guinea = catalogue.forKind(*breedCatalogueKey(PoultryKind::guineaFowl));
    // Without this, an empty list would skip the loop and the kind check would pass unseen.
    ASSERT_FALSE(guinea.empty());
    for (const auto& b : guinea)
        EXPECT_EQ(b.kind, QStringLiteral("guinea"));
    // An exact count, so adding or removing a shipped breed means changing this number too.
    EXPECT_EQ(catalogue.all().size(), 73u);
    EXPECT_EQ(catalogue.byId(QStringLiteral("chicken-plymouth-rock"))->name, QStringLiteral("Plymouth Rock"));
    EXPECT_FALSE(catalogue.byId(QStringLiteral("nothing")));
}

TEST(BreedCatalogue, KindKeysMapBothWays) {
    // Walks the enum itself, so a newly added kind is tested at once and fails here until it has a
    // key that maps back to it.
    for (PoultryKind k : enumValues<PoultryKind>()) {
        const auto key = breedCatalogueKey(k);
        // The one kind without a catalogue key, so callers have to handle an empty result before
        // using it.
        if (k == PoultryKind::other) {
            EXPECT_FALSE(key);
            continue;
        }
        ASSERT_TRUE(key) << enumName(k).toStdString();
        EXPECT_EQ(poultryKindOfBreedKey(*key), k);
    }
    EXPECT_EQ(breedCatalogueKey(PoultryKind::guineaFowl), QStringLiteral("guinea"));
    // A key that belongs to no poultry kind gives nothing rather than falling back to other.
    EXPECT_FALSE(poultryKindOfBreedKey(QStringLiteral("pheasant")));
    EXPECT_EQ(poultryBreedKinds().size(), 7u);
}

TEST(BreedCatalogue, ANameFindsItsRowExactFirstThenByLettersAndDigits) {
    TempDatabase temp;
    addCatalogueBreed(temp.db(), QStringLiteral("b1"), QStringLiteral("Buff Orpington"));
    addCatalogueBreed(temp.db(), QStringLiteral("c1"), QStringLiteral("Crèvecœur"));
    BreedCatalogue catalogue(temp.db());
    struct Case {
        const char* key;
        std::optional<QString> id;
    };
    // Outer spaces and letter case do not matter, and failing that only letters and digits are
    // compared: "Buff-Orpington" and "bufforpington" both come down to the same text as "Buff
    // Orpington". A key with no letters or digits, such as "  -- ", finds nothing instead of
    // matching some row by an empty text.
    const Case cases[] = {
        {"  buff ORPINGTON ", QStringLiteral("b1")},
        {"Buff-Orpington", QStringLiteral("b1")},
        {"bufforpington", QStringLiteral("b1")},
        {"Crevecoeur", std::nullopt}, // accented letters are deleted, not folded
        {"Crèvecœur", QStringLiteral("c1")},
        {"  -- ", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // The keys hold accented letters, so they must be read as UTF-8; Latin-1 would garble
        // "Crèvecœur" and its exact match would fail.
        const auto found = catalogue.byName(QString::fromUtf8(c.key));
        EXPECT_EQ(found ? std::optional<QString>(found->id) : std::nullopt, c.id);
    }
    // With both rows, the exact name wins whatever the row order.
    for (bool hyphenFirst : {true, false}) {
        std::vector<Breed> rows;
        Breed hyphen;
        hyphen.id = QStringLiteral("h");
        hyphen.name = QStringLiteral("Buff-Orpington");
        Breed spaced;
        spaced.id = QStringLiteral("s");
        spaced.name = QStringLiteral("Buff Orpington");
        rows = hyphenFirst ? std::vector<Breed>{hyphen, spaced} : std::vector<Breed>{spaced, hyphen};
        // Both names are alike once the space and hyphen are gone. With the hyphen row first, a
        // single loose pass would return "h", so the exact comparison has to go over all rows
        // before the loose one starts.
        EXPECT_EQ(pickBreedByName(rows, QStringLiteral("buff orpington"))->id, QStringLiteral("s"));
    }
}

// Builds a breed with only the figures a case is about; what is left out stays absent, which is
// not the same as zero eggs.
Breed breedOf(std::optional<QString> colour = {}, std::optional<std::int64_t> min = {},
              std::optional<std::int64_t> max = {}) {
    Breed b;
    b.id = QStringLiteral("x");
    b.name = QStringLiteral("X");
    b.eggColorGroup = colour;
    b.eggsPerYearMin = min;
    b.eggsPerYearMax = max;
    return b;
}

TEST(BreedQuery, EachFilterKeepsWhatItShould) {
    // Starts from a default query and changes one field, so a case's outcome can be traced to that
    // filter.
    auto with = [](auto set) {
        BreedQuery q;
        set(q);
        return q;
    };
    auto broody = [](const char* group) {
        Breed b = breedOf();
        b.broodyGroup = QString::fromLatin1(group);
        return b;
    };
    Breed bantam = breedOf();
    bantam.bantamOnly = true;
    Breed heritage = breedOf();
    heritage.heritage = true;
    const auto laying250 = with([](BreedQuery& q) { q.minEggsPerYear = 250; });
    const auto blueOrGreen = with([](BreedQuery& q) { q.eggColorGroup = QStringLiteral("blue or green"); });
    const auto blue = with([](BreedQuery& q) { q.eggColorGroup = QStringLiteral("blue"); });
    const auto often = with([](BreedQuery& q) { q.broody = QStringLiteral("often"); });
    const auto rarely = with([](BreedQuery& q) { q.broody = QStringLiteral("rarely"); });
    const auto bantams = with([](BreedQuery& q) { q.bantamFriendly = true; });
    const auto heritageOnly = with([](BreedQuery& q) { q.heritageOnly = true; });
    struct Case {
        const char* what;
        BreedQuery query;
        Breed breed;
        bool kept;
    };
    // The laying filter looks at the best figure known: 200 to 250 reaches 250, a lone minimum of
    // 260 is enough, 249 as maximum falls short, and a breed without figures is dropped. Colour
    // groups overlap both ways, so a "blue or green" breed passes a search for blue, while a plain
    // green one does not.
    const Case cases[] = {
        {"200 to 250 lays 250", laying250, breedOf({}, 200, 250), true},
        {"only a minimum of 260", laying250, breedOf({}, 260), true},
        {"up to 249", laying250, breedOf({}, 200, 249), false},
        {"no figures", laying250, breedOf(), false},
        {"blue in blue or green", blueOrGreen, breedOf(QStringLiteral("blue")), true},
        {"green in blue or green", blueOrGreen, breedOf(QStringLiteral("green")), true},
        {"blue or green in blue or green", blueOrGreen, breedOf(QStringLiteral("blue or green")), true},
        {"blue or green in blue", blue, breedOf(QStringLiteral("blue or green")), true},
        {"green in blue", blue, breedOf(QStringLiteral("green")), false},
        {"no group", blue, breedOf(), false},
        {"sometimes is rarely", rarely, broody("sometimes"), true},
        {"sometimes is not often", often, broody("sometimes"), false},
        {"often is often", often, broody("often"), true},
        {"the empty query drops true bantams", BreedQuery::empty(), bantam, false},
        {"bantam-friendly lets them through", bantams, bantam, true},
        {"heritage only", heritageOnly, breedOf(), false},
        {"heritage only keeps heritage", heritageOnly, heritage, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.query.matches(c.breed), c.kept);
    }
    // The empty query counts as inactive although it still drops true bantams, so isActive does
    // not tell whether matches lets everything through.
    EXPECT_FALSE(BreedQuery::empty().isActive());
    EXPECT_TRUE(bantams.isActive());
    // The bantam switch widens the result instead of narrowing it, yet it counts as active like
    // the laying filter.
    EXPECT_TRUE(laying250.isActive());
}

} // namespace
} // namespace vd

namespace vd {
namespace {

// The finder's chips, as the screen offers them: each must find a shipped chicken.
TEST(BreedQuery, EveryChickenChipFindsAShippedBreed) {
    ScopedAssetRoot shipped(AssetFolder::sourceFolder());
    test::TempDatabase temp;
    ASSERT_GT(SeedLoaderTestAccess::seedBreeds(SeedLoader(temp.db())), 70);
    const auto chickens = BreedCatalogue(temp.db()).forKind(QStringLiteral("chicken"));
    // The label serves only to name the failing chip in the test output.
    std::vector<std::pair<QString, BreedQuery>> chips;
    for (const char* c : {"white", "brown", "dark brown", "blue or green"})
        chips.push_back({QLatin1String(c), BreedQuery{.eggColorGroup = QString::fromLatin1(c)}});
    for (int n : {150, 200, 250, 280})
        chips.push_back({QString::number(n), BreedQuery{.minEggsPerYear = n}});
    for (const char* p : {"egg", "meat", "dual", "ornamental"})
        chips.push_back({QLatin1String(p), BreedQuery{.purpose = QString::fromLatin1(p)}});
    for (const char* t : {"calm", "active"})
        chips.push_back({QLatin1String(t), BreedQuery{.temperament = QString::fromLatin1(t)}});
    for (const char* b : {"often", "rarely"})
        chips.push_back({QLatin1String(b), BreedQuery{.broody = QString::fromLatin1(b)}});
    for (const char* s : {"light", "medium", "heavy"})
        chips.push_back({QLatin1String(s), BreedQuery{.size = QString::fromLatin1(s)}});
    chips.push_back({QStringLiteral("heritage"), BreedQuery{.heritageOnly = true}});
    chips.push_back({QStringLiteral("bantams"), BreedQuery{.bantamFriendly = true}});
    // Each chip is tried alone, so this does not promise a result for two chips chosen together.
    for (const auto& [label, query] : chips)
        EXPECT_TRUE(std::any_of(chickens.begin(), chickens.end(), [&](const Breed& b) {
            return query.matches(b);
        })) << label.toStdString();
}

} // namespace
} // namespace vd
