#pragma once

#include "data/services/finance/public/expansion_scenarios_row.h"

#include <optional>

namespace vd {

// The months a scenario needs to pay for itself at its estimates; none when it gains nothing.
std::optional<double> scenarioPaybackMonths(const ExpansionScenario& scenario);
std::optional<double> paybackMonthsOf(std::optional<double> oneTimeCost, std::optional<double> recurring,
                                      std::optional<double> savings, std::optional<double> sales);

} // namespace vd
