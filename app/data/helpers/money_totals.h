#pragma once

#include "data/helpers/money.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace vd {

// Sums of amounts that may be in several currencies: one sum per code, in the order each code was
// first met. Two currencies are never added together. A stored amount that cannot be read (not
// finite, negative, beyond Money's range) or whose sum would leave the range is left out and its
// row named, so a view can say what it did not count.
class MoneyTotals {
public:
    // Adds (or, with `subtract`, takes away) a stored amount of the row `rowId`. False when left out.
    bool addStored(double amount, const QString& currencyCode, const QString& rowId, bool subtract = false);
    // False (and nothing changed) when the sum would leave the range.
    bool add(const Money& amount);

    // The sum in one currency; zero when none was added.
    Money sumOf(const QString& currencyCode) const;
    // Every sum, in first-met order.
    const std::vector<Money>& sums() const { return m_sums; }
    // The non-zero sums of the other currencies, in first-met order.
    std::vector<Money> otherThan(const QString& currencyCode) const;
    bool hasCurrency(const QString& currencyCode) const;
    // Ids of the rows left out, in the order met.
    const QStringList& leftOut() const { return m_leftOut; }
    bool isEmpty() const { return m_sums.empty(); }

private:
    Money* find(const QString& currencyCode);

    std::vector<Money> m_sums;
    QStringList m_leftOut;
};

} // namespace vd
