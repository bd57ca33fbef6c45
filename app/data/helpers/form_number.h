#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace vd {

// A number field of a form as the user typed it: blank, a number, or text the form must flag at
// its field (nothing is saved then). A decimal comma reads as a point; only finite values within
// the field's limits count. DecimalText::parse stays the strict reader of stored and wire text.
class FormNumber {
public:
    enum class Problem { none, notANumber, notWhole, outOfRange };

    // Blank (or spaces): no value, no problem.
    static FormNumber decimal(const QString& text, double min, double max);
    // Whole numbers only: "3.0" and "2.5" are refused.
    static FormNumber whole(const QString& text, std::int64_t min, std::int64_t max);

    bool blank() const { return !m_value && m_problem == Problem::none; }
    bool ok() const { return m_problem == Problem::none; }
    Problem problem() const { return m_problem; }
    std::optional<double> value() const { return m_value; }
    std::optional<std::int64_t> wholeValue() const;
    // Rounded to the nearest whole number, halves away from zero (2.5 gives 3).
    std::optional<std::int64_t> rounded() const;

private:
    std::optional<double> m_value{};
    Problem m_problem = Problem::none;
};

} // namespace vd
