#include "data/helpers/decimal_text.h"

#include <QRegularExpression>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace vd {

QString DecimalText::fixed(double value, int places) {
    if (!std::isfinite(value))
        return {};
    places = std::clamp(places, 0, 20);
    // Every fractional digit of the binary value, so the rounding below sees true halves: its
    // lowest binary digit is worth 2^(exponent - 53), which takes 53 - exponent decimal places
    // (1074 at most, for the smallest subnormal); the digits after those are zeros.
    const double magnitude = std::fabs(value);
    int exponent = 0;
    std::frexp(magnitude, &exponent);
    const int precision = std::max(std::clamp(53 - exponent, 0, 1074), places + 1);
    // Room for the 309 whole digits of the largest double as well.
    std::string digits(static_cast<std::size_t>(precision) + 320, '\0');
    const auto res = std::to_chars(digits.data(), digits.data() + digits.size(), magnitude,
                                   std::chars_format::fixed, precision);
    digits.resize(static_cast<std::size_t>(res.ptr - digits.data()));
    const std::size_t point = digits.find('.');
    std::string intPart = digits.substr(0, point);
    std::string frac = digits.substr(point + 1, static_cast<std::size_t>(places));
    const bool roundUp = digits[point + 1 + static_cast<std::size_t>(places)] >= '5';
    std::string kept = intPart + frac;
    if (roundUp) {
        int i = static_cast<int>(kept.size()) - 1;
        for (; i >= 0; --i) {
            if (kept[static_cast<std::size_t>(i)] == '9') {
                kept[static_cast<std::size_t>(i)] = '0';
            } else {
                ++kept[static_cast<std::size_t>(i)];
                break;
            }
        }
        if (i < 0)
            kept.insert(kept.begin(), '1');
    }
    const std::size_t intLen = kept.size() - static_cast<std::size_t>(places);
    std::string out = std::signbit(value) ? "-" : "";
    out += kept.substr(0, intLen);
    if (places > 0)
        out += "." + kept.substr(intLen);
    return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}

QString DecimalText::shortest(double value) {
    if (!std::isfinite(value))
        return {};
    char buf[64];
    const double magnitude = std::fabs(value);
    const bool plain = magnitude == 0 || (magnitude >= 1e-6 && magnitude < 1e21);
    const auto res = plain ? std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed)
                           : std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    QString out = QString::fromLatin1(buf, res.ptr - buf);
    if (plain && !out.contains(u'.'))
        out += QStringLiteral(".0");
    return out;
}

std::optional<double> DecimalText::parse(const QString& text) {
    static const QRegularExpression number(
        QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
    const QString trimmed = text.trimmed();
    if (!number.match(trimmed).hasMatch())
        return std::nullopt;
    std::string s = trimmed.toStdString();
    if (s[0] == '+')
        s.erase(0, 1);
    double value = 0;
    const auto res = std::from_chars(s.data(), s.data() + s.size(), value);
    if (res.ec != std::errc() || res.ptr != s.data() + s.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace vd
