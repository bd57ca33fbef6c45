#include "shared/providers/expansion_planner_providers.h"

#include "data/services/finance/public/finance_api.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/providers/finance_providers.h"
#include "shared/providers/insights_scope.h"

#include <QTimeZone>

namespace vd {

namespace {

const FinanceApi& plannerOf(Ref& ref) {
    return *ref.watch(faceProvider<FinanceApi>());
}

// The zone, currency and scope every figure is read in; none while the profile loads.
struct PlannerReading {
    QTimeZone zone;
    QString currency;
    std::optional<QString> scope;
};

std::optional<PlannerReading> plannerReadingOf(Ref& ref) {
    const auto zone = ref.watch(financeZoneProvider);
    if (!zone)
        return std::nullopt;
    return PlannerReading{*zone, ref.watch(effectiveCurrencyProvider),
                          ref.watch(insightsScopePropertyIdProvider)};
}

} // namespace

std::optional<DomainBreakevenWithSavings>
latestBreakevenOf(const std::vector<DomainBreakevenWithSavings>& all) {
    std::optional<DomainBreakevenWithSavings> best;
    for (const DomainBreakevenWithSavings& b : all)
        if (b.crossedAtWithSavings && (!best || *b.crossedAtWithSavings > *best->crossedAtWithSavings))
            best = b;
    return best;
}

const StreamProvider<std::vector<ExpansionScenario>>
    expansionScenariosProvider(QStringLiteral("expansionScenariosProvider"),
                               [](Ref& ref) { return plannerOf(ref).watchScenarios(); });

const StreamProvider<std::vector<DomainBreakevenWithSavings>> domainBreakevensProvider(
    QStringLiteral("domainBreakevensProvider"),
    [](Ref& ref) -> std::shared_ptr<QueryStream<std::vector<DomainBreakevenWithSavings>>> {
        const auto r = plannerReadingOf(ref);
        if (!r)
            return nullptr;
        return plannerOf(ref).watchDomainBreakevens(r->zone, r->currency, r->scope);
    },
    Lifetime::autoDispose);

const Provider<std::optional<DomainBreakevenWithSavings>> mostRecentBreakevenProvider(
    QStringLiteral("mostRecentBreakevenProvider"),
    [](Ref& ref) {
        const auto& all = ref.watch(domainBreakevensProvider).valueOrNull();
        return all ? latestBreakevenOf(*all) : std::nullopt;
    },
    Lifetime::autoDispose);

const Family<StreamProvider<DomainBreakevenWithSavings>, FinanceDomain> domainBreakevenProvider(
    QStringLiteral("domainBreakevenProvider"),
    [](Ref& ref, const FinanceDomain& domain) -> std::shared_ptr<QueryStream<DomainBreakevenWithSavings>> {
        const auto r = plannerReadingOf(ref);
        if (!r)
            return nullptr;
        return plannerOf(ref).watchBreakeven(r->zone, r->currency, domain, r->scope);
    },
    Lifetime::autoDispose);

const Family<StreamProvider<DomainRecoveryLedger>, FinanceDomain> domainRecoveryLedgerProvider(
    QStringLiteral("domainRecoveryLedgerProvider"),
    [](Ref& ref, const FinanceDomain& domain) -> std::shared_ptr<QueryStream<DomainRecoveryLedger>> {
        const auto r = plannerReadingOf(ref);
        if (!r)
            return nullptr;
        return plannerOf(ref).watchRecoveryLedger(r->zone, r->currency, domain, r->scope, std::nullopt);
    },
    Lifetime::autoDispose);

const Family<StreamProvider<DomainRecoveryLedger>, RecoveryLedgerAsOfKey> domainRecoveryLedgerAsOfProvider(
    QStringLiteral("domainRecoveryLedgerAsOfProvider"),
    [](Ref& ref, const RecoveryLedgerAsOfKey& key) -> std::shared_ptr<QueryStream<DomainRecoveryLedger>> {
        const auto r = plannerReadingOf(ref);
        if (!r)
            return nullptr;
        return plannerOf(ref).watchRecoveryLedger(r->zone, r->currency, key.domain, r->scope, key.asOf);
    },
    Lifetime::autoDispose);

const Family<StreamProvider<std::optional<double>>, FinanceDomain> activeInvestmentMonthsRemainingProvider(
    QStringLiteral("activeInvestmentMonthsRemainingProvider"),
    [](Ref& ref, const FinanceDomain& domain) -> std::shared_ptr<QueryStream<std::optional<double>>> {
        const auto r = plannerReadingOf(ref);
        if (!r)
            return nullptr;
        return plannerOf(ref).watchMonthsRemaining(r->zone, r->currency, domain, r->scope);
    },
    Lifetime::autoDispose);

} // namespace vd
