#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace vd {

// An amount of one currency as whole minor units (cents, fils, yen), so sums and comparisons are
// exact. Amounts are stored as REAL; one is read as the shortest decimal that gives back the same
// double ("1.005", not 1.00499999999999989...), rounded half away from zero to the currency's
// digits. Nothing here wraps: what would leave the range is refused.
class Money {
public:
    // The largest amount the ledger takes, in whole units of any currency. Sums of a lifetime of
    // such entries stay far inside 64 bits, even with three decimals.
    static constexpr std::int64_t kMaxUnits = 10'000'000'000;

    // Zero of a currency.
    explicit Money(QString currencyCode);

    // A stored amount: nothing when it is not finite or lies beyond kMaxUnits either way.
    static std::optional<Money> fromStored(double amount, const QString& currencyCode);
    // The same in this money's currency, its digits not looked up again (a loop over entries).
    std::optional<Money> stored(double amount) const;
    // What `stored` reads in minor units of a currency of `digits` decimals, no Money made (a fold
    // of many rows).
    static std::optional<std::int64_t> storedMinor(double amount, int digits);
    // A typed amount ("12", "12.5", ".5", "1e3"), rounded to the currency's digits: nothing for
    // an empty text, a lone point, "1.2.3", a comma, a sign-less unit or beyond kMaxUnits.
    static std::optional<Money> parse(const QString& text, const QString& currencyCode);
    // `minor` minor units; nothing beyond the range.
    static std::optional<Money> ofMinor(std::int64_t minor, const QString& currencyCode);
    // A sum of `minor` minor units: any value of 64 bits, as plus() may give.
    static Money ofSum(std::int64_t minor, const QString& currencyCode);

    const QString& currencyCode() const { return m_code; }
    int digits() const { return m_digits; }
    std::int64_t minorUnits() const { return m_minor; }
    bool isZero() const { return m_minor == 0; }
    bool isNegative() const { return m_minor < 0; }

    // The same currency only (else std::invalid_argument). A sum may pass kMaxUnits (a year of
    // entries); nothing only when it would leave 64 bits.
    std::optional<Money> plus(const Money& other) const;
    std::optional<Money> minus(const Money& other) const;
    Money negated() const;
    Money abs() const { return isNegative() ? negated() : *this; }
    // The amount times a decimal factor (a quantity), rounded half away from zero to the digits.
    std::optional<Money> times(const QString& factorText) const;
    // The same amount rounded half away from zero to whole units.
    Money roundedToUnits() const;

    // Three-way comparison in one currency (else std::invalid_argument).
    int compare(const Money& other) const;
    bool operator==(const Money& other) const { return m_code == other.m_code && m_minor == other.m_minor; }

    // "12.50", "-0.005", "13": the currency's digits, a point, no grouping, no sign for zero.
    QString toFixedText() const;
    // The shortest form for a form field: "12.5", "12", "0.3".
    QString toPlainText() const;
    // The double to store: the nearest one to the decimal, which reads back as the same amount.
    double toStored() const;

private:
    Money(QString code, int digits, std::int64_t minor);

    QString m_code;
    int m_digits;
    std::int64_t m_minor = 0;
};

// Exact decimal rounding of a number's text to a number of places, half away from zero; the
// rounded value scaled by 10^places as an integer. Nothing when the text is no plain decimal or
// the result does not fit `limit` (its magnitude).
std::optional<std::int64_t> roundedDecimalText(const QString& text, int places, std::int64_t limit);

} // namespace vd
