#pragma once

#include "data/enums.h"
#include "data/helpers/money.h"
#include "data/helpers/money_totals.h"
#include "data/services/finance/public/finance_entries_row.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace vd {

struct FinanceCategorySum {
    FinanceCategory category = FinanceCategory::other;
    Money amount{QStringLiteral("USD")};
};

struct DomainProfit {
    FinanceDomain domain = FinanceDomain::plants;
    Money sales{QStringLiteral("USD")};
    Money expenses{QStringLiteral("USD")};
    Money net() const { return sales.minus(expenses).value_or(Money(sales.currencyCode())); }
};

// One calendar year of the ledger in the currency most of its entries use. Sums, categories,
// months and the year before count entries of that currency only; the sums of every other
// currency are kept beside them, not converted.
struct FinanceReportData {
    int year = 0;
    QString currencyCode{};
    // The year's sums in every currency, in first-met order.
    MoneyTotals expenses{};
    MoneyTotals sales{};
    // Sales minus expenses of the year before, in the report's currency; none without an entry in it.
    std::optional<Money> priorYearNet;
    // First-met order (newest entry first).
    std::vector<FinanceCategorySum> expensesByCategory{};
    std::vector<FinanceCategorySum> salesByCategory{};
    // January first.
    std::vector<Money> monthlyNet{};
    // The year's entries of every currency, newest first: only when asked for (the report's
    // file); the screen reads its log a window at a time.
    std::vector<FinanceEntry> entries{};
    // How many entries the year holds, and their currencies in first-met order (newest first).
    int entryCount = 0;
    QStringList currencies{};
    // The location the report counts; none means every location.
    std::optional<QString> propertyId;
    // Rows of the year whose amount cannot be read; counted nowhere.
    QStringList leftOut{};

    Money totalExpenses() const { return expenses.sumOf(currencyCode); }
    Money totalSales() const { return sales.sumOf(currencyCode); }
    Money net() const;
    // (net − prior) ÷ |prior| as a fraction; none without a prior year or when it is below 0.01.
    std::optional<double> yoyDeltaPct() const;
};

// One window of a year's entry log: newest first, or largest first (readable amounts first, the
// report's currency and then each other in the order met, never compared across currencies).
struct FinanceLogWindow {
    int year = 0;
    std::optional<QString> propertyId;
    bool largestFirst = false;
    QString reportCurrency{};
    QStringList currencies{};
    int offset = 0;
    int limit = 60;
};

struct FinanceHighlights {
    QString currencyCode{};
    // At most three each, largest first.
    std::vector<FinanceCategorySum> topSaleCategories{};
    std::vector<FinanceCategorySum> topExpenseCategories{};
    // Every tagged domain, largest net first.
    std::vector<DomainProfit> domainProfits{};
    // What the range holds in other currencies, not counted above.
    MoneyTotals notConverted{};
    QStringList leftOut{};
};

// This month's sums, per currency.
struct FinanceTotals {
    MoneyTotals expenses{};
    MoneyTotals sales{};
};

struct FinanceMonthNet {
    int year = 0;
    int month = 1;
    Money net{QStringLiteral("USD")};
};

} // namespace vd
