#pragma once

#include "data/services/animals/public/withdrawal_warning.h"

#include <QString>
#include <vector>

namespace vd {

// The words the screens show for a withdrawal: the warning where food is recorded or taken, and
// the per-species rules of a treatment's card.
class WithdrawalTexts {
public:
    // "Ivermectin pour-on, given Mar 3, 2026: meat is under withdrawal until Apr 20, 2026; … You can
    // still save this record."
    static QString warning(const WithdrawalWarning& warning);
    // Every warning, one a line; empty for none.
    static QString warnings(const std::vector<WithdrawalWarning>& warnings);
    static QString product(FoodProduct product);
    // "48 days", "not for lactating dairy animals", "off-label: ask your veterinarian" …
    static QString rule(const WithdrawalRule& rule, FoodProduct product);
    // "Cattle: meat 48 days · milk not for lactating dairy animals"
    static QString speciesLine(const SpeciesWithdrawal& row);
    // "Cattle", "Chickens", "Honey bees"; the value name itself for an unknown one.
    static QString species(const QString& name);
};

} // namespace vd
