// The planning screens open the plant screens' sheets and pages only through the shell's hooks:
// what each one hands over, and that the entry stays hidden while nothing is mounted.
#include "data/services/planning/perennial_plans_service.h"
#include "data/services/tasks/public/succession_sowing.h"
#include "features/home/home_tab_pages.h"
#include "features/planning/nursery_screen.h"
#include "features/planning/perennial_plans_screen.h"
#include "features/planning/plan_year_screen.h"
#include "features/planning/plot_timeline_chart.h"
#include "features/planning/plot_timeline_tab.h"
#include "features/planning/suggest_a_plot_tab.h"
#include "features/planning/what_to_grow_tab.h"
#include "platform/clock.h"
#include "shared/page.h"
#include "support/planning_rows.h"
#include "support/screen_window_test.h"

#include <QAbstractButton>
#include <QTest>
#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

// What a hook was asked for.
struct Asked {
    // What the fields hold depends on the hook: a planting, plot or page record id here, with the
    // name filled in only by the bed sheet.
    QString id;
    QString name;
    // Empty when the whole bed was asked for; otherwise the id of the one planting to mark.
    std::optional<QString> only;
    int calls = 0;
};

// Most tests here build a screen twice, first with nothing mounted to see that the entry is
// hidden, then again after mounting to click it and read what the hook received. The fixture
// supplies a plot, an annual crop and a perennial with a named variety.
class PlanningHooksTest : public ScreenWindowTest {
protected:
    void SetUp() override {
        ScreenWindowTest::SetUp();
        addPlanningPlace(db());
        addPlanningPlot(db(), QStringLiteral("bed"), QStringLiteral("North bed"));
        addPlanCrop(db(), {.id = QStringLiteral("bean"), .name = QStringLiteral("Bean")});
        addPlanCrop(db(),
                    {.id = QStringLiteral("apple"), .name = QStringLiteral("Apple"), .perennial = true});
        db().varieties().insert(VarietiesCompanion{.id = QStringLiteral("honeycrisp"),
                                                   .cropId = QStringLiteral("apple"),
                                                   .name = QStringLiteral("Honeycrisp")});
    }
    // A page that stands for the plant screens' one, titled with what it was opened for.
    HomeTabPages::RecordPageFactory recordPage(Asked& asked) {
        // Holds the record by reference, so it has to outlive every call of the factory.
        return [&asked](const QString& id, ProviderContainer*) -> Page* {
            asked.id = id;
            ++asked.calls;
            return new Page(QStringLiteral("record ") + id);
        };
    }
    void mountSheets() {
        HomeTabPages::mountMarkPlanted([this](QWidget*, ProviderContainer&, const QString& plantingId) {
            m_sheet.id = plantingId;
            ++m_sheet.calls;
            return true;
        });
        HomeTabPages::mountMarkBedSowed([this](QWidget*, ProviderContainer&, const QString& plotId,
                                               const QString& plotName, const std::optional<QString>& only) {
            // The whole record is replaced, which clears values left from an earlier call, so the
            // running count is carried over by hand.
            m_sheet = {plotId, plotName, only, m_sheet.calls + 1};
            return true;
        });
    }

    HomeTabPages::ScopedForTesting m_pages;
    ScopedClock m_clock{on(2026, 3, 10)};
    Asked m_sheet;
};

TEST_F(PlanningHooksTest, NurseryMarkPlantedOpensThePlantScreensSheetForThePlanting) {
    // The planting still needs a place, which is what puts it in the nursery's list.
    addPlanPlanting(db(), {.id = QStringLiteral("seedlings"),
                           .varietyId = unspecified(QStringLiteral("bean")),
                           .needsPlacement = true});
    auto* hidden = showRoot(new NurseryScreen(m_container.get()));
    // Waits for the row first; before that the button would be missing simply because nothing had
    // loaded.
    ASSERT_TRUE(waitFor([&] { return hidden->shownCount() == 1; }));
    EXPECT_FALSE(hidden->findChild<QAbstractButton*>(QStringLiteral("nurseryMarkPlanted")))
        << "no sheet mounted";

    mountSheets();
    auto* screen = new NurseryScreen(m_container.get());
    m_navigator->push(screen);
    QAbstractButton* mark = nullptr;
    // The assignment inside the condition keeps the pointer found by the last try, so no second
    // lookup is needed.
    ASSERT_TRUE(waitFor(
        [&] { return (mark = screen->findChild<QAbstractButton*>(QStringLiteral("nurseryMarkPlanted"))); }));
    mark->click();
    EXPECT_EQ(m_sheet.calls, 1);
    EXPECT_EQ(m_sheet.id, QStringLiteral("seedlings"));
}

TEST_F(PlanningHooksTest, PlotCardsMarkTheBedOrOneReservationSowed) {
    addPlantingIn(db(),
                  {.id = QStringLiteral("r1"),
                   .varietyId = unspecified(QStringLiteral("bean")),
                   .status = PlantingStatus::planned},
                  {QStringLiteral("bed")});
    // Gives null until the card is built, so the same lookup serves both for waiting and for the
    // clicks.
    auto card = [&](SuggestAPlotTab* tab) {
        return tab->findChild<QWidget*>(QStringLiteral("plotCard_bed"));
    };
    auto* hidden = new SuggestAPlotTab({}, m_container.get(), &m_window);
    ASSERT_TRUE(waitFor([&] { return card(hidden) != nullptr; }));
    EXPECT_FALSE(card(hidden)->findChild<QAbstractButton*>(QStringLiteral("markBedSowed")));
    EXPECT_FALSE(card(hidden)->findChild<QAbstractButton*>(QStringLiteral("markSowed")));
    // The tab is a child of the window but is deleted here, so only one tab with these object
    // names exists at a time. Deleting a child also removes it from its parent.
    delete hidden;

    mountSheets();
    auto* tab = new SuggestAPlotTab({}, m_container.get(), &m_window);
    ASSERT_TRUE(waitFor([&] { return card(tab) != nullptr; }));
    card(tab)->findChild<QAbstractButton*>(QStringLiteral("markBedSowed"))->click();
    EXPECT_EQ(m_sheet.calls, 1);
    EXPECT_EQ(m_sheet.id, QStringLiteral("bed"));
    EXPECT_EQ(m_sheet.name, QStringLiteral("North bed"));
    // The button on the card stands for the whole bed, so no single planting is named, unlike the
    // button on an occupant's own line further down.
    EXPECT_EQ(m_sheet.only, std::nullopt) << "every reserved crop is offered";

    // The button is searched for within the line of planting r1, because the line's object name
    // carries the planting id.
    card(tab)
        ->findChild<QWidget*>(QStringLiteral("occupant_r1"))
        ->findChild<QAbstractButton*>(QStringLiteral("markSowed"))
        ->click();
    EXPECT_EQ(m_sheet.calls, 2);
    EXPECT_EQ(m_sheet.only, std::optional<QString>(QStringLiteral("r1")));
    delete tab;
}

// Clicks on a painted chart, where rows are not widgets: a position has to be turned into a row
// and the row into a plot id.
TEST_F(PlanningHooksTest, ATimelineRowOpensItsPlotsPage) {
    Asked asked;
    HomeTabPages::mountRecordPage(RecordPage::plot, recordPage(asked));
    PlotTimelineBoard board;
    for (const char* id : {"first", "second"}) {
        Zone z;
        z.id = QString::fromLatin1(id);
        z.name = z.id;
        z.kind = ZoneKind::bed;
        board.plots.push_back(z);
    }
    auto* screen = showRoot(new Page(QStringLiteral("host")));
    // The board comes from a function and not from the database, so the order of the rows is
    // known: "first" is row 0 and "second" is row 1.
    auto* tab = new PlotTimelineTab(m_container.get(), nullptr, [board]() { return board; });
    screen->setBody(tab);
    ASSERT_TRUE(waitFor([&] { return tab->chart() != nullptr; }));
    PlotTimelineChart* chart = tab->chart();
    // The click positions are computed from the chart's geometry, so it must be shown and laid out
    // before they are read.
    ASSERT_TRUE(waitFor([&] { return chart->isVisible() && chart->width() > 200; }));
    EXPECT_EQ(chart->rowAt(QPoint(10, 2)), -1) << "the ruler opens nothing";

    const QPoint second = chart->trackRect(1).center().toPoint();
    // Confirms that the point lies on the second row before it is clicked, so a wrong position
    // fails here and not as a missing call.
    ASSERT_EQ(chart->rowAt(second), 1);
    QTest::mouseClick(chart, Qt::LeftButton, {}, second);
    EXPECT_EQ(asked.calls, 1);
    EXPECT_EQ(asked.id, QStringLiteral("second"));
    ASSERT_TRUE(waitFor([&] { return topPage() && topPage()->title() == QStringLiteral("record second"); }));

    // A press that ends on another row opens nothing.
    QTest::mousePress(chart, Qt::LeftButton, {}, chart->trackRect(0).center().toPoint());
    // The press was on row 0 and the release is on row 1. The count stays at 1 from the earlier
    // click, so neither plot was opened.
    QTest::mouseRelease(chart, Qt::LeftButton, {}, second);
    EXPECT_EQ(asked.calls, 1);
}

TEST_F(PlanningHooksTest, AnOrphanedPlansViewOpensThePlanting) {
    // Apple is a perennial and so has no row in the list of crops to grow; its planned planting
    // appears on a line of its own instead.
    addPlanPlanting(db(), {.id = QStringLiteral("orphan"),
                           .varietyId = unspecified(QStringLiteral("apple")),
                           .status = PlantingStatus::planned});
    // Null can mean that the line is not there or that it has no button. The check for a hidden
    // button therefore waits for the line itself first. In "orphan_orphan" the first half is the
    // prefix and the second the planting id.
    auto viewButton = [](QWidget* tab) {
        auto* line = tab->findChild<QWidget*>(QStringLiteral("orphan_orphan"));
        return line ? line->findChild<QAbstractButton*>(QStringLiteral("viewOrphan")) : nullptr;
    };
    auto* hidden = showRoot(new PlanYearScreen(PlanYearScreen::whatToGrow, {}, m_container.get()));
    auto* hiddenTab = hidden->findChild<WhatToGrowTab*>();
    ASSERT_TRUE(waitFor([&] { return hiddenTab->findChild<QWidget*>(QStringLiteral("orphan_orphan")); }));
    EXPECT_FALSE(viewButton(hiddenTab)) << "no planting page mounted";

    Asked asked;
    HomeTabPages::mountRecordPage(RecordPage::planting, recordPage(asked));
    auto* screen = new PlanYearScreen(PlanYearScreen::whatToGrow, {}, m_container.get());
    m_navigator->push(screen);
    auto* tab = screen->findChild<WhatToGrowTab*>();
    ASSERT_TRUE(waitFor([&] { return viewButton(tab) != nullptr; }));
    viewButton(tab)->click();
    EXPECT_EQ(asked.id, QStringLiteral("orphan"));
    EXPECT_TRUE(waitFor([&] { return topPage()->title() == QStringLiteral("record orphan"); }));
}

TEST_F(PlanningHooksTest, IPlantedThisHandsOverTheCropAndTheVariety) {
    std::optional<SuccessionSowing> asked;
    // Records the request and returns no page, as the test is only about what is handed over.
    HomeTabPages::mountAddSuccessionPlanting(
        [&asked](const SuccessionSowing& sowing, ProviderContainer*, std::function<void()>) -> Page* {
            asked = sowing;
            return nullptr;
        });
    // The plan is added before the screen is built, and names the variety only; the crop that the
    // hook receives must be found through it.
    PerennialPlansService(db()).add(QStringLiteral("honeycrisp"));
    auto* screen = showRoot(new PerennialPlansScreen(m_container.get()));
    QAbstractButton* planted = nullptr;
    ASSERT_TRUE(waitFor(
        [&] { return (planted = screen->findChild<QAbstractButton*>(QStringLiteral("perennialPlanted"))); }));
    planted->click();
    // These checks stop the test before an empty value is read through.
    ASSERT_TRUE(asked);
    ASSERT_TRUE(asked->crop);
    EXPECT_EQ(asked->crop->id, QStringLiteral("apple"));
    ASSERT_TRUE(asked->variety);
    EXPECT_EQ(asked->variety->id, QStringLiteral("honeycrisp"));
    // A perennial plan names no plot, so none is passed on.
    EXPECT_TRUE(asked->plotIds.isEmpty());
}

} // namespace
} // namespace vd
