#include "data/helpers/decimal_text.h"
#include "data/helpers/money.h"
#include "data/helpers/money_totals.h"
#include "data/reference/currency_by_country.h"

#include <QLocale>
#include <cmath>
#include <gtest/gtest.h>

namespace vd {
namespace {

QString storedAsText(double amount, const char* code) {
    const auto money = Money::fromStored(amount, QString::fromLatin1(code));
    return money ? money->toFixedText() : QStringLiteral("none");
}

// Stored doubles read as the decimal the user typed, then rounded half away from zero.
TEST(Money, StoredAmountsReadAsTheirShortestDecimalRoundedToTheCurrency) {
    struct Case {
        double stored;
        const char* code;
        const char* expected;
    };
    const Case cases[] = {
        {1.005, "USD", "1.01"},
        {2.675, "USD", "2.68"},
        {12.5, "JPY", "13"},
        {1.0005, "KWD", "1.001"},
        {0.1, "USD", "0.10"},
        {1.004999, "USD", "1.00"},
        {-0.0, "USD", "0.00"},
        {-0.004, "USD", "0.00"},
        {-2.675, "USD", "-2.68"},
        {1e-7, "USD", "0.00"},
        {1e10, "USD", "10000000000.00"},
        {1e300, "USD", "none"},
        {1e10 + 1, "USD", "none"},
        {std::nan(""), "USD", "none"},
        {HUGE_VAL, "EUR", "none"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(storedAsText(c.stored, c.code), QString::fromLatin1(c.expected))
            << c.stored << " " << c.code;
}

// However it gets there, a stored double reads as its shortest decimal rounded: amounts a few
// thousandths or millionths off a unit, near halves, sums of cents, large and negative ones, in
// currencies of zero, two and three digits.
TEST(Money, AStoredAmountReadsAsItsDecimalTextDoes) {
    std::vector<double> amounts;
    for (int i = -3000; i <= 3000; ++i)
        amounts.push_back(i / 1000.0);
    for (int i = 0; i < 2000; ++i) {
        amounts.push_back(1.0 + (i % 1000) / 100.0);
        amounts.push_back(0.1 * i + 0.2);
        amounts.push_back(i * 0.07);
        amounts.push_back(123456.0 + i / 10000.0);
        amounts.push_back(9'999'999'999.0 - i * 0.013);
        amounts.push_back(-(i * 1.0049999));
    }
    for (const double amount : amounts)
        for (const char* code : {"USD", "JPY", "KWD"}) {
            const QString currency = QString::fromLatin1(code);
            EXPECT_EQ(Money::fromStored(amount, currency),
                      Money::parse(DecimalText::shortest(amount), currency))
                << amount << " " << code;
        }
}

TEST(Money, TypedTextIsReadExactlyOrRefused) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {{"12", "12.00"},
                          {" 12.5 ", "12.50"},
                          {".5", "0.50"},
                          {"5.", "5.00"},
                          {"1e3", "1000.00"},
                          {"0.005", "0.01"},
                          {"0.0049999", "0.00"},
                          {"1.2.3", "none"},
                          {".", "none"},
                          {"", "none"},
                          {"1,5", "none"},
                          {"12 kg", "none"},
                          {"10000000000", "10000000000.00"},
                          {"10000000000.01", "none"},
                          {"1e99999999999", "none"}};
    for (const Case& c : cases) {
        const auto money = Money::parse(QString::fromLatin1(c.text), QStringLiteral("USD"));
        EXPECT_EQ(money ? money->toFixedText() : QStringLiteral("none"), QString::fromLatin1(c.expected))
            << c.text;
    }
}

TEST(Money, SumsAreExactAndZeroHasNoSign) {
    const Money a = *Money::fromStored(0.10, QStringLiteral("USD"));
    const Money b = *Money::fromStored(0.20, QStringLiteral("USD"));
    const Money c = *Money::fromStored(0.30, QStringLiteral("USD"));
    EXPECT_EQ(*a.plus(b), c);
    const Money zero = *c.minus(*a.plus(b));
    EXPECT_TRUE(zero.isZero());
    EXPECT_FALSE(zero.isNegative());
    EXPECT_EQ(zero.toFixedText(), QStringLiteral("0.00"));
    EXPECT_EQ(moneyFormat(QStringLiteral("USD")).format(zero), QStringLiteral("0.00 USD"));
    EXPECT_EQ(moneyFormat(QStringLiteral("USD")).format(0.3 - (0.1 + 0.2)), QStringLiteral("0.00 USD"));
    EXPECT_THROW((void)a.plus(Money(QStringLiteral("EUR"))), std::invalid_argument);
    EXPECT_THROW((void)a.compare(Money(QStringLiteral("EUR"))), std::invalid_argument);
    EXPECT_EQ(a.compare(b), -1);
}

TEST(Money, NothingWraps) {
    const Money most = *Money::ofMinor(Money::kMaxUnits * 100, QStringLiteral("USD"));
    EXPECT_FALSE(Money::ofMinor(Money::kMaxUnits * 100 + 1, QStringLiteral("USD")));
    EXPECT_TRUE(most.plus(most));
    EXPECT_FALSE(most.times(QStringLiteral("2")));
}

TEST(Money, UnitPriceTimesQuantityRoundsToTheCurrency) {
    struct Case {
        const char* price;
        const char* quantity;
        const char* code;
        const char* plain;
    };
    const Case cases[] = {{"0.1", "3", "USD", "0.3"},     {"3.99", "2.5", "USD", "9.98"},
                          {"1.5", "3", "USD", "4.5"},     {"0.333", "3", "KWD", "0.999"},
                          {"99", "0.5", "JPY", "50"},     {"2", "0", "USD", "0"},
                          {"0.01", "0.5", "USD", "0.01"}, {"0.01", "0.49", "USD", "0"}};
    for (const Case& c : cases) {
        const Money price = *Money::parse(QString::fromLatin1(c.price), QString::fromLatin1(c.code));
        const auto amount = price.times(QString::fromLatin1(c.quantity));
        ASSERT_TRUE(amount) << c.price << " x " << c.quantity;
        EXPECT_EQ(amount->toPlainText(), QString::fromLatin1(c.plain)) << c.price << " x " << c.quantity;
    }
    EXPECT_FALSE(Money::parse(QStringLiteral("1"), QStringLiteral("USD"))->times(QStringLiteral("1.2.3")));
}

TEST(Money, TheStoredDoubleReadsBackAsTheSameAmount) {
    for (const char* text : {"0.30", "1.01", "9.98", "12345678.91", "0.07"}) {
        const Money money = *Money::parse(QString::fromLatin1(text), QStringLiteral("USD"));
        EXPECT_EQ(*Money::fromStored(money.toStored(), QStringLiteral("USD")), money) << text;
    }
}

TEST(MoneyTotals, EachCurrencyHasItsOwnSumAndUnreadableRowsAreNamed) {
    MoneyTotals totals;
    EXPECT_TRUE(totals.addStored(100.0, QStringLiteral("USD"), QStringLiteral("a")));
    EXPECT_TRUE(totals.addStored(50.0, QStringLiteral("EUR"), QStringLiteral("b")));
    EXPECT_TRUE(totals.addStored(0.1, QStringLiteral("USD"), QStringLiteral("c")));
    EXPECT_TRUE(totals.addStored(0.1, QStringLiteral("USD"), QStringLiteral("d"), true));
    EXPECT_FALSE(totals.addStored(1e300, QStringLiteral("USD"), QStringLiteral("peer")));
    EXPECT_FALSE(totals.addStored(-5, QStringLiteral("USD"), QStringLiteral("minus")));
    EXPECT_EQ(totals.sumOf(QStringLiteral("USD")).toFixedText(), QStringLiteral("100.00"));
    EXPECT_EQ(totals.sumOf(QStringLiteral("GBP")).toFixedText(), QStringLiteral("0.00"));
    ASSERT_EQ(totals.otherThan(QStringLiteral("USD")).size(), 1u);
    EXPECT_EQ(totals.otherThan(QStringLiteral("USD"))[0].currencyCode(), QStringLiteral("EUR"));
    EXPECT_EQ(totals.leftOut(), (QStringList{QStringLiteral("peer"), QStringLiteral("minus")}));
}

TEST(MoneyFormat, PrintsTheDecimalInTheLocalesScript) {
    const auto usd = moneyFormat(QStringLiteral("USD"));
    const Money amount = *Money::parse(QStringLiteral("-1234.5"), QStringLiteral("USD"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(usd.format(amount), QStringLiteral("-$1,234.50"));
    EXPECT_EQ(usd.formatWhole(amount), QStringLiteral("-$1,235"));
    EXPECT_EQ(usd.format(2.675), QStringLiteral("$2.68"));
    EXPECT_EQ(usd.format(1e300), QString());
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    const QString arabic = usd.format(*Money::parse(QStringLiteral("12.5"), QStringLiteral("USD")));
    EXPECT_EQ(arabic, QStringLiteral("١٢٫٥٠\u00A0$"));
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(usd.formatWhole(*Money::parse(QStringLiteral("0.4"), QStringLiteral("USD"))),
              QStringLiteral("0 USD"));
    EXPECT_THROW((void)usd.format(Money(QStringLiteral("EUR"))), std::invalid_argument);
}

TEST(MoneyFormat, TheSymbolWhereItIsClearTheCodeWhereTwoCurrenciesWouldBeConfused) {
    struct Case {
        QLocale locale;
        const char* code;
        const char* amount;
        QString shown;
    };
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale canada(QLocale::English, QLocale::Canada);
    const QLocale france(QLocale::French, QLocale::France);
    const Case cases[] = {
        {us, "USD", "38.55", QStringLiteral("$38.55")},
        {us, "CAD", "38.55", QStringLiteral("CA$38.55")},
        {us, "EUR", "1234.5", QStringLiteral("€1,234.50")},
        // Swedish, Norwegian and Danish kronor are all "kr".
        {us, "SEK", "10", QStringLiteral("10.00 SEK")},
        {us, "XYZ", "10", QStringLiteral("10.00 XYZ")},
        // In Canada "$" is the Canadian dollar.
        {canada, "CAD", "38.55", QStringLiteral("$38.55")},
        {canada, "USD", "38.55", QStringLiteral("38.55 USD")},
        {france, "EUR", "1234.5", QStringLiteral("1\u202F234,50\u00A0€")},
        {france, "JPY", "-13", QStringLiteral("-13\u00A0¥")},
    };
    for (const Case& c : cases) {
        QLocale::setDefault(c.locale);
        const Money money = *Money::parse(QString::fromLatin1(c.amount), QString::fromLatin1(c.code));
        EXPECT_EQ(moneyFormat(QString::fromLatin1(c.code)).format(money), c.shown)
            << c.locale.name().toStdString() << " " << c.code;
    }
    QLocale::setDefault(QLocale::c());
}

} // namespace
} // namespace vd
