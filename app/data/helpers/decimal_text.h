#pragma once

#include <QString>
#include <optional>

namespace vd {

// Numbers as the interface writes them: a decimal point, no grouping, a fixed number of places.
class DecimalText {
public:
    // `value` rounded to `places` decimals; an exact half (of the binary value) goes away from
    // zero, and a negative value that rounds to zero keeps its sign ("-0"). Non-finite: empty.
    static QString fixed(double value, int places);

    // The shortest text that reads back to the same double, always with a decimal part ("2.0").
    static QString shortest(double value);

    // Reads the usual decimal syntax (optional sign, digits with an optional point, optional
    // exponent), after trimming. Anything else, a decimal comma, a trailing unit, an empty text
    // or a value out of range gives nothing.
    static std::optional<double> parse(const QString& text);
};

} // namespace vd
