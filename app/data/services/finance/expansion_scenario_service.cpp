#include "data/services/finance/expansion_scenario_service.h"

#include "data/db/garden_database.h"
#include "data/errors.h"
#include "data/repositories/tombstone_repository.h"
#include "data/services/finance/expansion_planner_service.h"
#include "platform/clock.h"

namespace vd {

namespace {

const QString kScenariosTable = QStringLiteral("expansion_scenarios");

std::optional<double> storedScenarioMoney(const std::optional<Money>& amount) {
    return amount ? std::optional<double>(amount->toStored()) : std::nullopt;
}

// Whether a stored amount and a typed one differ; none differs from any number.
bool scenarioAmountDiffers(const std::optional<double>& stored, const std::optional<Money>& typed) {
    if (!stored || !typed)
        return stored.has_value() != typed.has_value();
    const auto read = Money::fromStored(*stored, typed->currencyCode());
    return !read || !(*read == *typed);
}

} // namespace

ExpansionScenarioService::ExpansionScenarioService(GardenDatabase& db, QTimeZone zone)
    : m_db(db)
    , m_zone(zone.isValid() ? std::move(zone) : QTimeZone::systemTimeZone()) {}

std::optional<ExpansionScenario> ExpansionScenarioService::find(const QString& id) const {
    return m_db.expansionScenarios().findById(id);
}

ExpansionScenario ExpansionScenarioService::current(const QString& id) const {
    auto row = m_db.expansionScenarios().findById(id);
    if (!row)
        throw StateError(QStringLiteral("This scenario was deleted meanwhile."));
    return *row;
}

bool ExpansionScenarioService::insert(const QString& id, const QString& currencyCode,
                                      const ExpansionScenarioDraft& draft) {
    return m_db.transaction([&] {
        if (m_db.expansionScenarios().findById(id))
            return false;
        ExpansionScenariosCompanion values{
            .id = id,
            .name = draft.name,
            .domainHint = draft.domain,
            .oneTimeCost = draft.oneTimeCost.toStored(),
            .annualRecurringCost = storedScenarioMoney(draft.annualRecurringCost),
            .annualHouseholdSavings = storedScenarioMoney(draft.annualHouseholdSavings),
            .annualExpectedSales = storedScenarioMoney(draft.annualExpectedSales),
            .currencyCode = currencyCode,
            .notes = draft.notes};
        if (draft.startedAt) {
            values.startedAt = std::optional<QDateTime>(*draft.startedAt);
            values.savingsAccruedBeforeRevision = std::optional<double>(0.0);
            values.savingsRevisedAt = std::optional<QDateTime>(*draft.startedAt);
        }
        m_db.expansionScenarios().insert(values);
        return true;
    });
}

void ExpansionScenarioService::freezeSavingsIfChanged(const ExpansionScenario& row,
                                                      const std::optional<Money>& savings,
                                                      ExpansionScenariosCompanion& values,
                                                      const QDateTime& now) const {
    if (!row.startedAt || !scenarioAmountDiffers(row.annualHouseholdSavings, savings))
        return;
    values.savingsAccruedBeforeRevision =
        std::optional<double>(savingsCreditAsOf(row, now, m_zone).toStored());
    values.savingsRevisedAt = std::optional<QDateTime>(now);
}

void ExpansionScenarioService::updatePlan(const QString& id, const ExpansionScenarioDraft& draft) {
    m_db.transaction([&] {
        const ExpansionScenario row = current(id);
        const QDateTime now = Clock::now();
        ExpansionScenariosCompanion values{
            .name = draft.name,
            .domainHint = draft.domain,
            .oneTimeCost = draft.oneTimeCost.toStored(),
            .annualRecurringCost = storedScenarioMoney(draft.annualRecurringCost),
            .annualHouseholdSavings = storedScenarioMoney(draft.annualHouseholdSavings),
            .annualExpectedSales = storedScenarioMoney(draft.annualExpectedSales),
            .notes = draft.notes,
            .updatedAt = now};
        freezeSavingsIfChanged(row, draft.annualHouseholdSavings, values, now);
        m_db.expansionScenarios().update(values, QStringLiteral("\"id\" = ?"), {id});
    });
}

void ExpansionScenarioService::updateInvestment(const QString& id, const ExpansionScenarioDraft& draft) {
    m_db.transaction([&] {
        const ExpansionScenario row = current(id);
        const QDateTime now = Clock::now();
        ExpansionScenariosCompanion values{.name = draft.name,
                                           .domainHint = draft.domain,
                                           .oneTimeCost = draft.oneTimeCost.toStored(),
                                           .annualHouseholdSavings =
                                               storedScenarioMoney(draft.annualHouseholdSavings),
                                           .updatedAt = now};
        if (draft.startedAt)
            values.startedAt = std::optional<QDateTime>(*draft.startedAt);
        freezeSavingsIfChanged(row, draft.annualHouseholdSavings, values, now);
        m_db.expansionScenarios().update(values, QStringLiteral("\"id\" = ?"), {id});
    });
}

void ExpansionScenarioService::startTracking(const QString& id, FinanceDomain domain,
                                             const QDateTime& startedAt) {
    m_db.transaction([&] {
        current(id);
        m_db.expansionScenarios().update(
            ExpansionScenariosCompanion{.domainHint = std::optional<FinanceDomain>(domain),
                                        .savingsAccruedBeforeRevision = std::optional<double>(0.0),
                                        .savingsRevisedAt = std::optional<QDateTime>(startedAt),
                                        .startedAt = std::optional<QDateTime>(startedAt),
                                        .updatedAt = Clock::now()},
            QStringLiteral("\"id\" = ?"), {id});
    });
}

bool ExpansionScenarioService::remove(const QString& id) {
    return m_db.transaction([&] { return TombstoneRepository(m_db).deleteAndRecord(kScenariosTable, id); });
}

} // namespace vd
