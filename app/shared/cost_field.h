#pragma once

#include "shared/providers/consumer_ref.h"

#include <QWidget>
#include <optional>

class QLabel;
class QLineEdit;

namespace vd {

class OutlinedField;

// The optional cost of a treatment, in the user's currency: digits and one point only. The form
// that shows it reads the amount when it saves a new event.
class CostField : public QWidget {
    Q_OBJECT
public:
    explicit CostField(QWidget* parent = nullptr, ProviderContainer* container = nullptr);

    QLineEdit* edit() const;
    // The typed amount; none when empty, not a number, or 0 or less.
    std::optional<double> amount() const;
    // The currency the amount is in.
    const QString& currencyCode() const { return m_currency; }
    QString prefixText() const;

private:
    ConsumerRef m_ref;
    OutlinedField* m_field;
    QLabel* m_prefix;
    QString m_currency = QStringLiteral("USD");
};

} // namespace vd
