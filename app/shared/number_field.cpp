#include "shared/number_field.h"

#include "data/helpers/decimal_text.h"
#include "l10n/app_localizations.h"
#include "shared/outlined_field.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cmath>

namespace vd {

NumberRule NumberRule::wholeNumbers(std::int64_t minimum, std::int64_t maximum) {
    return {true, static_cast<double>(minimum), static_cast<double>(std::max(minimum, maximum)), 0};
}

NumberRule NumberRule::decimals(double minimum, double maximum, int places) {
    return {false, minimum, std::max(minimum, maximum), places};
}

FormNumber NumberRule::read(const QString& text) const {
    if (whole)
        return FormNumber::whole(text, static_cast<std::int64_t>(minimum),
                                 static_cast<std::int64_t>(maximum));
    return FormNumber::decimal(text, minimum, maximum, places);
}

QString NumberRule::refusal(FormNumber::Problem problem) const {
    const AppLocalizations& t = AppLocalizations::ofOrTemplate();
    if (problem == FormNumber::Problem::none)
        return {};
    if (whole)
        return t.numberFieldWholeOnly(static_cast<int>(std::max(minimum, -2e9)),
                                      static_cast<int>(std::min(maximum, 2e9)));
    switch (problem) {
    case FormNumber::Problem::notANumber:
        return t.numberFieldNotANumber();
    case FormNumber::Problem::tooManyDecimals:
        return t.numberFieldAtMostDecimals(places);
    case FormNumber::Problem::notWhole:
    case FormNumber::Problem::outOfRange:
    case FormNumber::Problem::none:
        break;
    }
    return t.numberFieldNumberOnly(numberFieldText(minimum), numberFieldText(maximum));
}

NumberField::NumberField(const QString& label, NumberRule rule, QWidget* parent)
    : QWidget(parent)
    , m_rule(rule) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing::xs);
    m_box = new OutlinedField(label, this);
    m_edit = m_box->edit();
    m_edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    column->addWidget(m_box);
    m_message = typeLabel(QString(), TypeRole::bodySmall, activeColorScheme().error, this);
    m_message->setObjectName(QStringLiteral("numberFieldMessage"));
    m_message->setWordWrap(true);
    m_message->hide();
    column->addWidget(m_message);
    setFocusProxy(m_edit);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(m_edit, &QLineEdit::textChanged, this, [this] {
        // A message already shown follows the text: gone once it is mended.
        if (m_message->isVisible())
            check();
        Q_EMIT valueChanged();
    });
    // Left with a text it cannot read, the field says why at once (a blank waits for the save).
    connect(m_edit, &QLineEdit::editingFinished, this, [this] {
        if (!read().ok())
            check();
    });
}

void NumberField::setRule(NumberRule rule) {
    m_rule = rule;
    if (m_message->isVisible())
        check();
}

void NumberField::setLabel(const QString& label) {
    m_box->setLabel(label);
}

void NumberField::setHint(const QString& hint) {
    m_box->setHint(hint);
}

void NumberField::setRequired(const QString& whenBlank) {
    m_whenBlank = whenBlank;
}

FormNumber NumberField::read() const {
    return m_rule.read(m_edit->text());
}

std::optional<double> NumberField::value() const {
    return read().value();
}

std::optional<std::int64_t> NumberField::wholeValue() const {
    return read().wholeValue();
}

QString NumberField::refusal() const {
    const FormNumber n = read();
    if (n.blank())
        return m_whenBlank;
    return m_rule.refusal(n.problem());
}

bool NumberField::check() {
    const QString why = refusal();
    say(why);
    return why.isEmpty();
}

void NumberField::say(const QString& message) {
    m_message->setText(message);
    m_message->setVisible(!message.isEmpty());
}

QString NumberField::message() const {
    return m_message->isVisible() ? m_message->text() : QString();
}

void NumberField::setValue(std::optional<double> value) {
    setText(value ? numberFieldText(*value) : QString());
}

void NumberField::setText(const QString& text) {
    m_edit->setText(text);
    say({});
}

QString NumberField::text() const {
    return m_edit->text();
}

QString numberFieldText(double value) {
    if (!std::isfinite(value))
        return {};
    QString text = DecimalText::shortest(value);
    if (text.endsWith(QStringLiteral(".0")))
        text.chop(2);
    return text;
}

bool checkNumberFields(std::initializer_list<NumberField*> fields) {
    return checkNumberFields(std::vector<NumberField*>(fields));
}

bool checkNumberFields(const std::vector<NumberField*>& fields) {
    NumberField* first = nullptr;
    for (NumberField* field : fields) {
        if (!field || !field->isVisibleTo(field->window()))
            continue;
        if (!field->check() && !first)
            first = field;
    }
    if (!first)
        return true;
    first->edit()->setFocus(Qt::OtherFocusReason);
    bringIntoView(first);
    return false;
}

void bringIntoView(QWidget* widget) {
    for (QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(w)) {
            if (QWidget* content = area->widget(); content && content->isAncestorOf(widget)) {
                // Laid out first, every nested layout too, so a message just shown counts in the
                // height and has its place.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                if (content->layout())
                    content->layout()->activate();
                area->ensureWidgetVisible(widget, 0, spacing::m);
            }
        }
}

} // namespace vd
