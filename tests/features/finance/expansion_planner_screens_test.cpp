/*
 * Tests the expansion planner from its arithmetic up to its screens. The first tests call plain
 * functions for chart geometry, estimate wording and card status, with no window. The fixture
 * tests then write entries and scenarios to the database, open a sheet, card or screen, and wait
 * for it to catch up. The clock is fixed for those, so offsets in days land in known months and
 * the expected sums can be worked out by hand. The last test saves pictures of the screens in two
 * languages and is skipped unless a folder is set.
 */
#include "data/services/finance/expansion_scenario_service.h"
#include "data/tables/expansion_scenarios_table.h"
#include "data/tables/finance_entries_table.h"
#include "features/finance/expansion_planner_screen.h"
#include "features/finance/expansion_scenario_sheet.h"
#include "features/finance/finance_chart_card.h"
#include "features/finance/investment_sheets.h"
#include "features/reports/domain_breakeven_screen.h"
#include "features/reports/finance_report_screen.h"
#include "features/reports/reports_hub_screen.h"
#include "l10n/app_localizations.h"
#include "l10n/localization_scope.h"
#include "platform/clock.h"
#include "shared/charts/finance_net_bars.h"
#include "shared/charts/recovery_line_chart.h"
#include "shared/theme.h"

#include "support/garden_rows.h"
#include "support/screen_window_test.h"
#include "support/screenshot_looks.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <cmath>

namespace vd {
namespace {

using namespace vd::test;

using test::drainData;

// The present moment for the planner tests. One or two days back is still May 2026, while 60 days
// back is 21 March, which the monthly sums below depend on.
const QDateTime kPlannerNow(QDate(2026, 5, 20), QTime(10, 0), QTimeZone("Europe/Berlin"));

TEST(FinanceChartGeometry, NetBarsScaleByTheLargestMagnitudeButAtLeastOne) {
    // 44 high: 18 usable.
    auto l = financeNetBarLengths({-300, 100}, 44);
    EXPECT_DOUBLE_EQ(l[0].down, 18);
    // The largest magnitude, 300, takes the full 18, so 100 gets 100 / 300 * 18 = 6.
    EXPECT_DOUBLE_EQ(l[1].up, 6);
    // With nothing but zeros the scale falls back to one, so there is no division by zero and no
    // bar.
    for (const auto& bar : financeNetBarLengths(std::vector<double>(6, 0.0), 44))
        EXPECT_EQ(bar.up + bar.down, 0);
    // A quarter of the height minus 2.
    EXPECT_DOUBLE_EQ(financeNetBarLengths({0.5}, 44)[0].up, 44 / 4.0 - 2);
    EXPECT_TRUE(financeNetBarLengths({}, 44).empty());
}

TEST(FinanceChartGeometry, TheRecoveryLineStepsAndAlwaysHoldsZero) {
    const QSizeF size(300, 160);
    // Fewer than two points make no line.
    EXPECT_TRUE(recoveryChartGeometry({}, size).line.empty());
    EXPECT_TRUE(recoveryChartGeometry({{0, 5}}, size).line.empty());

    // Both points share one instant, so the time span is zero and must not be divided by. Two
    // points give three on the line, because the step adds a corner between them.
    const auto sameInstant = recoveryChartGeometry({{0, -10}, {0, 10}}, size);
    ASSERT_EQ(sameInstant.line.size(), 3u);
    for (const QPointF& p : sameInstant.line)
        EXPECT_EQ(p.x(), 0) << "a vertical step at the left";

    const auto crossing = recoveryChartGeometry({{0, -1000}, {1000, 500}}, size);
    ASSERT_TRUE(crossing.zeroY);
    // The values span 1500, from -1000 to 500. Zero lies 1000 / 1500 of the height above the
    // bottom, and y grows downwards, which gives about 53.3.
    EXPECT_NEAR(*crossing.zeroY, 160 - 1000.0 / 1500 * 160, 1e-9);

    // Values that stay above zero get no zero line, yet the scale still starts at zero. The lowest
    // value, 200 of 800, sits a quarter of the way up, at y = 120, and higher values have a
    // smaller y.
    const auto above = recoveryChartGeometry({{0, 200}, {1000, 800}}, size);
    EXPECT_FALSE(above.zeroY);
    for (const QPointF& p : above.line)
        EXPECT_LE(p.y(), 160 * 0.75 + 1e-9) << "the drawn scale runs from zero";

    // A value range of zero must not be divided by either; the line then lies on the bottom edge.
    const auto zeros = recoveryChartGeometry({{0, 0}, {10, 0}, {20, 0}}, size);
    for (const QPointF& p : zeros.line)
        EXPECT_EQ(p.y(), 160);
    // No input, not even NaN or infinity, may put a coordinate that is not finite on the line.
    for (const auto& g :
         {sameInstant, crossing, above, zeros, recoveryChartGeometry({{0, NAN}, {5, INFINITY}}, size)})
        for (const QPointF& p : g.line)
            EXPECT_TRUE(std::isfinite(p.x()) && std::isfinite(p.y()));

    // The amount is built from the magnitude alone, so the sign of v is lost. A negative point has
    // to be negated afterwards, as is done for a.
    const auto point = [](double v, int day) {
        return CumulativePoint{QDateTime(QDate(2026, 1, day), QTime(12, 0)),
                               *Money::fromStored(std::fabs(v), QStringLiteral("USD"))};
    };
    auto a = point(1000, 1);
    a.cumulative = a.cumulative.negated();
    // Dividing by 100 fits a currency with two decimals, such as the dollars used here. The amount
    // is rounded to whole units first, so the division leaves no remainder.
    const auto whole = [](const Money& m) { return QString::number(m.roundedToUnits().minorUnits() / 100); };
    // The labels run from the top of the axis to the bottom. Zero gets one of its own only when
    // the values lie on both sides of it.
    EXPECT_EQ(recoveryAxisLabels({a, point(500, 2)}, whole), (QStringList{"500", "0", "-1000"}));
    EXPECT_EQ(recoveryAxisLabels({point(200, 1), point(800, 2)}, whole), (QStringList{"800", "200"}));
}

TEST(ExpansionResultDisplay, TheWordingOfAnEstimate) {
    const auto& t = AppLocalizations::ofOrTemplate();
    const auto& s = activeColorScheme();
    struct Case {
        std::optional<double> months;
        std::optional<double> cost;
        QString text;
    };
    // The limit of 240 months applies before rounding: 240.4 is already decades although it would
    // round to 240, while 239.5 is below the limit and is shown as 240. A missing cost asks for
    // the cost even when months are given, and a known cost without months means never.
    const Case cases[] = {
        {240, 1, t.expansionAboutMonths(QStringLiteral("240"))},
        {240.4, 1, t.expansionDecades()},
        {239.5, 1, t.expansionAboutMonths(QStringLiteral("240"))},
        {0, 0, t.expansionAboutMonths(QStringLiteral("0"))},
        {std::nullopt, 100, t.expansionNever()},
        {24, std::nullopt, t.expansionAddCost()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(expansionResultDisplay(s, c.months, c.cost).first, c.text);
}

TEST(ScenarioCards, TheStatusOfEachKindOfScenario) {
    const auto& t = AppLocalizations::ofOrTemplate();
    const QString usd = QStringLiteral("USD");
    // 1200 recovered at 600 a year takes two years, hence the 24 months expected below.
    ExpansionScenario planned{.id = QStringLiteral("p"),
                              .name = QStringLiteral("Hens"),
                              .oneTimeCost = 1200,
                              .annualRecurringCost = 0,
                              .annualHouseholdSavings = 600,
                              .annualExpectedSales = 0,
                              .currencyCode = usd};
    EXPECT_EQ(scenarioCardModel(planned, nullptr, std::nullopt, usd, kPlannerNow, "en").status,
              t.expansionAboutMonths(QStringLiteral("24")));
    EXPECT_FALSE(scenarioCardModel(planned, nullptr, std::nullopt, usd, kPlannerNow, "en").trackingSince);

    // Two started investments in the same domain, 300 and 100 days old. The older one comes first
    // in the ledger, and the newer one has to wait for it.
    ExpansionScenario older = planned;
    older.id = QStringLiteral("old");
    older.name = QStringLiteral("Coop");
    older.domainHint = FinanceDomain::poultry;
    older.startedAt = kPlannerNow.addDays(-300);
    ExpansionScenario newer = older;
    newer.id = QStringLiteral("new");
    newer.name = QStringLiteral("Fence");
    newer.startedAt = kPlannerNow.addDays(-100);
    DomainRecoveryLedger ledger;
    ledger.currencyCode = usd;
    // The amounts are in minor units, so these are 500.00 and 10.00 USD.
    ledger.recoveries = {{older, *Money::ofMinor(50000, usd), std::nullopt},
                         {newer, *Money::ofMinor(1000, usd), std::nullopt}};
    // Deduction makes std::optional(months) a plain copy of type optional<double>, not an optional
    // inside another.
    const auto card = [&](const ExpansionScenario& s, std::optional<double> months) {
        return scenarioCardModel(s, &ledger, std::optional(months), usd, kPlannerNow, "en");
    };
    EXPECT_EQ(card(older, 240).status, t.expansionAboutMonths(QStringLiteral("240")));
    EXPECT_TRUE(card(older, 240).footnote);
    // Past 240 months the card stops giving a number and reads the same as when no months are
    // known at all.
    EXPECT_EQ(card(older, 240.5).status, t.plannerNotTrending());
    EXPECT_EQ(card(older, std::nullopt).status, t.plannerNotTrending());
    // The 3 months are not shown: while Coop is still to be recovered, the newer card names it
    // instead.
    EXPECT_EQ(card(newer, 3).status, t.plannerRecoversAfter(QStringLiteral("Coop")));
    EXPECT_FALSE(card(newer, 3).footnote);
    EXPECT_TRUE(card(newer, 3).trackingSince);

    // Started without a domain: the estimate, never a recovery.
    ExpansionScenario loose = older;
    loose.domainHint.reset();
    // The 3 passed in is ignored. The 24 comes from the scenario's own cost and savings, 1200 and
    // 600 a year.
    EXPECT_EQ(card(loose, 3).status, t.expansionAboutMonths(QStringLiteral("24")));
    // Only planned has no start date, so it alone is a plan.
    const auto [started, plans] = partitionExpansionScenarios({planned, older, newer});
    EXPECT_EQ(started.size(), 2u);
    EXPECT_EQ(plans.size(), 1u);
}

// Runs the planner's sheets and screens in a test window, with the time held at kPlannerNow and a
// garden profile in the database.
class ExpansionScreensTest : public test::ScreenWindowTest {
protected:
    // The clock is fixed before the base setup, so whatever that creates already sees the
    // planner's time.
    void SetUp() override {
        Clock::setFixed(kPlannerNow);
        ScreenWindowTest::SetUp();
        addGardenProfile(db());
    }
    // The reverse of the setup: the window goes first, while the time is still fixed. Without the
    // reset the fixed time would carry over into later tests.
    void TearDown() override {
        ScreenWindowTest::TearDown();
        Clock::reset();
    }
    // Handling events can start data work, and finished data work can post new events, so the two
    // alternate for several rounds. The last processEvents delivers what the final drain left
    // behind.
    void settle() {
        for (int i = 0; i < 6; ++i) {
            QCoreApplication::processEvents();
            drainData();
        }
        QCoreApplication::processEvents();
    }
    std::vector<ExpansionScenario> rows() { return db().expansionScenarios().select({}, {}); }
    static QLineEdit* field(QWidget* w, const char* name) {
        return w->findChild<QLineEdit*>(QString::fromLatin1(name));
    }
    static QPushButton* button(QWidget* w, const char* name) {
        return w->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    // The window becomes the parent and so owns the sheet. setParent hides a widget, so show() has
    // to come after it.
    template <class Sheet> Sheet* shown(Sheet* sheet) {
        sheet->setParent(&m_window);
        sheet->resize(700, 1000);
        sheet->show();
        settle();
        return sheet;
    }
};

TEST_F(ExpansionScreensTest, TheScenarioSheetSavesOnceAndKeepsItsFieldsOnAFailure) {
    auto* sheet = shown(new ExpansionScenarioSheet(std::nullopt, m_container.get()));
    QSignalSpy finished(sheet, &ExpansionScenarioSheet::finished);
    field(sheet, "oneTimeCost")->setText(QStringLiteral("1.2.3"));
    EXPECT_FALSE(button(sheet, "scenarioSave")->isEnabled()) << "two points are no amount";
    field(sheet, "oneTimeCost")->setText(QStringLiteral("1200"));
    field(sheet, "householdSavings")->setText(QStringLiteral("600"));
    // The estimate follows the typed fields before anything is saved: 1200 / 600 * 12 = 24.
    EXPECT_EQ(sheet->estimateText(),
              AppLocalizations::ofOrTemplate().expansionAboutMonths(QStringLiteral("24")));
    ASSERT_TRUE(button(sheet, "scenarioSave")->isEnabled());

    db().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON expansion_scenarios BEGIN "
                                "SELECT RAISE(ABORT, 'refused'); END"));
    button(sheet, "scenarioSave")->click();
    // A refused save sends no finished signal, so the end of saving is what can be waited for.
    ASSERT_TRUE(waitFor([&] { return !sheet->isSaving(); }));
    settle();
    EXPECT_EQ(finished.count(), 0);
    // Asks whether the label would be visible if the sheet were, so the result does not depend on
    // the test window being on screen.
    EXPECT_TRUE(sheet->findChild<QLabel*>(QStringLiteral("scenarioMessage"))->isVisibleTo(sheet));
    EXPECT_EQ(field(sheet, "oneTimeCost")->text(), QStringLiteral("1200"));
    EXPECT_TRUE(rows().empty());

    db().execute(QStringLiteral("DROP TRIGGER refuse"));
    // The test handles no events between the two clicks, so the second can arrive while the first
    // save is still under way.
    button(sheet, "scenarioSave")->click();
    button(sheet, "scenarioSave")->click();
    ASSERT_TRUE(waitFor([&] { return finished.count() > 0; }));
    // Gives a second insert the time to show up before the rows are counted.
    settle();
    ASSERT_EQ(rows().size(), 1u) << "a double click writes one row";
    EXPECT_EQ(rows()[0].name, QString()) << "an empty name is kept";
    EXPECT_EQ(rows()[0].oneTimeCost, 1200.0);
    // Sales left blank are stored as missing, not as zero, and without a start the scenario
    // remains a plan.
    EXPECT_FALSE(rows()[0].annualExpectedSales);
    EXPECT_FALSE(rows()[0].startedAt);
}

TEST_F(ExpansionScreensTest, TheInvestmentSheetNeedsADomainAndNamesItsInvestmentByIt) {
    // No domain is given beforehand, so saving stays disabled until a chip is picked.
    auto* sheet = shown(new RetroactiveInvestmentSheet(std::nullopt, std::nullopt, m_container.get()));
    QSignalSpy finished(sheet, &RetroactiveInvestmentSheet::finished);
    EXPECT_FALSE(button(sheet, "investmentSave")->isEnabled());
    button(sheet, "domainChip_goat")->click();
    settle();
    ASSERT_TRUE(button(sheet, "investmentSave")->isEnabled());
    sheet->setStartDay(QDate(2025, 3, 1));
    button(sheet, "investmentSave")->click();
    ASSERT_TRUE(waitFor([&] { return finished.count() > 0; }));
    settle();
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rows()[0].name, QStringLiteral("Goats"));
    EXPECT_EQ(rows()[0].oneTimeCost, 0.0) << "a blank cost leaves nothing to recover";
    // Only a day is chosen; it is stored as noon of that day.
    EXPECT_EQ(rows()[0].startedAt, QDateTime(QDate(2025, 3, 1), QTime(12, 0)));
    // A new investment counts its savings as last revised on its start, not on the day it was
    // entered.
    EXPECT_EQ(rows()[0].savingsRevisedAt, rows()[0].startedAt);
}

TEST_F(ExpansionScreensTest, ThePlannerShowsTabsOnceThereIsAScenarioAndOpensADomainsSheetOnce) {
    auto* screen = showRoot(new ExpansionPlannerScreen(std::nullopt, m_container.get()));
    ASSERT_TRUE(waitFor([&] { return screen->state() == QStringLiteral("empty"); }));
    EXPECT_FALSE(screen->tabsShown());

    // Written while the planner is already open and without invalidating anything, so the screen
    // has to notice the new row by itself.
    ExpansionScenarioService(db(), QTimeZone("Europe/Berlin"))
        .insert(QStringLiteral("hens"), QStringLiteral("USD"),
                {.name = QStringLiteral("Hens"),
                 .oneTimeCost = *Money::parse(QStringLiteral("1200"), QStringLiteral("USD")),
                 .annualHouseholdSavings = Money::parse(QStringLiteral("600"), QStringLiteral("USD"))});
    ASSERT_TRUE(waitFor([&] { return screen->state() == QStringLiteral("list"); }));
    EXPECT_TRUE(screen->tabsShown());
    // Tab 0 holds the started scenarios and tab 1 the plans. This one has no start date.
    EXPECT_TRUE(screen->cards(0).empty());
    ASSERT_EQ(screen->cards(1).size(), 1u);
    EXPECT_EQ(screen->cards(1)[0].status,
              AppLocalizations::ofOrTemplate().expansionAboutMonths(QStringLiteral("24")));

    // Opened for a domain that has no scenario yet, the planner brings up the investment sheet by
    // itself. Settling before the count gives a repeated opening the chance to show.
    auto* forGoats = new ExpansionPlannerScreen(FinanceDomain::goat, m_container.get());
    m_navigator->push(forGoats);
    ASSERT_TRUE(waitFor([&] { return m_window.findChild<RetroactiveInvestmentSheet*>() != nullptr; }));
    settle();
    EXPECT_EQ(m_window.findChildren<RetroactiveInvestmentSheet*>().size(), 1);
}

TEST_F(ExpansionScreensTest, TheFinanceCardCountsTheScopeAndNamesTheLatestCrossing) {
    const auto entry = [&](const char* id, FinanceEntryType type, double amount, const QDateTime& at,
                           std::optional<FinanceDomain> domain) {
        db().financeEntries().insert(FinanceEntriesCompanion{.id = QString::fromLatin1(id),
                                                             .entryType = type,
                                                             .amount = amount,
                                                             .currencyCode = QStringLiteral("USD"),
                                                             .occurredAt = at,
                                                             .category = FinanceCategory::feed,
                                                             .domainTag = domain,
                                                             .createdAt = at,
                                                             .updatedAt = at});
    };
    // Bees turn positive in March and poultry on 18 May, so poultry is the latest crossing. The
    // feed expense has no domain but still counts in the month: 20.45 - 5 = 15.45.
    entry("bees", FinanceEntryType::sale, 30, kPlannerNow.addDays(-60), FinanceDomain::bees);
    entry("hens", FinanceEntryType::sale, 20.45, kPlannerNow.addDays(-2), FinanceDomain::poultry);
    entry("feed", FinanceEntryType::expense, 5, kPlannerNow.addDays(-1), std::nullopt);
    auto* card = new FinanceChartCard(m_container.get(), &m_window);
    card->resize(700, 300);
    card->show();
    // The bars and the note are waited for separately, as they need not arrive together.
    ASSERT_TRUE(waitFor([&] { return card->barValues().size() == 6; }));
    ASSERT_TRUE(waitFor([&] { return !card->noteText().isEmpty(); }));
    // The cents the Finances screen shows for the same month.
    EXPECT_EQ(card->netText(), AppLocalizations::ofOrTemplate().financeCardNet(QStringLiteral("15.45 USD")));
    // The last bar is the current month.
    EXPECT_DOUBLE_EQ(card->barValues().back(), 15.45);
    EXPECT_TRUE(card->noteText().startsWith(QStringLiteral("Poultry paid for itself")))
        << card->noteText().toStdString();
}

TEST_F(ExpansionScreensTest, TheLedgerCanCountWhatInvestmentsHaveNotYetEarnedBack) {
    const auto entry = [&](const char* id, FinanceEntryType type, double amount, const QDateTime& at) {
        db().financeEntries().insert(FinanceEntriesCompanion{.id = QString::fromLatin1(id),
                                                             .entryType = type,
                                                             .amount = amount,
                                                             .currencyCode = QStringLiteral("USD"),
                                                             .occurredAt = at,
                                                             .category = FinanceCategory::feed,
                                                             .domainTag = FinanceDomain::goat,
                                                             .createdAt = at,
                                                             .updatedAt = at});
    };
    // The goats' own result for the year is 500 - 200 = 300, the figure expected once the unpaid
    // part is switched off.
    entry("milk", FinanceEntryType::sale, 500, kPlannerNow.addDays(-30));
    entry("hay", FinanceEntryType::expense, 200, kPlannerNow.addDays(-20));
    ExpansionScenarioService scenarios(db(), QTimeZone("Europe/Berlin"));
    // A failed ASSERT returns from the lambda only, and works here because the lambda returns
    // nothing. The test itself would carry on.
    const auto invest = [&](const char* id, const char* cost, const QDateTime& start) {
        ASSERT_TRUE(
            scenarios.insert(QString::fromLatin1(id), QStringLiteral("USD"),
                             {.name = QString::fromLatin1(id),
                              .domain = FinanceDomain::goat,
                              .oneTimeCost = *Money::parse(QString::fromLatin1(cost), QStringLiteral("USD")),
                              .startedAt = start}));
    };
    // Before the year: 400 still to recover on 1 January; inside it: 300 more.
    invest("Goat barn", "400", QDateTime(QDate(2025, 6, 1), QTime(12, 0)));
    invest("Milking stand", "300", QDateTime(QDate(2026, 3, 1), QTime(12, 0)));
    auto* screen = showRoot(new FinanceReportScreen(m_container.get()));
    // Looked up again on each call, since a rebuild may replace the row and leave an older pointer
    // dangling.
    const auto highlights = [&] {
        return screen->findChild<QPushButton*>(QStringLiteral("ledgerDomainRow"));
    };
    ASSERT_TRUE(waitFor([&] {
        auto* caption = screen->findChild<QLabel*>(QStringLiteral("ledgerUnpaidCaption"));
        return highlights() && caption;
    }));
    settle();
    // Fetched anew after settling, for the same reason as the row.
    auto* caption = screen->findChild<QLabel*>(QStringLiteral("ledgerUnpaidCaption"));
    // U+2066 and U+2069 are invisible marks that isolate text direction. They are taken out so
    // that amounts compare as plain text.
    const QString text = caption->text().remove(QChar(0x2066)).remove(QChar(0x2069));
    // 400 + 300 is still to be earned back, and the caption names both investments.
    EXPECT_TRUE(text.contains(QStringLiteral("700.00 USD"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Goat barn")) && text.contains(QStringLiteral("Milking stand")));
    QStringList amounts;
    for (QLabel* l : highlights()->findChildren<QLabel*>())
        amounts << l->text().remove(QChar(0x2066)).remove(QChar(0x2069));
    // 300 earned minus 700 unpaid gives -400.
    EXPECT_TRUE(amounts.contains(QStringLiteral("-400.00 USD"))) << amounts.join(u'|').toStdString();

    // Off: the plain net, no caption.
    auto* toggle = screen->findChild<QAbstractButton*>(QStringLiteral("ledgerIncludeUnpaid"));
    ASSERT_TRUE(toggle);
    toggle->click();
    ASSERT_TRUE(waitFor([&] { return !screen->findChild<QLabel*>(QStringLiteral("ledgerUnpaidCaption")); }));
    settle();
    // The list still holds the texts from before the toggle. Its contains() compares whole
    // entries, so -300.00 USD would not pass for 300.00 USD.
    amounts.clear();
    for (QLabel* l : highlights()->findChildren<QLabel*>())
        amounts << l->text().remove(QChar(0x2066)).remove(QChar(0x2069));
    EXPECT_TRUE(amounts.contains(QStringLiteral("300.00 USD"))) << amounts.join(u'|').toStdString();
}

// The time the break-evens take is measured by the expansion planner's benchmark.
TEST_F(ExpansionScreensTest, AnInsertWithThePlannerOpenIsFollowedInTwoRebuildsAtMost) {
    // An investment of 100 with no income since its start, so the card begins as not trending.
    ExpansionScenarioService(db(), QTimeZone("Europe/Berlin"))
        .insert(QStringLiteral("coop"), QStringLiteral("USD"),
                {.name = QStringLiteral("Coop"),
                 .domain = FinanceDomain::poultry,
                 .oneTimeCost = *Money::parse(QStringLiteral("100"), QStringLiteral("USD")),
                 .startedAt = kPlannerNow.addDays(-30)});
    auto* screen = showRoot(new ExpansionPlannerScreen(std::nullopt, m_container.get()));
    ASSERT_TRUE(
        waitFor([&] { return screen->state() == QStringLiteral("list") && !screen->cards(0).empty(); }));
    settle();
    const auto& t = AppLocalizations::ofOrTemplate();
    ASSERT_TRUE(waitFor([&] { return screen->cards(0)[0].status == t.plannerNotTrending(); }));
    // Read only after the first load has come to rest; otherwise the rebuilds of opening the
    // screen would count as well.
    const int before = screen->rebuilds();
    // A sale of 100 after the start covers the cost of 100 exactly, which is enough to be paid
    // off.
    db().financeEntries().insert(FinanceEntriesCompanion{.id = QStringLiteral("eggs"),
                                                         .entryType = FinanceEntryType::sale,
                                                         .amount = 100,
                                                         .currencyCode = QStringLiteral("USD"),
                                                         .occurredAt = kPlannerNow.addDays(-1),
                                                         .category = FinanceCategory::eggSale,
                                                         .domainTag = FinanceDomain::poultry,
                                                         .createdAt = kPlannerNow,
                                                         .updatedAt = kPlannerNow});
    ASSERT_TRUE(waitFor([&] { return screen->cards(0)[0].status.startsWith(QStringLiteral("Paid off")); }));
    // The status may already be right after the first rebuild. Settling lets later ones happen, so
    // that they are counted too.
    settle();
    // The ledger and the months remaining arrive together or one after the other: at most a
    // rebuild each.
    EXPECT_LE(screen->rebuilds() - before, 2);
}

TEST_F(ExpansionScreensTest, Screenshots) {
    const QString folder = test::screenshotFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "VD_SCREENSHOTS is not set";
    const auto entry = [&](const char* id, FinanceEntryType type, double amount, int daysAgo) {
        const QDateTime at = kPlannerNow.addDays(-daysAgo);
        db().financeEntries().insert(FinanceEntriesCompanion{.id = QString::fromLatin1(id),
                                                             .entryType = type,
                                                             .amount = amount,
                                                             .currencyCode = QStringLiteral("USD"),
                                                             .occurredAt = at,
                                                             .category = FinanceCategory::eggSale,
                                                             .domainTag = FinanceDomain::poultry,
                                                             .createdAt = at,
                                                             .updatedAt = at});
    };
    // Every third entry, starting with the first, is an expense, and the rest are sales. Amounts
    // run from 40 to 117 and ages from 20 to 295 days, so the oldest entry still falls after the
    // coop's start 300 days ago. The temporary byte array lives until the call returns, and entry
    // copies the id into a QString before that.
    for (int i = 0; i < 12; ++i)
        entry(QByteArray::number(i).prepend("e").constData(),
              i % 3 ? FinanceEntryType::sale : FinanceEntryType::expense, 40 + i * 7, 20 + i * 25);
    ExpansionScenarioService scenarios(db(), QTimeZone("Europe/Berlin"));
    const auto usd = [](const char* t) {
        return *Money::parse(QString::fromLatin1(t), QStringLiteral("USD"));
    };
    // Two started poultry investments fill the active tab and the break-even page. The bees have
    // no start date and so fill the planned tab.
    scenarios.insert(QStringLiteral("coop"), QStringLiteral("USD"),
                     {.name = QStringLiteral("Chicken coop"),
                      .domain = FinanceDomain::poultry,
                      .oneTimeCost = usd("400"),
                      .annualHouseholdSavings = usd("120"),
                      .startedAt = kPlannerNow.addDays(-300)});
    scenarios.insert(QStringLiteral("run"), QStringLiteral("USD"),
                     {.name = QStringLiteral("Covered run"),
                      .domain = FinanceDomain::poultry,
                      .oneTimeCost = usd("250"),
                      .startedAt = kPlannerNow.addDays(-100)});
    scenarios.insert(QStringLiteral("bees"), QStringLiteral("USD"),
                     {.name = QStringLiteral("Two hives"),
                      .domain = FinanceDomain::bees,
                      .oneTimeCost = usd("600"),
                      .annualExpectedSales = usd("300")});
    // Language, default locale and layout direction are set before the screens are built, and each
    // round builds new ones, so no text from the previous language is left in them. Arabic shows
    // the mirrored layout.
    for (const char* language : {"en", "ar"}) {
        LocalizationScope::install(QString::fromLatin1(language));
        QLocale::setDefault(QLocale(QString::fromLatin1(language)));
        m_window.setLayoutDirection(QLatin1String(language) == QLatin1String("ar") ? Qt::RightToLeft
                                                                                   : Qt::LeftToRight);
        test::ScreenshotLooks looks{folder, &m_window, m_navigator, [this] { settle(); },
                                    QString::fromLatin1(language)};
        auto* planner = showRoot(new ExpansionPlannerScreen(std::nullopt, m_container.get()));
        ASSERT_TRUE(waitFor([&] { return planner->state() == QStringLiteral("list"); }));
        settle();
        looks.shoot(&m_window, QStringLiteral("planner-active"));
        // Switches to the plans without loading anything new, so no wait is needed before the
        // picture.
        planner->setCurrentTab(1);
        looks.shoot(&m_window, QStringLiteral("planner-planned"));
        auto* breakeven = showRoot(new DomainBreakevenScreen(FinanceDomain::poultry, m_container.get()));
        ASSERT_TRUE(waitFor([&] { return breakeven->state() == QStringLiteral("content"); }));
        settle();
        looks.shoot(&m_window, QStringLiteral("breakeven-investments"));
        auto* hub = showRoot(new ReportsHubScreen(m_container.get()));
        ASSERT_TRUE(waitFor([&] { return hub->state() == QStringLiteral("content"); }));
        settle();
        looks.shoot(&m_window, QStringLiteral("insights-finance-card"));
        // The three sheets are all created before the first one is shown. Both lookups rely on the
        // bees scenario inserted above, as their results are dereferenced unchecked.
        for (QWidget* sheet : std::initializer_list<QWidget*>{
                 new ExpansionScenarioSheet(*scenarios.find(QStringLiteral("bees")), m_container.get()),
                 new RetroactiveInvestmentSheet(FinanceDomain::goat, std::nullopt, m_container.get()),
                 new StartTrackingSheet(*scenarios.find(QStringLiteral("bees")), m_container.get())}) {
            auto* page = new Page(QString());
            auto* scroll = new QScrollArea(page);
            scroll->setWidgetResizable(true);
            // The scroll area takes ownership of the sheet, so it goes away with its page.
            scroll->setWidget(sheet);
            page->setBody(scroll);
            showRoot(page);
            settle();
            // The picture is named after the sheet's object name, read while its page is still the
            // root.
            looks.shoot(&m_window, sheet->objectName());
        }
    }
    // The language and the default locale apply to the whole process, so they are put back to
    // English for the tests that follow.
    LocalizationScope::install(QStringLiteral("en"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    m_window.setLayoutDirection(Qt::LeftToRight);
}

} // namespace
} // namespace vd
