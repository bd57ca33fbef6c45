/*
 * Drives the next-season planning screen, its crop list, the new crop dialog and the variety
 * picker as real widgets, and checks both what they show and what reaches the database. Tests of
 * the crop list start with openTab, which returns once the stored plan and the rows are there,
 * then click child widgets found by object name. saveAndWait presses the save button and returns
 * after the reload that follows, and planned reads the rows straight from the database, so a test
 * compares the screen with what was stored. The clock is fixed, which makes the expected start
 * dates constants.
 */
#include "data/tables/garden_staples_table.h"
#include "features/planning/plan_year_screen.h"

#include "data/db/data_thread.h"
#include "data/services/planning/season_plan_service.h"
#include "features/home/home_tab_pages.h"
#include "features/planning/new_crop_dialog.h"
#include "features/planning/plan_crop_row.h"
#include "features/planning/variety_multi_picker.h"
#include "features/planning/what_to_grow_tab.h"
#include "l10n/app_localizations.h"
#include "platform/clock.h"
#include "shared/error_box.h"
#include "shared/outlined_field.h"
#include "support/planning_rows.h"
#include "support/screen_window_test.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSemaphore>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QToolButton>

namespace vd {
namespace {

using namespace vd::test;

class PlanYearScreenTest : public ScreenWindowTest {
protected:
    // Four crops cover the cases the tests need: tomato has a template with a timing rule, bean
    // has no rule, basil is a herb for the category chip, and apple is a perennial that the list
    // must leave out. The base class is set up first because the rows are written through db().
    void SetUp() override {
        ScreenWindowTest::SetUp();
        addPlanningPlace(db());
        addPlanCrop(db(), {.id = QStringLiteral("tomato"),
                           .name = QStringLiteral("Tomato"),
                           .templateId = QStringLiteral("t-tomato")});
        // The offsets are days from the last frost, so -42 to -28 is a window from six to four
        // weeks before it.
        addRule(db(), QStringLiteral("t-tomato"), LifecycleAction::sowIndoor, LifecycleReference::lastFrost,
                -42, -28);
        addPlanCrop(db(), {.id = QStringLiteral("bean"), .name = QStringLiteral("Bean")});
        addPlanCrop(db(),
                    {.id = QStringLiteral("basil"), .name = QStringLiteral("Basil"), .use = PlantUse::herb});
        addPlanCrop(db(),
                    {.id = QStringLiteral("apple"), .name = QStringLiteral("Apple"), .perennial = true});
    }
    // Waits for both conditions because the rows can appear while the stored plan is still being
    // read. The wait uses EXPECT, since ASSERT cannot be used in a function that returns a value,
    // so after a timeout the test goes on with the tab as it is.
    WhatToGrowTab* openTab() {
        auto* screen = showRoot(new PlanYearScreen(PlanYearScreen::whatToGrow, {}, m_container.get()));
        auto* tab = screen->findChild<WhatToGrowTab*>();
        EXPECT_TRUE(waitFor([&] { return !tab->isLoading() && row(tab, "bean"); }));
        return tab;
    }
    // Returns null when the crop has no row, which tests use to check that a crop is left out. For
    // "bean" the object name looked up is "planCrop_bean".
    static PlanCropRow* row(QWidget* tab, const char* cropId) {
        return tab->findChild<PlanCropRow*>(QStringLiteral("planCrop_") + QString::fromLatin1(cropId));
    }
    // A click toggles the box, so a second call for the same crop unticks it. The row must exist,
    // as the result of the lookup is used without a check.
    static void tick(QWidget* tab, const char* cropId) {
        row(tab, cropId)->findChild<QCheckBox*>(QStringLiteral("cropCheck"))->click();
    }
    static QPushButton* saveButton(QWidget* tab) {
        return tab->findChild<QPushButton*>(QStringLiteral("savePlan"));
    }
    // The spy is made before the click so that a signal sent early is still counted. saveFinished
    // also arrives when the save fails, so returning from here does not mean that anything was
    // stored. A failed ASSERT leaves only this helper, not the test that called it.
    void saveAndWait(WhatToGrowTab* tab) {
        QSignalSpy finished(tab, &WhatToGrowTab::saveFinished);
        saveButton(tab)->click();
        ASSERT_TRUE(waitFor([&] { return finished.count() > 0; }, 15000));
        ASSERT_TRUE(waitFor([&] { return !tab->isLoading(); }));
    }
    // Reads the table directly and keeps only rows with the planned status, in rowid order so that
    // repeated calls list them alike.
    std::vector<Planting> planned() {
        return db().plantings().select(QStringLiteral("status = 'planned'"), {}, QStringLiteral("rowid"));
    }

    HomeTabPages::ScopedForTesting m_pages;
    // Being a member, the clock is already fixed when SetUp writes its rows.
    ScopedClock m_clock{on(2026, 2, 1)};
};

// Covers the start tab argument. The second screen is pushed over the first and also gets a list
// of plot ids; its tab widget has to be there without any waiting.
TEST_F(PlanYearScreenTest, OpensOnTheTabItIsAskedFor) {
    auto* timeline = showRoot(new PlanYearScreen(PlanYearScreen::plotTimeline, {}, m_container.get()));
    EXPECT_EQ(timeline->currentTab(), 2);
    EXPECT_EQ(timeline->title(), QStringLiteral("Plan next season"));
    EXPECT_TRUE(timeline->findChild<QWidget*>(QStringLiteral("plotTimelineTab")));
    EXPECT_FALSE(timeline->findChild<WhatToGrowTab*>()) << "a tab is built when first shown";
    auto* plots =
        new PlanYearScreen(PlanYearScreen::suggestAPlot, {QStringLiteral("bed1")}, m_container.get());
    m_navigator->push(plots);
    EXPECT_EQ(plots->currentTab(), 1);
    EXPECT_TRUE(plots->findChild<QWidget*>(QStringLiteral("suggestAPlotTab")));
}

// Follows one plan through its whole path: tick, save, the message with its button, the jump to
// the plots tab, and a second save with the same ticks.
TEST_F(PlanYearScreenTest, ASaveInsertsPlannedPlantingsAndOffersToFindPlots) {
    WhatToGrowTab* tab = openTab();
    // A missing row means something here only because openTab has already waited for the list to
    // fill.
    EXPECT_FALSE(row(tab, "apple")) << "perennials are not in the list";
    EXPECT_FALSE(saveButton(tab)->isEnabled());
    EXPECT_EQ(saveButton(tab)->text(), QStringLiteral("Pick at least one crop to plan"));
    tick(tab, "tomato");
    EXPECT_EQ(saveButton(tab)->text(), QStringLiteral("Plan 1 planting"));
    tick(tab, "bean");
    EXPECT_EQ(saveButton(tab)->text(), QStringLiteral("Plan 2 plantings"));
    saveAndWait(tab);

    const auto rows = planned();
    ASSERT_EQ(rows.size(), 2u);
    // No coordinates, so no season window: both start 60 days from now, sown directly.
    for (const Planting& p : rows) {
        // From 1 February, 27 days reach 28 February, 31 more reach 31 March, and the last two
        // make 60 on 2 April.
        EXPECT_EQ(p.startedDate.date(), QDate(2026, 4, 2));
        EXPECT_EQ(p.startedMethod, StartedMethod::directSow);
    }
    EXPECT_EQ(snackText(), QStringLiteral("2 plantings need a plot."));
    // This first button only supplies text for the failure message. The one to click is searched
    // for by its label, since the message may hold other buttons.
    auto* find = m_messenger->current()->findChild<QPushButton*>();
    QList<QPushButton*> buttons = m_messenger->current()->findChildren<QPushButton*>();
    auto it = std::find_if(buttons.begin(), buttons.end(), [](QPushButton* b) {
        return b->text().contains(lookupAppLocalizations(QStringLiteral("en")).planningFindPlots());
    });
    ASSERT_NE(it, buttons.end()) << (find ? find->text().toStdString() : "");
    (*it)->click();
    auto* screen = qobject_cast<PlanYearScreen*>(topPage());
    EXPECT_TRUE(waitFor([&] { return screen->currentTab() == 1; }));

    // Clears the first save's message; otherwise the check for an empty text at the end would see
    // the old one.
    m_messenger->removeCurrent();
    screen->showTab(0);
    saveAndWait(tab);
    EXPECT_EQ(planned().size(), 2u) << "saving again changes nothing";
    EXPECT_TRUE(snackText().isEmpty()) << "and says nothing";
}

// With bean unticked nothing is selected, and the save button is disabled for an empty selection.
// Tomato is ticked so that a save can run, and that save must both drop bean and add tomato.
TEST_F(PlanYearScreenTest, UntickingAndSavingDropsThePlanting) {
    WhatToGrowTab* tab = openTab();
    tick(tab, "bean");
    saveAndWait(tab);
    ASSERT_EQ(planned().size(), 1u);
    tick(tab, "bean");
    EXPECT_FALSE(saveButton(tab)->isEnabled());
    tick(tab, "tomato");
    saveAndWait(tab);
    ASSERT_EQ(planned().size(), 1u);
    // A crop ticked without naming a variety is stored under that crop's unspecified variety.
    EXPECT_EQ(planned().front().varietyId, unspecified(QStringLiteral("tomato")));
}

// The stored plan arrives after the user has already ticked something, and the two must be merged:
// bean comes from the tick, tomato from the database.
TEST_F(PlanYearScreenTest, TicksMadeWhileThePlanLoadsAreKept) {
    addPlanPlanting(db(), {.id = QStringLiteral("stored-tomato"),
                           .varietyId = unspecified(QStringLiteral("tomato")),
                           .status = PlantingStatus::planned});
    // A first tab loads the crop list; the second finds it loaded while its own plan read waits
    // behind the gate on the data thread.
    openTab();
    // The semaphore starts at zero, so the task that acquires it blocks the data thread until a
    // release. The destructor releases as well, so a failed ASSERT that leaves the test early does
    // not keep that thread blocked.
    struct Gate {
        QSemaphore open;
        ~Gate() { open.release(); }
    } gate;
    // Has to be queued before the new tab is made, so that the tab's own read lines up behind it.
    DataThread::run([&gate] { gate.open.acquire(); });
    auto* tab = new WhatToGrowTab(m_container.get());
    auto* host = new Page(QStringLiteral("host"));
    host->setBody(tab);
    m_navigator->push(host);
    ASSERT_TRUE(waitFor([&] { return row(tab, "bean") != nullptr; }));
    // Proves that the tick below really falls inside the loading time; without it the test could
    // pass on a plan that had already loaded.
    ASSERT_TRUE(tab->isLoading());
    tick(tab, "bean");
    gate.open.release();
    ASSERT_TRUE(waitFor([&] { return !tab->isLoading(); }));
    EXPECT_TRUE(findSelection(tab->selected(), QStringLiteral("bean"))) << "the tick made while loading";
    EXPECT_TRUE(findSelection(tab->selected(), QStringLiteral("tomato"))) << "the stored plan";
    EXPECT_TRUE(row(tab, "bean")->isChecked());
}

TEST_F(PlanYearScreenTest, AFailedSaveSaysSoAndKeepsTheTicks) {
    WhatToGrowTab* tab = openTab();
    tick(tab, "bean");
    // The trigger makes any insert into plantings fail with an error. It is created after the tab
    // has loaded, so only the save meets it.
    db().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON plantings "
                                "BEGIN SELECT RAISE(ABORT, 'disk is full'); END"));
    saveAndWait(tab);
    EXPECT_TRUE(snackText().startsWith(QStringLiteral("The plan was not saved")))
        << snackText().toStdString();
    EXPECT_TRUE(planned().empty());
    EXPECT_TRUE(findSelection(tab->selected(), QStringLiteral("bean")));
    // The selection survives and the button stays enabled, so the user can try again without
    // ticking anew.
    EXPECT_TRUE(saveButton(tab)->isEnabled());
}

TEST_F(PlanYearScreenTest, PinningWritesAStapleAtOnceAndTicksTheCrop) {
    WhatToGrowTab* tab = openTab();
    row(tab, "basil")->findChild<QToolButton*>(QStringLiteral("stapleButton"))->click();
    // No save is pressed in this test. Pinning writes on the data thread, and this waits for that
    // work before the row is counted.
    drainData();
    EXPECT_EQ(db().gardenStaples().count(QStringLiteral("crop_id = 'basil'")), 1);
    EXPECT_TRUE(findSelection(tab->selected(), QStringLiteral("basil")));
    EXPECT_TRUE(row(tab, "basil")->isChecked());
    // A new visit finds it ticked though the plan was never saved.
    auto* again = new WhatToGrowTab(m_container.get());
    m_navigator->push(new Page(QStringLiteral("again")));
    topPage()->setBody(again);
    ASSERT_TRUE(waitFor([&] { return !again->isLoading() && row(again, "basil"); }));
    EXPECT_TRUE(row(again, "basil")->isChecked());
}

TEST_F(PlanYearScreenTest, TheExplainerStaysClosedOnceClosed) {
    WhatToGrowTab* tab = openTab();
    auto* explainer = tab->findChild<QWidget*>(QStringLiteral("planExplainer"));
    EXPECT_TRUE(explainer->isVisible());
    tab->findChild<QToolButton*>(QStringLiteral("explainerClose"))->click();
    EXPECT_FALSE(explainer->isVisible());
    auto* again = new WhatToGrowTab(m_container.get());
    m_navigator->push(new Page(QStringLiteral("again")));
    topPage()->setBody(again);
    // Lets the new tab handle its events and finish its reads, so the check sees its settled
    // state.
    QCoreApplication::processEvents();
    drainData();
    EXPECT_FALSE(again->findChild<QWidget*>(QStringLiteral("planExplainer"))->isVisible());
}

TEST_F(PlanYearScreenTest, TheFilterAndCategoryChipsNarrowTheList) {
    WhatToGrowTab* tab = openTab();
    // The spaces and capitals are deliberate: the filter must trim its text and ignore case for "
    // BEA " to find Bean.
    tab->findChild<QLineEdit*>(QStringLiteral("planFilter"))->setText(QStringLiteral("  BEA "));
    EXPECT_TRUE(row(tab, "bean")->isVisible());
    EXPECT_FALSE(row(tab, "tomato")->isVisible());
    EXPECT_FALSE(tab->findChild<QWidget*>(QStringLiteral("section_herb"))->isVisible())
        << "no crop, no header";
    // The filter is emptied before a chip is used, so that the chip alone decides which rows
    // remain.
    tab->findChild<QLineEdit*>(QStringLiteral("planFilter"))->clear();
    tab->findChild<QPushButton*>(QStringLiteral("chip_herb"))->click();
    EXPECT_TRUE(row(tab, "basil")->isVisible());
    EXPECT_FALSE(row(tab, "bean")->isVisible());
    // Releases the herb category first. Bean is then hidden by the planned-only chip and not by
    // its category.
    tab->findChild<QPushButton*>(QStringLiteral("chipAny"))->click();
    tab->findChild<QPushButton*>(QStringLiteral("chipPlannedOnly"))->click();
    EXPECT_FALSE(row(tab, "bean")->isVisible()) << "nothing ticked yet";
}

// Walks through the refusals one at a time. A refused attempt shows its reason and leaves the
// result empty, and the same dialog can then be corrected and accepted.
TEST_F(PlanYearScreenTest, TheNewCropDialogRefusesWhatCannotBeSown) {
    NewCropDialog dialog(&m_window);
    auto* error = dialog.findChild<ErrorBox*>(QStringLiteral("newCropError"));
    dialog.tryAccept();
    EXPECT_EQ(error->text(), QStringLiteral("Enter a crop name."));
    dialog.findChild<QLineEdit*>(QStringLiteral("newCropName"))->setText(QStringLiteral(" Bok choy "));
    dialog.findChild<QRadioButton*>(QStringLiteral("timingMonths"))->setChecked(true);
    // Index 8 is later than index 2, so this range would run over the turn of the year, which the
    // dialog refuses.
    dialog.findChild<QComboBox*>(QStringLiteral("fromMonth"))->setCurrentIndex(8);
    dialog.findChild<QComboBox*>(QStringLiteral("toMonth"))->setCurrentIndex(2);
    dialog.tryAccept();
    EXPECT_EQ(error->text(), QStringLiteral("The From month should not come after the To month."));
    EXPECT_FALSE(dialog.result().has_value());
    dialog.findChild<QComboBox*>(QStringLiteral("fromMonth"))->setCurrentIndex(3);
    dialog.findChild<QComboBox*>(QStringLiteral("toMonth"))->setCurrentIndex(4);
    dialog.tryAccept();
    ASSERT_TRUE(dialog.result().has_value());
    EXPECT_EQ(dialog.result()->name, QStringLiteral("Bok choy"));
    ASSERT_EQ(dialog.result()->rules.size(), 1u);
    // The offsets lie 106 - 46 = 60 days apart, which is 61 days counting both ends: one month of
    // 30 days and one of 31, from the first day of the earlier to the last day of the later.
    EXPECT_EQ(dialog.result()->rules[0].offsetMinDays, 46);
    EXPECT_EQ(dialog.result()->rules[0].offsetMaxDays, 106);
}

TEST_F(PlanYearScreenTest, TheWeekFieldsKeepTheirNumbersAcrossFrostModes) {
    NewCropDialog dialog(&m_window);
    dialog.findChild<QLineEdit*>(QStringLiteral("newCropName"))->setText(QStringLiteral("Kale"));
    dialog.findChild<QLineEdit*>(QStringLiteral("minWeeks"))->setText(QStringLiteral("6"));
    dialog.findChild<QLineEdit*>(QStringLiteral("maxWeeks"))->setText(QStringLiteral("8"));
    dialog.findChild<QRadioButton*>(QStringLiteral("timingFirstFrost"))->setChecked(true);
    // Reads the fields as typed, without accepting the dialog, so the week numbers are still text
    // here. They were entered before the timing was switched and must not be cleared by it.
    const NewCropAnswers a = dialog.answers();
    EXPECT_EQ(a.timing, NewCropAnswers::Timing::firstFrost);
    EXPECT_EQ(a.minWeeks, QStringLiteral("6"));
    EXPECT_EQ(a.maxWeeks, QStringLiteral("8"));
}

TEST_F(PlanYearScreenTest, ThePickerAddsNamesOnceAndTicksExistingOnes) {
    const Crop tomato = *db().crops().findById(QStringLiteral("tomato"));
    std::vector<Variety> varieties{Variety{}, Variety{}};
    varieties[0].id = QStringLiteral("v-brandy");
    varieties[0].name = QStringLiteral("Brandywine");
    varieties[1].id = QStringLiteral("v-sun");
    varieties[1].name = QStringLiteral("Sungold");
    // The new name is passed before the existing variety on purpose, so the result shows that the
    // picker sorts them itself.
    VarietyMultiPicker picker(
        tomato, QStringLiteral("Tomato"), varieties,
        {{std::nullopt, QStringLiteral("Black Krim")}, {QStringLiteral("v-sun"), QStringLiteral("Sungold")}});
    EXPECT_EQ(picker.result(),
              (std::vector<VarietySelection>{{QStringLiteral("v-sun"), QStringLiteral("Sungold")},
                                             {std::nullopt, QStringLiteral("Black Krim")}}))
        << "existing varieties first";
    // Matches Brandywine once trimmed and compared without case, so the existing variety is ticked
    // under its stored spelling and no new name is added.
    picker.addNew(QStringLiteral(" brandyWINE "));
    picker.addNew(QStringLiteral("Green Zebra"));
    // Differs from the name just added only in case, so the list must not grow.
    picker.addNew(QStringLiteral("green zebra"));
    EXPECT_TRUE(picker.alreadyHave(QStringLiteral("GREEN ZEBRA ")));
    EXPECT_EQ(picker.result(),
              (std::vector<VarietySelection>{{QStringLiteral("v-brandy"), QStringLiteral("Brandywine")},
                                             {QStringLiteral("v-sun"), QStringLiteral("Sungold")},
                                             {std::nullopt, QStringLiteral("Black Krim")},
                                             {std::nullopt, QStringLiteral("Green Zebra")}}));
}

// Uses no fixture and mounts nothing itself, so it relies on pages registered before it runs. No
// navigator takes the pages made here, so the test holds them in unique_ptr.
TEST(PlanYearPagesTest, OtherAreasReachThePlanOnTheTabTheyName) {
    ASSERT_TRUE(HomeTabPages::hasPage(ShellPage::planYear)) << "the hub's Next season card";
    std::unique_ptr<Page> fromHub(HomeTabPages::createPage(ShellPage::planYear));
    EXPECT_EQ(qobject_cast<PlanYearScreen*>(fromHub.get())->currentTab(), 0);
    ASSERT_TRUE(HomeTabPages::planYearPage()) << "the plots view and the reminders";
    // The registered factory takes a tab index and a list of plot ids; index 2 is the timeline.
    std::unique_ptr<Page> fromReminder(HomeTabPages::planYearPage()(2, {}));
    EXPECT_EQ(qobject_cast<PlanYearScreen*>(fromReminder.get())->currentTab(), 2);
}

} // namespace
} // namespace vd
