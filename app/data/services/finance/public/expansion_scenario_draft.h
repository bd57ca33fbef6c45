#pragma once

#include "data/enums.h"
#include "data/helpers/money.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace vd {

// What the scenario and investment sheets save, in the scenario's currency. A blank field is none.
struct ExpansionScenarioDraft {
    QString name{};
    std::optional<FinanceDomain> domain{};
    Money oneTimeCost{QStringLiteral("USD")};
    std::optional<Money> annualRecurringCost{};
    std::optional<Money> annualHouseholdSavings{};
    std::optional<Money> annualExpectedSales{};
    std::optional<QString> notes{};
    // Set for an investment the user already has.
    std::optional<QDateTime> startedAt{};
};

} // namespace vd
