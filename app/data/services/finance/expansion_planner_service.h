#pragma once

#include "data/services/finance/public/domain_breakeven.h"
#include "data/tables/expansion_scenarios_table.h"

#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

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
