/*
 * Divides the one-time cost by the estimated monthly gain: a cost of 1200 with savings 600, sales
 * 300 and recurring costs 300 a year gains 50 a month and takes 24 months.
 */
#include "data/services/finance/public/scenario_payback.h"

namespace vd {

std::optional<double> paybackMonthsOf(std::optional<double> oneTimeCost, std::optional<double> recurring,
                                      std::optional<double> savings, std::optional<double> sales) {
    if (!oneTimeCost)
        return std::nullopt;
    const double perMonth = (savings.value_or(0) + sales.value_or(0) - recurring.value_or(0)) / 12.0;
    // Negated so that NaN is refused too, along with zero and losses.
    if (!(perMonth > 0))
        return std::nullopt;
    return *oneTimeCost / perMonth;
}

std::optional<double> scenarioPaybackMonths(const ExpansionScenario& scenario) {
    return paybackMonthsOf(scenario.oneTimeCost, scenario.annualRecurringCost,
                           scenario.annualHouseholdSavings, scenario.annualExpectedSales);
}

} // namespace vd
