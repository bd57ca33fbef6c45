/*
 * Runs FinanceReportService against temporary databases: ledger rows go in through addLedgerRow or
 * plain SQL, and the yearly report, the highlights, the month totals, the six-month net and the
 * ledger windows are read back. The short tests compare with figures worked out by hand. The long
 * ones compute the same figures a second way, by folding every row in the test or by reading a
 * twin database, and compare again after each batch of writes. Months and years are those of the
 * zone given to the service, so many rows sit right at the edge of a month in that zone.
 */
#include "data/services/finance/finance_report_service.h"

#include "data/reference/currency_by_country.h"
#include "data/services/finance/finance_test_rows.h"
#include "data/services/finance/public/finance_labels.h"
#include "platform/clock.h"
#include "support/garden_rows.h"
#include "support/local_zone.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;
using E = FinanceEntryType;
using C = FinanceCategory;

// Gives each test an empty ledger with two properties and a fixed zone and time. The service is
// built anew on each call of service(), so whatever carries over between two reads of a test lives
// in the database and not in a service object.
class FinanceReportServiceTest : public ::testing::Test {
protected:
    // Adds the profile and the two property ids that entries here may name. Tests that open a
    // further TempDatabase start without these rows and add what they need themselves.
    void SetUp() override {
        addGardenProfile(db());
        addProperty(db(), QStringLiteral("home"));
        addProperty(db(), QStringLiteral("farm"));
    }
    GardenDatabase& db() { return temp.db(); }
    FinanceReportService service() const { return FinanceReportService(temp.db(), zone); }
    QDateTime noon(int y, int m, int d) const { return QDateTime(QDate(y, m, d), QTime(12, 0), zone); }
    // The defaults make a dollar entry in the feed category with no domain and no property, even
    // when the type is a sale. The creation time stays at LedgerRow's default, so a test about the
    // order of creation has to call addLedgerRow itself.
    void add(const char* id, E type, double amount, const QDateTime& at, C category = C::feed,
             const char* currency = "USD", std::optional<FinanceDomain> domain = std::nullopt,
             std::optional<QString> property = std::nullopt) {
        addLedgerRow(db(), {.id = QString::fromLatin1(id),
                            .type = type,
                            .amount = amount,
                            .at = at,
                            .category = category,
                            .currency = QString::fromLatin1(currency),
                            .domain = domain,
                            .propertyId = property});
    }
    // Comparing the fixed text checks the number of decimals as well as the value, and a failure
    // prints a readable amount.
    static QString fixed(const Money& m) { return m.toFixedText(); }

    // Mutable so that the const service() can take a database reference from it.
    mutable TempDatabase temp;
    // Ahead of UTC by one hour in winter and two in summer, so a month here starts on the last
    // evening of the month before in UTC. Code that cuts months in UTC gives wrong figures in the
    // tests of the month's edges.
    QTimeZone zone{"Europe/Berlin"};
    ScopedClock clock{QDateTime(QDate(2026, 5, 20), QTime(10, 0))};
};

TEST_F(FinanceReportServiceTest, AYearAddsExactlyPerCurrencyAndNamesTheOthers) {
    add("a", E::sale, 100.0, noon(2026, 2, 1));
    add("b", E::sale, 50.0, noon(2026, 2, 2), C::eggSale, "EUR");
    add("c", E::expense, 0.1, noon(2026, 3, 1));
    add("d", E::expense, 0.2, noon(2026, 3, 2));
    // Far too large to be read as Money: it stays among the five entries and its id goes to
    // leftOut, but the expenses remain 0.1 + 0.2 = 0.30.
    add("peer", E::expense, 1e300, noon(2026, 3, 3));
    const auto data = service().build(2026, QStringLiteral("GBP"));
    // Dollars win because most of the year's entries are in them. The pounds passed to build() are
    // only a fallback for a year without entries.
    EXPECT_EQ(data.currencyCode, QStringLiteral("USD"));
    EXPECT_EQ(fixed(data.totalSales()), QStringLiteral("100.00"));
    EXPECT_EQ(fixed(data.totalExpenses()), QStringLiteral("0.30"));
    EXPECT_EQ(moneyFormat(data.currencyCode).format(data.totalSales()), QStringLiteral("100.00 USD"));
    const auto others = data.sales.otherThan(data.currencyCode);
    ASSERT_EQ(others.size(), 1u);
    EXPECT_EQ(FinanceLabels::notConvertedText(others[0]), QStringLiteral("+ 50.00 EUR, not converted"));
    EXPECT_EQ(data.leftOut, QStringList{QStringLiteral("peer")});
    EXPECT_EQ(data.entries.size(), 5u);
    // The euro sale is in no category or month of the dollar report.
    ASSERT_EQ(data.salesByCategory.size(), 1u);
    // Entry "a" took add()'s default category, so the one category of sales is feed.
    EXPECT_EQ(data.salesByCategory[0].category, C::feed);
    // The months count from zero: index 1 is February with the sale of 100, index 2 is March with
    // 0 - 0.1 - 0.2 = -0.30. January has no entries and is still present as a zero.
    EXPECT_EQ(fixed(data.monthlyNet[1]), QStringLiteral("100.00"));
    EXPECT_EQ(fixed(data.monthlyNet[2]), QStringLiteral("-0.30"));
    EXPECT_EQ(fixed(data.monthlyNet[0]), QStringLiteral("0.00"));
}

TEST_F(FinanceReportServiceTest, TheCurrencyOfATieIsTheNewestEntrysAndAnEmptyYearUsesTheFallback) {
    // Three entries in each currency make the tie, and all the euro ones are a month later than
    // the dollar ones.
    for (int i = 0; i < 3; ++i) {
        add(qPrintable(QStringLiteral("u%1").arg(i)), E::sale, 1, noon(2026, 1, 1 + i));
        add(qPrintable(QStringLiteral("e%1").arg(i)), E::sale, 1, noon(2026, 2, 1 + i), C::other, "EUR");
    }
    // The fallback is dollars here, so the euros can only come from the newest entry, of 3
    // February.
    EXPECT_EQ(service().build(2026, QStringLiteral("USD")).currencyCode, QStringLiteral("EUR"));
    const auto empty = service().build(2027, QStringLiteral("GBP"));
    EXPECT_EQ(empty.currencyCode, QStringLiteral("GBP"));
    EXPECT_TRUE(empty.entries.empty());
    EXPECT_TRUE(empty.totalSales().isZero());
    // A year without entries still has twelve months, so the months can be indexed without a check
    // on the size.
    EXPECT_EQ(empty.monthlyNet.size(), 12u);
    // 2026 has no entries in pounds: no prior-year net in them.
    EXPECT_FALSE(empty.priorYearNet);
}

TEST_F(FinanceReportServiceTest, PriorYearNetAndItsChange) {
    struct Case {
        double priorSale, priorExpense, sale, expense;
        std::optional<double> expected;
    };
    // The change is measured against the size of the prior net, without its sign. A loss of 200
    // that shrinks to 100 gives (-100 + 200) / 200 = 0.5, a gain, and a profit that falls from 200
    // to 100 gives -0.5. The last row has a prior net of 50 - 50 = 0, which allows no percentage.
    const Case cases[] = {{0, 200, 0, 100, 0.5}, {200, 0, 100, 0, -0.5}, {50, 50, 10, 0, std::nullopt}};
    for (const Case& c : cases) {
        // A database for each case, because the cases use the same four ids and would otherwise
        // add to each other's sums.
        TempDatabase fresh;
        FinanceReportService s(fresh.db(), zone);
        addLedgerRow(fresh.db(),
                     {.id = "ps", .type = E::sale, .amount = c.priorSale, .at = noon(2025, 6, 1)});
        // No type is given, so this row relies on LedgerRow's default being an expense; the same
        // goes for the row "e" below.
        addLedgerRow(fresh.db(), {.id = "pe", .amount = c.priorExpense, .at = noon(2025, 6, 2)});
        addLedgerRow(fresh.db(), {.id = "s", .type = E::sale, .amount = c.sale, .at = noon(2026, 6, 1)});
        addLedgerRow(fresh.db(), {.id = "e", .amount = c.expense, .at = noon(2026, 6, 2)});
        const auto data = s.build(2026, QStringLiteral("USD"));
        // The prior net is present even when it is zero. It is missing only when the year before
        // has no entries to build it from, as in the fixture's own empty ledger at the end.
        ASSERT_TRUE(data.priorYearNet);
        EXPECT_EQ(data.yoyDeltaPct(), c.expected) << c.priorSale << " " << c.priorExpense;
    }
    EXPECT_FALSE(service().build(2026, QStringLiteral("USD")).yoyDeltaPct());
}

TEST_F(FinanceReportServiceTest, APropertyScopeLeavesOutSharedEntries) {
    add("home", E::sale, 10, noon(2026, 1, 5), C::produceSale, "USD", FinanceDomain::plants,
        QStringLiteral("home"));
    add("shared", E::sale, 7, noon(2026, 1, 6), C::produceSale, "USD", FinanceDomain::plants);
    // The only entry of the prior year belongs to no property. Within the scope of "home" that
    // year is therefore empty, and the report has no prior net at all instead of a zero.
    add("prior", E::sale, 3, noon(2025, 1, 6));
    const auto scoped = service().build(2026, QStringLiteral("USD"), QStringLiteral("home"));
    EXPECT_EQ(fixed(scoped.totalSales()), QStringLiteral("10.00"));
    EXPECT_FALSE(scoped.priorYearNet);
    // The same ledger without a scope adds the shared entry: 10 + 7 = 17.
    EXPECT_EQ(fixed(service().build(2026, QStringLiteral("USD")).totalSales()), QStringLiteral("17.00"));
    const auto h = service().highlightsForRange(noon(2026, 1, 1), noon(2026, 2, 1), QStringLiteral("USD"),
                                                QStringLiteral("home"));
    ASSERT_EQ(h.domainProfits.size(), 1u);
    EXPECT_EQ(fixed(h.domainProfits[0].sales), QStringLiteral("10.00"));
}

TEST_F(FinanceReportServiceTest, HighlightsRankCategoriesAndDomains) {
    const QDateTime start = noon(2026, 4, 1);
    // Together with "atEnd" this fixes the range as half open. An entry at the very start counts,
    // since feed comes to 5 + 8 = 13, while one exactly at the end does not, or labor with its 500
    // would lead the expenses.
    add("atStart", E::expense, 5, start, C::feed);
    add("seed", E::expense, 30, start.addDays(1), C::seed, "USD", FinanceDomain::bees);
    add("labor", E::expense, 5, start.addDays(2), C::labor);
    add("vet", E::expense, 20, start.addDays(3), C::vetMedical);
    add("honey", E::sale, 40, start.addDays(4), C::honeySale, "USD", FinanceDomain::bees);
    add("eggs", E::sale, 15, start.addDays(5), C::eggSale, "USD", FinanceDomain::poultry);
    // The euro sale must not lift poultry, whose net stays at 15; it shows up in notConverted
    // instead.
    add("euro", E::sale, 99, start.addDays(6), C::eggSale, "EUR", FinanceDomain::poultry);
    add("cow", E::expense, 8, start.addDays(7), C::feed, "USD", FinanceDomain::cow);
    add("atEnd", E::expense, 500, start.addDays(10), C::labor);
    const auto h = service().highlightsForRange(start, start.addDays(10), QStringLiteral("USD"));
    ASSERT_EQ(h.topExpenseCategories.size(), 3u);
    // Seed 30, vet 20, then feed 13 (5 + 8) before labor 5.
    EXPECT_EQ(h.topExpenseCategories[0].category, C::seed);
    EXPECT_EQ(h.topExpenseCategories[1].category, C::vetMedical);
    EXPECT_EQ(h.topExpenseCategories[2].category, C::feed);
    EXPECT_EQ(fixed(h.topExpenseCategories[2].amount), QStringLiteral("13.00"));
    // Domains rank by net and not by turnover: poultry 15 - 0 = 15, then bees 40 - 30 = 10
    // although they sold more, then cow with -8. Entries without a domain, such as "vet", make no
    // line here.
    ASSERT_EQ(h.domainProfits.size(), 3u);
    EXPECT_EQ(h.domainProfits[0].domain, FinanceDomain::poultry);
    EXPECT_EQ(h.domainProfits[1].domain, FinanceDomain::bees);
    EXPECT_EQ(h.domainProfits[2].domain, FinanceDomain::cow);
    EXPECT_EQ(fixed(h.domainProfits[2].net()), QStringLiteral("-8.00"));
    EXPECT_EQ(fixed(h.notConverted.sumOf(QStringLiteral("EUR"))), QStringLiteral("99.00"));
}

TEST_F(FinanceReportServiceTest, TheMonthsTotalsTurnWithTheCalendarNotWithAWrite) {
    add("march", E::expense, 12, noon(2026, 3, 31));
    add("april", E::sale, 20, noon(2026, 4, 1));
    // The same calendar month a year earlier. If only the month were compared, April 2026 would
    // show expenses of 99.
    add("lastYear", E::expense, 99, noon(2025, 4, 1));
    // Both calls read the same ledger, and only the moment passed in moves, by two minutes across
    // midnight. Totals that were kept until the next write would still show March in the second
    // call.
    const auto march = service().monthTotals(QDateTime(QDate(2026, 3, 31), QTime(23, 59), zone));
    const auto april = service().monthTotals(QDateTime(QDate(2026, 4, 1), QTime(0, 1), zone));
    EXPECT_EQ(fixed(march.expenses.sumOf(QStringLiteral("USD"))), QStringLiteral("12.00"));
    EXPECT_TRUE(march.sales.sumOf(QStringLiteral("USD")).isZero());
    EXPECT_TRUE(april.expenses.sumOf(QStringLiteral("USD")).isZero());
    EXPECT_EQ(fixed(april.sales.sumOf(QStringLiteral("USD"))), QStringLiteral("20.00"));
}

TEST_F(FinanceReportServiceTest, SixMonthsWrapIntoThePreviousYear) {
    add("oct", E::sale, 5, noon(2025, 10, 3));
    add("mar", E::expense, 2, noon(2026, 3, 10));
    // The day before the window opens. Six months ending in March 2026 start on 1 October 2025, so
    // these 50 must appear nowhere.
    add("sep", E::sale, 50, noon(2025, 9, 30));
    const auto series = service().monthlyNet(noon(2026, 3, 15), QStringLiteral("USD"));
    ASSERT_EQ(series.size(), 6u);
    // The oldest month comes first and the month of the given day last, so index 0 is October of
    // the year before.
    EXPECT_EQ(series[0].year, 2025);
    EXPECT_EQ(series[0].month, 10);
    EXPECT_EQ(fixed(series[0].net), QStringLiteral("5.00"));
    EXPECT_EQ(series[5].month, 3);
    EXPECT_EQ(fixed(series[5].net), QStringLiteral("-2.00"));
    // June is the first month whose window fits in one year: June less five months is January
    // 2026.
    const auto june = service().monthlyNet(noon(2026, 6, 20), QStringLiteral("USD"));
    EXPECT_EQ(june[0].month, 1);
    EXPECT_EQ(june[0].year, 2026);
}

// Each month's net as each entry read as Money and added up would give it: amounts of whole
// cents and between them (rounded half away from zero), stored as whole numbers, of another
// currency, negative or beyond the limit (left out), at the very first second of a month, and of
// one place only.
TEST_F(FinanceReportServiceTest, SixMonthsNetEveryEntryAsMoneyReadsIt) {
    struct Entry {
        const char* id;
        E type;
        double amount;
        QDateTime at;
        const char* currency;
        std::optional<QString> property;
    };
    // Berlin is on summer time by then, so this instant is 22:00 on 31 March in UTC. It belongs to
    // April only when the month is taken in the property's zone.
    const QDateTime aprilFirst(QDate(2026, 4, 1), QTime(0, 0), zone);
    // The window read below runs from December 2025 to May 2026, so "before" with its 1000 lies
    // one day outside it. "huge" and "negative" fall in May next to good entries, where counting
    // them would change the figure.
    const Entry entries[] = {
        {"cents", E::sale, 12.34, noon(2026, 1, 5), "USD", {}},
        {"cents2", E::expense, 0.1, noon(2026, 1, 6), "USD", {}},
        {"half", E::sale, 1.005, noon(2026, 2, 7), "USD", {}},
        {"third", E::expense, 2.0049999, noon(2026, 2, 8), "USD", {}},
        {"whole", E::sale, 40, noon(2026, 3, 9), "USD", {}},
        {"first second", E::sale, 7.25, aprilFirst, "USD", {}},
        {"last second", E::expense, 3.5, aprilFirst.addSecs(-1), "USD", {}},
        {"euro", E::sale, 99, noon(2026, 3, 9), "EUR", {}},
        {"negative", E::sale, -5, noon(2026, 5, 1), "USD", {}},
        {"huge", E::sale, 2e10, noon(2026, 5, 2), "USD", {}},
        {"farm", E::sale, 8.88, noon(2026, 5, 3), "USD", QStringLiteral("farm")},
        {"home", E::expense, 1.11, noon(2026, 5, 4), "USD", QStringLiteral("home")},
        {"before", E::sale, 1000, noon(2025, 11, 30), "USD", {}},
    };
    for (const auto& e : entries)
        add(e.id, e.type, e.amount, e.at, C::feed, e.currency, std::nullopt, e.property);
    // A stored text is no amount.
    db().execute(QStringLiteral("UPDATE finance_entries SET amount = 'ten' WHERE id = 'cents2'"));
    // Without a place every entry counts. With "farm" only that property's own entries do, and
    // those of no property are left out as well.
    for (const auto& place : {std::optional<QString>(), std::optional<QString>(QStringLiteral("farm"))}) {
        SCOPED_TRACE(place.value_or(QStringLiteral("every place")).toStdString());
        const auto series = service().monthlyNet(noon(2026, 5, 20), QStringLiteral("USD"), place);
        ASSERT_EQ(series.size(), 6u);
        for (const auto& month : series) {
            Money expected(QStringLiteral("USD"));
            for (const auto& e : entries) {
                // The day is taken in the property's zone, as the service must do, or the entries
                // on either side of 1 April would land in the wrong month of the expected sums.
                const QDate day = e.at.toTimeZone(zone).date();
                // "cents2" has to be skipped by name, because the table still holds its 0.1 while
                // the database now holds a text. The negative amount is dropped here too.
                if (day.year() != month.year || day.month() != month.month ||
                    QLatin1String(e.currency) != "USD" || e.amount < 0 || QLatin1String(e.id) == "cents2" ||
                    (place && e.property != place))
                    continue;
                // Rounds each entry to cents before it is added, and gives nothing for an amount
                // beyond the limit, which is how "huge" drops out.
                if (const auto m = Money::fromStored(e.amount, QStringLiteral("USD")))
                    expected = *(e.type == E::expense ? expected.minus(*m) : expected.plus(*m));
            }
            EXPECT_EQ(fixed(month.net), fixed(expected)) << month.year << '-' << month.month;
        }
    }
    // February: 1.005 rounds up to 1.01, 2.0049999 down to 2.00.
    EXPECT_EQ(fixed(service().monthlyNet(noon(2026, 5, 20), QStringLiteral("USD"))[2].net),
              QStringLiteral("-0.99"));
}

// The six months as a full read of every stored row gives them, folded entry by entry as Money
// reads each: the sums taken in the statement must say the same for a ledger of many entries in
// currencies of zero, two and three decimals, after edits that move entries between months, types,
// currencies and places, after deletions and after more entries.
TEST_F(FinanceReportServiceTest, SixMonthsNetAsTheFullReadOfEveryRowAfterEveryWrite) {
    const QDateTime now = noon(2026, 5, 20);
    // The second way to the same figures: reads every row and does the filtering, the month and
    // the sum in C++, where the service takes its sums in SQL. It shares only Money with the
    // service's result, so a slip in the statement cannot hide in both.
    const auto fullRead = [&](const QString& currency, const std::optional<QString>& place) {
        std::vector<FinanceMonthNet> months;
        for (int i = 0; i < 6; ++i) {
            // December 2025 is five months before the month of `now`. The two dates belong
            // together: moving `now` to another month needs this start moved as well.
            const QDate month = QDate(2025, 12, 1).addMonths(i);
            months.push_back({month.year(), month.month(), Money(currency)});
        }
        // Only a stored real or integer passes as an amount. A text becomes -1 and is then dropped
        // by the test for negative values, so 'ten' and '12abc' are skipped and not read as some
        // number.
        for (const auto& row :
             db().select(QStringLiteral("SELECT entry_type, CASE WHEN typeof(amount) IN ('real', 'integer') "
                                        "THEN amount ELSE -1 END AS amount, "
                                        "currency_code, occurred_at, property_id "
                                        "FROM finance_entries ORDER BY occurred_at, created_at, id"))) {
            const double stored = row.real(QStringLiteral("amount"));
            const auto property = row.value(QStringLiteral("property_id"));
            // A row without a property never matches a place, so it needs the test for null before
            // the text is compared.
            if (row.text(QStringLiteral("currency_code")) != currency || stored < 0 ||
                (place && (isNull(property) || row.text(QStringLiteral("property_id")) != *place)))
                continue;
            const QDate day =
                QDateTime::fromSecsSinceEpoch(row.integer(QStringLiteral("occurred_at")), zone).date();
            const auto amount = Money::fromStored(stored, currency);
            // At most one month matches, and a row outside the six matches none. Where Money gives
            // no result for a sum, value_or keeps the sum reached so far.
            for (auto& m : months)
                if (amount && m.year == day.year() && m.month == day.month())
                    m.net = row.text(QStringLiteral("entry_type")) == QStringLiteral("expense")
                                ? m.net.minus(*amount).value_or(m.net)
                                : m.net.plus(*amount).value_or(m.net);
        }
        return months;
    };
    // Compares all six months in three currencies, for every place and for the farm alone. The
    // euro rows are never asked for; they are there to be kept out of the other sums.
    const auto expectSame = [&](const char* after) {
        for (const char* currency : {"USD", "JPY", "BHD"})
            for (const auto& place :
                 {std::optional<QString>(), std::optional<QString>(QStringLiteral("farm"))}) {
                const auto series = service().monthlyNet(now, QString::fromLatin1(currency), place);
                const auto expected = fullRead(QString::fromLatin1(currency), place);
                // An ASSERT returns from the lambda alone, which is why the lambda may return no
                // value. It keeps the loop from indexing past the shorter list.
                ASSERT_EQ(series.size(), expected.size());
                for (std::size_t i = 0; i < series.size(); ++i) {
                    EXPECT_EQ(series[i].year, expected[i].year);
                    EXPECT_EQ(series[i].month, expected[i].month);
                    EXPECT_EQ(series[i].net, expected[i].net)
                        << after << ", " << currency << ", "
                        << place.value_or(QStringLiteral("all")).toStdString() << ", " << expected[i].year
                        << '-' << expected[i].month << ": " << fixed(series[i].net).toStdString()
                        << " against " << fixed(expected[i].net).toStdString();
                }
            }
    };
    // Amounts between cents and on halves, whole, tiny, zero, negative, at and beyond the limit.
    const double amounts[] = {12.34, 0.1,  1.005, 2.0049999, 40,   1e-9,   0,
                              -5,    1e10, 2e10,  0.0005,    7.25, 999.999};
    // 13 amounts, 5 currencies and 4 factors share no divisor, so a combination of the three would
    // first repeat after 13 * 5 * 4 = 260 entries, and the 240 below are all different.
    const char* const currencies[] = {"USD", "JPY", "BHD", "USD", "EUR"};
    const QDateTime first(QDate(2025, 11, 1), QTime(0, 0), zone);
    for (int i = 0; i < 240; ++i) {
        // Every 13 hours from November on: across month edges at every hour of the day.
        const QDateTime at = first.addSecs(qint64(i) * 13 * 3600 + (i % 7 == 0 ? 0 : 1));
        // The byte array behind constData() lives until the end of this statement, long enough for
        // add() to copy the id into a string. A pointer kept in a variable would dangle.
        add(QStringLiteral("e%1").arg(i).toLatin1().constData(), i % 3 == 0 ? E::expense : E::sale,
            amounts[i % std::size(amounts)] * (1 + i % 4), at, C::feed, currencies[i % std::size(currencies)],
            std::nullopt,
            i % 4 == 0 ? std::optional<QString>(QStringLiteral("farm"))
                       : (i % 4 == 1 ? std::optional<QString>(QStringLiteral("home")) : std::nullopt));
    }
    // The first and the last second of a month, and a stored text that is no amount.
    add("april first", E::sale, 3.5, QDateTime(QDate(2026, 4, 1), QTime(0, 0), zone), C::feed, "USD");
    add("march last", E::expense, 1.25, QDateTime(QDate(2026, 4, 1), QTime(0, 0), zone).addSecs(-1), C::feed,
        "USD");
    db().execute(QStringLiteral("UPDATE finance_entries SET amount = 'ten' WHERE id = 'e5'"));
    // SQLite takes '12abc' as 12 when it does arithmetic, unlike 'ten', which gives 0. A sum
    // without a check on the stored type would thus gain 12 for each of these rows.
    db().execute(QStringLiteral("UPDATE finance_entries SET amount = '12abc' WHERE id IN ('e83', 'e91')"));
    expectSame("the first entries");

    db().execute(
        QStringLiteral("UPDATE finance_entries SET amount = amount * 3 + 0.005 WHERE id IN ('e10', 'e11', "
                       "'e12')"));
    // Forty days carry "e20" and "e21" from 11 and 12 November, before the window, to 21 and 22
    // December inside it. "e40" goes from 22 November to 1 January, past December altogether.
    db().execute(
        QStringLiteral("UPDATE finance_entries SET occurred_at = occurred_at + 40 * 86400 WHERE id IN "
                       "('e20', 'e21', 'e40')"));
    db().execute(QStringLiteral("UPDATE finance_entries SET entry_type = CASE entry_type WHEN 'sale' THEN "
                                "'expense' ELSE 'sale' END WHERE id IN ('e30', 'e31', 'e32')"));
    db().execute(
        QStringLiteral("UPDATE finance_entries SET currency_code = 'JPY' WHERE id IN ('e50', 'e51')"));
    db().execute(
        QStringLiteral("UPDATE finance_entries SET property_id = 'farm' WHERE id IN ('e60', 'e61')"));
    db().execute(QStringLiteral("UPDATE finance_entries SET amount = -1 WHERE id = 'e70'"));
    expectSame("edits");

    db().execute(
        QStringLiteral("DELETE FROM finance_entries WHERE id IN ('e1', 'e2', 'e100', 'april first')"));
    expectSame("deletions");

    // Amounts of 0.005, 0.015 and so on up to 0.195, spread over January to May. The three
    // decimals of BHD hold them exactly, while in JPY, which has none, each one rounds to zero.
    for (int i = 0; i < 20; ++i)
        add(QStringLiteral("more%1").arg(i).toLatin1().constData(), i % 2 ? E::sale : E::expense,
            0.01 * i + 0.005, noon(2026, 1 + i % 5, 1 + i), C::feed, i % 3 ? "BHD" : "JPY");
    expectSame("more entries");
    // Not all zero: the fixture shows something in each currency.
    for (const char* currency : {"USD", "JPY", "BHD"})
        EXPECT_FALSE(service().monthlyNet(now, QString::fromLatin1(currency))[3].net.isZero()) << currency;
}

// What a reader of the year's report and of a period's highlights is shown, line by line.
std::string reportLines(const FinanceReportData& d) {
    // Puts the currency in front of the amount, so that two equal figures in different currencies
    // do not compare as equal.
    const auto money = [](const Money& m) { return m.currencyCode() + u' ' + m.toFixedText(); };
    // Everything becomes one text, in the order the report gives it, so a single comparison covers
    // the figures and the sorting, and a failure shows the line that differs. It prints entryCount
    // and does not look at the entries themselves.
    QStringList out{
        QStringLiteral("currency ") + d.currencyCode, QStringLiteral("currencies ") + d.currencies.join(u','),
        QStringLiteral("entries %1").arg(d.entryCount), QStringLiteral("left out ") + d.leftOut.join(u','),
        QStringLiteral("prior ") + (d.priorYearNet ? money(*d.priorYearNet) : QStringLiteral("none"))};
    for (const Money& m : d.sales.sums())
        out << QStringLiteral("sales ") + money(m);
    for (const Money& m : d.expenses.sums())
        out << QStringLiteral("expenses ") + money(m);
    for (const auto& c : d.salesByCategory)
        out << QStringLiteral("sold %1 ").arg(int(c.category)) + money(c.amount);
    for (const auto& c : d.expensesByCategory)
        out << QStringLiteral("spent %1 ").arg(int(c.category)) + money(c.amount);
    for (const Money& m : d.monthlyNet)
        out << QStringLiteral("month ") + money(m);
    return out.join(u'\n').toStdString();
}

std::string highlightLines(const FinanceHighlights& h) {
    const auto money = [](const Money& m) { return m.currencyCode() + u' ' + m.toFixedText(); };
    // The lists are printed in the order given, so a different ranking of equal amounts counts as
    // a difference too.
    QStringList out{QStringLiteral("left out ") + h.leftOut.join(u',')};
    for (const auto& c : h.topSaleCategories)
        out << QStringLiteral("top sale %1 ").arg(int(c.category)) + money(c.amount);
    for (const auto& c : h.topExpenseCategories)
        out << QStringLiteral("top expense %1 ").arg(int(c.category)) + money(c.amount);
    for (const auto& p : h.domainProfits)
        out << QStringLiteral("domain %1 ").arg(int(p.domain)) + money(p.sales) + u' ' + money(p.expenses);
    for (const Money& m : h.notConverted.sums())
        out << QStringLiteral("not converted ") + money(m);
    return out.join(u'\n').toStdString();
}

// The year's report and a period's highlights as a read of every row gives them, for a ledger of
// entries every 77 hours across month and year edges (ties in amount and in time, zero amounts,
// currencies of zero, two and three decimals, domains and places or none), after edits that move
// entries between days, months, years, types, categories, domains, currencies and places, after
// deletions, more entries and amounts that cannot be read. The same ledger is kept in a second
// file that was given one more entry after its first read, of 1970 and at a time stored as a
// fraction of a second, which has that file's figures read row by row.
TEST_F(FinanceReportServiceTest, TheYearAndItsHighlightsAsTheFullReadOfEveryRowAfterEveryWrite) {
    TempDatabase rowByRow;
    addGardenProfile(rowByRow.db());
    addProperty(rowByRow.db(), QStringLiteral("home"));
    addProperty(rowByRow.db(), QStringLiteral("farm"));
    // Each edit has to go through here. A change made to one database alone would make the two
    // ledgers differ for a reason that has nothing to do with how they are read.
    const auto both = [&](const QString& sql) {
        db().execute(sql);
        rowByRow.db().execute(sql);
    };
    // Each file's entries in one transaction.
    const auto addBoth = [&](const std::vector<LedgerRow>& rows) {
        for (GardenDatabase* file : {&db(), &rowByRow.db()})
            file->transaction([&] {
                for (const LedgerRow& row : rows)
                    addLedgerRow(*file, row);
            });
    };
    // Both read once before the entries come: those of the years read come in through the
    // tallies' triggers, those of the others before their first read.
    for (GardenDatabase* file : {&db(), &rowByRow.db()})
        FinanceReportService(*file, zone).build(2026, QStringLiteral("GBP"));
    // The one row the twin has alone. It must lie outside every year and range compared below,
    // including the year before 2025, or the two sets of figures could not agree.
    addLedgerRow(rowByRow.db(), {.id = QStringLiteral("stray"), .amount = 1, .at = noon(1970, 1, 2)});
    // The fraction needs plain SQL, since addLedgerRow takes its time as a QDateTime. Half a
    // second after the epoch is still in 1970.
    rowByRow.db().execute(QStringLiteral("UPDATE finance_entries SET occurred_at = 0.5 WHERE id = 'stray'"));

    // 40 occurs twice to make ties between amounts, and 0 makes entries that count without
    // changing a sum.
    const double amounts[] = {12.34, 0.1, 1.005, 40, 0, 7.25, 999.999, 40, 2.0049999, 3};
    const char* const currencies[] = {"USD", "USD", "JPY", "USD", "BHD", "EUR"};
    const C categories[] = {C::feed, C::eggSale, C::seed, C::honeySale, C::labor};
    const std::optional<FinanceDomain> domains[] = {std::nullopt, FinanceDomain::bees, FinanceDomain::poultry,
                                                    std::nullopt, FinanceDomain::cow};
    // 239 steps of 77 hours are about 767 days, so the entries run from 20 November 2024 to 26
    // December 2026. That covers both years compared and leaves a few entries in 2024 as the year
    // before.
    const QDateTime first(QDate(2024, 11, 20), QTime(0, 0), zone);
    std::vector<LedgerRow> rows;
    // Ids are padded to three digits, as in "e010", and the SQL below names them in that form.
    // Creation times take just three values, so many rows share one.
    for (int i = 0; i < 240; ++i)
        rows.push_back({.id = QStringLiteral("e%1").arg(i, 3, 10, QLatin1Char('0')),
                        .type = i % 3 == 0 ? E::expense : E::sale,
                        .amount = amounts[i % std::size(amounts)],
                        // Every 77 hours: at every hour of the day, on both sides of each month's edge.
                        .at = first.addSecs(qint64(i) * 77 * 3600 + (i % 5 == 0 ? 0 : 1)),
                        .category = categories[i % std::size(categories)],
                        .currency = QString::fromLatin1(currencies[i % std::size(currencies)]),
                        .domain = domains[i % std::size(domains)],
                        .propertyId = i % 4 == 0   ? std::optional<QString>(QStringLiteral("farm"))
                                      : i % 4 == 1 ? std::optional<QString>(QStringLiteral("home"))
                                                   : std::nullopt,
                        .createdAt = QDateTime::fromSecsSinceEpoch(1'700'000'000 + i % 3)});
    // Entries at a month's first second, at the last before it and at midnight in UTC.
    rows.push_back({.id = "april first",
                    .type = E::sale,
                    .amount = 3.5,
                    .at = QDateTime(QDate(2026, 4, 1), QTime(0, 0), zone)});
    rows.push_back({.id = "march last",
                    .amount = 1.25,
                    .at = QDateTime(QDate(2026, 4, 1), QTime(0, 0), zone).addSecs(-1)});
    // This is one in the morning in Berlin. It falls exactly on the end of the third range below,
    // which must leave it out, and inside the fourth, which must count it.
    rows.push_back({.id = "utc midnight",
                    .type = E::sale,
                    .amount = 2,
                    .at = QDateTime(QDate(2026, 2, 10), QTime(0, 0), QTimeZone::utc())});
    addBoth(rows);

    struct Range {
        QDateTime start, end;
        const char* currency;
    };
    // The first range is made of whole months and the second ends in the middle of one. The third
    // begins and ends at one in the morning in Berlin, so its first and last days are cut, and the
    // fourth holds only a few hours around one midnight.
    const Range ranges[] = {
        {QDateTime(QDate(2026, 1, 1), QTime(0, 0), zone), QDateTime(QDate(2027, 1, 1), QTime(0, 0), zone),
         "USD"},
        {QDateTime(QDate(2026, 3, 1), QTime(0, 0), zone), QDateTime(QDate(2026, 4, 17), QTime(0, 0), zone),
         "USD"},
        // From midnight to midnight in UTC, and within one day.
        {QDateTime(QDate(2025, 12, 20), QTime(0, 0), QTimeZone::utc()),
         QDateTime(QDate(2026, 2, 10), QTime(0, 0), QTimeZone::utc()), "JPY"},
        {QDateTime(QDate(2026, 2, 9), QTime(20, 0), zone), QDateTime(QDate(2026, 2, 10), QTime(3, 0), zone),
         "USD"},
    };
    const auto expectSame = [&](const char* after) {
        // Inside this lambda `rows` is the service that reads the twin and hides the vector of the
        // same name. It serves the whole batch, while the other side gets a new service for every
        // call.
        FinanceReportService rows(rowByRow.db(), zone);
        for (const auto& place : {std::optional<QString>(), std::optional<QString>(QStringLiteral("farm"))}) {
            const std::string where =
                std::string(after) + ", " + place.value_or(QStringLiteral("every place")).toStdString();
            // 2025's year before is read first after its entries came.
            for (const int year : {2025, 2026})
                EXPECT_EQ(reportLines(service().build(year, QStringLiteral("GBP"), place, false)),
                          reportLines(rows.build(year, QStringLiteral("GBP"), place, false)))
                    << where << ", " << year;
            for (const Range& r : ranges) {
                const QString currency = QString::fromLatin1(r.currency);
                EXPECT_EQ(highlightLines(service().highlightsForRange(r.start, r.end, currency, place)),
                          highlightLines(rows.highlightsForRange(r.start, r.end, currency, place)))
                    << where << ", from " << r.start.toString(Qt::ISODate).toStdString();
            }
        }
    };
    expectSame("the first entries");

    both(QStringLiteral(
        "UPDATE finance_entries SET amount = amount * 3 + 0.005 WHERE id IN ('e010', 'e011')"));
    // Moves two entries within 2025, from January to March, and takes "e150" from 16 March to 25
    // April 2026, which is past the end of the second range.
    both(QStringLiteral(
        "UPDATE finance_entries SET occurred_at = occurred_at + 40 * 86400 WHERE id IN ('e020', "
        "'e021', 'e150')"));
    // One hour back from midnight is 23:00 on 31 March, so the sale of 3.5 has to leave April's
    // net and enter March's.
    both(QStringLiteral(
        "UPDATE finance_entries SET occurred_at = occurred_at - 3600 WHERE id = 'april first'"));
    // Swapping the type makes an amount leave one side of the report and join the other, and the
    // new category must follow it in the same write.
    both(QStringLiteral(
        "UPDATE finance_entries SET entry_type = CASE entry_type WHEN 'sale' THEN 'expense' ELSE "
        "'sale' END, category = 'vetMedical' WHERE id IN ('e030', 'e031', 'e130')"));
    both(QStringLiteral("UPDATE finance_entries SET currency_code = 'JPY', domain_tag = 'bees' WHERE id IN "
                        "('e050', 'e051', 'e140')"));
    both(QStringLiteral(
        "UPDATE finance_entries SET property_id = 'farm', domain_tag = NULL WHERE id IN ('e060', "
        "'e061', 'e141')"));
    expectSame("edits");

    both(QStringLiteral(
        "DELETE FROM finance_entries WHERE id IN ('e001', 'e002', 'e100', 'e142', 'utc midnight')"));
    // Without this, addBoth() would insert the first rows a second time under ids that are already
    // taken.
    rows.clear();
    // i % 3 picks the year and the currency together: the dollar rows all fall in 2024, which
    // counts only as the year before 2025, and the BHD rows in 2025 and 2026.
    for (int i = 0; i < 12; ++i)
        rows.push_back({.id = QStringLiteral("more%1").arg(i),
                        .type = i % 2 ? E::sale : E::expense,
                        .amount = 0.01 * i + 0.005,
                        .at = noon(2024 + i % 3, 1 + i % 12, 1 + i),
                        .category = categories[i % std::size(categories)],
                        .currency = QString::fromLatin1(i % 3 ? "BHD" : "USD"),
                        .domain = domains[i % std::size(domains)]});
    addBoth(rows);
    expectSame("deletions and more entries");

    // Amounts that cannot be read are named, then read again once they are numbers.
    both(QStringLiteral("UPDATE finance_entries SET amount = 'ten' WHERE id = 'e120'"));
    // A negative number is as unreadable as the text above, though its stored type is a proper
    // one. Both entries are from December 2025, so they also touch the prior net in 2026's report.
    both(QStringLiteral("UPDATE finance_entries SET amount = -4 WHERE id = 'e121'"));
    expectSame("amounts that cannot be read");
    // Both ids must now disappear from leftOut and their amounts return to the sums, so a row once
    // left out must not stay so.
    both(QStringLiteral("UPDATE finance_entries SET amount = 10 WHERE id IN ('e120', 'e121')"));
    expectSame("the amounts read again");
    // Not empty: the ledger shows something in the year and in each place.
    EXPECT_GT(service().build(2026, QStringLiteral("GBP"), QStringLiteral("farm"), false).entryCount, 10);
    // Two empty results would also compare as equal, and every comparison above would then pass
    // without showing anything.
    EXPECT_FALSE(service()
                     .highlightsForRange(ranges[0].start, ranges[0].end, QStringLiteral("USD"))
                     .domainProfits.empty());
}

// The property's calendar decides the year and month, in any zone of the computer.
class FinanceReportZones : public InEveryZone<FinanceReportServiceTest> {};

TEST_P(FinanceReportZones, AnEntryAtHalfPastElevenOnNewYearsEveBelongsToDecember) {
    // The outer parameter sets the computer's zone and this loop the property's, so every pair of
    // the two is tried. In a zone behind UTC this half hour already belongs to 1 January in UTC;
    // in New York, for example, it is 04:30.
    for (const char* place : kZoneTable) {
        TempDatabase fresh;
        const QTimeZone where(place);
        FinanceReportService s(fresh.db(), where);
        addLedgerRow(fresh.db(), {.id = "late",
                                  .type = E::sale,
                                  .amount = 4,
                                  .at = QDateTime(QDate(2025, 12, 31), QTime(23, 30), where)});
        const auto data = s.build(2025, QStringLiteral("USD"));
        ASSERT_EQ(data.entries.size(), 1u) << place;
        EXPECT_EQ(fixed(data.monthlyNet[11]), QStringLiteral("4.00")) << place;
        // Checked as well as December, because an entry counted in both years would pass the first
        // check.
        EXPECT_TRUE(s.build(2026, QStringLiteral("USD")).entries.empty()) << place;
    }
}

// The body of a TEST_P does not run until its suite is instantiated with parameters, which happens
// here.
VD_IN_EVERY_ZONE(FinanceReportZones);

} // namespace
} // namespace vd

namespace vd {
namespace {

TEST_F(FinanceReportServiceTest, EntriesOfOneTimeComeNewestCreatedFirstAndReadAsStored) {
    const QDateTime at = noon(2026, 4, 1);
    // All four share one time of occurrence, so only the creation time and the id can order them.
    // "a" and "b" share the creation time as well, and they are inserted in neither order of id
    // nor of creation.
    for (const auto& [id, created] :
         std::vector<std::pair<const char*, qint64>>{{"b", 100}, {"a", 100}, {"c", 300}, {"d", 200}}) {
        addLedgerRow(db(), {.id = QString::fromLatin1(id),
                            .type = E::sale,
                            .amount = 1.005,
                            .at = at,
                            .domain = FinanceDomain::bees,
                            .propertyId = QStringLiteral("home"),
                            .createdAt = QDateTime::fromSecsSinceEpoch(created)});
    }
    add("later", E::expense, 2, noon(2026, 4, 2));
    const auto data = service().build(2026, QStringLiteral("USD"));
    QStringList order;
    for (const auto& e : data.entries)
        order << e.id;
    // The later occurrence comes first, then the later creation: 300, 200, 100. For the last two
    // the greater id leads, so the whole order runs downward.
    EXPECT_EQ(order, (QStringList{"later", "c", "d", "b", "a"}));
    // What the lean read gives is the row the table layer reads.
    const auto stored = db().financeEntries().findById(QStringLiteral("c"));
    ASSERT_TRUE(stored);
    // Index 1 is "c" by the order just checked. Comparing the whole entry covers every field its
    // equality looks at, so a column the report's read skips or converts differently shows up
    // here.
    EXPECT_EQ(data.entries[1], *stored);
    // Each amount is rounded before adding: 4 * 1.01 = 4.04. Adding first would give 4 * 1.005 =
    // 4.02.
    EXPECT_EQ(fixed(data.totalSales()), QStringLiteral("4.04"));
}

} // namespace
} // namespace vd

namespace vd {
namespace {

// A ledger whose ties in time and in creation fall across window edges: read window by window
// from each key, it gives every entry once, in the order of the whole list sorted by hand.
TEST_F(FinanceReportServiceTest, WindowsAfterEachKeyGiveTheWholeLedgerInOrder) {
    std::vector<FinanceLedgerKey> expected;
    for (int i = 0; i < 53; ++i) {
        // Groups of seven share an occurrence, groups of three a creation within them.
        const QDateTime at = noon(2026, 1, 1).addDays(i / 7);
        const QDateTime created = QDateTime::fromSecsSinceEpoch(1'700'000'000 + (i % 7) / 3);
        // 53 is prime, so i * 37 % 53 takes each value from 0 to 52 once. The ids are unique but
        // follow neither the insertion nor the time, so a read that ignores one part of the key
        // gives a wrong order.
        const QString id = QStringLiteral("e%1").arg((i * 37) % 53, 2, 10, QLatin1Char('0'));
        addLedgerRow(db(), {.id = id, .type = E::expense, .amount = 1, .at = at, .createdAt = created});
        expected.push_back({at.toUTC(), created.toUTC(), id});
    }
    std::sort(expected.begin(), expected.end(),
              [](const FinanceLedgerKey& a, const FinanceLedgerKey& b) { return a.comesBefore(b); });
    // Seven matches the groups of equal time, while 4 and 10 cut through them, so a window can end
    // between entries that differ only in creation or id. 53 is the whole ledger at once and 60
    // asks for more than there is.
    for (const int limit : {1, 4, 7, 10, 53, 60}) {
        SCOPED_TRACE(limit);
        std::vector<FinanceLedgerKey> read;
        // No key means that the first window starts at the top of the ledger.
        std::optional<FinanceLedgerKey> after;
        for (;;) {
            const auto window = service().ledgerWindow(after, limit);
            ASSERT_LE(int(window.size()), limit);
            for (const FinanceEntry& e : window)
                read.push_back(FinanceLedgerKey::of(e));
            // A window that is not full marks the end. When the limit divides 53, as 1 and 53 do,
            // the last full window is followed by an empty one, and that ends the loop.
            if (int(window.size()) < limit)
                break;
            // The next window starts strictly after this key. If it included the key's own entry,
            // that entry would be read twice, and with a limit of 1 the loop would never end.
            after = read.back();
        }
        EXPECT_EQ(read, expected);
    }
    // "gone" is the id of no entry and is passed over without an error. The ids are asked for out
    // of order on purpose, since the result follows the ledger and not the request.
    const auto some = service().entriesWithIds(
        {QStringLiteral("e05"), QStringLiteral("gone"), QStringLiteral("e40"), QStringLiteral("e00")});
    QStringList ids;
    for (const FinanceEntry& e : some)
        ids << e.id;
    QStringList inOrder;
    // Picks the expected order from the list sorted by hand, so it stays right if the pattern of
    // ids above changes.
    for (const FinanceLedgerKey& k : expected)
        if (k.id == QLatin1String("e05") || k.id == QLatin1String("e40") || k.id == QLatin1String("e00"))
            inOrder << k.id;
    EXPECT_EQ(ids, inOrder);
}

} // namespace
} // namespace vd
