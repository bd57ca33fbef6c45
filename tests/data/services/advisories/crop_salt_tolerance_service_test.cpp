/*
 * Checks how CropSaltToleranceService finds a crop's salt tolerance by name or alias, and how it
 * reports a malformed table. Each test writes a table to the path the service reads, then asks a
 * new service, which loads the file on its first lookup. An unknown crop gives an empty optional,
 * while a missing or broken file throws SeedFileError, so the two cannot be confused. After a
 * failure the same service must read the file again.
 */
#include "data/services/advisories/crop_salt_tolerance_service.h"

#include "data/reference/seed_file.h"
#include "support/written_asset.h"

#include <gtest/gtest.h>
#include <thread>

namespace vd {
namespace {

const char* const kSaltFile = CropSaltToleranceService::kFile;

// The entries cover the accepted forms: a threshold written as an integer, and a slope that is a
// number, null or absent. The short names wheat and pea are there to tempt a substring match with
// "Buckwheat" and "Pear".
const QByteArray kSaltTable = R"({"crops": {
    "tomato": {"eceThreshold": 2.5, "slopePctPerDsm": 9.9, "rating": "moderatelySensitive"},
    "bean": {"eceThreshold": 1, "slopePctPerDsm": null, "rating": "sensitive"},
    "zucchini": {"eceThreshold": 4.7, "rating": "moderatelyTolerant"},
    "barley": {"eceThreshold": 8.0, "slopePctPerDsm": 5.0, "rating": "Sensitive"},
    "wheat": {"eceThreshold": 6.0, "rating": "moderatelyTolerant"},
    "pea": {"eceThreshold": 3.4, "rating": "moderatelySensitive"}
}})";

// By the exact name, alias or id, else by the last whole word: a word that holds another crop's
// name is another crop.
TEST(CropSaltToleranceService, ExactNamesAliasesAndIdsOnly) {
    test::WrittenAsset asset(QString::fromLatin1(kSaltFile), kSaltTable);
    CropSaltToleranceService salt;
    struct Case {
        QString name;
        QStringList aliases;
        std::optional<double> threshold;
    };
    // Only the last word of a longer name may stand for the crop. "cherry tomato" ends in tomato
    // and gets 2.5, but "bean sprouts" ends in another word, so bean's value of 1 is not used and
    // the alias supplies 4.7.
    const std::vector<Case> cases{
        {QStringLiteral("  Tomato "), {}, 2.5},                               // exact after trimming
        {QStringLiteral("Summer squash"), {QStringLiteral("Zucchini")}, 4.7}, // an exact alias
        {QStringLiteral("Garden pea"), {QStringLiteral("pea")}, 3.4},         // the crop's id
        {QStringLiteral("cherry tomato"), {}, 2.5},                           // the last whole word
        {QStringLiteral("tomatillo"), {}, std::nullopt},                      // never a part of a word
        {QStringLiteral("tom"), {}, std::nullopt},
        {QStringLiteral("Buckwheat"), {}, std::nullopt},
        {QStringLiteral("Pear"), {}, std::nullopt},
        {QStringLiteral("Pearl millet"), {}, std::nullopt},
        {QStringLiteral("bean sprouts"), {QStringLiteral("Zucchini")}, 4.7},
        {QStringLiteral("Okra"), {QStringLiteral(" "), QString()}, std::nullopt}, // blank aliases dropped
    };
    for (const auto& c : cases) {
        const auto found = salt.forCrop(c.name, c.aliases);
        // Both sides must agree on whether there is a value before the threshold is dereferenced
        // below. A mismatch ends the test at that case.
        ASSERT_EQ(found.has_value(), c.threshold.has_value()) << c.name.toStdString();
        if (found) {
            EXPECT_DOUBLE_EQ(found->eceThreshold, *c.threshold) << c.name.toStdString();
        }
    }
}

TEST(CropSaltToleranceService, OnlyTheTwoExactRatingsAreSensitive) {
    test::WrittenAsset asset(QString::fromLatin1(kSaltFile), kSaltTable);
    CropSaltToleranceService salt;
    EXPECT_TRUE(salt.forCrop(QStringLiteral("tomato"))->isSensitive());
    EXPECT_TRUE(salt.forCrop(QStringLiteral("bean"))->isSensitive());
    EXPECT_FALSE(salt.forCrop(QStringLiteral("zucchini"))->isSensitive());
    // Ratings are compared with case, so this entry loads without an error but does not count as
    // sensitive.
    EXPECT_FALSE(salt.forCrop(QStringLiteral("barley"))->isSensitive()); // "Sensitive" with a capital
}

TEST(CropSaltToleranceService, ABrokenFileNamesTheProblemAndIsReadAgainNextTime) {
    // A missing key and one of the wrong type are reported the same way, by the name of the key.
    // The slope may be left out, but when present as a string it is an error. Numbers in quotes
    // are not converted: "2" fails as a threshold.
    const std::vector<std::pair<QByteArray, QString>> cases{
        {"[1, 2]", QStringLiteral("top level must be an object")},
        {"{\"plants\": {}}", QStringLiteral("key \"crops\"")},
        {"{\"crops\": []}", QStringLiteral("key \"crops\"")},
        {"{\"crops\": {\"kale\": 3}}", QStringLiteral("crops \"kale\"")},
        {"{\"crops\": {\"kale\": {\"rating\": \"tolerant\"}}}", QStringLiteral("key \"eceThreshold\"")},
        {"{\"crops\": {\"kale\": {\"eceThreshold\": \"2\", \"rating\": \"x\"}}}",
         QStringLiteral("key \"eceThreshold\"")},
        {"{\"crops\": {\"kale\": {\"eceThreshold\": 2, \"slopePctPerDsm\": \"9\", \"rating\": \"x\"}}}",
         QStringLiteral("key \"slopePctPerDsm\"")},
        {"{\"crops\": {\"kale\": {\"eceThreshold\": 2}}}", QStringLiteral("key \"rating\"")},
        {"{\"crops\": ", QStringLiteral("not valid JSON")},
    };
    for (const auto& [text, expected] : cases) {
        test::WrittenAsset asset(QString::fromLatin1(kSaltFile), text);
        CropSaltToleranceService salt;
        try {
            // Some of these tables hold no kale at all. The error comes from loading the table,
            // before any crop is looked up.
            salt.forCrop(QStringLiteral("kale"));
            ADD_FAILURE() << "no error for " << text.toStdString();
        } catch (const SeedFileError& e) {
            EXPECT_EQ(e.file(), QString::fromLatin1(kSaltFile));
            EXPECT_TRUE(e.message().contains(expected)) << e.message().toStdString();
        }
        // Replaces the broken table and asks the same service again, so a stored failure would
        // show up here as a second exception.
        asset.write(QString::fromLatin1(kSaltFile), kSaltTable);
        EXPECT_TRUE(salt.forCrop(QStringLiteral("tomato")).has_value()) << "the failure was kept";
    }
}

TEST(CropSaltToleranceService, AMissingFileFailsTheLookup) {
    // Writes an unrelated path, so there is no table where the service looks. That must throw and
    // not return an empty result, which would read as a crop without data.
    test::WrittenAsset asset(QStringLiteral("assets/seed/other.json"), "{}");
    CropSaltToleranceService salt;
    EXPECT_THROW(salt.forCrop(QStringLiteral("tomato")), SeedFileError);
}

TEST(CropSaltToleranceService, ThreadsShareOneLoad) {
    test::WrittenAsset asset(QString::fromLatin1(kSaltFile), kSaltTable);
    CropSaltToleranceService salt;
    std::vector<std::thread> threads;
    std::atomic<int> found{0};
    // All threads share one service that has not loaded yet, so their first lookups can overlap.
    // The name needs the last-word fallback, and every lookup must succeed: 8 times 50 is 400.
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&] {
            for (int n = 0; n < 50; ++n)
                if (salt.forCrop(QStringLiteral("cherry tomato")))
                    ++found;
        });
    // Joining comes before reading the counter, as the threads hold references to it and to the
    // service.
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(found.load(), 400);
}

} // namespace
} // namespace vd
