#include "data/services/finance/public/finance_api.h"

#include "data/api/on_data.h"
#include "data/db/garden_database.h"
#include "data/helpers/new_uuid.h"
#include "data/services/finance/expansion_planner_service.h"
#include "data/services/finance/expansion_scenario_service.h"

namespace vd {

namespace {

const QSet<QString> kPlannerTables{QStringLiteral("finance_entries"), QStringLiteral("expansion_scenarios")};

} // namespace

std::shared_ptr<QueryStream<std::vector<ExpansionScenario>>> FinanceApi::watchScenarios() const {
    auto db = m_db;
    return db->watch<std::vector<ExpansionScenario>>(
        {QStringLiteral("expansion_scenarios")}, std::function<std::vector<ExpansionScenario>()>([db] {
            return ExpansionPlannerService(*db, QTimeZone::systemTimeZone(), QStringLiteral("USD")).all();
        }));
}

std::shared_ptr<QueryStream<std::vector<DomainBreakevenWithSavings>>>
FinanceApi::watchDomainBreakevens(QTimeZone zone, QString currencyCode,
                                  std::optional<QString> propertyId) const {
    auto db = m_db;
    return db->watch<std::vector<DomainBreakevenWithSavings>>(
        kPlannerTables,
        std::function<std::vector<DomainBreakevenWithSavings>()>([db, zone, currencyCode, propertyId] {
            return ExpansionPlannerService(*db, zone, currencyCode).allDomainBreakevens(propertyId);
        }));
}

std::shared_ptr<QueryStream<DomainBreakevenWithSavings>>
FinanceApi::watchBreakeven(QTimeZone zone, QString currencyCode, FinanceDomain domain,
                           std::optional<QString> propertyId) const {
    auto db = m_db;
    return db->watch<DomainBreakevenWithSavings>(
        kPlannerTables,
        std::function<DomainBreakevenWithSavings()>([db, zone, currencyCode, domain, propertyId] {
            return ExpansionPlannerService(*db, zone, currencyCode).breakevenWithSavings(domain, propertyId);
        }));
}

std::shared_ptr<QueryStream<DomainRecoveryLedger>>
FinanceApi::watchRecoveryLedger(QTimeZone zone, QString currencyCode, FinanceDomain domain,
                                std::optional<QString> propertyId, std::optional<QDateTime> asOf) const {
    auto db = m_db;
    return db->watch<DomainRecoveryLedger>(
        kPlannerTables,
        std::function<DomainRecoveryLedger()>([db, zone, currencyCode, domain, propertyId, asOf] {
            return ExpansionPlannerService(*db, zone, currencyCode)
                .domainRecoveryLedger(domain, propertyId, asOf);
        }));
}

std::shared_ptr<QueryStream<std::optional<double>>>
FinanceApi::watchMonthsRemaining(QTimeZone zone, QString currencyCode, FinanceDomain domain,
                                 std::optional<QString> propertyId) const {
    auto db = m_db;
    return db->watch<std::optional<double>>(
        kPlannerTables, std::function<std::optional<double>()>([db, zone, currencyCode, domain, propertyId] {
            return ExpansionPlannerService(*db, zone, currencyCode)
                .monthsRemainingForActive(domain, propertyId);
        }));
}

QFuture<Result<std::vector<DomainBreakevenWithSavings>>>
FinanceApi::domainBreakevens(QTimeZone zone, QString currencyCode, std::optional<QString> propertyId) const {
    return onData([db = m_db, zone, currencyCode, propertyId] {
        return ExpansionPlannerService(*db, zone, currencyCode).allDomainBreakevens(propertyId);
    });
}

QString FinanceApi::newScenarioId() const {
    return newUuid();
}

QFuture<Result<bool>> FinanceApi::insertScenario(QTimeZone zone, QString id, QString currencyCode,
                                                 ExpansionScenarioDraft draft) const {
    return onData([db = m_db, zone, id, currencyCode, draft] {
        return ExpansionScenarioService(*db, zone).insert(id, currencyCode, draft);
    });
}

QFuture<Result<void>> FinanceApi::updatePlan(QTimeZone zone, QString id, ExpansionScenarioDraft draft) const {
    return onData(
        [db = m_db, zone, id, draft] { ExpansionScenarioService(*db, zone).updatePlan(id, draft); });
}

QFuture<Result<void>> FinanceApi::updateInvestment(QTimeZone zone, QString id,
                                                   ExpansionScenarioDraft draft) const {
    return onData(
        [db = m_db, zone, id, draft] { ExpansionScenarioService(*db, zone).updateInvestment(id, draft); });
}

QFuture<Result<void>> FinanceApi::startTracking(QTimeZone zone, QString id, FinanceDomain domain,
                                                QDateTime startedAt) const {
    return onData([db = m_db, zone, id, domain, startedAt] {
        ExpansionScenarioService(*db, zone).startTracking(id, domain, startedAt);
    });
}

QFuture<Result<bool>> FinanceApi::deleteScenario(QString id) const {
    return onData(
        [db = m_db, id] { return ExpansionScenarioService(*db, QTimeZone::systemTimeZone()).remove(id); });
}

} // namespace vd
