#pragma once

#include "data/api/result.h"
#include "data/db/query_stream.h"
#include "data/enums.h"
#include "data/services/finance/expansion_planner_service.h"
#include "data/services/finance/expansion_scenario_service.h"

#include <QFuture>
#include <QTimeZone>
#include <memory>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// The expansion planner: the scenarios, what each finance domain has earned back, and the writes
// of the scenario and investment sheets. Figures are in `currencyCode` (the effective currency);
// `zone` is the active place's, by whose calendar days are counted. The watch calls follow both
// the ledger and the scenarios (one run per event-loop turn with changes, on the data thread) and
// read the clock at each run.
class ExpansionApi {
public:
    explicit ExpansionApi(std::shared_ptr<GardenDatabase> db);

    // Every scenario, newest created first.
    std::shared_ptr<QueryStream<std::vector<ExpansionScenario>>> watchScenarios() const;
    // `propertyId` none: every location.
    std::shared_ptr<QueryStream<std::vector<DomainBreakevenWithSavings>>>
    watchDomainBreakevens(QTimeZone zone, QString currencyCode, std::optional<QString> propertyId) const;
    std::shared_ptr<QueryStream<DomainBreakevenWithSavings>>
    watchBreakeven(QTimeZone zone, QString currencyCode, FinanceDomain domain,
                   std::optional<QString> propertyId) const;
    // As of `asOf`, or of each run's now.
    std::shared_ptr<QueryStream<DomainRecoveryLedger>>
    watchRecoveryLedger(QTimeZone zone, QString currencyCode, FinanceDomain domain,
                        std::optional<QString> propertyId, std::optional<QDateTime> asOf) const;
    std::shared_ptr<QueryStream<std::optional<double>>>
    watchMonthsRemaining(QTimeZone zone, QString currencyCode, FinanceDomain domain,
                         std::optional<QString> propertyId) const;

    QFuture<Result<std::vector<DomainBreakevenWithSavings>>>
    domainBreakevens(QTimeZone zone, QString currencyCode, std::optional<QString> propertyId) const;

    // A new scenario id for a sheet to keep.
    QString newScenarioId() const;
    // False when the id was already stored (nothing written).
    QFuture<Result<bool>> insertScenario(QTimeZone zone, QString id, QString currencyCode,
                                         ExpansionScenarioDraft draft) const;
    QFuture<Result<void>> updatePlan(QTimeZone zone, QString id, ExpansionScenarioDraft draft) const;
    QFuture<Result<void>> updateInvestment(QTimeZone zone, QString id, ExpansionScenarioDraft draft) const;
    QFuture<Result<void>> startTracking(QTimeZone zone, QString id, FinanceDomain domain,
                                        QDateTime startedAt) const;
    // With a tombstone; false when it was not there.
    QFuture<Result<bool>> deleteScenario(QString id) const;

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
