#pragma once

#include "data/enums.h"
#include "data/helpers/money.h"
#include "data/helpers/money_totals.h"
#include "data/tables/finance_entries_table.h"

#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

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
    // The year's entries of every currency, newest first.
    std::vector<FinanceEntry> entries{};
    // Rows of the year whose amount cannot be read; counted nowhere.
    QStringList leftOut{};

    Money totalExpenses() const { return expenses.sumOf(currencyCode); }
    Money totalSales() const { return sales.sumOf(currencyCode); }
    Money net() const;
    // (net − prior) ÷ |prior| as a fraction; none without a prior year or when it is below 0.01.
    std::optional<double> yoyDeltaPct() const;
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

// Where an entry stands in the ledger's order: newest occurrence first, then newest creation,
// then the larger id.
struct FinanceLedgerKey {
    QDateTime occurredAt;
    QDateTime createdAt;
    QString id;

    static FinanceLedgerKey of(const FinanceEntry& entry) {
        return {entry.occurredAt, entry.createdAt, entry.id};
    }
    // Whether this entry comes before `other` in the ledger.
    bool comesBefore(const FinanceLedgerKey& other) const;
    bool operator==(const FinanceLedgerKey&) const = default;
};

// The figures of the ledger, read by the occurrence time's index. Days, months and years are
// those of the property's calendar (`zone`), where every entry is dated at noon of its day.
// Writes nothing; `propertyId` none means every location.
class FinanceReportService {
public:
    FinanceReportService(GardenDatabase& db, QTimeZone zone);

    FinanceReportData build(int year, const QString& fallbackCurrency,
                            const std::optional<QString>& propertyId = std::nullopt) const;
    FinanceHighlights highlightsForRange(const QDateTime& start, const QDateTime& endExclusive,
                                         const QString& currencyCode,
                                         const std::optional<QString>& propertyId = std::nullopt) const;
    // The month of `now` in the property's calendar.
    FinanceTotals monthTotals(const QDateTime& now,
                              const std::optional<QString>& propertyId = std::nullopt) const;
    // The six months up to the month of `now`, oldest first, in one currency.
    std::vector<FinanceMonthNet> monthlyNet(const QDateTime& now, const QString& currencyCode,
                                            const std::optional<QString>& propertyId = std::nullopt) const;
    // Up to `limit` entries in the ledger's order, from the first or from the one after `after`:
    // one window of the list, read in order from the index.
    std::vector<FinanceEntry> ledgerWindow(const std::optional<FinanceLedgerKey>& after, int limit) const;
    // The entries of `ids` still stored, in the ledger's order.
    std::vector<FinanceEntry> entriesWithIds(const QStringList& ids) const;

    // The first instant of a day of the property's calendar.
    QDateTime startOfDay(const QDate& day) const;

private:
    // What the sums of a period read of each row.
    struct LedgerAmount {
        bool expense = false;
        double stored = 0;
        QString currencyCode;
        QString id;
        std::int64_t occurredAt = 0;
    };
    // The period's rows in the ledger's order, five columns each.
    void forEachAmountBetween(const QDateTime& start, const QDateTime& endExclusive,
                              const std::optional<QString>& propertyId,
                              const std::function<void(const LedgerAmount&)>& onRow) const;
    std::vector<FinanceEntry> entriesBetween(const QDateTime& start, const QDateTime& endExclusive,
                                             const std::optional<QString>& propertyId) const;

    GardenDatabase& m_db;
    QTimeZone m_zone;
};

} // namespace vd
