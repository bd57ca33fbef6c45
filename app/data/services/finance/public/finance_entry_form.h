#pragma once

#include "data/services/finance/public/finance_entry_draft.h"

#include <QString>
#include <optional>

namespace vd {

// The entry sheet's texts as the user typed them.
struct FinanceEntryTexts {
    QString amount{};
    QString quantity{};
    QString unit{};
    QString unitPrice{};
    QString notes{};
};

// Which field a refusal is about, so the sheet can show the message under it.
enum class FinanceEntryField { amount, quantity, unitPrice };

struct FinanceEntryReading {
    std::optional<FinanceEntryDraft> draft;
    FinanceEntryField field = FinanceEntryField::amount;
    QString message{};
};

// Reads the sheet's number fields exactly, in the entry's currency: an amount is required, and
// text that is no number ("1.2.3", "12 kg", "2,5", "-5"), with more decimals than the currency
// has ("1.005" in dollars) or beyond the ledger's range is refused with a message instead of being
// saved as something else.
class FinanceEntryForm {
public:
    // Quantity × price per unit rounded half away from zero to the currency's digits, as the
    // amount field shows it ("0.3", "9.98"); none while either field is empty or unreadable.
    static std::optional<QString> autoAmountText(const QString& quantity, const QString& unitPrice,
                                                 const QString& currencyCode);
    // `base` carries what the sheet chose (type, category, day, domain, place, link); the texts
    // fill its amount, quantity, unit, price and notes. The fields a category does not take are
    // left out.
    static FinanceEntryReading read(const FinanceEntryTexts& texts, FinanceEntryDraft base,
                                    const QString& currencyCode);
    // A stored number as the fields show it: "12", "2.5", "0.3".
    static QString amountText(double stored, const QString& currencyCode);
    static QString quantityText(double stored);
};

} // namespace vd
