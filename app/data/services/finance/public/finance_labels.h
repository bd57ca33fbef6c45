#pragma once

#include "data/enums.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace vd {

class Money;

// The words every finance view shares: category and domain labels (English in every language),
// which categories and domains are offered to a household, default units, and the elapsed-time
// wording beside break-even dates.
class FinanceLabels {
public:
    static QString categoryLabel(FinanceCategory category);
    static QString domainLabel(FinanceDomain domain);
    // Whether the category books an expense, a sale or either ("Other").
    static bool isExpenseCategory(FinanceCategory category);
    static bool isSaleCategory(FinanceCategory category);

    // The categories offered for one entry type, in the order the sheet shows them; never empty.
    static std::vector<FinanceCategory> categoriesFor(FinanceEntryType type, bool keepsBees,
                                                      bool keepsChickens, bool keepsOtherAnimals);
    static std::optional<QString> defaultQuantityUnitFor(FinanceCategory category);
    // The unit to put in the field when the category changes: nothing when the field holds the
    // user's own unit, else the new category's default (empty when it has none).
    static std::optional<QString> retargetedQuantityUnit(const QString& currentUnit, FinanceCategory from,
                                                         FinanceCategory to);
    // Whether the sheet hides quantity, unit and unit price for the category.
    static bool takesNoQuantity(FinanceCategory category);
    // The domain a category implies while the user has not picked one.
    static std::optional<FinanceDomain> inferredDomain(FinanceCategory category);

    // Plants, then bees and poultry when kept, then one domain per owned kind in the given order.
    static std::vector<FinanceDomain> domainsFor(bool keepsBees, bool keepsChickens,
                                                 const std::vector<LivestockKind>& ownedKinds);
    static FinanceDomain domainOf(LivestockKind kind);

    // "today", "3 days ago", "2 weeks ago", "5 months ago", "2 years ago"; singular by the plural
    // rules of `localeName`.
    static QString timeAgo(const QDateTime& time, const QDateTime& now, const QString& localeName);

    // "+ 50.00 EUR, not converted": a sum in a currency the total does not include.
    static QString notConvertedText(const Money& amount);
    // "2 entries left out: their amounts cannot be read".
    static QString leftOutText(int count, const QString& localeName);
};

} // namespace vd
