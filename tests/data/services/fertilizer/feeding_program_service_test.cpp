/*
 * Checks the built-in feeding programmes and the advice drawn from them. A crop name leads to an
 * archetype, the archetype to a list of stages, and a date to the stage in force: annual
 * programmes go by the share of the days to maturity that has passed, perennial ones by the
 * distance in days from a yearly anchor date. From the stage come the shop query, the source
 * links, the notes on recent feeds and soil tests, and the product for the chosen style. The
 * programme tables are also checked as data, so a change to a stage or a name key can fail a test
 * here without any change in logic.
 */
#include "data/services/fertilizer/public/feeding_program_service.h"

#include "data/services/fertilizer/public/feeding_programs.h"
#include "data/tables/plantings_table.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

const QDate kProgramToday(2026, 6, 15);

QDateTime programDaysAgo(int days) {
    return QDateTime(kProgramToday.addDays(-days), QTime(12, 0));
}

TEST(FeedingProgramServiceTest, CropNamesPickTheirArchetype) {
    // A key may match anywhere inside the name, whatever its case or the spaces around it, and the
    // longest match wins. "Pearl onion" contains "pear" (4 letters) and "onion" (5), so it is an
    // allium. The match does not run the other way: "Pea" is only part of "pear" and finds
    // nothing.
    const std::pair<const char*, std::optional<FeedingArchetype>> cases[] = {
        {"Tomato", FeedingArchetype::fruitingSolanaceous},
        {"  Cherry Tomato ",
         FeedingArchetype::fruitingSolanaceous}, // "tomato" and "cherry" tie; tomato is first
        {"Ground cherry", FeedingArchetype::fruitingSolanaceous},
        {"Sour cherry", FeedingArchetype::stoneFruit},
        {"Pea", std::nullopt},
        {"Pearl onion", FeedingArchetype::allium}, // "onion" is longer than "pear"
        {"Sweet potato", FeedingArchetype::sweetPotato},
        {"Zucchini", FeedingArchetype::fruitingCucurbit},
        {"Asparagus", FeedingArchetype::asparagus},
        {"Quinoa", std::nullopt},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(archetypeForCrop(QString::fromUtf8(name)), expected) << name;
    // Pins the size of the key table, so adding or dropping a name has to be matched here.
    EXPECT_EQ(FeedingPrograms::cropNameKeys().size(), 99u);
}

TEST(FeedingProgramServiceTest, EveryArchetypeHasExactlyOneKindOfProgramme) {
    // The loops rely on the order of the enum: annual archetypes first, then the perennial ones
    // from strawberry to asparagus. A value placed after asparagus would not be visited, and an
    // annual one placed after strawberry would fail the check on isPerennial.
    for (int i = 0; i <= static_cast<int>(FeedingArchetype::asparagus); ++i) {
        const auto a = static_cast<FeedingArchetype>(i);
        // The two "empty" answers must differ, so an archetype with both kinds of programme fails
        // just like one with neither.
        EXPECT_NE(FeedingPrograms::annual(a).empty(), FeedingPrograms::seasonal(a).empty()) << i;
        EXPECT_EQ(FeedingArchetypeDisplay::isPerennial(a),
                  i >= static_cast<int>(FeedingArchetype::strawberry));
        for (const auto& s : FeedingPrograms::annual(a)) {
            EXPECT_FALSE(s.guidance.isEmpty()) << s.label.toStdString();
            // A citation has to lead to at least one link, so a new stage must name a sheet that
            // the lookup knows.
            EXPECT_FALSE(sourceUrlsForCitation(s.citation).isEmpty()) << s.label.toStdString();
        }
        for (const auto& s : FeedingPrograms::seasonal(a)) {
            EXPECT_FALSE(s.guidance.isEmpty()) << s.label.toStdString();
            EXPECT_FALSE(sourceUrlsForCitation(s.citation).isEmpty()) << s.label.toStdString();
        }
    }
}

// Each perennial programme tiles the year: every day from -182 to 182 falls in exactly one stage.
TEST(FeedingProgramServiceTest, PerennialWindowsCoverEveryOffsetOnce) {
    for (int i = static_cast<int>(FeedingArchetype::strawberry);
         i <= static_cast<int>(FeedingArchetype::asparagus); ++i) {
        const auto& program = FeedingPrograms::seasonal(static_cast<FeedingArchetype>(i));
        EXPECT_EQ(program.front().startDay, -182);
        EXPECT_EQ(program.back().endDay, 183);
        for (int d = -182; d <= 182; ++d) {
            // A stage runs from startDay up to but not including endDay, which is why the last one
            // ends at 183 while the last day tested is 182. A gap between two stages gives 0 hits
            // and an overlap gives 2.
            int hits = 0;
            for (const auto& s : program)
                hits += s.startDay <= d && d < s.endDay ? 1 : 0;
            EXPECT_EQ(hits, 1) << "archetype " << i << " day " << d;
        }
    }
}

TEST(FeedingProgramServiceTest, AnnualStageFollowsTheFractionOfDaysToMaturity) {
    const auto cucurbit = FeedingArchetype::fruitingCucurbit;
    // 40 of 85 days is a fraction of about 0.47, which falls in the second stage. Below, a start
    // ten days ahead is held at the first stage, and 200 days, far past maturity, at the last.
    EXPECT_EQ(currentStage(cucurbit, 85, programDaysAgo(40), kProgramToday)->label, QStringLiteral("Vining"));
    EXPECT_EQ(currentStage(cucurbit, 85, programDaysAgo(0), kProgramToday)->label,
              QStringLiteral("Establishment / pre-vining"));
    EXPECT_EQ(currentStage(cucurbit, 85, programDaysAgo(-10), kProgramToday)->label,
              QStringLiteral("Establishment / pre-vining"));
    EXPECT_EQ(currentStage(cucurbit, 85, programDaysAgo(200), kProgramToday)->label,
              QStringLiteral("Fruit set & sizing"));
    // With 0 days to maturity there is no fraction to take, and a perennial archetype has no
    // annual stages, so both give no stage.
    EXPECT_FALSE(currentStage(cucurbit, 0, programDaysAgo(10), kProgramToday));
    EXPECT_FALSE(currentStage(FeedingArchetype::strawberry, 70, programDaysAgo(10), kProgramToday));
}

TEST(FeedingProgramServiceTest, APinnedStageIsHonouredOnlyWhenItExists) {
    const auto a = FeedingArchetype::fruitingCucurbit;
    // The programme has three stages, 0 to 2, so a pin of 5 is dropped and the date decides,
    // giving index 1.
    const auto ignored = resolveFeedingStage(a, 85, 5, programDaysAgo(40), kProgramToday);
    ASSERT_TRUE(ignored);
    EXPECT_FALSE(ignored->isOverride);
    EXPECT_EQ(ignored->index, 1);
    const auto pinned = resolveFeedingStage(a, 85, 2, programDaysAgo(40), kProgramToday);
    ASSERT_TRUE(pinned);
    EXPECT_TRUE(pinned->isOverride);
    EXPECT_EQ(pinned->stage.label, QStringLiteral("Fruit set & sizing"));
    // The stage that the date would have given is returned beside the pinned one, so a caller can
    // show both.
    EXPECT_EQ(pinned->computedIndex, 1);
    EXPECT_EQ(pinned->computedStage.label, QStringLiteral("Vining"));
}

TEST(FeedingProgramServiceTest, APlantingsStageUsesItsTransplantDateAndDefaultDays) {
    Planting p{};
    // The two dates are 40 days apart so that the stage reveals which one was used: 40/85 gives
    // Vining, 80/85 gives the last stage. Transplanting wins when it is set, and the start date
    // serves without it.
    p.startedDate = programDaysAgo(80);
    p.transplantedDate = programDaysAgo(40);
    // Days to maturity 0 fall back to the archetype's 85.
    auto r = resolveStageForPlanting(QStringLiteral("Watermelon"), 0, p, kProgramToday);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->stage.label, QStringLiteral("Vining"));
    p.transplantedDate.reset();
    r = resolveStageForPlanting(QStringLiteral("Watermelon"), std::nullopt, p, kProgramToday);
    EXPECT_EQ(r->stage.label, QStringLiteral("Fruit set & sizing"));
    // A pin of 0 is a real choice of the first stage and not the same as no pin. The pin stays set
    // for the two checks after it, where it does not help: a perennial crop has no annual stage to
    // pin, and "Pea" has no archetype.
    p.feedingStageOverride = 0;
    EXPECT_TRUE(resolveStageForPlanting(QStringLiteral("Watermelon"), 85, p, kProgramToday)->isOverride);
    EXPECT_FALSE(resolveStageForPlanting(QStringLiteral("Strawberry"), 85, p, kProgramToday));
    EXPECT_FALSE(resolveStageForPlanting(QStringLiteral("Pea"), 85, p, kProgramToday));
}

TEST(FeedingProgramServiceTest, SeasonalStageWrapsRoundTheYear) {
    // Six years before the dates asked for, because the anchor counts by its month and day. March
    // 31 is then day -1, not day 364 of the year before. April 1 plus 183 days is October 1, one
    // day beyond the half year, so it wraps to -182 and falls in the first stage of the programme.
    const QDateTime anchor(QDate(2020, 4, 1), QTime(12, 0));
    EXPECT_EQ(currentSeasonalStage(FeedingArchetype::strawberry, anchor, QDate(2026, 3, 31))->label,
              QStringLiteral("Spring growth & fruiting"));
    EXPECT_EQ(
        currentSeasonalStage(FeedingArchetype::strawberry, anchor, QDate(2026, 4, 1).addDays(183))->label,
        QStringLiteral("Late winter (pre-growth)"));
    EXPECT_EQ(currentSeasonalStage(FeedingArchetype::asparagus, anchor, QDate(2026, 6, 1))->label,
              QStringLiteral("After harvest (recharge the crown)"));
    EXPECT_FALSE(currentSeasonalStage(FeedingArchetype::okra, anchor, QDate(2026, 6, 1)));
}

TEST(FeedingProgramServiceTest, ShopQueryPrefersNamedSaltsThenTheGrade) {
    // A salt named in the text beats a grade, even one that stands before it, as the 8-8-8 does in
    // the second case. The grade is used when no such product is named, and the organic flag puts
    // "organic" in front.
    EXPECT_EQ(feedingStageShopQuery(FeedingEmphasis::nLead,
                                    QStringLiteral("Calcium nitrate 15.5-0-0 @ 2 lb / 100 ft of row")),
              QStringLiteral("calcium nitrate fertilizer"));
    EXPECT_EQ(
        feedingStageShopQuery(FeedingEmphasis::balanced,
                              QString::fromUtf8("8-8-8 or 10-10-10 @ 2–3 Tbsp per plant (or calcium nitrate "
                                                "15.5-0-0 @ 1 lb / 100 ft²)")),
        QStringLiteral("calcium nitrate fertilizer"));
    EXPECT_EQ(
        feedingStageShopQuery(FeedingEmphasis::lowN, QStringLiteral("5-10-10 @ 30 lb / 1,000 ft²"), true),
        QStringLiteral("organic 5-10-10 fertilizer"));
    EXPECT_EQ(feedingStageShopQuery(FeedingEmphasis::nLead, QStringLiteral("An acid (azalea) fertilizer")),
              QStringLiteral("azalea camellia acid fertilizer"));
    // The emphasis can rule out a query whatever the text says: a potash-led stage with just a
    // grade gets none, nor does a stage without feeding that names a salt. The last text has
    // neither a grade nor a known product to search for.
    EXPECT_FALSE(feedingStageShopQuery(FeedingEmphasis::kLead, QStringLiteral("5-10-10")));
    EXPECT_FALSE(feedingStageShopQuery(FeedingEmphasis::none, QStringLiteral("calcium nitrate")));
    EXPECT_FALSE(feedingStageShopQuery(FeedingEmphasis::balanced, QStringLiteral("A complete fertilizer")));
}

TEST(FeedingProgramServiceTest, CitationLinksComeInTheOrderTheSheetsAreNamed) {
    const auto vining = stageAt(FeedingArchetype::fruitingCucurbit, 1);
    ASSERT_TRUE(vining);
    const QStringList links = sourceUrlsForCitation(vining->citation);
    ASSERT_EQ(links.size(), 2);
    EXPECT_TRUE(links[0].contains(QStringLiteral("hgic.clemson.edu"))) << links[0].toStdString();
    EXPECT_TRUE(links[1].contains(QStringLiteral("franklin.ces.ncsu.edu"))) << links[1].toStdString();
    // The quoted title does not match inside the longer one without its closing mark.
    EXPECT_EQ(sourceUrlsForCitation(QStringLiteral("\"Watermelons in the Home Garden\"")).size(), 1);
    // A sheet named twice gives one link.
    EXPECT_EQ(sourceUrlsForCitation(QStringLiteral("\"Okra\" and again \"Okra\"")).size(), 1);
    EXPECT_TRUE(sourceUrlsForCitation(QStringLiteral("no sheet here")).isEmpty());
}

TEST(FeedingProgramServiceTest, GradeTextsAndStageNotes) {
    // A fraction is kept and a whole number is written without decimals.
    EXPECT_EQ(formatGrade(15.5, 0, 0), QStringLiteral("15.5-0-0"));
    EXPECT_EQ(formatGrade(10, 10, 10), QStringLiteral("10-10-10"));
    const auto fruitSet = *stageAt(FeedingArchetype::fruitingCucurbit, 2);
    EXPECT_EQ(
        feedingStageSuggestionNote(fruitSet),
        QString::fromUtf8("Fruit set & sizing: Potassium-forward · limit N — Lean on the P-K already in the "
                          "5-10-10 base — avoid extra nitrogen"));
    EXPECT_TRUE(
        feedingStageMismatch(fruitSet, 34, 0, 0)
            ->startsWith(QStringLiteral(
                "This stage (\"Fruit set & sizing\") calls for easing off nitrogen, but your recent feed "
                "(34-0-0)")));
    // 10-10-10 contains nitrogen too, but is not flagged in a stage that limits it as 34-0-0 is.
    EXPECT_FALSE(feedingStageMismatch(fruitSet, 10, 10, 10));
    const auto vining = *stageAt(FeedingArchetype::fruitingCucurbit, 1);
    EXPECT_TRUE(feedingStageMismatch(vining, 0, 0, 50)->contains(QStringLiteral("(0-0-50) has none")));
    // A feed of 0-0-0 says nothing about nutrients, so it brings no warning, unlike 0-0-50.
    EXPECT_FALSE(feedingStageMismatch(vining, 0, 0, 0));

    const auto establishment = *stageAt(FeedingArchetype::root, 0);
    // At establishment both "high" and "optimum" count as adequate, so this pair names both
    // nutrients and the next one potassium alone.
    EXPECT_TRUE(soilTestPkAdjustmentNote(NutrientStatus::high, NutrientStatus::optimum, establishment)
                    ->contains(QStringLiteral("phosphorus and potassium are already adequate")));
    EXPECT_TRUE(soilTestPkAdjustmentNote(NutrientStatus::low, NutrientStatus::high, establishment)
                    ->contains(QStringLiteral("potassium is already adequate")));
    // An unmeasured nutrient does not count as adequate, and the vining stage gets no such note
    // even when both are high.
    EXPECT_FALSE(soilTestPkAdjustmentNote(NutrientStatus::low, std::nullopt, establishment));
    EXPECT_FALSE(soilTestPkAdjustmentNote(NutrientStatus::high, NutrientStatus::high, vining));
    // A potash-led stage never suggests potash to a soil the test calls high in potassium.
    ASSERT_EQ(fruitSet.emphasis, FeedingEmphasis::kLead);
    EXPECT_TRUE(soilTestPkAdjustmentNote(NutrientStatus::low, NutrientStatus::high, fruitSet)
                    ->contains(QStringLiteral("skip the potash this stage")));
    // The potash-led stage is stricter than establishment: "optimum" is not enough to skip the
    // potash, it takes "high".
    EXPECT_FALSE(soilTestPkAdjustmentNote(NutrientStatus::low, NutrientStatus::optimum, fruitSet));
    EXPECT_FALSE(soilTestPkAdjustmentNote(NutrientStatus::low, NutrientStatus::low, fruitSet));
}

// With the organic style a stage names an organic product at the same nitrogen, never the
// synthetic ones; guidance without a product and potash-led stages stay as written.
TEST(FeedingStageProductTest, TheStyleDecidesTheStagesProduct) {
    using E = FeedingEmphasis;
    struct Case {
        const char* grade;
        E emphasis;
        const char* organic;
    };
    // The rate is converted by nitrogen: 1 lb of 34-0-0 holds 0.34 lb, and 0.34 / 0.12 gives 2.8
    // lb of blood meal. A range is converted at both ends, so 3–6 lb of 15.5-0-0 become 3.9–7.8
    // lb. The first product in the text sets the amount and an alternative after "or" is dropped.
    // The emphasis picks the organic product: blood meal for nLead, 4-4-4 for balanced, 2-8-4 for
    // lowN. Where a product is named without a weight to convert, as with the ¼ cup, the text
    // refers to the bag's rate.
    const Case cases[] = {
        {"34-0-0 @ 1 lb / 100 ft of row, or calcium nitrate 15.5-0-0 @ 2 lb / 100 ft", E::nLead,
         "Blood meal 12-0-0 @ 2.8 lb / 100 ft of row (the same nitrogen)"},
        {"Calcium nitrate 15.5-0-0 @ 3–6 lb / 1,000 ft² (1–2 lb / 100 ft of row) at 3–4 weeks", E::nLead,
         "Blood meal 12-0-0 @ 3.9–7.8 lb / 1,000 ft² (the same nitrogen)"},
        {"10-10-10 @ 1.5 lb / 100 ft² of garden", E::balanced,
         "All-purpose organic 4-4-4 @ 3.8 lb / 100 ft² (the same nitrogen)"},
        {"5-10-10 @ 30 lb / 1,000 ft² (preplant)", E::lowN,
         "Organic bloom blend 2-8-4 @ 75 lb / 1,000 ft² (the same nitrogen)"},
        {"Repeat the balanced sidedress (8-8-8 / 10-10-10)", E::balanced,
         "All-purpose organic 4-4-4, at the bag's rate"},
        {"Lean on the P-K already in the 5-10-10 base — avoid extra nitrogen", E::kLead,
         "Lean on the P-K already in the 5-10-10 base — avoid extra nitrogen"},
        {"Sidedress ~¼ cup ammonium sulfate per plant every 6 weeks — but stop after July 1", E::nLead,
         "Blood meal 12-0-0, at the bag's rate"},
        {"No feeding while dormant", E::none, "No feeding while dormant"},
        {"Soil-test preplant only — don't push nitrogen yet", E::balanced,
         "Soil-test preplant only — don't push nitrogen yet"},
    };
    for (const Case& c : cases) {
        const QString grade = QString::fromUtf8(c.grade);
        // Without the organic style the text must come back unchanged in all of these cases.
        EXPECT_EQ(feedingStageProduct(grade, c.emphasis, false), grade) << c.grade;
        EXPECT_EQ(feedingStageProduct(grade, c.emphasis, true), QString::fromUtf8(c.organic)) << c.grade;
    }
}

} // namespace
} // namespace vd
