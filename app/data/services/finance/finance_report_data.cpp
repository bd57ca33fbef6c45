/*
 * Derives a report's net and its change on the year before, as a fraction of that year's size.
 */
#include "data/services/finance/public/finance_report_data.h"

#include <cmath>

namespace vd {

Money FinanceReportData::net() const {
    return totalSales().minus(totalExpenses()).value_or(Money(currencyCode));
}

std::optional<double> FinanceReportData::yoyDeltaPct() const {
    if (!priorYearNet)
        return std::nullopt;
    const double scale = std::pow(10.0, priorYearNet->digits());
    const double prior = static_cast<double>(priorYearNet->minorUnits()) / scale;
    if (std::fabs(prior) < 0.01)
        return std::nullopt;
    const double current = static_cast<double>(net().minorUnits()) / scale;
    // Dividing by the size keeps the sign: from -100 to 50 gives 1.5, a rise.
    return (current - prior) / std::fabs(prior);
}

} // namespace vd
