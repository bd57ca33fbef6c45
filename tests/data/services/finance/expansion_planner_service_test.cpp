#include "data/services/finance/expansion_planner_service.h"

#include "data/errors.h"
#include "data/services/finance/expansion_scenario_service.h"
#include "data/services/finance/finance_test_rows.h"
#include "data/services/finance/public/scenario_payback.h"
#include "platform/clock.h"
#include "support/garden_rows.h"
#include "support/local_zone.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;
using E = FinanceEntryType;
using D = FinanceDomain;

class ExpansionPlannerTest : public ::testing::Test {
protected:
    void SetUp() override {
        addGardenProfile(db());
        addProperty(db(), QStringLiteral("home"));
        addProperty(db(), QStringLiteral("farm"));
    }
    GardenDatabase& db() { return temp.db(); }
    ExpansionPlannerService planner(const char* currency = "USD") const {
        return ExpansionPlannerService(temp.db(), place, QString::fromLatin1(currency));
    }
    ExpansionScenarioService scenarios() const { return ExpansionScenarioService(temp.db(), place); }
    QDateTime noon(int y, int m, int d) const { return QDateTime(QDate(y, m, d), QTime(12, 0), place); }
    QDateTime daysAgo(int days) const {
        const QDateTime now = Clock::now().toTimeZone(place);
        return QDateTime(now.date().addDays(-days), now.time(), place);
    }
    void add(const char* id, E type, double amount, const QDateTime& at, D domain = D::poultry,
             std::optional<QString> property = std::nullopt, const char* currency = "USD",
             QDateTime created = QDateTime::fromSecsSinceEpoch(1'700'000'000)) {
        addLedgerRow(db(), {.id = QString::fromLatin1(id),
                            .type = type,
                            .amount = amount,
                            .at = at,
                            .currency = QString::fromLatin1(currency),
                            .domain = domain,
                            .propertyId = property,
                            .createdAt = created});
    }
    Money usd(const char* text) const {
        return *Money::parse(QString::fromLatin1(text), QStringLiteral("USD"));
    }
    void invest(const char* id, double cost, const QDateTime& start,
                std::optional<double> savings = std::nullopt, D domain = D::poultry,
                const char* currency = "USD") {
        ExpansionScenarioDraft draft{.name = QString::fromLatin1(id),
                                     .domain = domain,
                                     .oneTimeCost = *Money::fromStored(cost, QString::fromLatin1(currency)),
                                     .startedAt = start};
        if (savings)
            draft.annualHouseholdSavings = Money::fromStored(*savings, QString::fromLatin1(currency));
        ASSERT_TRUE(scenarios().insert(QString::fromLatin1(id), QString::fromLatin1(currency), draft));
    }
    static std::vector<QString> fixedPoints(const std::vector<CumulativePoint>& points) {
        std::vector<QString> out;
        for (const auto& p : points)
            out.push_back(p.cumulative.toFixedText());
        return out;
    }

    void moveClock(const QDateTime& now) {
        clock.reset();
        clock = std::make_unique<ScopedClock>(now);
    }

    mutable TempDatabase temp;
    QTimeZone place{"Europe/Berlin"};
    std::unique_ptr<ScopedClock> clock = std::make_unique<ScopedClock>(
        QDateTime(QDate(2026, 5, 20), QTime(10, 0), QTimeZone("Europe/Berlin")));
};

// Past break-even only while the running net is at or above zero, dated from its last rise out
// of the red.
TEST_F(ExpansionPlannerTest, TheRunningNetCrossesWhereItLastComesBackToZero) {
    struct Case {
        const char* name;
        std::vector<std::tuple<E, double, int>> entries; // type, amount, day of January
        std::vector<const char*> points;
        std::optional<int> crossedDay;
    };
    const Case cases[] = {
        {"no entries", {}, {}, std::nullopt},
        {"zero counts as even",
         {{E::expense, 100, 1}, {E::sale, 60, 2}, {E::sale, 40, 3}},
         {"-100.00", "-40.00", "0.00"},
         3},
        {"sale 50, then expense 80: in the red, no crossing",
         {{E::sale, 50, 1}, {E::expense, 80, 2}},
         {"50.00", "-30.00"},
         std::nullopt},
        {"never below zero crosses at the first entry",
         {{E::sale, 50, 1}, {E::sale, 10, 2}},
         {"50.00", "60.00"},
         1},
        {"back above zero later crosses on that day",
         {{E::sale, 50, 1}, {E::expense, 80, 2}, {E::sale, 40, 3}},
         {"50.00", "-30.00", "10.00"},
         3},
        {"the last rise out of the red counts",
         {{E::expense, 10, 1}, {E::sale, 20, 2}, {E::expense, 20, 3}, {E::sale, 10, 4}, {E::sale, 5, 5}},
         {"-10.00", "10.00", "-10.00", "0.00", "5.00"},
         4},
        {"crossed once, then back in the red",
         {{E::expense, 100, 1}, {E::sale, 100, 2}, {E::expense, 40, 3}},
         {"-100.00", "0.00", "-40.00"},
         std::nullopt},
        {"binary steps do not hide the crossing",
         {{E::expense, 0.1, 1}, {E::expense, 0.2, 2}, {E::sale, 0.3, 3}},
         {"-0.10", "-0.30", "0.00"},
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db().execute(QStringLiteral("DELETE FROM finance_entries"));
        int n = 0;
        for (const auto& [type, amount, day] : c.entries)
            add(QByteArray::number(++n).constData(), type, amount, noon(2026, 1, day));
        const DomainBreakeven b = planner().cumulativeNetForDomain(D::poultry);
        std::vector<QString> wantTexts;
        for (const char* p : c.points)
            wantTexts.push_back(QString::fromLatin1(p));
        EXPECT_EQ(fixedPoints(b.points), wantTexts);
        EXPECT_EQ(b.crossedAt, c.crossedDay ? std::optional(noon(2026, 1, *c.crossedDay)) : std::nullopt);
        EXPECT_EQ(b.netToDate.toFixedText(),
                  c.points.empty() ? QStringLiteral("0.00") : QString::fromLatin1(c.points.back()));
    }
}

TEST_F(ExpansionPlannerTest, ALocationCountsOnlyItsOwnEntriesAndOneCurrency) {
    add("home", E::sale, 10, noon(2026, 1, 1), D::poultry, QStringLiteral("home"));
    add("farm", E::sale, 20, noon(2026, 1, 2), D::poultry, QStringLiteral("farm"));
    add("shared", E::sale, 40, noon(2026, 1, 3));
    add("eur", E::sale, 80, noon(2026, 1, 4), D::poultry, QStringLiteral("home"), "EUR");
    const auto home = planner().cumulativeNetForDomain(D::poultry, QStringLiteral("home"));
    EXPECT_EQ(home.netToDate.toFixedText(), QStringLiteral("10.00"));
    EXPECT_EQ(home.leftOutRows, 1);
    EXPECT_EQ(planner().cumulativeNetForDomain(D::poultry).netToDate.toFixedText(), QStringLiteral("70.00"));
    // A scenario belongs to every location.
    invest("coop", 5, noon(2026, 1, 1));
    EXPECT_TRUE(planner().startedScenarioForDomain(D::poultry));
    EXPECT_EQ(planner().domainRecoveryLedger(D::poultry, QStringLiteral("farm")).recoveries.size(), 1u);
}

TEST_F(ExpansionPlannerTest, EveryDomainIsReadOnceInTheOrderMet) {
    add("bees", E::sale, 5, noon(2026, 1, 1), D::bees);
    add("hens", E::expense, 5, noon(2026, 1, 2), D::poultry);
    add("more-bees", E::sale, 5, noon(2026, 1, 3), D::bees);
    invest("goats", 100, noon(2026, 1, 5), std::nullopt, D::goat);
    const auto all = planner().allDomainBreakevens();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].breakeven.domain, D::bees);
    EXPECT_EQ(all[0].breakeven.points.size(), 2u);
    EXPECT_EQ(all[1].breakeven.domain, D::poultry);
    EXPECT_EQ(all[2].breakeven.domain, D::goat);
    EXPECT_FALSE(all[2].crossedAtWithSavings);
}

class ExpansionSavingsZones : public InEveryZone<ExpansionPlannerTest> {
protected:
    void SetUp() override {
        place = QTimeZone(GetParam());
        // A May morning: 183 days back crosses the March change where a place has one.
        moveClock(QDateTime(QDate(2026, 5, 20), QTime(9, 30), place));
        ExpansionPlannerTest::SetUp();
    }
};

TEST_P(ExpansionSavingsZones, SavingsCountCalendarDaysSoAClockChangeLosesNone) {
    invest("hens", 600, daysAgo(183), 1200);
    const auto with = planner().breakevenWithSavings(D::poultry);
    EXPECT_EQ(with.crossedAtWithSavings, Clock::now());
    const auto scenario = *planner().startedScenarioForDomain(D::poultry);
    // 100 × 183 / 30.4375 = 601.23
    EXPECT_EQ(savingsCreditAsOf(scenario, Clock::now(), place).toFixedText(), QStringLiteral("601.23"));
    // One minute short of the 183rd day: 182 days.
    EXPECT_EQ(savingsCreditAsOf(scenario, Clock::now().addSecs(-60), place).toFixedText(),
              QStringLiteral("597.95"));

    db().execute(QStringLiteral("DELETE FROM expansion_scenarios"));
    invest("hens", 600, daysAgo(180), 1200);
    EXPECT_FALSE(planner().breakevenWithSavings(D::poultry).crossedAtWithSavings);
}
VD_IN_EVERY_ZONE(ExpansionSavingsZones);

TEST_F(ExpansionPlannerTest, ADomainDoesNotPayForAnInvestmentBeforeItWasMade) {
    add("early", E::sale, 1000, noon(2026, 1, 5));
    add("later", E::sale, 10, noon(2026, 4, 1));
    invest("coop", 600, noon(2026, 3, 1));
    const auto with = planner().breakevenWithSavings(D::poultry);
    EXPECT_EQ(with.breakeven.crossedAt, noon(2026, 1, 5));
    EXPECT_EQ(with.crossedAtWithSavings, noon(2026, 3, 1));
}

TEST_F(ExpansionPlannerTest, ARevisionOfTheSavingsFreezesWhatWasEarned) {
    const QDateTime start = noon(2026, 1, 1);
    invest("hens", 0, start, 1200);
    moveClock(start.addDays(100));
    auto row = *scenarios().find(QStringLiteral("hens"));
    ExpansionScenarioDraft draft{.name = row.name,
                                 .domain = row.domainHint,
                                 .oneTimeCost = usd("0"),
                                 .annualHouseholdSavings = usd("0"),
                                 .startedAt = row.startedAt};
    scenarios().updateInvestment(QStringLiteral("hens"), draft);
    row = *scenarios().find(QStringLiteral("hens"));
    // 100 × 100 / 30.4375 = 328.54
    EXPECT_EQ(row.savingsAccruedBeforeRevision, 328.54);
    EXPECT_EQ(row.savingsRevisedAt, start.addDays(100));
    EXPECT_EQ(savingsCreditAsOf(row, start.addDays(300), place).toFixedText(), QStringLiteral("328.54"));

    // Unchanged savings leave the frozen part alone; blank then 0 is a change.
    moveClock(start.addDays(200));
    scenarios().updateInvestment(QStringLiteral("hens"), draft);
    EXPECT_EQ(scenarios().find(QStringLiteral("hens"))->savingsRevisedAt, start.addDays(100));
    draft.annualHouseholdSavings.reset();
    scenarios().updatePlan(QStringLiteral("hens"), draft);
    EXPECT_EQ(scenarios().find(QStringLiteral("hens"))->savingsRevisedAt, start.addDays(200));
    draft.annualHouseholdSavings = usd("0");
    moveClock(start.addDays(210));
    scenarios().updatePlan(QStringLiteral("hens"), draft);
    EXPECT_EQ(scenarios().find(QStringLiteral("hens"))->savingsRevisedAt, start.addDays(210));
}

TEST_F(ExpansionPlannerTest, TheLedgerPaysIncomeIntoInvestmentsOldestFirst) {
    invest("A", 100, noon(2026, 1, 10));
    invest("B", 50, noon(2026, 3, 10));
    add("sale", E::sale, 120, noon(2026, 4, 10));
    auto ledger = planner().domainRecoveryLedger(D::poultry);
    ASSERT_EQ(ledger.recoveries.size(), 2u);
    EXPECT_EQ(ledger.recoveries[0].paidBackAt, noon(2026, 4, 10));
    EXPECT_EQ(ledger.recoveries[1].remaining.toFixedText(), QStringLiteral("30.00"));
    EXPECT_EQ(fixedPoints(ledger.points),
              (std::vector<QString>{QStringLiteral("-100.00"), QStringLiteral("-150.00"),
                                    QStringLiteral("-30.00")}));
    ASSERT_TRUE(ledger.active());
    EXPECT_EQ(ledger.active()->scenario.id, QStringLiteral("B"));
    EXPECT_EQ(ledger.totalRemaining().toFixedText(), QStringLiteral("30.00"));
    EXPECT_FALSE(ledger.crossedAt());

    add("feed", E::expense, 10, noon(2026, 5, 1));
    ledger = planner().domainRecoveryLedger(D::poultry);
    EXPECT_EQ(ledger.recoveries[1].remaining.toFixedText(), QStringLiteral("40.00"));
    // As of March, B has not started yet.
    EXPECT_EQ(planner().domainRecoveryLedger(D::poultry, std::nullopt, noon(2026, 2, 1)).recoveries.size(),
              1u);

    add("eggs", E::sale, 40, noon(2026, 5, 2));
    ledger = planner().domainRecoveryLedger(D::poultry);
    EXPECT_EQ(ledger.crossedAt(), noon(2026, 5, 2));
    EXPECT_FALSE(ledger.active());
    // Paid back: a later expense reopens nothing.
    add("late", E::expense, 500, noon(2026, 5, 3));
    EXPECT_TRUE(planner().domainRecoveryLedger(D::poultry).totalRemaining().isZero());
}

TEST_F(ExpansionPlannerTest, AnEntryBeforeEveryInvestmentIsNoBreakEvenWhileMoneyRemains) {
    add("early", E::sale, 30, noon(2026, 1, 1));
    invest("coop", 100, noon(2026, 2, 1));
    const auto ledger = planner().domainRecoveryLedger(D::poultry);
    EXPECT_EQ(ledger.points.front().cumulative.toFixedText(), QStringLiteral("0.00"));
    EXPECT_FALSE(ledger.crossedAt());
    EXPECT_EQ(ledger.totalRemaining().toFixedText(), QStringLiteral("100.00"));
}

TEST_F(ExpansionPlannerTest, AnInvestmentOpensBeforeASaleOfTheSameTime) {
    invest("coop", 100, noon(2026, 2, 1));
    add("same", E::sale, 40, noon(2026, 2, 1));
    EXPECT_EQ(planner().domainRecoveryLedger(D::poultry).totalRemaining().toFixedText(),
              QStringLiteral("60.00"));
}

TEST_F(ExpansionPlannerTest, EqualStartsTakeTheOrderTheyWereCreatedIn) {
    invest("first", 10, noon(2026, 2, 1));
    db().execute(QStringLiteral("UPDATE expansion_scenarios SET created_at = 100 WHERE id = 'first'"));
    invest("second", 20, noon(2026, 2, 1));
    db().execute(QStringLiteral("UPDATE expansion_scenarios SET created_at = 200 WHERE id = 'second'"));
    const auto ledger = planner().domainRecoveryLedger(D::poultry);
    ASSERT_EQ(ledger.recoveries.size(), 2u);
    EXPECT_EQ(ledger.recoveries[0].scenario.id, QStringLiteral("first"));
    EXPECT_EQ(planner().startedScenarioForDomain(D::poultry)->id, QStringLiteral("second"));
}

TEST_F(ExpansionPlannerTest, MonthsRemainingFollowTheRecentNet) {
    struct Case {
        const char* name;
        int startedDaysAgo;
        double recentNet;
        std::optional<double> months;
    };
    const Case cases[] = {
        {"a year of history, 182 days counted", 365, 300, 500.0 / (300.0 / (182 / 30.4375))},
        {"nothing earned", 365, 0, std::nullopt},
        {"started under a day ago", 0, 300, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db().execute(QStringLiteral("DELETE FROM finance_entries"));
        db().execute(QStringLiteral("DELETE FROM expansion_scenarios"));
        const QDateTime start = c.startedDaysAgo ? daysAgo(c.startedDaysAgo) : Clock::now().addSecs(-3600);
        invest("coop", 500 + c.recentNet + 200, start);
        add("old", E::sale, 200, start.addSecs(60));
        if (c.recentNet > 0)
            add("recent", E::sale, c.recentNet, Clock::now().addSecs(-120));
        const auto months = planner().monthsRemainingForActive(D::poultry);
        ASSERT_EQ(months.has_value(), c.months.has_value());
        if (months) {
            EXPECT_NEAR(*months, *c.months, 1e-9);
        }
    }
}

TEST_F(ExpansionPlannerTest, PaybackEstimatesFromTheFourFigures) {
    EXPECT_EQ(paybackMonthsOf(1200, 0, 600, 0), 24.0);
    EXPECT_EQ(paybackMonthsOf(0, std::nullopt, 120, std::nullopt), 0.0);
    EXPECT_FALSE(paybackMonthsOf(100, 50, 30, 20));
    EXPECT_FALSE(paybackMonthsOf(std::nullopt, 0, 600, 0));
}

TEST_F(ExpansionPlannerTest, ScenarioWritesAreOneRowOneTombstoneAndRefusedWholly) {
    ExpansionScenarioDraft draft{
        .name = QStringLiteral("Hens"), .domain = D::poultry, .oneTimeCost = usd("240")};
    EXPECT_TRUE(scenarios().insert(QStringLiteral("s1"), QStringLiteral("USD"), draft));
    EXPECT_FALSE(scenarios().insert(QStringLiteral("s1"), QStringLiteral("USD"), draft)) << "a second SAVE";
    EXPECT_EQ(db().expansionScenarios().select({}, {}).size(), 1u);
    scenarios().startTracking(QStringLiteral("s1"), D::bees, noon(2026, 3, 1));
    const auto started = *scenarios().find(QStringLiteral("s1"));
    EXPECT_EQ(started.domainHint, D::bees);
    EXPECT_EQ(started.savingsRevisedAt, noon(2026, 3, 1));
    EXPECT_EQ(started.oneTimeCost, 240.0);

    EXPECT_TRUE(scenarios().remove(QStringLiteral("s1")));
    EXPECT_FALSE(scenarios().find(QStringLiteral("s1")));
    EXPECT_EQ(
        db().select(QStringLiteral("SELECT 1 FROM deleted_rows WHERE entity_table = 'expansion_scenarios' "
                                   "AND row_id = 's1'"))
            .size(),
        1u);
    EXPECT_THROW(scenarios().updatePlan(QStringLiteral("s1"), draft), StateError);

    db().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON expansion_scenarios BEGIN "
                                "SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_ANY_THROW(scenarios().insert(QStringLiteral("s2"), QStringLiteral("USD"), draft));
    EXPECT_TRUE(db().expansionScenarios().select({}, {}).empty());
}

} // namespace
} // namespace vd
