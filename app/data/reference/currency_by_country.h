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

// Amounts in one currency, in the application's current locale, with the code as the sign.
class MoneyFormat {
public:
    explicit MoneyFormat(QString currencyCode);
    const QString& currencyCode() const { return m_code; }
    int decimalDigits() const { return m_digits; }
    QString format(double amount) const;

private:
    QString m_code;
    int m_digits;
};

MoneyFormat moneyFormat(const QString& currencyCode);

} // namespace vd
