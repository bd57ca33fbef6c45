#pragma once

#include "data/services/finance/public/expansion_scenario_draft.h"
#include "data/tables/expansion_scenarios_table.h"

#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <optional>

namespace vd {

class GardenDatabase;

// Writes the expansion scenarios, one transaction per call. When the household savings of a
// started scenario change, the credit earned at the old rate is frozen first, so the months
// before keep it and the new rate counts from now.
class ExpansionScenarioService {
public:
    ExpansionScenarioService(GardenDatabase& db, QTimeZone zone);

    // Inserts the scenario `id` in `currencyCode` (planned, or started with `startedAt`). An id
    // already stored is left as it is (false): a second SAVE of one sheet writes nothing more.
    bool insert(const QString& id, const QString& currencyCode, const ExpansionScenarioDraft& draft);
    // The scenario sheet's edit: name, domain, the four amounts and the notes. A row deleted
    // meanwhile is a StateError.
    void updatePlan(const QString& id, const ExpansionScenarioDraft& draft);
    // The investment sheet's edit: name, domain, cost, savings and the start.
    void updateInvestment(const QString& id, const ExpansionScenarioDraft& draft);
    // Starts tracking a planned scenario: its domain and start, the savings counted from then.
    void startTracking(const QString& id, FinanceDomain domain, const QDateTime& startedAt);
    // Deletes the row with a tombstone; false when it is not there.
    bool remove(const QString& id);

    std::optional<ExpansionScenario> find(const QString& id) const;

private:
    ExpansionScenario current(const QString& id) const;
    // The savings columns to write when `savings` differs from what the row holds.
    void freezeSavingsIfChanged(const ExpansionScenario& row, const std::optional<Money>& savings,
                                ExpansionScenariosCompanion& values, const QDateTime& now) const;

    GardenDatabase& m_db;
    QTimeZone m_zone;
};

} // namespace vd
