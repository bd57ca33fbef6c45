/*
 * Checks how BiologicalsAdvisor picks soil inoculants for a crop and biocontrols for a pest, using
 * small catalogues written to the path the advisor reads. The two lookups follow different rules:
 * crops match on whole words and only the best score is kept, while pests match on any keyword
 * substring. The file is read by the first lookup and not by the constructor, so each test writes
 * its asset before it asks anything. A failed read throws SeedFileError and must leave the advisor
 * able to read again.
 */
#include "data/services/advisories/biologicals_advisor.h"

#include "data/reference/seed_file.h"
#include "support/written_asset.h"

#include <gtest/gtest.h>
#include <thread>

namespace vd {
namespace {

const QString kFile = QString::fromLatin1(BiologicalsAdvisor::kFile);

// The id is put between quotes here, but crops is spliced in as raw JSON, so the caller passes a
// complete array such as ["pea"].
QByteArray inoculant(const char* id, const char* crops) {
    return QByteArray(R"({"id": ")") + id +
           R"(", "common_name": "n", "scientific_name": "s", "target_crops": )" + crops +
           R"(, "application": "a", "timing": "t", "notes": "x"})";
}

// Each argument is the text of a whole JSON array. All three keys are written even when a list is
// empty, because a catalogue without one of them is rejected.
QByteArray catalogue(const QByteArray& inoculants, const QByteArray& biocontrols = "[]",
                     const QByteArray& biofungicides = "[]") {
    return "{\"biocontrol_pesticides\": " + biocontrols + ", \"soil_inoculants\": " + inoculants +
           ", \"biofungicides\": " + biofungicides + "}";
}

// The entries overlap on purpose: "bean" is a word of "green bean" and "lima bean" and a mere part
// of "soybean". The mix entry also holds an empty crop name, which must not match everything, and
// it stands before lima so that a tie shows the file order.
const QByteArray kInoculants =
    "[" + inoculant("pea", R"(["pea"])") + ", " + inoculant("bean", R"(["Bean"])") + ", " +
    inoculant("green-bean", R"(["green bean", "snap bean"])") + ", " + inoculant("corn", R"(["corn"])") +
    ", " + inoculant("sweet-corn", R"(["sweet corn"])") + ", " +
    inoculant("mix", R"(["", "soybean", "lima bean"])") + ", " + inoculant("lima", R"(["lima bean"])") + "]";

// The three entries differ in their keywords: mixed case, one empty string, and no list at all.
// The last two also omit the optional fields, which shows the defaults.
const QByteArray kBiocontrols = R"([
  {"id": "bt", "common_name": "Bt", "scientific_name": "Bacillus thuringiensis", "category": "bacterium",
   "targets": "caterpillars", "target_pest_keywords": ["Borer", "worm"], "application": "spray",
   "timing": "young larvae", "notes": "n", "omri_approved": true, "source_tag": "EXT",
   "sources": ["Extension"], "amazon_search": "bt spray"},
  {"id": "any", "common_name": "Any", "scientific_name": "s", "category": "c", "targets": "t",
   "target_pest_keywords": [""], "application": "a", "timing": "t", "notes": "n"},
  {"id": "none", "common_name": "None", "scientific_name": "s", "category": "c", "targets": "t",
   "application": "a", "timing": "t", "notes": "n"}
])";

// Keeps the order of the entries, so comparing with an expected list checks order as well as
// content.
QStringList idsOf(const std::vector<InoculantEntry>& entries) {
    QStringList ids;
    for (const auto& e : entries)
        ids << e.id;
    return ids;
}

TEST(BiologicalsAdvisor, OnlyTheMostSpecificWholeWordMatchesAreReturned) {
    test::WrittenAsset asset(kFile, catalogue(kInoculants));
    BiologicalsAdvisor advisor;
    // A longer match beats a shorter one: for "Green Bean", green-bean scores 10 and bean scores
    // 4, so only the first is returned. "Lima bean" scores 9 for both mix and lima, and bean with
    // its 4 is dropped.
    const std::vector<std::pair<QString, QStringList>> cases{
        {QStringLiteral("Green Bean"), {QStringLiteral("green-bean")}},
        {QStringLiteral("green bean"), {QStringLiteral("green-bean")}},
        {QStringLiteral("Pea"), {QStringLiteral("pea")}},
        {QStringLiteral("peas"), {}},
        {QStringLiteral("Peanut"), {}},
        {QStringLiteral("Soybean"), {QStringLiteral("mix")}},
        {QStringLiteral("bean (runner)"), {QStringLiteral("bean")}},
        {QStringLiteral("Sweet corn"), {QStringLiteral("sweet-corn")}},
        {QStringLiteral("corn"), {QStringLiteral("corn")}},
        {QStringLiteral("Lima bean"), {QStringLiteral("mix"), QStringLiteral("lima")}}, // a tie: both
        {QStringLiteral("Okra"), {}},
    };
    for (const auto& [crop, ids] : cases)
        EXPECT_EQ(idsOf(advisor.forCrop(crop).inoculants), ids) << crop.toStdString();
    // With the other two catalogue lists empty, a crop without an inoculant makes the whole result
    // empty.
    EXPECT_TRUE(advisor.forCrop(QStringLiteral("Okra")).isEmpty());
}

TEST(BiologicalsAdvisor, WordBoundariesFollowTheRegularExpressionRule) {
    // A match scores the length of the target, and no match scores 0. Each end of the target needs
    // a change between word and non-word character, and the underscore is a word character. A
    // target that starts with a bracket therefore needs a letter outside it: "x(bean)x" scores 6
    // and "(bean)" alone 0. In "beanbean bean" the first two occurrences fail, so the search has
    // to go on to the third.
    const std::vector<std::tuple<const char*, const char*, qsizetype>> cases{
        {"green bean", "bean", 4},      {"beans", "bean", 0},
        {"soybean", "bean", 0},         {"bean_x", "bean", 0},
        {"bean-x", "bean", 4},          {"(bean)", "(bean)", 0}, // no word char outside
        {"a (bean)", "(bean)", 0},      {"x(bean)x", "(bean)", 6},
        {"bean bean2 bean", "bean", 4}, {"beanbean bean", "bean", 4},
    };
    for (const auto& [name, target, score] : cases)
        EXPECT_EQ(BiologicalsAdvisor::matchScore(QString::fromLatin1(name), {QString::fromLatin1(target)}),
                  score)
            << name << " / " << target;
}

TEST(BiologicalsAdvisor, BiocontrolsMatchKeywordsAsPlainSubstrings) {
    test::WrittenAsset asset(kFile, catalogue("[]", kBiocontrols));
    BiologicalsAdvisor advisor;
    const auto borer = advisor.biocontrolsForPest(QStringLiteral("Squash vine borer"));
    // Stops the test here on a wrong size, since the lines below index both entries. The entry
    // without keywords must not be among them.
    ASSERT_EQ(borer.size(), 2u);
    EXPECT_EQ(borer[0].id, QStringLiteral("bt"));
    // The catalogue says "Borer", so keywords are lowercased when they are loaded.
    EXPECT_EQ(borer[0].targetPestKeywords, (QStringList{QStringLiteral("borer"), QStringLiteral("worm")}));
    EXPECT_TRUE(borer[0].omriApproved);
    EXPECT_EQ(borer[0].sourceTag, QStringLiteral("EXT"));
    EXPECT_EQ(borer[0].amazonSearch, QStringLiteral("bt spray"));
    EXPECT_EQ(borer[1].id, QStringLiteral("any")); // an empty keyword matches every pest
    EXPECT_FALSE(borer[1].omriApproved);
    EXPECT_EQ(borer[1].sourceTag, QStringLiteral("SYNTHESIZED"));
    EXPECT_FALSE(borer[1].amazonSearch.has_value());
    // "worm" is found inside "Cabbageworm", which the whole-word rule for crops would refuse. For
    // "Aphid" only the empty keyword matches, so one entry is left.
    EXPECT_EQ(advisor.biocontrolsForPest(QStringLiteral("Cabbageworm")).size(), 2u);
    EXPECT_EQ(advisor.biocontrolsForPest(QStringLiteral("Aphid")).size(), 1u);
}

TEST(BiologicalsAdvisor, ABrokenCatalogueNamesFileEntryAndKey) {
    // Left without its closing brace so that a case can append one bad field and then close the
    // object.
    const QByteArray ok = R"({"id": "x", "common_name": "n", "scientific_name": "s", "category": "c",
        "targets": "t", "application": "a", "timing": "t", "notes": "n")";
    // An error names the list and index, then the entry's id when it has one, then the key, with
    // an index for a bad array element. The bare number 3 has no id, so only its position can be
    // reported.
    const std::vector<std::pair<QByteArray, QString>> cases{
        {"[]", QStringLiteral("top level must be an object")},
        {R"({"biocontrol_pesticides": [], "soil_inoculants": []})", QStringLiteral("key \"biofungicides\"")},
        {catalogue("[]", "[3]"), QStringLiteral("biocontrol_pesticides[0]")},
        {catalogue("[]", "[" + ok + R"(, "omri_approved": "yes"}])"),
         QStringLiteral("key \"omri_approved\"")},
        {catalogue("[]", "[" + ok + R"(, "target_pest_keywords": ["aphid", 4]}])"),
         QStringLiteral("key \"target_pest_keywords[1]\"")},
        {catalogue("[]", R"([{"id": "x", "common_name": "n", "scientific_name": "s", "targets": "t",
            "application": "a", "timing": "t", "notes": "n"}])"),
         QStringLiteral("key \"category\"")},
        {catalogue(R"([{"id": "inoc", "common_name": "n", "scientific_name": "s", "application": 1,
            "timing": "t", "notes": "n"}])"),
         QStringLiteral("soil_inoculants[0] \"inoc\", key \"application\"")},
        {catalogue("[]", "[]", R"([{"id": "f"}])"), QStringLiteral("biofungicides[0] \"f\"")},
    };
    for (const auto& [text, expected] : cases) {
        test::WrittenAsset asset(kFile, text);
        BiologicalsAdvisor advisor;
        try {
            // Asking for a crop is enough to report a bad biocontrol or biofungicide, because the
            // whole catalogue is checked on loading.
            advisor.forCrop(QStringLiteral("bean"));
            ADD_FAILURE() << "no error for " << text.toStdString();
        } catch (const SeedFileError& e) {
            EXPECT_EQ(e.file(), kFile);
            EXPECT_TRUE(e.message().contains(expected)) << e.message().toStdString();
        }
        // The same advisor is asked again after the file is replaced. If it remembered the failed
        // load, this lookup would throw too.
        asset.write(kFile, catalogue(kInoculants));
        EXPECT_FALSE(advisor.forCrop(QStringLiteral("bean")).isEmpty()) << "the failure was kept";
    }
}

TEST(BiologicalsAdvisor, ThreadsShareOneLoad) {
    test::WrittenAsset asset(kFile, catalogue(kInoculants, kBiocontrols));
    BiologicalsAdvisor advisor;
    std::vector<std::thread> threads;
    std::atomic<int> found{0};
    // The threads start on an advisor that has not loaded yet, so the first load can be requested
    // by several at once. Each lookup finds one inoculant, and 8 threads times 50 lookups gives
    // 400.
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&] {
            for (int n = 0; n < 50; ++n)
                found += static_cast<int>(advisor.forCrop(QStringLiteral("green bean")).inoculants.size());
        });
    // The threads use the advisor and the counter by reference, so they must end before the total
    // is read and before those locals are destroyed.
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(found.load(), 400);
}

} // namespace
} // namespace vd
