#pragma once

#include "data/services/finance/public/domain_breakeven.h"
#include "shared/providers/providers.h"

#include <QDateTime>
#include <optional>
#include <tuple>
#include <vector>

namespace vd {

// The expansion planner as every view reads it, through the finance face. Each figure is in
// the effective currency and the insights scope, and follows both the ledger and the scenarios:
// it runs again once per event-loop turn in which either changed (on the data thread), and when
// the scope, the currency or the place's zone changes. Views of one domain share one value.

// Every scenario, newest created first.
extern const StreamProvider<std::vector<ExpansionScenario>> expansionScenariosProvider;
// Every domain with tagged entries or a started investment, with and without its savings.
extern const StreamProvider<std::vector<DomainBreakevenWithSavings>> domainBreakevensProvider;
// The domain whose investment paid for itself last; none while loading or when none did.
extern const Provider<std::optional<DomainBreakevenWithSavings>> mostRecentBreakevenProvider;
extern const Family<StreamProvider<DomainBreakevenWithSavings>, FinanceDomain> domainBreakevenProvider;
// As of each run's now.
extern const Family<StreamProvider<DomainRecoveryLedger>, FinanceDomain> domainRecoveryLedgerProvider;

struct RecoveryLedgerAsOfKey {
    QDateTime asOf;
    FinanceDomain domain = FinanceDomain::plants;
    bool operator<(const RecoveryLedgerAsOfKey& o) const {
        return std::tie(asOf, domain) < std::tie(o.asOf, o.domain);
    }
};
extern const Family<StreamProvider<DomainRecoveryLedger>, RecoveryLedgerAsOfKey>
    domainRecoveryLedgerAsOfProvider;
// The months the domain's active investment still needs at the recent rate; none when it is not
// trending toward payoff.
extern const Family<StreamProvider<std::optional<double>>, FinanceDomain>
    activeInvestmentMonthsRemainingProvider;

// The latest crossing with savings among `all`; none when no domain has one.
std::optional<DomainBreakevenWithSavings>
latestBreakevenOf(const std::vector<DomainBreakevenWithSavings>& all);

} // namespace vd
