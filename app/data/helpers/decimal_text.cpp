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
    // The exact decimal expansion of a double has at most 1074 fractional digits, so this much
    // precision gives every digit of the binary value and the rounding below sees true halves.
    static constexpr int kExact = 1100;
    std::string digits(2 * kExact, '\0');
    const auto res = std::to_chars(digits.data(), digits.data() + digits.size(), std::fabs(value),
                                   std::chars_format::fixed, kExact);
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
