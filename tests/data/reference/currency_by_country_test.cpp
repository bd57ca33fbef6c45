#include "data/reference/currency_by_country.h"
#include "data/reference/region_rules.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace vd;

namespace {

struct CurrencyCase {
    std::optional<QString> country;
    std::optional<QString> overrideCode;
    const char* expected;
};

} // namespace

TEST(CurrencyByCountry, EffectiveCurrencyCode) {
    const CurrencyCase cases[] = {
        {QStringLiteral("DE"), std::nullopt, "EUR"},
        {QStringLiteral("de"), std::nullopt, "EUR"},   // compared upper-cased
        {QStringLiteral(" gb "), std::nullopt, "GBP"}, // and trimmed
        {std::nullopt, std::nullopt, "USD"},
        {QStringLiteral("PL"), std::nullopt, "USD"},       // outside the table
        {QStringLiteral("US"), QStringLiteral(""), "USD"}, // an empty override does not count
        {QStringLiteral("US"), QStringLiteral("eur"), "eur"},
        {QStringLiteral("BH"), std::nullopt, "BHD"},
        {QStringLiteral("JP"), QStringLiteral("CHF"), "CHF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(effectiveCurrencyCode(c.country, c.overrideCode).toStdString(), c.expected)
            << c.country.value_or(QStringLiteral("<none>")).toStdString();
}

TEST(CurrencyByCountry, SymbolsAndDigits) {
    const std::pair<const char*, const char*> symbols[] = {
        {"SEK", "kr"},  {"NOK", "kr"}, {"DKK", "kr"}, {"AED", "AED"},
        {"usd", "usd"}, {"EUR", "€"},  {"INR", "₹"},  {"MXN", "MX$"},
    };
    for (const auto& [code, symbol] : symbols)
        EXPECT_EQ(currencySymbolFor(QString::fromUtf8(code)), QString::fromUtf8(symbol)) << code;

    const std::pair<const char*, int> digits[] = {
        {"kwd", 3}, {"BHD", 3}, {"TND", 3}, {"JPY", 0}, {"xpf", 0}, {"EUR", 2}, {"AED", 2},
    };
    for (const auto& [code, n] : digits)
        EXPECT_EQ(currencyDecimalDigits(QString::fromLatin1(code)), n) << code;
}

TEST(CurrencyByCountry, MoneyFormatUsesTheCurrencysSignAndDigits) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const auto jpy = moneyFormat(QStringLiteral("JPY"));
    EXPECT_EQ(jpy.decimalDigits(), 0);
    EXPECT_EQ(jpy.format(1234.4), QStringLiteral("¥1,234"));
    EXPECT_TRUE(moneyFormat(QStringLiteral("KWD")).format(2.5).contains(QStringLiteral("2.500")));
    QLocale::setDefault(QLocale::c());
}

TEST(RegionRules, GulfCountries) {
    EXPECT_TRUE(isGulfCountry(QStringLiteral("ae")));
    EXPECT_TRUE(isGulfCountry(QStringLiteral("BH")));
    EXPECT_FALSE(isGulfCountry(QStringLiteral("EG")));
    EXPECT_FALSE(isGulfCountry(std::nullopt));
}
