#pragma once

#include <QString>
#include <optional>

namespace vd {

// A number the user typed into a form field: blank, a number, or text that is not one (which the
// form flags rather than dropping). A decimal comma is read as a point ("4,5" is 4.5); grouping,
// units, words and infinities are not numbers.
struct TypedNumber {
    bool blank = true;
    std::optional<double> value{};

    bool invalid() const { return !blank && !value; }
};

TypedNumber readTypedNumber(const QString& text);
// A whole number; "4.0" is 4, "4.5" is not one.
TypedNumber readTypedWholeNumber(const QString& text);

} // namespace vd
