/*
 * Checks the stage lists behind a custom feeding schedule: which stage is current, how a list
 * travels through JSON, and how a built-in programme becomes an editable list. A stage's start is
 * a plain number, read as weeks since planting by the annual lookup and as a calendar month by the
 * perennial one. Both lookups return an index into the list as stored, so the tests use lists that
 * are out of order.
 */
#include "data/services/fertilizer/public/custom_feeding_stage.h"

#include "data/errors.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

std::vector<CustomFeedingStage> starts(std::initializer_list<int> weeksOrMonths) {
    std::vector<CustomFeedingStage> out;
    for (int s : weeksOrMonths)
        out.push_back({QStringLiteral("S%1").arg(s), s, FeedingEmphasis::balanced, {}, {}});
    return out;
}

const QDate kToday(2026, 6, 15);

QDateTime daysAgo(int days) {
    return QDateTime(kToday.addDays(-days), QTime(12, 0));
}

TEST(CustomFeedingStageTest, AnnualIndexIsTheLastStartReached) {
    const auto stages = starts({0, 4, 7});
    // Whole weeks count: 27 days are 3 weeks, short of the start at 4, and 28 days reach it. A
    // planting date still to come (-5) gives the first stage.
    const std::pair<int, int> cases[] = {{27, 0}, {28, 1}, {48, 1}, {49, 2}, {300, 2}, {-5, 0}};
    for (const auto& [elapsed, index] : cases)
        EXPECT_EQ(customCurrentIndexAnnual(stages, daysAgo(elapsed), kToday), index) << elapsed;
    // Indices point into the stored order, not the start order.
    EXPECT_EQ(customCurrentIndexAnnual(starts({6, 0, 3}), daysAgo(25), kToday), 2);
    // Before planting the earliest start applies, here the 0 at index 1, not simply the first
    // entry.
    EXPECT_EQ(customCurrentIndexAnnual(starts({6, 0, 3}), daysAgo(-3), kToday), 1);
    // An empty list also gives 0, so a caller must check for stages before using the index.
    EXPECT_EQ(customCurrentIndexAnnual({}, daysAgo(3), kToday), 0);
}

TEST(CustomFeedingStageTest, PerennialIndexWrapsRoundTheYearEnd) {
    // January and February lie before the earliest start, 3, so the stage begun in October (index
    // 1) still runs.
    const auto stages = starts({5, 10, 3});
    const std::pair<int, int> cases[] = {{1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 0}, {9, 0}, {10, 1}, {12, 1}};
    for (const auto& [month, index] : cases)
        EXPECT_EQ(customCurrentIndexPerennial(stages, QDate(2026, month, 10)), index) << month;
    EXPECT_EQ(customCurrentIndexPerennial({}, kToday), 0);
}

TEST(CustomFeedingStageTest, JsonReadsDefaultsAndRefusesWrongKinds) {
    // The start 2.9 is cut to 2, the bare 7 is skipped, so four entries give three stages, and the
    // unknown emphasis "loud" falls back to balanced.
    const auto stages = decodeCustomStages(QStringLiteral(
        R"([{"start": 2.9}, 7, {"label": "Bloom", "emphasis": "kLead", "grade": "0-0-50"}, {"emphasis": "loud"}])"));
    ASSERT_EQ(stages.size(), 3u);
    EXPECT_EQ(stages[0].label, QStringLiteral("Stage"));
    EXPECT_EQ(stages[0].start, 2);
    EXPECT_EQ(stages[0].emphasis, FeedingEmphasis::balanced);
    EXPECT_EQ(stages[1].label, QStringLiteral("Bloom"));
    EXPECT_EQ(stages[1].emphasis, FeedingEmphasis::kLead);
    EXPECT_EQ(stages[2].emphasis, FeedingEmphasis::balanced);

    // Valid JSON that is no array reads as no stages; broken text, or a label or start of the
    // wrong kind, throws.
    EXPECT_TRUE(decodeCustomStages(QStringLiteral(R"({"label": "x"})")).empty());
    EXPECT_THROW(decodeCustomStages(QStringLiteral("not json")), InvalidDataException);
    EXPECT_THROW(decodeCustomStages(QStringLiteral(R"([{"label": 3}])")), InvalidDataException);
    EXPECT_THROW(decodeCustomStages(QStringLiteral(R"([{"start": "soon"}])")), InvalidDataException);
}

TEST(CustomFeedingStageTest, EncodingKeepsKeyOrderAndRoundTrips) {
    const std::vector<CustomFeedingStage> stages{{QStringLiteral("Side dress"), 4, FeedingEmphasis::nLead,
                                                  QStringLiteral("21-0-0"), QStringLiteral("Water in")}};
    const QString json = encodeCustomStages(stages);
    // Compares the text itself, because a QJsonObject sorts its keys and would put "emphasis"
    // first.
    EXPECT_EQ(
        json,
        QStringLiteral(
            R"([{"label":"Side dress","start":4,"emphasis":"nLead","grade":"21-0-0","guidance":"Water in"}])"));
    EXPECT_EQ(decodeCustomStages(json), stages);
}

TEST(CustomFeedingStageTest, BuiltInProgrammesCloneToWeeksAndMonths) {
    // Annual starts are weeks from 0. Perennial starts are months in programme order, so 10 stands
    // before 3 and the list must not be taken as sorted.
    const std::pair<FeedingArchetype, std::vector<int>> cases[] = {
        {FeedingArchetype::fruitingCucurbit, {0, 4, 6}},
        {FeedingArchetype::fruitingSolanaceous, {0, 4, 7}},
        {FeedingArchetype::leafyN, {0}},
        {FeedingArchetype::root, {0, 3}},
        {FeedingArchetype::legume, {0, 4}},
        {FeedingArchetype::allium, {0, 4, 10}},
        {FeedingArchetype::brassicaHead, {0, 4}},
        {FeedingArchetype::sweetCorn, {0, 3}},
        {FeedingArchetype::tuberPotato, {0, 6}},
        {FeedingArchetype::sweetPotato, {0, 6}},
        {FeedingArchetype::okra, {0, 3}},
        {FeedingArchetype::strawberry, {10, 3, 7, 9}},
        {FeedingArchetype::blueberry, {10, 3, 5, 6}},
        {FeedingArchetype::asparagus, {10, 2, 4, 5, 7}},
        {FeedingArchetype::stoneFruit, {10, 3, 5, 8}},
        {FeedingArchetype::pomeFruit, {10, 3, 5}},
    };
    for (const auto& [archetype, expected] : cases) {
        std::vector<int> got;
        for (const auto& s : cloneArchetypeToCustom(archetype))
            got.push_back(s.start);
        EXPECT_EQ(got, expected) << static_cast<int>(archetype);
    }
    const auto copy = cloneArchetypeToCustom(FeedingArchetype::leafyN);
    EXPECT_EQ(copy[0].label, QStringLiteral("Whole cycle"));
    EXPECT_EQ(copy[0].emphasis, FeedingEmphasis::nLead);
    EXPECT_FALSE(copy[0].guidance.isEmpty());
}

} // namespace
} // namespace vd
