/*
 * Checks the fertilizer texts, the card on the plant page, the log sheet and the history screen.
 * The plain tests call static text functions with hand-built values and open no window. The
 * fixture tests store a tomato planting p1 in the plot Bed 1, open the page or the sheet over the
 * test database, and compare label texts with stored rows. Stored changes reach the widgets only
 * after the event loop has run, so a test pumps or polls with pumpUntil before it reads them. What
 * a page should show from the start is stored before the page is opened.
 */
#include "data/tables/deleted_rows_table.h"
#include "data/tables/soil_test_plantings_table.h"
#include "features/plants/care/fertilizer_card.h"

#include "data/services/fertilizer/fertilizer_log_mutator.h"
#include "data/tables/fertilizer_applications_table.h"
#include "data/tables/soil_tests_table.h"
#include "data/tables/user_profile_table.h"
#include "features/plants/care/applied_this_season_panel.h"
#include "features/plants/care/expansion_tile.h"
#include "features/plants/care/fertilizer_history_screen.h"
#include "features/plants/care/fertilizer_rec_body.h"
#include "features/plants/care/fertilizer_target_picker.h"
#include "features/plants/care/log_fertilizer_sheet.h"
#include "features/plants/plant_detail_screen.h"
#include "platform/clock.h"
#include "shared/history/event_history_model.h"
#include "shared/row_actions/confirm_delete_dialog.h"
#include "shared/unsaved_input.h"
#include "support/modal_driver.h"
#include "support/older_catalogue.h"
#include "support/plant_screen_fixture.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace vd {
namespace {

using namespace vd::test;

// The figures are picked so that the shares are easy to follow: of 3.0 lb N a year, the 0.2 split
// is 0.60 lb and the 0.4 split is 1.20 lb. Phosphorus is set and potassium is zero, so one
// recommendation covers both a printed and a left-out preplant amount. Each call returns a fresh
// value that a test may change.
FertilizerRecommendation sampleRec() {
    FertilizerRecommendation rec;
    rec.feedingClass = QStringLiteral("Heavy feeder");
    rec.nLbPer1000SqftPerYear = 3.0;
    rec.preplantP2o5LbPer1000Sqft = 1.0;
    rec.preplantK2oLbPer1000Sqft = 0;
    // The shares add up to 0.6, not 1, so the split lines are worked out from each share alone and
    // do not depend on a full year being covered. The first split has no notes and the second has
    // some, which gives both line endings.
    rec.splits = {
        {QStringLiteral("At planting"), 0.2, {}, std::nullopt, std::nullopt},
        {QStringLiteral("First fruit"), 0.4, QStringLiteral("Side-dress"), std::nullopt, std::nullopt}};
    rec.phTarget = {6.0, 6.8};
    rec.grades = {{QStringLiteral("10-10-10"), 10, 1.5, std::nullopt}};
    rec.soilTestNote = QStringLiteral("General figures.");
    rec.caveats = QStringLiteral("Caveats.");
    return rec;
}

// A grade with a companion prints two products joined by a plus sign, and each side is computed
// from its own weight and its own cups per pound. Sharing one cup factor between them would give a
// wrong volume for the second product.
TEST(FertilizerRecBodyTexts, EachProductOfACombinationHasItsOwnRate) {
    const FertilizerGrade pair{QStringLiteral("3-15-0 (steamed bone meal)"), 8, 2.0, std::nullopt,
                               FertilizerCompanion{QStringLiteral("12-0-0 (blood meal)"), 6.3, 3.0}};
    // Imperial weights are rounded to whole pounds, but the cups come from the unrounded weight.
    // The first product gives 8 x 2.0 = 16 cups. The second gives 6.3 x 3.0 = 18.9, shown as 19,
    // while its weight is shown as 6; starting from the rounded 6 would give 18.
    EXPECT_EQ(
        FertilizerRecBody::gradeLine(pair, Units::imperial),
        QStringLiteral("• 3-15-0 (steamed bone meal)  @  8 lb / 1000 sq ft (≈16 cups)  +  12-0-0 (blood "
                       "meal)  @  6 lb / 1000 sq ft (≈19 cups)"));
    // One lb per 1000 sq ft is about 4.88 g per m², so 8 lb becomes 39.1 g and 6.3 lb becomes 30.8
    // g. Cups turn into mL per m² in the same way: 16 cups are about 3785 mL over 92.9 m², or 41
    // mL.
    EXPECT_EQ(
        FertilizerRecBody::gradeLine(pair, Units::metric),
        QStringLiteral("• 3-15-0 (steamed bone meal)  @  39.1 g / m² (≈41 mL)  +  12-0-0 (blood meal)  @  "
                       "30.8 g / m² (≈48 mL)"));
}

// The steps share one recommendation that is changed as the test goes on, so their order matters:
// a later expectation sees every field set before it.
TEST(FertilizerRecBodyTexts, BothUnitSystems) {
    FertilizerRecommendation rec = sampleRec();
    EXPECT_EQ(FertilizerRecBody::annualNText(rec, Units::imperial),
              QStringLiteral("3.0 lb / 1000 sq ft / year"));
    // 3.0 lb x 4.882 is 14.647 g, which prints as 14.6 with one decimal.
    EXPECT_EQ(FertilizerRecBody::annualNText(rec, Units::metric), QStringLiteral("14.6 g / m² / year"));
    EXPECT_EQ(FertilizerRecBody::gradeLine(rec.grades[0], Units::imperial),
              QStringLiteral("• 10-10-10  @  10 lb / 1000 sq ft (≈15 cups)"));
    EXPECT_EQ(FertilizerRecBody::gradeLine(rec.grades[0], Units::metric),
              QStringLiteral("• 10-10-10  @  48.8 g / m² (≈38 mL)"));
    // Only the first split carries the preplant P (K is 0); a split with empty notes ends after the amounts.
    EXPECT_EQ(FertilizerRecBody::splitLine(rec, 0, Units::imperial),
              QStringLiteral("• At planting — 0.60 lb N / 1000 sq ft + 1.00 lb P₂O₅ / 1000 sq ft"));
    // The second split is 0.4 x 3.0 = 1.2 lb N, or 5.9 g per m². No phosphorus is added here
    // although the recommendation has some, because the preplant amounts belong to the split at
    // index 0.
    EXPECT_EQ(FertilizerRecBody::splitLine(rec, 1, Units::metric),
              QStringLiteral("• First fruit — 5.9 g N / m². Side-dress"));
    rec.splits[0].notes.clear();
    // With phosphorus at zero too, the first split falls back to nitrogen alone: a zero preplant
    // amount drops its whole part instead of printing a 0.
    rec.preplantP2o5LbPer1000Sqft = 0;
    EXPECT_EQ(FertilizerRecBody::splitLine(rec, 0, Units::metric),
              QStringLiteral("• At planting — 2.9 g N / m²"));
    EXPECT_EQ(FertilizerRecBody::phText(rec), QStringLiteral("6.0–6.8"));
    // Equal limits still print as a range, not as a single number.
    rec.phTarget = {6.5, 6.5};
    EXPECT_EQ(FertilizerRecBody::phText(rec), QStringLiteral("6.5–6.5"));
    // Lime is text only for an amount above zero. Absent, zero and negative all give no text,
    // which is different from an empty string, and 12.4 is rounded to whole pounds.
    for (const auto& [lime, text] : std::vector<std::pair<std::optional<double>, std::optional<QString>>>{
             {std::nullopt, std::nullopt},
             {0.0, std::nullopt},
             {-2.0, std::nullopt},
             {12.4, QStringLiteral("12 lb / 1000 sq ft")}}) {
        rec.limeLbPer1000Sqft = lime;
        EXPECT_EQ(FertilizerRecBody::limeText(rec, Units::imperial), text);
    }
    // With the planting's bed known, every rate also says what it comes to on that bed.
    rec.bed = FertilizerBed{QStringLiteral("Bed 1"), 32};
    // Phosphorus was set to zero further up and has to come back, or the bed part of the split
    // line would have no P₂O₅ amount to show.
    rec.preplantP2o5LbPer1000Sqft = 1.0;
    // The bed amount is the rate times 32 / 1000. Nitrogen is 0.60 x 0.032 = 0.0192 lb, or 0.3 oz,
    // and phosphorus is 0.032 lb, or 0.5 oz. Amounts this small are given in ounces, since pounds
    // would round to almost nothing.
    EXPECT_EQ(FertilizerRecBody::splitLine(rec, 0, Units::imperial),
              QStringLiteral(
                  "• At planting — 0.60 lb N / 1000 sq ft + 1.00 lb P₂O₅ / 1000 sq ft; Bed 1 (32 sq ft): "
                  "0.3 oz N + 0.5 oz P₂O₅"));
    // The same bed in metric is 32 sq ft = 2.97 m², shown as 3.0. The grams come from the
    // unrounded values: 0.0192 lb is 8.7 g and 0.032 lb is 14.5 g, shown as 9 and 15.
    EXPECT_EQ(
        FertilizerRecBody::splitLine(rec, 0, Units::metric),
        QStringLiteral("• At planting — 2.9 g N / m² + 4.9 g P₂O₅ / m²; Bed 1 (3.0 m²): 9 g N + 15 g P₂O₅"));
    // This overload also takes the recommendation, because the bed is stored there and not in the
    // grade. The amount is 10 x 0.032 = 0.32 lb = 5.1 oz, and 0.32 x 1.5 = 0.48 cups is shown as
    // 0.5.
    EXPECT_EQ(
        FertilizerRecBody::gradeLine(rec, rec.grades[0], Units::imperial),
        QStringLiteral("• 10-10-10  @  10 lb / 1000 sq ft (≈15 cups); Bed 1 (32 sq ft): 5.1 oz (≈0.5 cups)"));
    // 50 x 0.032 = 1.60 lb. At this size the bed amount stays in pounds, unlike the ounces of the
    // smaller amounts above.
    rec.limeLbPer1000Sqft = 50.0;
    EXPECT_EQ(FertilizerRecBody::limeText(rec, Units::imperial),
              QStringLiteral("50 lb / 1000 sq ft; Bed 1 (32 sq ft): 1.60 lb"));
    EXPECT_TRUE(FertilizerRecBody::cautionText(Units::metric)
                    .endsWith(QStringLiteral(
                        " Metric values here are approximate conversions of the source figures.")));
}

// The text has three levels: nothing logged, a count alone, and a count with nitrogen. The ≈ sign
// marks a nitrogen total that is not exact.
TEST(AppliedThisSeasonTexts, CountsAndNitrogen) {
    // Both flags default to off, so a case names only what it is about. The result is wrapped in
    // an optional because summaryText also accepts no summary at all.
    const auto summary = [](int count, double n, bool unknown = false, double fertigation = 0) {
        FertSeasonSummary s;
        s.applicationCount = count;
        s.totalLbN = n;
        s.hasUnknownN = unknown;
        s.fertigationLbN = fertigation;
        return std::optional(s);
    };
    EXPECT_EQ(AppliedThisSeasonPanel::summaryText(std::nullopt, 2026, Units::imperial),
              QStringLiteral("No fertilizer logged yet in 2026."));
    // A summary with a count of zero reads the same as no summary, so a caller need not tell the
    // two apart.
    EXPECT_EQ(AppliedThisSeasonPanel::summaryText(summary(0, 0), 2026, Units::imperial),
              QStringLiteral("No fertilizer logged yet in 2026."));
    // When the only feed has unknown nitrogen, the total is 0 and the nitrogen part is left out;
    // printing 0.00 lb would claim that none was given. The singular "time" is checked here as
    // well.
    EXPECT_EQ(AppliedThisSeasonPanel::summaryText(summary(1, 0, true), 2026, Units::imperial),
              QStringLiteral("Fed 1 time in 2026"));
    EXPECT_EQ(AppliedThisSeasonPanel::summaryText(summary(2, 0.45), 2026, Units::imperial),
              QStringLiteral("Fed 2 times in 2026 · 0.45 lb N"));
    // Known and unknown feeds together keep the known sum and mark it with ≈.
    EXPECT_EQ(AppliedThisSeasonPanel::summaryText(summary(3, 0.45, true), 2026, Units::imperial),
              QStringLiteral("Fed 3 times in 2026 · ≈0.45 lb N"));
    // Nitrogen from fertigation also turns the total into an estimate. The 0.1 is not added on
    // top: 0.45 lb is 204 g, while 0.55 lb would be 249 g.
    EXPECT_EQ(AppliedThisSeasonPanel::summaryText(summary(2, 0.45, false, 0.1), 2026, Units::metric),
              QStringLiteral("Fed 2 times in 2026 · ≈204 g N"));
}

TEST(LogFertilizerSheetTexts, SplitByAreaAndLabels) {
    // Two targets have areas in a ratio of 1 to 2 and the third has none, so one list covers both
    // the sharing and the target that cannot take part in it.
    const std::vector<FertTarget> targets{{EntityType::zone, QStringLiteral("a"), 100.0, {}},
                                          {EntityType::zone, QStringLiteral("b"), 200.0, {}},
                                          {EntityType::planting, QStringLiteral("c"), std::nullopt, {}}};
    using Texts = std::vector<std::optional<QString>>;
    // The typed total is trimmed and then shared by area: 9 x 100 / 300 = 3 and 9 x 200 / 300 = 6.
    // The target without an area gets no text and does not reduce what the others receive. Results
    // keep the order of the targets.
    EXPECT_EQ(LogFertilizerSheet::splitTexts(QStringLiteral(" 9 "), targets),
              (Texts{QStringLiteral("3"), QStringLiteral("6"), std::nullopt}));
    // Shares are rounded to two decimals, and whole numbers print without any, as the 3 and 6
    // above show.
    EXPECT_EQ(LogFertilizerSheet::splitTexts(QStringLiteral("10"), targets),
              (Texts{QStringLiteral("3.33"), QStringLiteral("6.67"), std::nullopt}));
    // Text that is not a number above zero yields one empty entry per target, not an empty list,
    // so the result can still be matched to the targets by index. Texts(3) is exactly that: three
    // optionals without a value.
    for (const char* bad : {"", "abc", "0", "-4"})
        EXPECT_EQ(LogFertilizerSheet::splitTexts(QString::fromLatin1(bad), targets), Texts(3)) << bad;
    EXPECT_EQ(LogFertilizerSheet::confirmationText(QStringLiteral("fertilizer"), 1),
              QStringLiteral("Logged fertilizer to 1 target. Pick the next batch (date kept) or close."));
    EXPECT_EQ(
        LogFertilizerSheet::confirmationText(QStringLiteral("Calcium nitrate"), 3),
        QStringLiteral("Logged Calcium nitrate to 3 targets. Pick the next batch (date kept) or close."));
    // The label drops needless decimals, so 10 and 5.5 stand side by side, and a zero percentage
    // is still printed because the three places have fixed meanings.
    FertilizerProduct mix;
    mix.name = QStringLiteral("My mix");
    mix.nPct = 10;
    mix.pPct = 5.5;
    mix.kPct = 0;
    EXPECT_EQ(LogFertilizerSheet::productLabel(mix), QStringLiteral("My mix (10-5.5-0)"));
    // A given target that is not offered stays choosable, once.
    const auto merged = FertilizerTargetPicker::mergedChoices({targets[0]}, {targets[2], targets[0]});
    // Target a appears in both lists and is kept once, while c is appended after the offered
    // choices. Identity goes by the key, which joins the entity type and the id.
    ASSERT_EQ(merged.size(), 2u);
    EXPECT_EQ(FertilizerTargetPicker::keyOf(merged[1]), QStringLiteral("planting:c"));
}

// One application is filled in step by step, so every expectation shows what the newly set fields
// add to the title or the subtitle.
TEST(FertilizerHistoryTexts, TitlesAndSubtitles) {
    FertilizerApplication a;
    a.appliedAt = QDateTime(QDate(2025, 4, 7), QTime(0, 0));
    // With neither a label nor percentages the title falls back to a plain word, and the subtitle
    // is only the date.
    EXPECT_EQ(FertilizerHistoryScreen::titleOf(a), QStringLiteral("Fertilizer"));
    EXPECT_EQ(FertilizerHistoryScreen::subtitleOf(a, Units::imperial), QStringLiteral("Apr 7, 2025"));
    a.productLabel = QStringLiteral("Tomato feed");
    a.productNPct = 10;
    a.productPPct = 10;
    a.productKPct = 10;
    EXPECT_EQ(FertilizerHistoryScreen::titleOf(a), QStringLiteral("Tomato feed (10-10-10)"));
    // Removing the label but keeping nitrogen shows that the two parts of the title are
    // independent: the fallback word takes the label's place, and percentages that are not set
    // print as 0 beside one that is.
    a.productLabel = std::nullopt;
    a.productPPct = std::nullopt;
    a.productKPct = std::nullopt;
    a.productNPct = 46;
    EXPECT_EQ(FertilizerHistoryScreen::titleOf(a), QStringLiteral("Fertilizer (46-0-0)"));
    a.amountLb = 5;
    a.lbN = 0.5;
    a.areaSqft = 100;
    // Notes made of spaces count as no notes, so the subtitle must not gain an empty second line.
    a.notes = QStringLiteral("   ");
    EXPECT_EQ(FertilizerHistoryScreen::subtitleOf(a, Units::imperial),
              QStringLiteral("Apr 7, 2025 · 5 lb · 0.50 lb N · 100 sq ft"));
    // Real notes are trimmed and put on a line of their own, while the amounts are joined on the
    // first line with middle dots.
    a.notes = QStringLiteral(" watered in ");
    EXPECT_TRUE(
        FertilizerHistoryScreen::subtitleOf(a, Units::imperial).endsWith(QStringLiteral("\nwatered in")));
}

// Adds a planted bed and the helpers for the card and the sheet. Tests refer to the ids p1 and bed
// directly, so changing them here means changing the tests too.
class FertilizerCardTest : public PlantScreenTest {
protected:
    // The base set-up runs first because the lines after it use the database and the container.
    // Then come the rows others refer to: the place, the plot in it, the crop and the planting.
    // The final link ties the planting to its plot.
    void SetUp() override {
        PlantScreenTest::SetUp();
        addPlace(db(), QStringLiteral("home"));
        setActivePlace(*container, QStringLiteral("home"));
        addPlot(db(), QStringLiteral("bed"), QStringLiteral("home"), QStringLiteral("Bed 1"));
        addPlantCrop(db(), {.id = QStringLiteral("tom"), .name = QStringLiteral("Tomato")});
        addPlantRow(db(), {.id = QStringLiteral("p1"),
                           .varietyId = QStringLiteral("tom-unspec"),
                           .propertyId = QStringLiteral("home"),
                           .zoneId = QStringLiteral("bed")});
        linkPlot(db(), QStringLiteral("p1"), QStringLiteral("bed"));
    }
    // Logs one feed through the same mutator the app code offers, without opening the sheet. The
    // amounts and the targets are parallel lists, here with one entry each. Nitrogen is the weight
    // times the percentage: 2 lb at 10 % gives 0.20 lb.
    void feed(double amountLb, double nPct) {
        FertilizerProduct product;
        product.id = FertilizerLogMutator(db()).upsertProduct(QStringLiteral("Feed"), nPct, 0, 0);
        product.name = QStringLiteral("Feed");
        product.nPct = nPct;
        FertilizerLogMutator(db()).logApplication(Clock::now(), {amountLb}, product,
                                                  {{EntityType::planting, QStringLiteral("p1"), {}, {}}});
    }
    // Opens the page for p1 and unfolds the card, since the tests look at content inside the tile.
    // The result is null when the page has no such card, so callers assert it before use. The
    // second pump lets the unfolded content settle.
    FertilizerCard* openCard() {
        navigator->push(new PlantDetailScreen(QStringLiteral("p1"), container.get()));
        pump();
        auto* card = find<FertilizerCard>("fertilizerCard");
        if (card)
            card->findChild<ExpansionTile*>()->setExpanded(true);
        pump();
        return card;
    }
    // Opens the sheet; the result lands once it closes.
    std::shared_ptr<std::optional<bool>> startSheet(std::vector<FertTarget> targets,
                                                    std::optional<QString> note = std::nullopt) {
        // The outer optional tells whether the sheet has closed, and the bool inside tells whether
        // anything was stored. Shared ownership keeps the slot alive for the suspended coroutine
        // even when a failed assertion ends the test early.
        auto result = std::make_shared<std::optional<bool>>();
        // The coroutine outlives this call, so the lambda captures nothing and takes its arguments
        // by value. They are then kept in the coroutine's own frame; captures would live in the
        // lambda object, which is gone once startSheet returns.
        auto task = [](QWidget* context, ProviderContainer* c, std::vector<FertTarget> t,
                       std::optional<QString> n, std::shared_ptr<std::optional<bool>> out) -> QCoro::Task<> {
            *out = co_await openLogFertilizerSheet(context, c, std::move(t), std::move(n));
        };
        // The task is started and not awaited. It runs until the sheet is waiting for the user,
        // and the pump afterwards lets the sheet appear.
        task(&window, container.get(), std::move(targets), std::move(note), result);
        pump();
        return result;
    }
    // Looks the sheet up afresh on each call and gives null when no modal is open, so a test can
    // use it to ask whether the sheet is still there.
    LogFertilizerSheet* sheet() {
        auto* modal = activeModal();
        return modal ? modal->findChild<LogFertilizerSheet*>() : nullptr;
    }
    ShippedAssets assets;
    // The fixed day makes "this season" 2026 and lets dates be compared as literal text. As a
    // member it is in force before SetUp stores anything.
    ScopedClock clock{QDateTime(QDate(2026, 3, 2), QTime(10, 45))};
};

// The card's schedule says the area of every rate, and what it comes to on the planting's bed.
TEST_F(FertilizerCardTest, EveryRateSaysItsAreaAndTheAmountForThePlantingsBed) {
    // 4 ft x 8 ft gives the 32 sq ft expected in the lines below. The size is stored before the
    // card opens, so the first build already knows it.
    db().zones().update(ZonesCompanion{.widthFt = 4.0, .lengthFt = 8.0}, QStringLiteral("id = 'bed'"));
    auto* card = openCard();
    ASSERT_TRUE(card);
    ASSERT_TRUE(
        pumpUntil([&] { return !card->findChildren<QLabel*>(QStringLiteral("splitLine")).isEmpty(); }));
    const auto splits = card->findChildren<QLabel*>(QStringLiteral("splitLine"));
    for (auto* line : splits) {
        EXPECT_TRUE(line->text().contains(QStringLiteral(" lb N / 1000 sq ft")))
            << line->text().toStdString();
        EXPECT_TRUE(line->text().contains(QStringLiteral("; Bed 1 (32 sq ft): ")))
            << line->text().toStdString();
    }
    const auto grades = card->findChildren<QLabel*>(QStringLiteral("gradeLine"));
    // A loop over an empty list would pass without checking anything, so the list must have
    // entries first. The split lines get the same guard from the wait above.
    ASSERT_FALSE(grades.isEmpty());
    for (auto* line : grades)
        EXPECT_TRUE(line->text().contains(QStringLiteral("; Bed 1 (32 sq ft): ")))
            << line->text().toStdString();
}

TEST_F(FertilizerCardTest, TheCardFollowsLoggedFeedsInPlace) {
    auto* card = openCard();
    ASSERT_TRUE(card);
    EXPECT_EQ(labelText("appliedSummary"), QStringLiteral("No fertilizer logged yet in 2026."));
    // isVisibleTo asks whether the button would show if the card did, so the answer does not
    // depend on the state of the window around it.
    EXPECT_FALSE(find<QPushButton>("fertilizerHistoryButton")->isVisibleTo(card));
    feed(2, 10);
    ASSERT_TRUE(pumpUntil([&] {
        return labelText("appliedSummary") == QStringLiteral("Fed 1 time in 2026 · 0.20 lb N");
    })) << labelText("appliedSummary").toStdString();
    // The second feed adds 2.5 x 10 % = 0.25 lb to the earlier 0.20 lb. The card was not reopened
    // in between, so the new text proves that it follows the database.
    feed(2.5, 10);
    ASSERT_TRUE(pumpUntil(
        [&] { return labelText("appliedSummary") == QStringLiteral("Fed 2 times in 2026 · 0.45 lb N"); }));
    EXPECT_TRUE(find<QPushButton>("fertilizerHistoryButton")->isVisibleTo(card));
    // The tomato's advice comes from the shipped guide, in imperial units without a profile.
    ASSERT_TRUE(pumpUntil([&] { return find<FertilizerRecBody>("fertilizerRecBody") != nullptr; }))
        << labelText("recMessage").toStdString();
    // Only the unit at the end is compared, since the number comes from the shipped guide and may
    // change with it.
    EXPECT_TRUE(find<FertilizerRecBody>("fertilizerRecBody")
                    ->findChild<QWidget*>(QStringLiteral("annualNRow"))
                    ->findChild<QLabel*>(QStringLiteral("rowValue"))
                    ->text()
                    .endsWith(QStringLiteral("lb / 1000 sq ft / year")));
}

TEST_F(FertilizerCardTest, ATaggedTestAndAFedZoneShowInTheirPanelsInOrder) {
    // A test of the bed's soil tagged to the planting, with phosphorus and potassium adequate.
    db().soilTests().insert(SoilTestsCompanion{.id = QStringLiteral("t"),
                                               .propertyId = QStringLiteral("home"),
                                               .sampleLabel = QStringLiteral("Spring bed"),
                                               .sampledAt = QDateTime(QDate(2026, 2, 10), QTime(9, 0)),
                                               .phosphorusStatus = NutrientStatus::optimum,
                                               .potassiumStatus = NutrientStatus::high});
    // This row is what ties the soil test to the planting; the test record itself names only the
    // place.
    db().soilTestPlantings().insert(
        SoilTestPlantingsCompanion{.soilTestId = QStringLiteral("t"), .plantingId = QStringLiteral("p1")});
    // The bed is watered by a drip zone with a tank set up 20 days ago: 14 days a tank.
    db().execute(QStringLiteral("INSERT INTO irrigation_zones (id, property_id, name, irrigation_type, "
                                "irrigation_minutes_per_run, irrigation_runs_per_week) "
                                "VALUES ('z', 'home', 'Drip', 'drip', 30, 3)"));
    db().execute(QStringLiteral("UPDATE zones SET irrigation_zone_id = 'z' WHERE id = 'bed'"));
    // The set-up time decides when the tank runs out: 14 days of supply that began 20 days ago
    // ended 6 days ago, which is the figure expected in the refill text.
    const qint64 made = Clock::now().addDays(-20).toSecsSinceEpoch();
    // Three runs of 30 minutes are 1.5 hours a week, and at 60 gallons an hour that is 90 gallons.
    // One gallon of stock diluted 1 to 180 feeds 180 gallons, so it lasts two weeks. The unit key
    // joins a kind and an id, and must name the zone the bed was linked to.
    db().execute(QStringLiteral("INSERT INTO fertigation_setups (id, property_id, name, attached_unit_key, "
                                "tank_gal, dilution_ratio, system_flow_gph, coverage_sqft, created_at, "
                                "updated_at) VALUES ('s', 'home', 'Bed tank', 'irrigationZone:z', 1, 180, "
                                "60, 1000, ?, ?)"),
                 {made, made});

    auto* card = openCard();
    ASSERT_TRUE(card);
    ASSERT_TRUE(pumpUntil([&] { return find<FertilizerRecBody>("fertilizerRecBody") != nullptr; }))
        << labelText("recMessage").toStdString();
    EXPECT_EQ(labelText("fertigationTitle"), QStringLiteral("Fed via Bed tank"));
    EXPECT_EQ(labelText("fertigationRefill"), QStringLiteral("Tank projected empty ~6 d ago — refill now."));
    auto* tests = find<QWidget>("taggedTestsPanel");
    ASSERT_TRUE(tests);
    QStringList testTexts;
    for (auto* label : tests->findChildren<QLabel*>())
        testTexts << label->text();
    EXPECT_TRUE(testTexts.contains(QStringLiteral("BASED ON YOUR SOIL TEST")))
        << testTexts.join(u'|').toStdString();
    EXPECT_TRUE(testTexts.contains(QStringLiteral("Spring bed")));
    // The advice and the current stage both follow the tagged test.
    EXPECT_EQ(labelText("soilTestNote"), QStringLiteral("Adjusted to your soil test from 2026-02-10 (sample "
                                                        "\"Spring bed\")"));
    EXPECT_TRUE(
        labelText("soilPkNote").contains(QStringLiteral("phosphorus and potassium are already adequate")))
        << labelText("soilPkNote").toStdString();

    // Top to bottom: this season, the tank, the tests, the timeline, the advice.
    const char* order[] = {"appliedThisSeasonPanel", "fertigationPanel", "taggedTestsPanel",
                           "feedingTimelinePanel", "fertilizerRecBody"};
    // Starts below zero so that a first part placed at the very top, y = 0, still counts as lower
    // than the one before it.
    int above = -1;
    for (const char* name : order) {
        auto* part = find<QWidget>(name);
        ASSERT_TRUE(part && part->isVisibleTo(card)) << name;
        // The position is mapped into the card because parts may sit in different parents, where
        // their own y values could not be compared.
        const int top = part->mapTo(card, QPoint(0, 0)).y();
        EXPECT_GT(top, above) << name;
        above = top;
    }
}

TEST_F(FertilizerCardTest, SaveAndLogAnotherStoresKilogramsAsPoundsAndEmptiesTheBatch) {
    db().userProfile().update(UserProfileCompanion{.units = Units::metric}, {});
    // The profile row was changed directly in the database, so the provider is told to read it
    // again.
    container->invalidate(userProfileProvider);
    // An old value can still be present while a provider reloads, so the wait asks for a finished
    // load and for metric units. Opened too early, the sheet would take the typed 2 as pounds.
    ASSERT_TRUE(pumpUntil([&] {
        const auto profile = container->readAsync(userProfileProvider);
        return profile.hasValue() && !profile.isLoading() && profile.value() &&
               profile.value()->units == Units::metric;
    }));
    auto result = startSheet({{EntityType::planting, QStringLiteral("p1"), {}, QStringLiteral("Tomato")}});
    auto* s = sheet();
    ASSERT_TRUE(s);
    auto* amount = s->findChild<QLineEdit*>(QStringLiteral("amount:p1"));
    ASSERT_TRUE(amount);
    amount->setText(QStringLiteral("2"));
    s->findChild<QPushButton*>(QStringLiteral("saveAnotherButton"))->click();
    pump();
    const auto rows = db().fertilizerApplications().all();
    ASSERT_EQ(rows.size(), 1u);
    // A feeding with a single target gets no batch id; entries logged together share one.
    EXPECT_FALSE(rows[0].batchId);
    // 2 kg / 0.45359237 = 4.409245... lb. The tight tolerance shows that the stored value is
    // converted at full precision and not rounded for display.
    EXPECT_NEAR(*rows[0].amountLb, 4.409245243697551, 1e-12);
    EXPECT_EQ(s->findChild<QLabel*>(QStringLiteral("savedMessage"))->text(),
              QStringLiteral("Logged fertilizer to 1 target. Pick the next batch (date kept) or close."));
    // The sheet stays open for the next batch with no targets chosen, and both save buttons are
    // off because there is nothing to log to.
    EXPECT_TRUE(s->targets().empty());
    EXPECT_FALSE(s->findChild<QPushButton*>(QStringLiteral("logItButton"))->isEnabled());
    EXPECT_FALSE(s->findChild<QPushButton*>(QStringLiteral("saveAnotherButton"))->isEnabled());
    // The entered amount has been saved and cleared, so closing now raises no question and the
    // result arrives directly.
    qobject_cast<QDialog*>(activeModal())->reject();
    ASSERT_TRUE(pumpUntil([&] { return result->has_value(); }));
    EXPECT_TRUE(**result) << "a batch was stored before closing";
}

TEST_F(FertilizerCardTest, AFailedOrRefusedWriteSaysWhyAndKeepsWhatWasTyped) {
    // Two targets, only one of which has an area, cover the shared batch as well as the count on
    // the button.
    auto result = startSheet({{EntityType::planting, QStringLiteral("p1"), {}, {}},
                              {EntityType::zone, QStringLiteral("bed"), 40.0, {}}},
                             QStringLiteral("Side-dress now"));
    auto* s = sheet();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->findChild<QLabel*>(QStringLiteral("suggestionNote"))->text(),
              QStringLiteral("This stage suggests: Side-dress now"));
    EXPECT_EQ(s->findChild<QPushButton*>(QStringLiteral("logItButton"))->text(),
              QStringLiteral("Log it · 2 entries"));
    auto* amount = s->findChild<QLineEdit*>(QStringLiteral("amount:p1"));
    amount->setText(QStringLiteral("-1"));
    s->findChild<QPushButton*>(QStringLiteral("logItButton"))->click();
    pump();
    // A negative amount is refused with a message in the sheet, the button stays usable, and no
    // row is written.
    EXPECT_TRUE(s->findChild<QLabel*>(QStringLiteral("sheetError"))->isVisibleTo(s));
    EXPECT_TRUE(s->findChild<QPushButton*>(QStringLiteral("logItButton"))->isEnabled());
    EXPECT_EQ(db().fertilizerApplications().count(), 0);

    // The trigger makes SQLite abort each insert into this table, which gives a real write error
    // without touching the app code.
    db().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON fertilizer_applications "
                                "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    s->findChild<QLineEdit*>(QStringLiteral("amount:p1"))->setText(QStringLiteral("1.5"));
    s->findChild<QPushButton*>(QStringLiteral("logItButton"))->click();
    pump();
    EXPECT_EQ(s->findChild<QLabel*>(QStringLiteral("sheetError"))->text(),
              QStringLiteral("Could not save this feeding. Nothing was logged; try again."));
    EXPECT_EQ(snack(), QStringLiteral("Could not save this feeding. Nothing was logged; try again."));
    EXPECT_TRUE(s->findChild<QPushButton*>(QStringLiteral("logItButton"))->isEnabled());
    EXPECT_EQ(s->findChild<QLineEdit*>(QStringLiteral("amount:p1"))->text(), QStringLiteral("1.5"));
    // Tests the outer optional: it is still empty, so the failed save did not close the sheet.
    EXPECT_FALSE(*result);

    // The save is repeated without typing again, which works only if the sheet has kept its
    // targets and amount after the failure.
    db().execute(QStringLiteral("DROP TRIGGER refuse"));
    s->findChild<QPushButton*>(QStringLiteral("logItButton"))->click();
    ASSERT_TRUE(pumpUntil([&] { return result->has_value(); }));
    EXPECT_TRUE(**result);
    const auto rows = db().fertilizerApplications().all();
    // Exactly two rows also show that the failed attempt left nothing behind. The zone gets its
    // entry although no amount was typed for it.
    ASSERT_EQ(rows.size(), 2u);
    // The id is tested for presence first, since two empty optionals would compare equal and hide
    // a batch without an id.
    EXPECT_TRUE(rows[0].batchId && rows[0].batchId == rows[1].batchId);
}

// Typed input is asked about before the sheet goes (Escape, a click beside it) or the window
// closes: Keep editing keeps the sheet and what was typed, Discard closes without a write, Save
// stores the feeding and then closes. An untouched sheet closes at once.
TEST_F(FertilizerCardTest, ClosingTheSheetOverTypedInputAsksSaveDiscardOrKeepEditing) {
    const FertTarget tomato{EntityType::planting, QStringLiteral("p1"), {}, QStringLiteral("Tomato")};
    // Key events mark a line edit as modified by the user, which setText does not. Selecting all
    // first makes the typed text replace what is there.
    const auto typeAmount = [&](const QString& typed) {
        auto* amount = sheet()->findChild<QLineEdit*>(QStringLiteral("amount:p1"));
        amount->selectAll();
        QTest::keyClicks(amount, typed);
    };
    // Calls reject, the same path QDialog takes for the Escape key.
    const auto dismiss = [] { qobject_cast<QDialog*>(activeModal())->reject(); };
    // Waits for the question to be visible, not merely to exist, before it clicks the named
    // button. The lambda goes on after a failed wait, so the pointer is checked again before use.
    const auto answer = [&](const char* button) {
        QDialog* asked = nullptr;
        EXPECT_TRUE(pumpUntil([&] {
            asked = window.findChild<QDialog*>(QStringLiteral("unsavedInputDialog"));
            return asked && asked->isVisible();
        })) << button;
        if (asked)
            asked->findChild<QPushButton*>(QString::fromLatin1(button))->click();
        pump();
    };

    auto result = startSheet({tomato});
    ASSERT_TRUE(sheet());
    dismiss();
    ASSERT_TRUE(pumpUntil([&] { return result->has_value(); })) << "nothing typed, nothing asked";
    EXPECT_FALSE(**result);

    result = startSheet({tomato});
    typeAmount(QStringLiteral("2"));
    dismiss();
    answer("unsavedStay");
    ASSERT_TRUE(sheet()) << "Keep editing keeps the sheet";
    EXPECT_EQ(sheet()->findChild<QLineEdit*>(QStringLiteral("amount:p1"))->text(), QStringLiteral("2"));
    // An empty result means the sheet is still waiting, which differs from a stored false, the
    // answer for a sheet closed without a write.
    EXPECT_FALSE(result->has_value());
    dismiss();
    answer("unsavedDiscard");
    ASSERT_TRUE(pumpUntil([&] { return result->has_value(); }));
    EXPECT_FALSE(**result);
    EXPECT_EQ(db().fertilizerApplications().count(), 0);

    result = startSheet({tomato});
    typeAmount(QStringLiteral("3"));
    dismiss();
    answer("unsavedSave");
    ASSERT_TRUE(pumpUntil([&] { return result->has_value(); }));
    EXPECT_TRUE(**result) << "the feeding was stored before the sheet closed";
    const auto rows = db().fertilizerApplications().all();
    ASSERT_EQ(rows.size(), 1u);
    // Without a metric profile the typed 3 is taken as pounds and stored unchanged.
    EXPECT_DOUBLE_EQ(*rows[0].amountLb, 3.0);

    // The window's close asks about the open sheet too.
    askBeforeClosing(&window);
    result = startSheet({tomato});
    typeAmount(QStringLiteral("4"));
    // The close request is held back while the question is open. Staying must keep both the window
    // and the sheet, and only the later discard lets the window go.
    window.close();
    answer("unsavedStay");
    EXPECT_TRUE(window.isVisible());
    ASSERT_TRUE(sheet());
    window.close();
    answer("unsavedDiscard");
    EXPECT_FALSE(window.isVisible());
    // The one row is the feeding saved earlier in this test; the discarded 4 has added none.
    EXPECT_EQ(db().fertilizerApplications().count(), 1);
}

TEST_F(FertilizerCardTest, HistoryDeleteTombstonesTheEntry) {
    feed(2, 10);
    auto* screen = new FertilizerHistoryScreen(EntityType::planting, QStringLiteral("p1"),
                                               QStringLiteral("Tomato"), container.get());
    navigator->push(screen);
    pump();
    ASSERT_EQ(screen->model()->rowCount(), 1);
    // The driver has to exist before requestDelete, because the dialog is answered during that
    // call: fired() is checked right after it with no pump between.
    ModalDriver confirm(
        [](QWidget* modal) { static_cast<ConfirmDeleteDialog*>(modal)->deleteButton()->click(); });
    screen->requestDelete(0);
    EXPECT_TRUE(confirm.fired());
    ASSERT_TRUE(pumpUntil([&] { return screen->model()->rowCount() == 0; }));
    // Deleting an entry also leaves a row in the deleted-rows table that names its source table,
    // so both effects are checked.
    EXPECT_EQ(db().deletedRows().count(QStringLiteral("\"entity_table\" = 'fertilizer_applications'")), 1);
}

// The crop's use decides whether the card exists, so this planting differs from the tomato mainly
// in that field. The page is pushed directly because openCard opens p1.
TEST_F(FertilizerCardTest, NoCardForMushrooms) {
    addPlantCrop(
        db(), {.id = QStringLiteral("oyster"), .name = QStringLiteral("Oyster"), .use = PlantUse::mushroom});
    addPlantRow(db(), {.id = QStringLiteral("m1"),
                       .varietyId = QStringLiteral("oyster-unspec"),
                       .propertyId = QStringLiteral("home")});
    navigator->push(new PlantDetailScreen(QStringLiteral("m1"), container.get()));
    pump();
    EXPECT_FALSE(find<FertilizerCard>("fertilizerCard"));
}

} // namespace
} // namespace vd
