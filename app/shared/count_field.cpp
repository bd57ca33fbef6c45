#include "shared/count_field.h"

#include "shared/buttons.h"
#include "shared/ui_metrics.h"

#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>

namespace vd {

CountField::CountField(int minimum, int maximum, QWidget* parent)
    : QWidget(parent)
    , m_minimum(minimum)
    , m_maximum(std::max(minimum, maximum))
    , m_value(minimum) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing::xs);
    m_minus =
        iconButton(QStringLiteral("remove"), QStringLiteral("Fewer"), QStringLiteral("countMinus"), this);
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("countEdit"));
    m_edit->setValidator(new QIntValidator(0, m_maximum, m_edit));
    m_edit->setAlignment(Qt::AlignCenter);
    m_edit->setFont(typeFont(TypeRole::titleMedium));
    // Room for six digits, so the field does not move as the number grows.
    m_edit->setFixedWidth(m_edit->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) +
                          2 * spacing::s);
    m_plus = iconButton(QStringLiteral("add"), QStringLiteral("More"), QStringLiteral("countPlus"), this);
    row->addWidget(m_minus);
    row->addWidget(m_edit);
    row->addWidget(m_plus);
    connect(m_minus, &QToolButton::clicked, this, [this] { step(-1); });
    connect(m_plus, &QToolButton::clicked, this, [this] { step(1); });
    connect(m_edit, &QLineEdit::textEdited, this, [this](const QString& text) {
        bool ok = false;
        const int typed = text.toInt(&ok);
        // A number on its way ("" or "0" before "60") waits; one in range counts at once.
        if (!ok || typed < m_minimum || typed > m_maximum || typed == m_value)
            return;
        m_value = typed;
        refreshButtons();
        Q_EMIT edited(m_value);
    });
    // Left with a number out of range or none, the field shows the count it holds.
    connect(m_edit, &QLineEdit::editingFinished, this, [this] { m_edit->setText(QString::number(m_value)); });
    setValue(minimum);
}

void CountField::setValue(int value) {
    m_value = std::clamp(value, m_minimum, m_maximum);
    m_edit->setText(QString::number(m_value));
    refreshButtons();
}

void CountField::setStepsBelowMinimum(bool allowed) {
    m_belowMinimum = allowed;
    refreshButtons();
}

void CountField::step(int delta) {
    const int next = m_value + delta;
    if (next < m_minimum) {
        if (m_belowMinimum)
            Q_EMIT steppedBelowMinimum();
        return;
    }
    if (next > m_maximum)
        return;
    setValue(next);
    Q_EMIT edited(m_value);
}

void CountField::refreshButtons() {
    m_minus->setEnabled(m_belowMinimum || m_value > m_minimum);
    m_plus->setEnabled(m_value < m_maximum);
}

} // namespace vd
