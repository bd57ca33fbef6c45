#pragma once

#include <QString>
#include <optional>

namespace vd {

// The currency to use: a non-empty override as given, else the country's currency, else "USD".
// The country code is compared trimmed and upper-cased, so "de" is Germany.
QString effectiveCurrencyCode(const std::optional<QString>& countryCode,
                              const std::optional<QString>& overrideCode);

// The symbol printed before an amount; a code without one is its own symbol.
QString currencySymbolFor(const QString& currencyCode);

// Fraction digits of a currency (ISO 4217 minor units).
int currencyDecimalDigits(const QString& currencyCode);

class Money;

// Amounts in one currency, in the application's current locale (its digits, grouping and
// decimal sign), with the currency's symbol where the locale places it ("$1,234.50" in the US),
// or followed by the code where the symbol would be read as another currency (in Canada "$" is
// the Canadian dollar, so US dollars there show "1,234.50 USD"). Printed from the exact decimal,
// never through a double; zero has no sign.
class MoneyFormat {
public:
    explicit MoneyFormat(QString currencyCode);
    const QString& currencyCode() const { return m_code; }
    int decimalDigits() const { return m_digits; }
    // A stored amount as Money reads it; empty when it cannot be read (not finite, out of range).
    QString format(double amount) const;
    // An amount of this format's currency (else std::invalid_argument), with its digits.
    QString format(const Money& amount) const;
    // The same rounded half away from zero to whole units: "1,235 USD".
    QString formatWhole(const Money& amount) const;

private:
    QString m_code;
    int m_digits;
};

MoneyFormat moneyFormat(const QString& currencyCode);

} // namespace vd
