/*
 * Pins how a varroa count becomes a rate per 100 bees and is held against a threshold that shifts
 * with day and latitude. The first test works on the bare arithmetic, the second sends the same
 * kind of count through the hive attention check, and the third ties that check, winter readiness
 * and a stored profile to one default figure. The last test is separate: it settles which
 * treatments count as acting on mites.
 */
#include "data/services/apiary/public/mite_threshold.h"

#include "data/services/apiary/hive_attention_check.h"
#include "data/services/apiary/public/winter_readiness.h"
#include "data/services/apiary/varroa_treatments.h"
#include "data/tables/user_profile_table.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

// The threshold is mites per 100 bees: a wash of 300 bees with 6 mites is 2 per 100, under a
// threshold of 3, though the count itself is over it. A count without its sample size is compared
// as it stands. Early spring lowers the threshold to the extension figure of 1 per 100 bees.
TEST(MiteThresholdTest, ASampledCountIsARatePer100BeesAgainstTheSeasonsThreshold) {
    struct Case {
        const char* what;
        std::int64_t count;
        std::optional<std::int64_t> sampleBees;
        QDate day;
        std::optional<double> latitude;
        bool over;
    };
    // The limit is inclusive: 9 in 300 is exactly 3 per 100 and already over. In early spring 2 in
    // 300 is about 0.67, under 1. Latitude decides which months are spring, so 10 March at -34
    // keeps the threshold of 3 and 10 September lowers it. The raw 2 on 10 March is not over
    // although 2 exceeds 1: the spring rate does not apply to a count without a sample.
    const Case cases[] = {
        {"6 in 300 bees in summer", 6, 300, {2026, 7, 1}, 40.0, false},
        {"9 in 300 bees in summer", 9, 300, {2026, 7, 1}, 40.0, true},
        {"6 in 300 bees in early spring", 6, 300, {2026, 3, 10}, 40.0, true},
        {"2 in 300 bees in early spring", 2, 300, {2026, 3, 10}, 40.0, false},
        {"6 in 300 bees in the southern March", 6, 300, {2026, 3, 10}, -34.0, false},
        {"6 in 300 bees in the southern September", 6, 300, {2026, 9, 10}, -34.0, true},
        {"a raw 3 in summer", 3, std::nullopt, {2026, 7, 1}, 40.0, true},
        {"a raw 2 in early spring", 2, std::nullopt, {2026, 3, 10}, 40.0, false},
        {"a sample size of 0 is no sample", 4, 0, {2026, 7, 1}, 40.0, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MiteThreshold::over(c.count, c.sampleBees, 3, c.day, c.latitude), c.over) << c.what;
    EXPECT_DOUBLE_EQ(*MiteThreshold::per100(6, 300), 2.0);
    EXPECT_FALSE(MiteThreshold::per100(6, std::nullopt));
    // A profile threshold already under the spring figure stays.
    EXPECT_DOUBLE_EQ(MiteThreshold::seasonal(0.5, {2026, 3, 10}, 40.0), 0.5);
}

TEST(MiteThresholdTest, TheHiveCheckComparesTheNewestCountWithItsSample) {
    const QDateTime now(QDate(2026, 7, 10), QTime(12, 0));
    const auto reasons = [&](std::int64_t count, std::optional<std::int64_t> sample) {
        // The check runs with its default varroa threshold, since only the latitude is set. 12 in
        // 300 is 4 per 100 and raises the alert, 6 in 300 is 2 and does not, while a bare 6 is
        // compared as 6. Whole lists are compared, so an extra reason would fail too.
        const HiveInspection newest{.hiveId = QStringLiteral("h"),
                                    .inspectedAt = now.addDays(-1),
                                    .varroaCount = count,
                                    .varroaSampleBees = sample};
        return HiveAttentionCheck::evaluate({newest}, HiveAttentionThresholds{.latitude = 40.0}, now).reasons;
    };
    EXPECT_TRUE(reasons(6, 300).empty());
    EXPECT_EQ(reasons(12, 300), std::vector<HiveAttentionReason>{HiveAttentionReason::highVarroa});
    EXPECT_EQ(reasons(6, std::nullopt), std::vector<HiveAttentionReason>{HiveAttentionReason::highVarroa});
}

// One alert default: a profile stored without a threshold holds it, and what reads none uses it.
TEST(MiteThresholdTest, TheAlertDefaultIsTheOneAFreshProfileStores) {
    test::TempDatabase temp;
    // Only the id is given, so the threshold read back has to come from a default and not from
    // this test.
    temp.db().execute(QStringLiteral("INSERT INTO user_profile (id) VALUES ('me')"));
    const auto profile = temp.db().userProfile().selectOne(QStringLiteral("\"id\" = 'me'"));
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->hiveVarroaAlertThreshold, MiteThreshold::kDefaultAlert);
    EXPECT_EQ(HiveAttentionThresholds{}.varroa, MiteThreshold::kDefaultAlert);
    EXPECT_EQ(WinterReadinessInputs{}.miteThreshold, MiteThreshold::kDefaultAlert);
}

TEST(VarroaTreatmentsTest, OnlyVarroacidesAnswerAMiteCount) {
    struct Case {
        const char* name;
        std::optional<QString> ingredient;
        bool acts;
    };
    // The ingredient matches in either case, "Amitraz" or "amitraz". Without an ingredient the
    // name has to decide: "My mite strips" acts, "Small hive beetle trap" does not.
    const Case cases[] = {
        {"Oxalic acid dribble", QStringLiteral("Oxalic acid dihydrate"), true},
        {"Formic acid pads", QStringLiteral("Formic acid"), true},
        {"Thymol gel", QStringLiteral("Thymol"), true},
        {"Hop beta acids strips", QStringLiteral("Hop beta acids"), true},
        {"Amitraz strips", QStringLiteral("Amitraz"), true},
        {"Apivar", QStringLiteral("amitraz"), true},
        {"My mite strips", std::nullopt, true},
        {"Powdered sugar dusting", QStringLiteral("Confectioners' sugar"), false},
        {"Fumagillin for Nosema", QStringLiteral("Fumagillin"), false},
        {"Small hive beetle trap", std::nullopt, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VarroaTreatments::acts(QString::fromLatin1(c.name), c.ingredient), c.acts) << c.name;
}

} // namespace
} // namespace vd
