/*
 * Checks how a crop's name changes with the gardener's region, how region codes are folded
 * together, and how a catalogue is sorted for a region. The first test covers the lookup rules by
 * example, the second walks a full table of crops against region codes, and the third sorts a few
 * tagged crops. Names are looked up by their canonical spelling, and an unlisted crop or region
 * leaves the name as it was.
 */
#include "data/services/plant_names/public/regional_crop_names.h"
#include "data/tables/crops_table.h"

#include <QStringList>
#include <array>
#include <gtest/gtest.h>

namespace vd {
namespace {

TEST(RegionalCropNames, NamesFollowTheRegion) {
    struct Case {
        const char* name;
        std::optional<QString> region;
        const char* expected;
    };
    // The region code ignores case, as gb shows, but the crop name does not: eggplant is left
    // alone in GB. Winter Squash stays too, because the listed spelling is Winter squash with a
    // small s.
    const std::vector<Case> cases{
        {"Eggplant", QStringLiteral("gb"), "Aubergine"},
        {"Eggplant", QStringLiteral("SA"), "Brinjal"},
        {"Eggplant", QStringLiteral("US"), "Eggplant"},
        {"Eggplant", std::nullopt, "Eggplant"},
        {"Eggplant", QStringLiteral("FR"), "Eggplant"},
        {"eggplant", QStringLiteral("GB"), "eggplant"},
        {"Winter Squash", QStringLiteral("GB"), "Winter Squash"},
        {"Melon", QStringLiteral("AU"), "Rockmelon"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(regionalCropName(QString::fromLatin1(c.name), c.region), QString::fromLatin1(c.expected))
            << c.name;
    // The display name is trimmed and gets a capital first letter.
    EXPECT_EQ(cropDisplayName(QStringLiteral("  kale"), std::nullopt), QStringLiteral("Kale"));
    // The lookup sees the name as typed, and okra with a small letter is not listed. Had the
    // capital been put on first, IN would have turned it into Lady's finger.
    EXPECT_EQ(cropDisplayName(QStringLiteral("okra"), QStringLiteral("IN")), QStringLiteral("Okra"));
}

TEST(RegionalCropNames, EveryRegionOfEveryListedCrop) {
    // Canonical name, then its names in GB, IN, AE (also for every Gulf code) and AU; empty: as is.
    struct Row {
        const char* canonical;
        // The position is the link to the regions array below; both must keep the same order of
        // GB, IN, AE and AU.
        std::array<const char*, 4> names;
    };
    const std::vector<Row> table{
        {"Eggplant", {"Aubergine", "Brinjal", "Brinjal", ""}},
        {"Rutabaga", {"Swede", "", "Swede", ""}},
        {"Daikon", {"Mooli", "Mooli", "Mooli", ""}},
        {"Tabasco Pepper", {"Capsicum", "Capsicum", "Capsicum", ""}},
        {"Winter squash", {"Marrow", "", "", ""}},
        {"Summer squash", {"Courgette", "", "Courgette", ""}},
        {"Cilantro", {"Coriander", "", "Coriander", ""}},
        {"Arugula", {"Rocket", "", "Rocket", ""}},
        {"Scallion", {"Spring onion", "", "Spring onion", ""}},
        {"Okra", {"", "Lady's finger", "Lady's finger", ""}},
        {"Peanut", {"", "Groundnut", "Groundnut", ""}},
        {"Fava bean", {"Broad bean", "", "Broad bean", ""}},
        {"Swiss chard", {"", "", "", "Silverbeet"}},
        {"Melon", {"", "", "", "Rockmelon"}},
    };
    // Codes in one group must all give the same name, which covers small letters and the Gulf
    // codes that share the AE column.
    const std::array<std::vector<QString>, 4> regions{
        std::vector<QString>{QStringLiteral("GB"), QStringLiteral("gb")},
        std::vector<QString>{QStringLiteral("IN")},
        std::vector<QString>{QStringLiteral("AE"), QStringLiteral("SA"), QStringLiteral("qa"),
                             QStringLiteral("OM"), QStringLiteral("KW"), QStringLiteral("BH")},
        std::vector<QString>{QStringLiteral("AU")}};
    for (const auto& row : table) {
        const QString canonical = QString::fromUtf8(row.canonical);
        for (std::size_t r = 0; r < regions.size(); ++r)
            for (const QString& code : regions[r]) {
                // Reads the first character, so an empty entry picks the canonical name: Melon in
                // IN must stay Melon. Entries must therefore not be null.
                const QString expected = *row.names[r] ? QString::fromUtf8(row.names[r]) : canonical;
                EXPECT_EQ(regionalCropName(canonical, code), expected)
                    << row.canonical << " " << code.toStdString();
            }
        EXPECT_EQ(regionalCropName(canonical, QStringLiteral("US")), canonical);
        // NZ does not borrow the AU names, so Melon stays Melon there.
        EXPECT_EQ(regionalCropName(canonical, QStringLiteral("NZ")), canonical);
    }
    EXPECT_EQ(normalizeNameRegion(QString()), std::nullopt);
    // A Gulf code folds into AE, while a code without names of its own is put in capitals and
    // kept, not dropped.
    EXPECT_EQ(normalizeNameRegion(QStringLiteral("bh")), QStringLiteral("AE"));
    EXPECT_EQ(normalizeNameRegion(QStringLiteral("fr")), QStringLiteral("FR"));
}

TEST(RegionalCropNames, TaggedCropsSinkOutsideTheirRegion) {
    // A local type is enough for the sort, which reads the name and tags through the two functions
    // passed to it.
    struct Crop {
        QString name;
        QString tags; // empty: none
    };
    const std::vector<Crop> crops{{QStringLiteral("Dates"), QStringLiteral("gulf")},
                                  {QStringLiteral("basil"), QString()},
                                  {QStringLiteral("Apple"), QStringLiteral("nordic")},
                                  {QStringLiteral("Okra"), QStringLiteral("gulf, tropics")}};
    auto order = [&](std::optional<QString> region) {
        QStringList names;
        for (const auto& c : sortCropsForCatalog<Crop>(
                 crops, [](const Crop& c) { return c.name; }, region,
                 [](const Crop& c) {
                     // No tags is passed as nullopt, which marks a crop that belongs everywhere,
                     // like basil.
                     return c.tags.isEmpty() ? std::nullopt : std::optional<QString>(c.tags);
                 }))
            names << c.name;
        return names;
    };
    // Apple is tagged for another region and sinks below the rest, although it would come first by
    // name. Okra stays up because one fitting tag out of several is enough. Within a group the
    // names are sorted without regard to case, or basil would come after Dates and Okra.
    EXPECT_EQ(order(QStringLiteral("AE")), (QStringList{QStringLiteral("basil"), QStringLiteral("Dates"),
                                                        QStringLiteral("Okra"), QStringLiteral("Apple")}));
    EXPECT_EQ(order(QStringLiteral("kw")), order(QStringLiteral("AE")));
    EXPECT_EQ(order(QStringLiteral("US")), (QStringList{QStringLiteral("basil"), QStringLiteral("Apple"),
                                                        QStringLiteral("Dates"), QStringLiteral("Okra")}));
    // Without a region the tagged crops sink just as they do in a region that none of the tags
    // fit.
    EXPECT_EQ(order(std::nullopt), order(QStringLiteral("US")));
}

} // namespace
} // namespace vd
