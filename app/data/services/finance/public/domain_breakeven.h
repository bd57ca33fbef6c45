#pragma once

#include "data/enums.h"
#include "data/helpers/money.h"
#include "data/helpers/money_totals.h"
#include "data/services/finance/public/expansion_scenarios_row.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace vd {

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

// While the last point is at or above zero: the point after the last one below zero, or the first
// point when none was below; else none.
std::optional<QDateTime> breakevenCrossingOf(const std::vector<CumulativePoint>& points);

} // namespace vd
