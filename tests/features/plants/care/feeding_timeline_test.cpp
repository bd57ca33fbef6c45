/*
 * Checks the feeding timeline at two levels. The plain tests pass hand-made values straight to the
 * rule and text functions, with no database or widget. The fixture tests seed a place, four crops
 * and four plantings, open a real panel under a fixed clock and find its rows and labels by object
 * name. Changes reach the panel through clicks or through database writes, and the tests pump
 * events or wait for the rebuilt widgets before they read again. Rows fetched before a change must
 * not be used after it, since a rebuild replaces them.
 */
#include "features/plants/care/feeding_timeline_panel.h"

#include "data/services/fertilizer/custom_feeding_service.h"
#include "data/services/fertilizer/fertilizer_log_mutator.h"
#include "data/services/fertilizer/public/feeding_timeline.h"
#include "data/tables/fertilizer_products_table.h"
#include "data/tables/plantings_table.h"
#include "features/plants/care/custom_schedule_editor_screen.h"
#include "features/plants/care/feeding_stage_row.h"
#include "features/plants/care/product_fit_line.h"
#include "features/plants/care/stage_sources_block.h"
#include "platform/clock.h"
#include "support/modal_driver.h"
#include "support/plant_rows.h"
#include "support/plant_screen_fixture.h"
#include "support/planting_row.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace vd {
namespace {

using namespace vd::test;

// Started 1 April: 19 days of a tomato's 75 is its first stage, of a carrot's 60 too.
const QDateTime kTimelineNow(QDate(2026, 4, 20), QTime(10, 0));

TEST(FeedingTimelineRules, ProductFitByEmphasis) {
    using E = FeedingEmphasis;
    using F = ProductStageFit;
    // One row is one N-P-K grade, followed by the fit expected under each of the five emphases. A
    // grade can swing from one end to the other: 0-10-10 conflicts with nLead yet fits kLead and
    // lowN. The all-zero grade is neutral throughout, so a product with no figures is neither
    // recommended nor warned against.
    const struct {
        double n, p, k;
        F nLead, balanced, kLead, lowN, none;
    } cases[] = {
        {0, 10, 10, F::conflicts, F::conflicts, F::fits, F::fits, F::neutral},
        {10, 10, 10, F::neutral, F::fits, F::neutral, F::neutral, F::neutral},
        {21, 0, 0, F::fits, F::neutral, F::conflicts, F::conflicts, F::neutral},
        {0, 0, 0, F::neutral, F::neutral, F::neutral, F::neutral, F::neutral},
    };
    for (const auto& c : cases) {
        // Printed with a failed expectation, because the line number alone would not tell which
        // row of the table broke.
        const QString grade = QStringLiteral("%1-%2-%3").arg(c.n).arg(c.p).arg(c.k);
        EXPECT_EQ(FeedingTimelineRules::productFit(E::nLead, c.n, c.p, c.k), c.nLead) << grade.toStdString();
        EXPECT_EQ(FeedingTimelineRules::productFit(E::balanced, c.n, c.p, c.k), c.balanced)
            << grade.toStdString();
        EXPECT_EQ(FeedingTimelineRules::productFit(E::kLead, c.n, c.p, c.k), c.kLead) << grade.toStdString();
        EXPECT_EQ(FeedingTimelineRules::productFit(E::lowN, c.n, c.p, c.k), c.lowN) << grade.toStdString();
        EXPECT_EQ(FeedingTimelineRules::productFit(E::none, c.n, c.p, c.k), c.none) << grade.toStdString();
    }
    std::vector<FertilizerProduct> products(3);
    products[0].name = QStringLiteral("Bloom");
    products[0].pPct = 10;
    products[0].kPct = 10;
    products[1].name = QStringLiteral("All purpose");
    products[1].nPct = products[1].pPct = products[1].kPct = 10;
    products[2].name = QStringLiteral("Urea-ish");
    products[2].nPct = 21;
    // Agrees with the lowN column above: 0-10-10 fits and 21-0-0 conflicts. The 10-10-10 product
    // is neutral, so it must turn up in neither list.
    const auto lists = ProductFitLine::fitLists(E::lowN, products);
    EXPECT_EQ(lists.fits, QStringList{QStringLiteral("Bloom (0-10-10)")});
    EXPECT_EQ(lists.conflicts, QStringList{QStringLiteral("Urea-ish (21-0-0)")});
}

TEST(FeedingTimelineRules, UsBoxesWhenTextsAndSourceLabels) {
    EXPECT_TRUE(FeedingTimelineRules::inUsRegion(21.3, -157.9)) << "Honolulu";
    EXPECT_TRUE(FeedingTimelineRules::inUsRegion(61.2, -149.9)) << "Anchorage";
    EXPECT_TRUE(FeedingTimelineRules::inUsRegion(49.5, -66.5)) << "bounds included";
    EXPECT_FALSE(FeedingTimelineRules::inUsRegion(51.5, -0.1)) << "London";
    // A place without a latitude counts as outside, whatever its longitude says.
    EXPECT_FALSE(FeedingTimelineRules::inUsRegion(std::nullopt, -100));

    // With false the number counts weeks and anything at or below zero reads as planting time.
    // With true it is a month from 1 to 12, and 0 or 13 gives a dash instead of a wrong month
    // name.
    EXPECT_EQ(FeedingTimelinePanel::customWhen(0, false), QStringLiteral("at planting"));
    EXPECT_EQ(FeedingTimelinePanel::customWhen(-2, false), QStringLiteral("at planting"));
    EXPECT_EQ(FeedingTimelinePanel::customWhen(3, false), QStringLiteral("wk 3"));
    // The expected name is built from the current locale, so the check holds on a machine set to
    // another language. Only the month of this date matters.
    EXPECT_EQ(FeedingTimelinePanel::customWhen(4, true),
              QLocale().toString(QDate(2000, 4, 1), QStringLiteral("MMM")));
    EXPECT_EQ(FeedingTimelinePanel::customWhen(0, true), QStringLiteral("—"));
    EXPECT_EQ(FeedingTimelinePanel::customWhen(13, true), QStringLiteral("—"));

    // The label is the host and the last part of the path. The trailing slash must not count as an
    // empty last part, and the middle part, factsheet, is dropped.
    EXPECT_EQ(
        StageSourcesBlock::sourceLinkLabel(QStringLiteral("https://hgic.clemson.edu/factsheet/tomato/")),
        QStringLiteral("hgic.clemson.edu · tomato"));
    EXPECT_EQ(StageSourcesBlock::sourceLinkLabel(QStringLiteral("https://hgic.clemson.edu")),
              QStringLiteral("hgic.clemson.edu"));
    EXPECT_EQ(StageSourcesBlock::sourceLinkLabel(QStringLiteral("not a link")),
              QStringLiteral("View source"));
    const QString citation =
        QStringLiteral("NC State Extension \"Tomatoes\"; Clemson HGIC \"Tomato\"; NC State");
    EXPECT_EQ(StageSourcesBlock::localisedCitation(citation, true), citation);
    // Each institution's name becomes the same general phrase, while the quoted titles and the
    // semicolons stay. The longer form of a name has to be replaced whole: matching just its
    // shorter form first would leave a stray "Extension" behind.
    EXPECT_EQ(StageSourcesBlock::localisedCitation(citation, false),
              QStringLiteral("a cooperative extension service \"Tomatoes\"; a cooperative extension service "
                             "\"Tomato\"; a cooperative extension service"));
}

TEST(FeedingTimelineRules, TappingPinsAndTappingThePinClearsIt) {
    ResolvedFeedingStage estimated;
    // index is the stage in force and computedIndex the one the dates give. Here both are 1; the
    // pinned copy moves index to 2 and leaves computedIndex at 1, which is the disagreement that
    // pinnedAwayText reports.
    estimated.index = estimated.computedIndex = 1;
    ResolvedFeedingStage pinned = estimated;
    pinned.index = 2;
    pinned.isOverride = true;
    pinned.computedStage.label = QStringLiteral("First fruit set");
    EXPECT_EQ(FeedingTimelinePanel::pinAfterTap(estimated, 1), 1) << "tapping the estimate pins it";
    EXPECT_EQ(FeedingTimelinePanel::pinAfterTap(estimated, 2), 2);
    EXPECT_EQ(FeedingTimelinePanel::pinAfterTap(pinned, 2), std::nullopt) << "tapping the pin clears it";
    EXPECT_EQ(FeedingTimelinePanel::pinAfterTap(pinned, 0), 0) << "tapping another moves it";
    // With no stage resolved there is no pin to clear, so a tap sets one.
    EXPECT_EQ(FeedingTimelinePanel::pinAfterTap(std::nullopt, 0), 0);
    EXPECT_FALSE(FeedingTimelinePanel::pinnedAwayText(estimated));
    EXPECT_TRUE(
        FeedingTimelinePanel::pinnedAwayText(pinned)->contains(QStringLiteral("\"First fruit set\"")));
    // Still an override, but now both indexes are 2. The note depends on the pin differing from
    // the estimate, not on there being a pin.
    ResolvedFeedingStage agreeing = pinned;
    agreeing.computedIndex = 2;
    EXPECT_FALSE(FeedingTimelinePanel::pinnedAwayText(agreeing));
}

// Seeds the plantings and gives the tests small readers that look widgets up afresh on each call,
// so they keep working after the panel has rebuilt itself.
class FeedingTimelineTest : public PlantScreenTest {
protected:
    void SetUp() override {
        PlantScreenTest::SetUp();
        addPlace(db(), QStringLiteral("home"));
        setActivePlace(*container, QStringLiteral("home"));
        addPlantCrop(db(), {.id = QStringLiteral("tom"), .name = QStringLiteral("Tomato")});
        addPlantCrop(db(), {.id = QStringLiteral("car"), .name = QStringLiteral("Carrot")});
        addPlantCrop(db(), {.id = QStringLiteral("str"), .name = QStringLiteral("Strawberry")});
        addPlantCrop(db(), {.id = QStringLiteral("odd"), .name = QStringLiteral("Moonflower")});
        // A planting refers to its crop through a variety id, the crop id plus "-unspec", so p1
        // gets tom-unspec. All four share one start date, so differences between their panels come
        // from the crop and not from age.
        for (const auto& [planting, crop] :
             {std::pair{"p1", "tom"}, {"p2", "car"}, {"p3", "str"}, {"p4", "odd"}})
            addPlantRow(db(), {.id = QLatin1String(planting),
                               .varietyId = QLatin1String(crop) + QStringLiteral("-unspec"),
                               .propertyId = QStringLiteral("home"),
                               .started = QDateTime(QDate(2026, 4, 1), QTime(12, 0))});
    }
    FeedingTimelinePanel* open(const char* plantingId) {
        // The new panel is built before reset() deletes the old one, so for a moment both exist.
        // Pointers to the earlier panel or its rows are dead once this returns.
        panel.reset(new FeedingTimelinePanel(QLatin1String(plantingId), container.get(), &window));
        panel->resize(700, 1200);
        pump();
        return panel.get();
    }
    // Tests index this list by stage, so it relies on findChildren returning the rows in the order
    // they were added to the panel.
    QList<FeedingStageRow*> rows() const { return panel->findChildren<FeedingStageRow*>(); }
    // The label of the current row and its pill, "" when none is current.
    QString current() const {
        for (auto* row : rows())
            if (row->objectName() == QLatin1String("currentStageRow") && !row->isHidden()) {
                auto* pill = row->findChild<QLabel*>(QStringLiteral("stagePill"));
                return row->property("stageLabel").toString() + QStringLiteral(" / ") +
                       (pill ? pill->text() : QString());
            }
        return {};
    }
    // A missing label, a hidden one and an empty one all read as "". A test that expects ""
    // therefore means that nothing is shown, not that the label exists.
    QString text(const char* name) const {
        auto* label = panel->findChild<QLabel*>(QLatin1String(name));
        return label && !label->isHidden() ? label->text() : QString();
    }
    // Returns void because the ASSERT macros leave the function with a plain return.
    void tapRow(int index) {
        auto live = rows();
        ASSERT_LT(index, int(live.size()));
        QTest::mouseClick(live[index], Qt::LeftButton);
        // A tap counts as handled once the rows have been replaced, seen by a different first
        // pointer. The old pointer is compared but never followed. The size is checked first, so
        // rows()[0] is not read while the list is empty.
        ASSERT_TRUE(pumpUntil([&] { return rows().size() == live.size() && rows()[0] != live[0]; }));
    }
    void feed(const QString& plantingId, double n, double p, double k, const QDateTime& at) {
        FertilizerProduct product;
        // The product is saved first, since the log entry is made from a product that carries its
        // database id. The grade is part of the saved name, as in "Feed 21-0-0".
        product.id = FertilizerLogMutator(db()).upsertProduct(
            QStringLiteral("Feed %1-%2-%3").arg(n).arg(p).arg(k), n, p, k);
        product.name = QStringLiteral("Feed");
        product.nPct = n;
        product.pPct = p;
        product.kPct = k;
        FertilizerLogMutator(db()).logApplication(at, {1.0}, product,
                                                  {{EntityType::planting, plantingId, {}, {}}});
    }

    // Declared before the panel and so destroyed after it: the panel lives its whole life under
    // the fixed time.
    ScopedClock clock{kTimelineNow};
    // The window is also the panel's Qt parent. This member goes before anything held by the base
    // class, and deleting a child takes it off its parent's list, so the panel is not deleted
    // twice.
    std::unique_ptr<FeedingTimelinePanel> panel;
};

TEST_F(FeedingTimelineTest, TheEstimatedStageCanBePinnedMovedAndReleased) {
    open("p1");
    ASSERT_FALSE(panel->isHidden());
    ASSERT_EQ(rows().size(), 3);
    EXPECT_EQ(current(), QStringLiteral("Transplant establishment / NOW"));
    EXPECT_TRUE(text("stageNote").startsWith(QStringLiteral("Which stage you're in is estimated")));

    tapRow(0);
    EXPECT_EQ(current(), QStringLiteral("Transplant establishment / NOW · PINNED"));
    EXPECT_EQ(text("pinnedAway"), QString()) << "the pin agrees with the dates";
    // Stage 0 is a real pin. Code that tests the override must ask whether it has a value, not
    // whether it is non-zero.
    EXPECT_EQ(db().plantings().findById(QStringLiteral("p1"))->feedingStageOverride, 0);

    tapRow(2);
    EXPECT_EQ(current(), QStringLiteral("Ongoing production / NOW · PINNED"));
    EXPECT_TRUE(text("pinnedAway").contains(QStringLiteral("\"Transplant establishment\"")));
    EXPECT_TRUE(text("stageNote").startsWith(QStringLiteral("Stage set manually.")));

    // A second tap on the pinned row releases it, and the dates decide again. The stage and the
    // time of the pin must both be cleared.
    tapRow(2);
    EXPECT_EQ(current(), QStringLiteral("Transplant establishment / NOW"));
    const auto planting = db().plantings().findById(QStringLiteral("p1"));
    EXPECT_FALSE(planting->feedingStageOverride);
    EXPECT_FALSE(planting->feedingStageOverrideAt);
}

TEST_F(FeedingTimelineTest, FollowMyOwnScheduleOpensTheEditorForTheCrop) {
    open("p1");
    panel->findChild<QPushButton*>(QStringLiteral("customizeSchedule"))->click();
    pump();
    // The cast gives null if another screen is on top, which the next check catches before the
    // title is read.
    auto* editor = qobject_cast<CustomScheduleEditorScreen*>(navigator->top());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->title(), QStringLiteral("Fruiting solanaceous schedule"));
}

TEST_F(FeedingTimelineTest, APinPastTheEndOfTheProgrammeIsIgnored) {
    // Written straight to the table, because no tap can produce it: this programme has three
    // stages, so valid pins are 0 to 2. The missing "PINNED" below shows that the panel fell back
    // to the dates.
    db().plantings().update(PlantingsCompanion{.feedingStageOverride = 7}, QStringLiteral("\"id\" = 'p1'"));
    open("p1");
    EXPECT_EQ(current(), QStringLiteral("Transplant establishment / NOW"));
}

TEST_F(FeedingTimelineTest, ALoggedFeedUpdatesTheMismatchWarningInPlace) {
    // Logged before the panel opens, 29 days back and so one day beyond the four weeks.
    feed(QStringLiteral("p2"), 21, 0, 0, kTimelineNow.addDays(-29));
    open("p2");
    EXPECT_EQ(text("mismatchWarning"), QString()) << "a feed older than four weeks no longer counts";
    // Logged while the panel is open and not followed by another open(), so the warning can appear
    // only if the panel itself reacts to the new entry.
    feed(QStringLiteral("p2"), 21, 0, 0, kTimelineNow.addDays(-1));
    ASSERT_TRUE(pumpUntil([&] { return !text("mismatchWarning").isEmpty(); }));
    EXPECT_TRUE(text("mismatchWarning").contains(QStringLiteral("(21-0-0) is nitrogen-led")));
    // The saved products that suit the low-nitrogen stage, and the one to avoid.
    EXPECT_TRUE(text("avoidNow").contains(QStringLiteral("(21-0-0)")));
}

TEST_F(FeedingTimelineTest, AnOwnScheduleReplacesTheProgrammeUntilReverted) {
    open("p1");
    // Stages start at week 0 and week 2, that is day 0 and day 14. Day 19 lies in the second one,
    // the stage saved with an empty label.
    CustomFeedingService(db()).save(QStringLiteral("tom"), false,
                                    {{QStringLiteral("Start"), 0, FeedingEmphasis::balanced, {}, {}},
                                     {QString(), 2, FeedingEmphasis::nLead, QStringLiteral("21-0-0"), {}}});
    ASSERT_TRUE(
        pumpUntil([&] { return panel->findChild<QWidget*>(QStringLiteral("customTimeline")) != nullptr; }));
    ASSERT_EQ(rows().size(), 2);
    EXPECT_EQ(current(), QStringLiteral("Stage / NOW"))
        << "19 days is past week 2; an empty label reads Stage";
    EXPECT_EQ(rows()[0]->findChild<QLabel*>(QStringLiteral("stageWhen"))->text(),
              QStringLiteral("at planting"));

    // Cancel has to come first: it must leave the schedule in place, and the accepting pass then
    // needs that schedule to remove. So has_value() is expected to be true after the first pass
    // and false after the second.
    for (const bool confirm : {false, true}) {
        // Set up before the click, so that it is ready to press the button when the dialog opens.
        ModalDriver driver([confirm](QWidget* modal) {
            modal->findChild<QPushButton*>(QLatin1String(confirm ? "confirmAccept" : "confirmCancel"))
                ->click();
        });
        panel->findChild<QPushButton*>(QStringLiteral("revertSchedule"))->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return driver.fired(); }, 3000));
        pump();
        EXPECT_EQ(CustomFeedingService(db()).forCrop(QStringLiteral("tom")).has_value(), !confirm);
    }
    ASSERT_TRUE(
        pumpUntil([&] { return panel->findChild<QWidget*>(QStringLiteral("stagedTimeline")) != nullptr; }));
    EXPECT_EQ(rows().size(), 3);
}

TEST_F(FeedingTimelineTest, PerennialsShowTheSeasonalCalendarAndUnknownCropsNothing) {
    open("p3");
    ASSERT_TRUE(panel->findChild<QWidget*>(QStringLiteral("perennialTimeline")));
    EXPECT_TRUE(text("seasonNote").contains(QStringLiteral("No location is set")));
    // Kept in a variable because begin() and end() must come from the same list, and each call to
    // rows() returns a new one.
    const auto seasonal = rows();
    EXPECT_EQ(
        std::count_if(seasonal.begin(), seasonal.end(),
                      [](FeedingStageRow* r) { return r->objectName() == QLatin1String("currentStageRow"); }),
        1);
    open("p4");
    EXPECT_TRUE(panel->isHidden());
}

} // namespace
} // namespace vd
