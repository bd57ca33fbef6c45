#include "data/helpers/money.h"

#include "data/helpers/decimal_text.h"
#include "data/reference/currency_by_country.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

namespace vd {

namespace {

using Wide = __int128;

constexpr std::int64_t kPowersOfTen[] = {1, 10, 100, 1'000, 10'000, 100'000, 1'000'000};

std::int64_t minorLimitFor(int digits) {
    return Money::kMaxUnits * kPowersOfTen[digits];
}

// A plain decimal text as its significant digits and a power of ten: value = digits × 10^exponent.
struct MoneyDecimalParts {
    bool negative = false;
    std::string digits;
    long exponent = 0;
};

std::optional<MoneyDecimalParts> splitDecimalText(const QString& text) {
    const QByteArray s = text.trimmed().toLatin1();
    MoneyDecimalParts out;
    qsizetype i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        out.negative = s[i++] == '-';
    bool anyDigit = false;
    bool point = false;
    long fractionDigits = 0;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            anyDigit = true;
            if (!(out.digits.empty() && c == '0'))
                out.digits.push_back(c);
            if (point)
                ++fractionDigits;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    long exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            negativeExponent = s[i++] == '-';
        if (i >= s.size())
            return std::nullopt;
        for (; i < s.size(); ++i) {
            if (s[i] < '0' || s[i] > '9')
                return std::nullopt;
            // Far beyond any amount; keeps the arithmetic below small.
            if (exponent < 100'000)
                exponent = exponent * 10 + (s[i] - '0');
        }
        if (negativeExponent)
            exponent = -exponent;
    }
    if (i != s.size())
        return std::nullopt;
    out.exponent = exponent - fractionDigits;
    return out;
}

} // namespace

std::optional<std::int64_t> roundedDecimalText(const QString& text, int places, std::int64_t limit) {
    const auto parts = splitDecimalText(text);
    if (!parts)
        return std::nullopt;
    const std::string& d = parts->digits;
    if (d.empty())
        return 0;
    const long shift = parts->exponent + places;
    const long length = static_cast<long>(d.size());
    // Digits kept before the point of the scaled value, and whether the first one dropped is >= 5.
    const long kept = length + std::min(shift, 0L);
    if (kept + std::max(shift, 0L) > 20)
        return std::nullopt;
    Wide value = 0;
    for (long i = 0; i < kept; ++i)
        value = value * 10 + (d[static_cast<std::size_t>(i)] - '0');
    for (long i = 0; i < shift; ++i)
        value *= 10;
    if (kept >= 0 && kept < length && d[static_cast<std::size_t>(kept)] >= '5')
        value += 1;
    if (value > limit)
        return std::nullopt;
    const auto magnitude = static_cast<std::int64_t>(value);
    return parts->negative ? -magnitude : magnitude;
}

Money::Money(QString currencyCode)
    : m_code(std::move(currencyCode))
    , m_digits(currencyDecimalDigits(m_code)) {}

Money::Money(QString code, int digits, std::int64_t minor)
    : m_code(std::move(code))
    , m_digits(digits)
    , m_minor(minor) {}

std::optional<Money> Money::fromStored(double amount, const QString& currencyCode) {
    return Money(currencyCode).stored(amount);
}

std::optional<Money> Money::stored(double amount) const {
    const auto minor = storedMinor(amount, m_digits);
    if (!minor)
        return std::nullopt;
    return Money(m_code, m_digits, *minor);
}

std::optional<std::int64_t> Money::storedMinor(double amount, int digits) {
    if (!std::isfinite(amount) || std::fabs(amount) > static_cast<double>(kMaxUnits))
        return std::nullopt;
    // Most stored amounts are whole minor units: when the scaled double lands on an integer, the
    // amount lies within a rounding error of it, far from any half, so no text is needed.
    const double scaled = amount * static_cast<double>(kPowersOfTen[digits]);
    if (scaled == std::trunc(scaled))
        return static_cast<std::int64_t>(scaled) + 0;
    // Nor when it lies within a quarter unit of a whole one (1.07 is 107.00000000000001 cents):
    // below 2^40 units the decimal text is within far less than that of the double, so it too
    // rounds to that unit, and no text is made.
    if (std::fabs(scaled) < 1099511627776.0) {
        const double nearest = std::round(scaled);
        if (std::fabs(scaled - nearest) < 0.25 && std::fabs(nearest) <= double(minorLimitFor(digits)))
            return static_cast<std::int64_t>(nearest) + 0;
    }
    return roundedDecimalText(DecimalText::shortest(amount), digits, minorLimitFor(digits));
}

std::optional<Money> Money::parse(const QString& text, const QString& currencyCode) {
    const int digits = currencyDecimalDigits(currencyCode);
    const auto minor = roundedDecimalText(text, digits, minorLimitFor(digits));
    if (!minor)
        return std::nullopt;
    return Money(currencyCode, digits, *minor);
}

std::optional<Money> Money::ofMinor(std::int64_t minor, const QString& currencyCode) {
    const int digits = currencyDecimalDigits(currencyCode);
    const std::int64_t limit = minorLimitFor(digits);
    if (minor > limit || minor < -limit)
        return std::nullopt;
    return Money(currencyCode, digits, minor);
}

Money Money::ofSum(std::int64_t minor, const QString& currencyCode) {
    return Money(currencyCode, currencyDecimalDigits(currencyCode), minor);
}

std::optional<Money> Money::plus(const Money& other) const {
    if (other.m_code != m_code)
        throw std::invalid_argument("Money: adding two currencies");
    std::int64_t sum = 0;
    if (__builtin_add_overflow(m_minor, other.m_minor, &sum))
        return std::nullopt;
    return Money(m_code, m_digits, sum);
}

std::optional<Money> Money::minus(const Money& other) const {
    return plus(other.negated());
}

Money Money::negated() const {
    return Money(m_code, m_digits, -m_minor);
}

std::optional<Money> Money::times(const QString& factorText) const {
    // The factor as an integer and a number of decimals: 2.5 is 25 and 1.
    const auto parts = splitDecimalText(factorText);
    if (!parts)
        return std::nullopt;
    if (parts->digits.empty())
        return Money(m_code, m_digits, 0);
    if (parts->digits.size() > 18 || parts->exponent > 18 || parts->exponent < -18)
        return std::nullopt;
    Wide factor = std::stoll(parts->digits);
    Wide divisor = 1;
    for (long i = 0; i < parts->exponent; ++i)
        factor *= 10;
    for (long i = 0; i > parts->exponent; --i)
        divisor *= 10;
    const Wide product = static_cast<Wide>(m_minor < 0 ? -m_minor : m_minor) * factor;
    Wide rounded = product / divisor;
    if ((product % divisor) * 2 >= divisor)
        rounded += 1;
    if (rounded > minorLimitFor(m_digits))
        return std::nullopt;
    const bool negative = (m_minor < 0) != parts->negative;
    const auto magnitude = static_cast<std::int64_t>(rounded);
    return Money(m_code, m_digits, negative ? -magnitude : magnitude);
}

Money Money::roundedToUnits() const {
    const std::int64_t unit = kPowersOfTen[m_digits];
    const std::int64_t magnitude = m_minor < 0 ? -m_minor : m_minor;
    std::int64_t units = magnitude / unit;
    if ((magnitude % unit) * 2 >= unit)
        ++units;
    return Money(m_code, m_digits, (m_minor < 0 ? -units : units) * unit);
}

int Money::compare(const Money& other) const {
    if (other.m_code != m_code)
        throw std::invalid_argument("Money: comparing two currencies");
    return m_minor < other.m_minor ? -1 : (m_minor > other.m_minor ? 1 : 0);
}

QString Money::toFixedText() const {
    const std::int64_t unit = kPowersOfTen[m_digits];
    const std::int64_t magnitude = m_minor < 0 ? -m_minor : m_minor;
    QString out = m_minor < 0 ? QStringLiteral("-") : QString();
    out += QString::number(magnitude / unit);
    if (m_digits > 0)
        out += u'.' + QString::number(magnitude % unit).rightJustified(m_digits, u'0');
    return out;
}

QString Money::toPlainText() const {
    QString text = toFixedText();
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    return text;
}

double Money::toStored() const {
    const std::string text = toFixedText().toStdString();
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

} // namespace vd
