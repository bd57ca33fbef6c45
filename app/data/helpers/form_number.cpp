#include "data/helpers/form_number.h"

#include "data/helpers/decimal_text.h"

#include <QRegularExpression>
#include <cmath>

namespace vd {

FormNumber FormNumber::decimal(const QString& text, double min, double max) {
    FormNumber out;
    QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return out;
    trimmed.replace(u',', u'.');
    const std::optional<double> read = DecimalText::parse(trimmed);
    if (!read) {
        out.m_problem = Problem::notANumber;
        return out;
    }
    if (*read < min || *read > max) {
        out.m_problem = Problem::outOfRange;
        return out;
    }
    out.m_value = *read == 0 ? 0.0 : *read;
    return out;
}

FormNumber FormNumber::whole(const QString& text, std::int64_t min, std::int64_t max) {
    static const QRegularExpression integer(QStringLiteral("^[+-]?[0-9]+$"));
    FormNumber out = decimal(text, static_cast<double>(min), static_cast<double>(max));
    if (out.m_value && !integer.match(text.trimmed()).hasMatch()) {
        out.m_value.reset();
        out.m_problem = Problem::notWhole;
    } else if (out.m_problem == Problem::notANumber || out.m_problem == Problem::outOfRange) {
        // "2,5" or "1e3" are numbers, but not whole ones as a count field takes them.
        const QString t = text.trimmed();
        if (out.m_problem == Problem::notANumber && !integer.match(t).hasMatch()) {
            QString dotted = t;
            dotted.replace(u',', u'.');
            if (DecimalText::parse(dotted))
                out.m_problem = Problem::notWhole;
        }
    }
    return out;
}

std::optional<std::int64_t> FormNumber::wholeValue() const {
    if (!m_value || std::trunc(*m_value) != *m_value)
        return std::nullopt;
    return static_cast<std::int64_t>(*m_value);
}

std::optional<std::int64_t> FormNumber::rounded() const {
    if (!m_value)
        return std::nullopt;
    return static_cast<std::int64_t>(std::round(*m_value));
}

} // namespace vd
