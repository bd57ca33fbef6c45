#pragma once

#include <QString>
#include <optional>

namespace vd {

struct Zone;

// The plot's area in square feet: the override when above 0, else width times length when both
// are above 0; none otherwise.
std::optional<double> plotAreaSqft(const Zone& plot);
// "32 sqft", "12.5 sqft": no decimals for a whole number, else one.
QString sqftText(double areaSqft);
// A typed size as a number ("4", "3.5", or in the user's own number format); none when blank or
// unreadable.
std::optional<double> parseSizeText(const QString& text);
// The number alone, as sqftText() writes it.
QString plotNumberText(double value);

} // namespace vd
