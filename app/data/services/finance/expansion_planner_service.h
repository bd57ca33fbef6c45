#pragma once

#include "data/enums.h"
#include "data/helpers/money.h"
#include "data/helpers/money_totals.h"
#include "data/tables/expansion_scenarios_table.h"

#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// One step of a running net: the sum after an entry (or an investment event), at its time.
struct CumulativePoint {
    QDateTime date;
    Money cumulative{QStringLiteral("USD")};
    bool operator==(const CumulativePoint&) const = default;
};

// The running net of one finance domain, a point per entry, oldest first, in one currency.
struct DomainBreakeven {
    FinanceDomain domain = FinanceDomain::plants;
    std::vector<CumulativePoint> points{};
    // The first time the net came back to zero or above; none while it never did.
    std::optional<QDateTime> crossedAt{};
    Money netToDate{QStringLiteral("USD")};
    // The domain's net in every other currency, not counted above.
    MoneyTotals notConverted{};
    // Rows of other currencies (or unreadable amounts) left out of the figures.
    int leftOutRows = 0;
};

// The same ledger with the domain's newest started investment: its cost taken away from its start
// on, and the household savings it brings credited month by month.
struct DomainBreakevenWithSavings {
    DomainBreakeven breakeven{};
    std::optional<QDateTime> crossedAtWithSavings{};
};

struct InvestmentRecovery {
    ExpansionScenario scenario{};
    // What is still to recover, never below zero.
    Money remaining{QStringLiteral("USD")};
    // The time of the entry that finished paying it back.
    std::optional<QDateTime> paidBackAt{};
};

// A domain's income paid into its started investments, oldest first.
struct DomainRecoveryLedger {
    std::vector<InvestmentRecovery> recoveries{};
    QDateTime asOf{};
    QString currencyCode = QStringLiteral("USD");
    // Minus the total still to recover after each event.
    std::vector<CumulativePoint> points{};
    // Entries and investments of other currencies left out.
    int leftOutRows = 0;

    // The first recovery not yet paid back.
    const InvestmentRecovery* active() const;
    Money totalRemaining() const;
    // When the domain paid for what was put into it: none while anything remains at `asOf`.
    std::optional<QDateTime> crossedAt() const;
};

// One tagged ledger row as the planner reads it: the signed amount (sales positive).
struct PlannerEntry {
    FinanceDomain domain = FinanceDomain::plants;
    QDateTime at{};
    Money signedAmount{QStringLiteral("USD")};
};

// What one call reads: the tagged entries of the scope in time order (ties: creation, id), those
// of the counted currency and how many rows of others were left out, and the started scenarios.
struct PlannerRows {
    QString currencyCode = QStringLiteral("USD");
    std::vector<PlannerEntry> entries{};
    // Entries of other currencies, not counted in the figures.
    std::vector<PlannerEntry> otherEntries{};
    // Per domain, rows left out (another currency or an unreadable amount).
    std::vector<std::pair<FinanceDomain, int>> leftOut{};
    // Started scenarios by start, ties in creation order.
    std::vector<ExpansionScenario> started{};
    int leftOutFor(FinanceDomain domain) const;
};

// The credit a started scenario's household savings earned up to `at`: what was frozen at the
// last revision, plus the yearly rate for the whole calendar days since then (in the place's
// calendar, so a clock change loses none), a month being 30.4375 days. In the scenario's currency.
Money savingsCreditAsOf(const ExpansionScenario& scenario, const QDateTime& at, const QTimeZone& zone);

// Whole calendar days from `from` to `to` in `zone`: a day ends at the same clock time of the next
// date. Zero when `to` is not after `from`.
int wholeCalendarDays(const QDateTime& from, const QDateTime& to, const QTimeZone& zone);

// The months a scenario needs to pay for itself at its estimates; none when it gains nothing.
std::optional<double> scenarioPaybackMonths(const ExpansionScenario& scenario);
std::optional<double> paybackMonthsOf(std::optional<double> oneTimeCost, std::optional<double> recurring,
                                      std::optional<double> savings, std::optional<double> sales);

// How far what was put into each finance domain has come back. Every figure is in one currency
// (the caller's, the effective one); rows of other currencies are left out and counted. The
// computations are pure functions over rows read once per call.
class ExpansionPlannerService {
public:
    ExpansionPlannerService(GardenDatabase& db, QTimeZone zone, QString currencyCode);

    // Every scenario, newest created first.
    std::vector<ExpansionScenario> all() const;

    DomainBreakeven cumulativeNetForDomain(FinanceDomain domain,
                                           const std::optional<QString>& propertyId = std::nullopt) const;
    std::optional<ExpansionScenario> startedScenarioForDomain(FinanceDomain domain) const;
    DomainBreakevenWithSavings
    breakevenWithSavings(FinanceDomain domain, const std::optional<QString>& propertyId = std::nullopt) const;
    std::vector<DomainBreakevenWithSavings>
    allDomainBreakevens(const std::optional<QString>& propertyId = std::nullopt) const;
    DomainRecoveryLedger domainRecoveryLedger(FinanceDomain domain,
                                              const std::optional<QString>& propertyId = std::nullopt,
                                              const std::optional<QDateTime>& asOf = std::nullopt) const;
    std::optional<double>
    monthsRemainingForActive(FinanceDomain domain,
                             const std::optional<QString>& propertyId = std::nullopt) const;

    // The reads: tagged entries (of one domain, or all) of the scope, and the started scenarios.
    PlannerRows readRows(const std::optional<QString>& propertyId,
                         const std::optional<FinanceDomain>& domain = std::nullopt) const;

    // ---- the pure steps
    // While the last point is at or above zero: the point after the last one below zero, or the
    // first point when none was below; else none.
    static std::optional<QDateTime> crossingOf(const std::vector<CumulativePoint>& points);
    static DomainBreakeven breakevenOf(FinanceDomain domain, const PlannerRows& rows);
    // `now` is read once by the caller. No crossing before the investment's start.
    static DomainBreakevenWithSavings withSavings(DomainBreakeven base,
                                                  const std::optional<ExpansionScenario>& started,
                                                  const QDateTime& now, const QTimeZone& zone);
    static std::optional<ExpansionScenario> newestStarted(FinanceDomain domain, const PlannerRows& rows);
    static DomainRecoveryLedger ledgerOf(FinanceDomain domain, const PlannerRows& rows,
                                         const QDateTime& asOf);
    // The active investment's remaining over the recent monthly net (at most the last 182
    // calendar days, only since it started).
    static std::optional<double> monthsRemainingOf(const DomainRecoveryLedger& ledger, FinanceDomain domain,
                                                   const PlannerRows& rows, const QTimeZone& zone);

private:
    void readStartedInto(PlannerRows& rows, const std::optional<FinanceDomain>& domain) const;

    GardenDatabase& m_db;
    QTimeZone m_zone;
    QString m_currency;
};

} // namespace vd
