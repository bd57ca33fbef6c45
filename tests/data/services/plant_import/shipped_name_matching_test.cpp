// The names growers type, matched against the catalogue we ship: each lands under the crop a
// grower would expect, with the variety they meant and never a Latin name or a typo as one.
#include "data/services/plant_import/plant_library_import_service.h"

#include "platform/asset_folder.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

struct NameCase {
    const char* typed;
    const char* crop;    // the catalogue's name
    const char* variety; // nullptr: none
};

TEST(ShippedNameMatching, EachNameLandsUnderTheCropAGrowerExpects) {
    ScopedAssetRoot assets(AssetFolder::sourceFolder());
    test::TempDatabase temp;
    PlantLibraryImportService service(temp.db());
    const PlantNameMatcher matcher(service.buildCatalog());
    const NameCase cases[] = {
        // Common names, plurals and regional names.
        {"Tomato", "Tomato", nullptr},
        {"tomatoes", "Tomato", nullptr},
        {"Zucchini", "Summer squash", nullptr},
        {"courgette", "Summer squash", nullptr},
        {"Courgettes", "Summer squash", nullptr},
        {"pak choi", "Bok choy / Asian greens", nullptr},
        {"Bok choy", "Bok choy / Asian greens", nullptr},
        {"garbanzo", "Chickpea", nullptr},
        {"garbanzos", "Chickpea", nullptr},
        {"beetroot", "Beet", nullptr},
        {"swede", "Rutabaga", nullptr},
        {"black-eyed peas", "Cowpea (southern pea)", nullptr},
        {"Southern peas", "Cowpea (southern pea)", nullptr},
        {"aubergine", "Eggplant", nullptr},
        {"Brinjal", "Eggplant", nullptr},
        {"groundnut", "Peanut", nullptr},
        {"snow peas", "Pea", nullptr},
        {"Garden pea", "Pea", nullptr},
        // Latin names are the crop, never a variety.
        {"Solanum melongena", "Eggplant", nullptr},
        {"Pisum sativum", "Pea", nullptr},
        {"Cicer arietinum", "Chickpea", nullptr},
        {"Beta vulgaris", "Beet", nullptr},
        // A known variety's own name is that crop, spelt as the catalogue spells it.
        {"jalapeno", "Hot pepper", "Jalapeño"},
        {"Jalapeño", "Hot pepper", "Jalapeño"},
        {"Habanero", "Hot pepper", "Habanero"},
        {"San Marzano", "Tomato", "San Marzano"},
        {"Cherokee Purple", "Tomato", "Cherokee Purple"},
        {"California Wonder", "Sweet pepper", "California Wonder"},
        // Misspellings are the crop, never a new variety.
        {"tomatoe", "Tomato", nullptr},
        {"Tomatos", "Tomato", nullptr},
        {"brocoli", "Broccoli", nullptr},
        {"cucumbers", "Cucumber", nullptr},
        {"lettuse", "Lettuce", nullptr},
        // A crop with its variety.
        {"Roma tomato", "Tomato", "Roma"},
        {"Tomato - Brandywine", "Tomato", "Brandywine"},
        {"Organic Heirloom Cherokee Purple Tomato Seeds", "Tomato", "Cherokee Purple"},
        {"Zucchini Black Beauty", "Summer squash", "Black Beauty"},
        {"Sugar Snap pea", "Pea", "Sugar Snap"},
        {"Pear", "Pear", nullptr},
        {"Sweet pea", "Sweet pea", nullptr},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.typed);
        const PlantMatch m = matcher.match(QString::fromUtf8(c.typed));
        EXPECT_NE(m.tier, MatchTier::unmatched);
        EXPECT_EQ(m.cropName.toStdString(), c.crop);
        EXPECT_EQ(m.varietyName.value_or(QStringLiteral("(none)")).toStdString(),
                  c.variety ? c.variety : "(none)");
        // What the review shows is what the save files: the crop the match points to.
        const ResolvedImportRow row = PlantLibraryImportService::defaultResolution(m, std::nullopt);
        EXPECT_NE(row.resolution, ImportResolution::newCrop);
        EXPECT_EQ(row.cropName.toStdString(), c.crop);
    }
}

// A name two crops answer equally ("Pepper": sweet or hot) is offered as one of them for the
// review to change, never made a duplicate crop of its own.
TEST(ShippedNameMatching, ANameTwoCropsAnswerIsNoNewCrop) {
    ScopedAssetRoot assets(AssetFolder::sourceFolder());
    test::TempDatabase temp;
    PlantLibraryImportService service(temp.db());
    const PlantNameMatcher matcher(service.buildCatalog());
    for (const char* typed : {"Pepper", "Squash", "Bean", "Capsicum annuum"}) {
        SCOPED_TRACE(typed);
        const PlantMatch m = matcher.match(QString::fromUtf8(typed));
        ASSERT_GE(m.candidates.size(), 2u);
        const ResolvedImportRow row = PlantLibraryImportService::defaultResolution(m, std::nullopt);
        EXPECT_EQ(row.resolution, ImportResolution::seedCatalog);
        EXPECT_EQ(row.cropName, m.candidates.front().crop.name);
    }
}

} // namespace
} // namespace vd
