#include "shared/whole_number_validator.h"

#include "l10n/app_localizations.h"

#include <algorithm>

namespace vd {

namespace {

bool asciiDigit(QChar c) {
    return c.unicode() >= '0' && c.unicode() <= '9';
}

} // namespace

WholeNumberValidator* WholeNumberValidator::wholeNumbers(int minimum, int maximum,
                                                         std::function<int()> current, QObject* parent) {
    auto* rule = new WholeNumberValidator(parent);
    rule->m_minimum = minimum;
    rule->m_maximum = std::max(minimum, maximum);
    rule->m_current = std::move(current);
    return rule;
}

std::optional<int> WholeNumberValidator::wholeValue(const QString& text) const {
    if (text.isEmpty() || text.size() > 10)
        return std::nullopt;
    for (const QChar c : text)
        if (!asciiDigit(c))
            return std::nullopt;
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    if (!ok || value < m_minimum || value > m_maximum)
        return std::nullopt;
    return int(value);
}

QValidator::State WholeNumberValidator::validate(QString& input, int&) const {
    if (input.isEmpty())
        return Intermediate;
    for (const QChar c : input)
        if (!asciiDigit(c))
            return Invalid;
    if (input.size() > 10 || input.toLongLong() > m_maximum)
        return Invalid;
    return wholeValue(input) ? Acceptable : Intermediate;
}

void WholeNumberValidator::fixup(QString& input) const {
    if (!m_current || wholeValue(input))
        return;
    const bool typed = !input.isEmpty();
    input = QString::number(m_current());
    if (typed && onPutBack)
        onPutBack();
}

QString WholeNumberValidator::refusal() const {
    return AppLocalizations::ofOrTemplate().numberFieldWholeOnly(m_minimum, m_maximum);
}

} // namespace vd
