#include "data/services/finance/public/domain_breakeven.h"

namespace vd {

std::optional<QDateTime> breakevenCrossingOf(const std::vector<CumulativePoint>& points) {
    // A domain back in the red has not paid for itself, however it started.
    if (points.empty() || points.back().cumulative.isNegative())
        return std::nullopt;
    for (std::size_t i = points.size() - 1; i > 0; --i)
        if (points[i - 1].cumulative.isNegative())
            return points[i].date;
    return points.front().date;
}

const InvestmentRecovery* DomainRecoveryLedger::active() const {
    for (const InvestmentRecovery& r : recoveries)
        if (!r.paidBackAt)
            return &r;
    return nullptr;
}

Money DomainRecoveryLedger::totalRemaining() const {
    Money total(currencyCode);
    for (const InvestmentRecovery& r : recoveries)
        total = total.plus(r.remaining).value_or(total);
    return total;
}

std::optional<QDateTime> DomainRecoveryLedger::crossedAt() const {
    // Money still to recover means the domain has not paid for itself, whatever an early entry
    // before the first investment looks like on the line.
    for (const InvestmentRecovery& r : recoveries)
        if (!r.remaining.isZero() && !r.remaining.isNegative())
            return std::nullopt;
    return breakevenCrossingOf(points);
}

} // namespace vd
