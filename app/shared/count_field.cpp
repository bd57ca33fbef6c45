#include "shared/count_field.h"
#include "l10n/app_localizations.h"

#include "shared/buttons.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"
#include "shared/whole_number_validator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>

namespace vd {

CountField::CountField(int minimum, int maximum, QWidget* parent)
    : QWidget(parent)
    , m_minimum(minimum)
    , m_maximum(std::max(minimum, maximum))
    , m_value(minimum) {
    const auto& t = AppLocalizations::ofOrTemplate();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing::xs);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing::xs);
    column->addLayout(row);
    m_minus = iconButton(QStringLiteral("remove"), t.countFieldFewer(), QStringLiteral("countMinus"), this);
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("countEdit"));
    // A keystroke that would make the text spell another number than it shows is refused and
    // said under the field: "2.5" never becomes 25, nor "99999" a 9 kept behind a 99.
    m_rule = WholeNumberValidator::wholeNumbers(
        m_minimum, m_maximum, [this] { return m_value; }, m_edit);
    m_edit->setValidator(m_rule);
    m_edit->setAlignment(Qt::AlignCenter);
    m_edit->setFont(typeFont(TypeRole::titleMedium));
    // Room for six digits, so the field does not move as the number grows.
    m_edit->setFixedWidth(m_edit->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) +
                          2 * spacing::s);
    m_plus = iconButton(QStringLiteral("add"), t.countFieldMore(), QStringLiteral("countPlus"), this);
    row->addWidget(m_minus);
    row->addWidget(m_edit);
    row->addWidget(m_plus);
    m_message = typeLabel(QString(), TypeRole::bodySmall, activeColorScheme().error, this);
    m_message->setObjectName(QStringLiteral("countMessage"));
    m_message->setWordWrap(true);
    m_message->hide();
    column->addWidget(m_message);
    connect(m_edit, &QLineEdit::inputRejected, this, [this] { say(m_rule->refusal()); });
    m_rule->onPutBack = [this] { say(m_rule->refusal()); };
    connect(m_minus, &QToolButton::clicked, this, [this] { step(-1); });
    connect(m_plus, &QToolButton::clicked, this, [this] { step(1); });
    connect(m_edit, &QLineEdit::textEdited, this, [this](const QString& text) {
        // A number on its way ("" or "0" before "60") waits; one in range counts at once.
        const auto typed = m_rule->wholeValue(text);
        // A refusal stays said until the text is started again.
        if (text.isEmpty())
            say({});
        if (!typed || *typed == m_value)
            return;
        m_value = *typed;
        refreshButtons();
        Q_EMIT edited(m_value);
    });
    // Left unfinished, the field shows the count it holds again (the validator's fixup, which
    // says so).
    connect(m_edit, &QLineEdit::editingFinished, this, [this] { m_edit->setText(QString::number(m_value)); });
    setValue(minimum);
}

void CountField::setValue(int value) {
    m_value = std::clamp(value, m_minimum, m_maximum);
    m_edit->setText(QString::number(m_value));
    refreshButtons();
}

void CountField::say(const QString& message) {
    m_message->setText(message);
    m_message->setVisible(!message.isEmpty());
}

QString CountField::message() const {
    return m_message->text();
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
    say({});
    Q_EMIT edited(m_value);
}

void CountField::refreshButtons() {
    m_minus->setEnabled(m_belowMinimum || m_value > m_minimum);
    m_plus->setEnabled(m_value < m_maximum);
}

} // namespace vd
