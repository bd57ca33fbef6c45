#include "data/reference/currency_by_country.h"

#include "data/helpers/money.h"

#include <QLocale>
#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace vd {

namespace {

using Pair = std::pair<std::string_view, std::string_view>;

constexpr std::array<Pair, 31> kCurrencyByCountry{{
    {"US", "USD"}, {"CA", "CAD"}, {"GB", "GBP"}, {"AU", "AUD"}, {"NZ", "NZD"}, {"IE", "EUR"}, {"DE", "EUR"},
    {"FR", "EUR"}, {"ES", "EUR"}, {"IT", "EUR"}, {"NL", "EUR"}, {"BE", "EUR"}, {"PT", "EUR"}, {"AT", "EUR"},
    {"FI", "EUR"}, {"GR", "EUR"}, {"IN", "INR"}, {"ZA", "ZAR"}, {"MX", "MXN"}, {"BR", "BRL"}, {"JP", "JPY"},
    {"CH", "CHF"}, {"SE", "SEK"}, {"NO", "NOK"}, {"DK", "DKK"}, {"AE", "AED"}, {"SA", "SAR"}, {"QA", "QAR"},
    {"OM", "OMR"}, {"KW", "KWD"}, {"BH", "BHD"},
}};

constexpr std::array<Pair, 15> kCurrencySymbols{{
    {"USD", "$"},
    {"CAD", "CA$"},
    {"AUD", "AU$"},
    {"NZD", "NZ$"},
    {"GBP", "£"},
    {"EUR", "€"},
    {"JPY", "¥"},
    {"CHF", "CHF"},
    {"INR", "₹"},
    {"ZAR", "R"},
    {"MXN", "MX$"},
    {"BRL", "R$"},
    {"SEK", "kr"},
    {"NOK", "kr"},
    {"DKK", "kr"},
}};

// ISO 4217 minor units that differ from 2.
constexpr std::array<std::string_view, 7> kThreeDigitCurrencies{"BHD", "IQD", "JOD", "KWD",
                                                                "LYD", "OMR", "TND"};
constexpr std::array<std::string_view, 16> kZeroDigitCurrencies{"BIF", "CLP", "DJF", "GNF", "ISK", "JPY",
                                                                "KMF", "KRW", "PYG", "RWF", "UGX", "VND",
                                                                "VUV", "XAF", "XOF", "XPF"};

constexpr std::string_view kFallbackCurrency = "USD";

template <std::size_t N>
std::optional<std::string_view> lookup(const std::array<Pair, N>& table, const QByteArray& key) {
    const std::string_view k(key.constData(), static_cast<std::size_t>(key.size()));
    for (const auto& [from, to] : table)
        if (from == k)
            return to;
    return std::nullopt;
}

QString fromView(std::string_view v) {
    return QString::fromUtf8(v.data(), static_cast<qsizetype>(v.size()));
}

// The sign an amount of the currency is shown with in the locale: the locale's own for its own
// currency; another currency's symbol unless the locale's currency or another one in the table
// uses it too (US dollars in Canada, Swedish and Danish kronor), where only the code is clear.
QString displaySymbol(const QLocale& locale, const QString& code) {
    // The C locale places no currency: the code stays after the number.
    if (locale.language() == QLocale::C)
        return code;
    if (locale.currencySymbol(QLocale::CurrencyIsoCode) == code) {
        const QString own = locale.currencySymbol(QLocale::CurrencySymbol);
        return own.isEmpty() ? code : own;
    }
    const auto symbol = lookup(kCurrencySymbols, code.toUtf8());
    if (!symbol || fromView(*symbol) == locale.currencySymbol(QLocale::CurrencySymbol))
        return code;
    const auto sharing = std::count_if(kCurrencySymbols.begin(), kCurrencySymbols.end(),
                                       [&](const Pair& entry) { return entry.second == *symbol; });
    return sharing > 1 ? code : fromView(*symbol);
}

// Whole units with the locale's grouping and digits, then its decimal sign and the fraction's
// digits in its script, placed with the currency's sign where the locale puts it ("$1,234.50",
// "1 234,50 €", "1,234.50 CAD" for a code).
QString localMoneyText(bool negative, qlonglong units, const QString& fractionDigits, const QString& code) {
    const QLocale locale;
    QString number = locale.toString(units);
    if (!fractionDigits.isEmpty()) {
        number += locale.decimalPoint();
        for (const QChar digit : fractionDigits)
            number += locale.toString(digit.digitValue());
    }
    const QString symbol = displaySymbol(locale, code);
    QString text;
    if (symbol == code) {
        text = number + u' ' + code;
    } else {
        // The locale's pattern for one unit, its digit replaced by the amount.
        text = locale.toCurrencyString(qlonglong(1), symbol);
        const qsizetype at =
            std::find_if(text.begin(), text.end(), [](QChar c) { return c.digitValue() >= 0; }) -
            text.begin();
        text = at < text.size() ? text.replace(at, 1, number) : number + u' ' + symbol;
    }
    if (negative)
        text.prepend(locale.negativeSign());
    return text;
}

} // namespace

QString effectiveCurrencyCode(const std::optional<QString>& countryCode,
                              const std::optional<QString>& overrideCode) {
    if (overrideCode && !overrideCode->isEmpty())
        return *overrideCode;
    if (countryCode)
        if (auto code = lookup(kCurrencyByCountry, countryCode->trimmed().toUpper().toUtf8()))
            return fromView(*code);
    return fromView(kFallbackCurrency);
}

QString currencySymbolFor(const QString& currencyCode) {
    if (auto symbol = lookup(kCurrencySymbols, currencyCode.toUtf8()))
        return fromView(*symbol);
    return currencyCode;
}

int currencyDecimalDigits(const QString& currencyCode) {
    // Called for every amount a report reads: the code is looked at in place, nothing allocated.
    if (currencyCode.size() != 3)
        return 2;
    char code[3];
    for (int i = 0; i < 3; ++i) {
        const char16_t c = currencyCode[i].unicode();
        code[i] = c >= u'a' && c <= u'z' ? char(c - u'a' + 'A') : c < 128 ? char(c) : '?';
    }
    const std::string_view key(code, 3);
    for (const auto& e : kThreeDigitCurrencies)
        if (e == key)
            return 3;
    for (const auto& e : kZeroDigitCurrencies)
        if (e == key)
            return 0;
    return 2;
}

MoneyFormat::MoneyFormat(QString currencyCode)
    : m_code(std::move(currencyCode))
    , m_digits(currencyDecimalDigits(m_code)) {}

QString MoneyFormat::format(double amount) const {
    const auto money = Money::fromStored(amount, m_code);
    return money ? format(*money) : QString();
}

QString MoneyFormat::format(const Money& amount) const {
    if (amount.currencyCode() != m_code)
        throw std::invalid_argument("MoneyFormat: an amount of another currency");
    const QString plain = amount.abs().toFixedText();
    const qsizetype point = plain.indexOf(u'.');
    return localMoneyText(amount.isNegative(), plain.left(point < 0 ? plain.size() : point).toLongLong(),
                          point < 0 ? QString() : plain.mid(point + 1), m_code);
}

QString MoneyFormat::formatWhole(const Money& amount) const {
    if (amount.currencyCode() != m_code)
        throw std::invalid_argument("MoneyFormat: an amount of another currency");
    const QString plain = amount.roundedToUnits().abs().toFixedText();
    const qsizetype point = plain.indexOf(u'.');
    return localMoneyText(amount.roundedToUnits().isNegative(),
                          plain.left(point < 0 ? plain.size() : point).toLongLong(), QString(), m_code);
}

MoneyFormat moneyFormat(const QString& currencyCode) {
    return MoneyFormat(currencyCode);
}

} // namespace vd
