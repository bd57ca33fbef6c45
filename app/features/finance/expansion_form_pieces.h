#pragma once

// The pieces the planner's sheets share: money fields with the currency symbol at their start,
// rows of choice chips, muted captions, and the reading of a typed amount.

#include "data/enums.h"
#include "data/helpers/money.h"

#include <QString>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QWidget;

namespace vd {

class OutlinedField;

struct ExpansionAmountReading {
    // The amount; none for a blank field.
    std::optional<Money> amount;
    // Something was typed that is no amount ("1.2.3", ".").
    bool unreadable = false;
};

class ExpansionFormPieces {
public:
    // Digits and points only, the symbol of `currency` at the field's start.
    static OutlinedField* moneyField(const QString& label, const QString& name, const QString& currency,
                                     QWidget* parent);
    static ExpansionAmountReading readAmount(const OutlinedField* field, const QString& currency);
    // "1200" for 1200, "12.5": the shortest text of a stored amount.
    static QString amountText(std::optional<double> stored, const QString& currency);
    static QWidget* chipRow(QWidget* parent, const QString& name);
    static void clearChips(QWidget* row);
    static QPushButton* addChip(QWidget* row, const QString& label, bool selected, const QString& name,
                                std::function<void()> onPick);
    // "None" (when offered) and the nine domains; a tap calls `onPick`.
    static void fillDomainChips(QWidget* row, std::optional<FinanceDomain> chosen, bool offerNone,
                                const std::function<void(std::optional<FinanceDomain>)>& onPick);
    static QLabel* muted(const QString& text, QWidget* parent);
    // The start day of an investment: now for today, else noon of the picked day.
    static QDateTime startOfPickedDay(const QDate& day);
};

} // namespace vd
