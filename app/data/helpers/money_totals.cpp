#include "data/helpers/money_totals.h"

namespace vd {

Money* MoneyTotals::find(const QString& currencyCode) {
    for (Money& sum : m_sums)
        if (sum.currencyCode() == currencyCode)
            return &sum;
    return nullptr;
}

bool MoneyTotals::add(const Money& amount) {
    Money* sum = find(amount.currencyCode());
    if (!sum) {
        m_sums.push_back(amount);
        return true;
    }
    const auto next = sum->plus(amount);
    if (!next)
        return false;
    *sum = *next;
    return true;
}

bool MoneyTotals::addStored(double amount, const QString& currencyCode, const QString& rowId, bool subtract) {
    const auto money = amount >= 0 ? Money::fromStored(amount, currencyCode) : std::nullopt;
    if (!money || !add(subtract ? money->negated() : *money)) {
        m_leftOut.push_back(rowId);
        return false;
    }
    return true;
}

Money MoneyTotals::sumOf(const QString& currencyCode) const {
    for (const Money& sum : m_sums)
        if (sum.currencyCode() == currencyCode)
            return sum;
    return Money(currencyCode);
}

std::vector<Money> MoneyTotals::otherThan(const QString& currencyCode) const {
    std::vector<Money> out;
    for (const Money& sum : m_sums)
        if (sum.currencyCode() != currencyCode && !sum.isZero())
            out.push_back(sum);
    return out;
}

bool MoneyTotals::hasCurrency(const QString& currencyCode) const {
    for (const Money& sum : m_sums)
        if (sum.currencyCode() == currencyCode)
            return true;
    return false;
}

} // namespace vd
