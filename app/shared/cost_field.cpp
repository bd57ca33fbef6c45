#include "shared/cost_field.h"

#include "data/reference/currency_by_country.h"
#include "l10n/app_localizations.h"
#include "shared/outlined_field.h"
#include "shared/providers/finance_providers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace vd {

CostField::CostField(QWidget* parent, ProviderContainer* container)
    : QWidget(parent)
    , m_ref(container) {
    setObjectName(QStringLiteral("costField"));
    m_field = new OutlinedField(AppLocalizations::ofOrTemplate().costFieldLabel(), this);
    m_field->edit()->setObjectName(QStringLiteral("costFieldEdit"));
    m_field->edit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    m_field->edit()->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), m_field->edit()));
    m_prefix = new QLabel(this);
    m_prefix->setObjectName(QStringLiteral("costFieldPrefix"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_prefix);
    row->addWidget(m_field, 1);
    m_prefix->setText(currencySymbolFor(m_currency));
    if (m_ref.hasContainer())
        m_ref.listen(effectiveCurrencyProvider, [this](const QString& code) {
            m_currency = code;
            m_prefix->setText(currencySymbolFor(code));
        });
}

QLineEdit* CostField::edit() const {
    return m_field->edit();
}

QString CostField::prefixText() const {
    return m_prefix->text();
}

std::optional<double> CostField::amount() const {
    bool ok = false;
    const double value = m_field->edit()->text().trimmed().toDouble(&ok);
    if (!ok || !(value > 0))
        return std::nullopt;
    return value;
}

} // namespace vd
