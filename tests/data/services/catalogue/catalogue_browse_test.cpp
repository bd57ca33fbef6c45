/*
 * Checks how catalogue browse rows are filtered, ordered and flagged, and how two short texts are
 * worded, without opening a database. The fixture fills a small in-memory snapshot in its
 * constructor. Each row test then builds an index over that snapshot and passes it to
 * buildCatalogueRows, either directly or through a helper that reduces the rows to crop names in
 * row order. Because the index is built inside the test, a test may change the snapshot first. The
 * two text tests at the end use no fixture.
 */
#include "data/services/catalogue/public/catalogue_browse.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

Crop crop(const char* id, const char* name, std::optional<QString> latin = std::nullopt) {
    Crop c;
    c.id = QString::fromLatin1(id);
    c.name = QString::fromLatin1(name);
    c.latinName = std::move(latin);
    return c;
}

Variety variety(const char* id, const char* cropId, const char* name, bool isDefault = false) {
    Variety v;
    v.id = QString::fromLatin1(id);
    v.cropId = QString::fromLatin1(cropId);
    v.name = QString::fromLatin1(name);
    v.isDefault = isDefault;
    return v;
}

// The crops are stored out of alphabetical order (Pepper, Basil, Tomato, Tomatillo), so an
// expected order has to come from the row builder and not from the snapshot.
class CatalogueBrowseRows : public ::testing::Test {
protected:
    CatalogueBrowseRows() {
        Crop basil = crop("bas", "Basil", QStringLiteral("Ocimum basilicum"));
        // Several other names share one comma-separated string; a search for "tulsi" has to find
        // the second of them.
        basil.alsoKnownAs = QStringLiteral("Sweet basil, Tulsi");
        m_snapshot.crops = {crop("pep", "Pepper"), basil,
                            crop("tom", "Tomato", QStringLiteral("Solanum lycopersicum")),
                            crop("tp", "Tomatillo")};
        // "Tomato Pepper" lets a search for "tomato" reach the crop Pepper through a variety
        // alone. Tomatillo gets no variety at all.
        m_snapshot.varieties = {variety("tom-u", "tom", "Unspecified", true), variety("tom-r", "tom", "roma"),
                                variety("pep-u", "pep", "Unspecified", true),
                                variety("pep-t", "pep", "Tomato Pepper"),
                                variety("bas-u", "bas", "Unspecified", true)};
        m_snapshot.growingVarietyIds = {QStringLiteral("tom-u")};
    }
    // Runs one browse query and keeps just the crop names, so a single comparison checks both
    // which crops remain and their order.
    QStringList names(const CatalogueFilters& filters, const QMap<QString, CropNutrition>& nutrition = {}) {
        // Indexed anew on each call, so a change a test makes to m_snapshot beforehand is seen.
        const CatalogueIndex index(m_snapshot);
        QStringList out;
        for (const auto& row : buildCatalogueRows(index, filters, nutrition, std::nullopt))
            out << row.crop->name;
        return out;
    }
    CatalogueSnapshot m_snapshot;
};

TEST_F(CatalogueBrowseRows, SearchRanksNameThenLatinThenOtherNamesThenVarieties) {
    // "Tomatillo" does not contain "tomato", so it is absent; Pepper comes last because it matches
    // through a variety.
    EXPECT_EQ(names({.search = QStringLiteral("tomato")}),
              (QStringList{QStringLiteral("Tomato"), QStringLiteral("Pepper")}));
    // Both names contain "toma" and rank alike, so they fall back to name order: "Tomati" sorts
    // before "Tomato".
    EXPECT_EQ(names({.search = QStringLiteral("toma")}),
              (QStringList{QStringLiteral("Tomatillo"), QStringLiteral("Tomato"), QStringLiteral("Pepper")}));
    EXPECT_EQ(names({.search = QStringLiteral("tulsi")}), QStringList{QStringLiteral("Basil")});
    EXPECT_EQ(names({.search = QStringLiteral("solanum")}), QStringList{QStringLiteral("Tomato")});
    EXPECT_TRUE(names({.search = QStringLiteral("zzz")}).isEmpty());
    const CatalogueIndex index(m_snapshot);
    // crops[1] is Basil. Its name, its Latin name and "Sweet basil" all contain the query; the
    // best match counts, and a name match is rank 0.
    EXPECT_EQ(catalogSearchRank(m_snapshot.crops[1], index.varietiesOf(QStringLiteral("bas")),
                                QStringLiteral("basil")),
              0);
}

// The query is in no crop name, so Pepper is found through pep-t alone. Its default variety counts
// neither towards namedVarieties nor as a listed row.
TEST_F(CatalogueBrowseRows, AVarietyMatchStillShowsEveryVarietyRow) {
    const CatalogueIndex index(m_snapshot);
    const auto rows =
        buildCatalogueRows(index, {.search = QStringLiteral("tomato pepper")}, {}, std::nullopt);
    // ASSERT rather than EXPECT: it leaves the test on a wrong size, before rows[0] is read.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].namedVarieties, 1);
    // The default variety has no grow facts and the crop has a named one: only the named row.
    ASSERT_EQ(rows[0].varietyRows.size(), 1u);
    EXPECT_EQ(rows[0].varietyRows[0]->id, QStringLiteral("pep-t"));
}

// With no named variety to show, the default one is listed as a fallback, while namedVarieties
// stays 0.
TEST_F(CatalogueBrowseRows, ACropWithOnlyItsDefaultVarietyListsIt) {
    const CatalogueIndex index(m_snapshot);
    const auto rows = buildCatalogueRows(index, {.search = QStringLiteral("basil")}, {}, std::nullopt);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].namedVarieties, 0);
    ASSERT_EQ(rows[0].varietyRows.size(), 1u);
    EXPECT_TRUE(rows[0].varietyRows[0]->isDefault);
    EXPECT_FALSE(rows[0].growing);
    // Tomato counts as growing because its variety tom-u is in growingVarietyIds; no Basil variety
    // is.
    EXPECT_TRUE(buildCatalogueRows(index, {.search = QStringLiteral("tomato")}, {}, std::nullopt)[0].growing);
}

TEST_F(CatalogueBrowseRows, ANutrientOrdersByValueAndDropsCropsWithout) {
    QMap<QString, CropNutrition> nutrition;
    // Nutrition is looked up by crop name, not by crop id.
    nutrition.insert(QStringLiteral("Basil"), CropNutrition{1, {}, {{QStringLiteral("iron_mg"), 3.2}}});
    nutrition.insert(QStringLiteral("Pepper"), CropNutrition{2, {}, {{QStringLiteral("iron_mg"), 0.4}}});
    // A stored 0.0 is treated like a missing value: Tomato is dropped just as Tomatillo is, which
    // has no entry. The others run from high to low, 3.2 before 0.4.
    nutrition.insert(QStringLiteral("Tomato"), CropNutrition{3, {}, {{QStringLiteral("iron_mg"), 0.0}}});
    EXPECT_EQ(names({.sortNutrient = QStringLiteral("iron_mg")}, nutrition),
              (QStringList{QStringLiteral("Basil"), QStringLiteral("Pepper")}));
    EXPECT_EQ(
        names({.search = QStringLiteral("pepper"), .sortNutrient = QStringLiteral("iron_mg")}, nutrition),
        QStringList{QStringLiteral("Pepper")});
    // With no nutrition data, sorting by a nutrient leaves no rows instead of an unsorted list.
    EXPECT_TRUE(names({.sortNutrient = QStringLiteral("iron_mg")}).isEmpty());
}

TEST_F(CatalogueBrowseRows, NativeOnlyNeedsALatinNameWhoseKeyIsNative) {
    // The key is the Latin name in lower case, so "Ocimum basilicum" matches it. Tomato has a
    // Latin name that is not in the set; Pepper and Tomatillo have none.
    m_snapshot.nativeKeys = {QStringLiteral("ocimum basilicum")};
    EXPECT_EQ(names({.nativeOnly = true}), QStringList{QStringLiteral("Basil")});
    // nativeOnly adds to the count once the second argument reaches 10; at 9 it adds nothing. The
    // three filters below count even at 0.
    EXPECT_EQ(activeFilterCount({.nativeOnly = true}, 9), 0);
    EXPECT_EQ(activeFilterCount({.nativeOnly = true}, 10), 1);
    EXPECT_EQ(activeFilterCount({.lifecycle = CatalogueLifecycle::annual,
                                 .use = PlantUse::herb,
                                 .sortNutrient = QStringLiteral("zinc_mg")},
                                0),
              3);
}

// The choice of decimals looks at the value before rounding: 9.96 is below ten, so it keeps one
// decimal and prints as "10.0", while 10.0 itself prints as "10". A key without a known unit still
// leaves the space after the number. The expected texts are read as UTF-8 because of the "µ".
TEST(CatalogueText, NutrientPillKeepsOneDecimalBelowTen) {
    const std::vector<std::tuple<double, const char*, const char*>> cases = {
        {9.96, "iron_mg", "10.0 mg"},  {10.0, "iron_mg", "10 mg"},     {12.3, "iron_mg", "12 mg"},
        {2.44, "protein_g", "2.4 g"},  {41, "energy_kcal", "41 kcal"}, {5, "folate_ug", "5.0 µg"},
        {3, "vitamin_a_iu", "3.0 IU"}, {7, "mystery", "7.0 "}};
    for (const auto& [value, key, text] : cases)
        EXPECT_EQ(nutrientPillText(value, QString::fromLatin1(key)), QString::fromUtf8(text)) << key;
}

// Facts come in a fixed order, whatever order the fields were set in: zone, then pollination, then
// days. Once all three are present, "70 days" is the one that drops out. A variety without facts
// gives no value at all.
TEST(CatalogueText, GlanceKeepsTheFirstTwoFacts) {
    Variety v;
    EXPECT_FALSE(varietyGlance(v));
    v.daysToMaturity = 70;
    EXPECT_EQ(varietyGlance(v), QStringLiteral("70 days"));
    v.hardinessZoneMin = QStringLiteral("5");
    v.pollinationNote = QStringLiteral("Self-fertile");
    EXPECT_EQ(varietyGlance(v), QStringLiteral("Zone 5  ·  Self-fertile"));
}

} // namespace
} // namespace vd
