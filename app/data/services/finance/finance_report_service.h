#pragma once

#include "data/services/finance/public/finance_ledger_key.h"
#include "data/services/finance/public/finance_report_data.h"
#include "data/sql_value.h"

#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// The figures of the ledger, read by the occurrence time's index. Days, months and years are
// those of the property's calendar (`zone`), where every entry is dated at noon of its day.
// Writes nothing to the file (its sums are kept beside it, see FinanceReportDays); `propertyId`
// none means every location.
class FinanceReportService {
public:
    FinanceReportService(GardenDatabase& db, QTimeZone zone);

    // The year's figures; its entries too only `withEntries` (the screen reads its log by window).
    FinanceReportData build(int year, const QString& fallbackCurrency,
                            const std::optional<QString>& propertyId = std::nullopt,
                            bool withEntries = true) const;
    // Every entry of the year, newest first.
    std::vector<FinanceEntry> yearEntries(int year, const std::optional<QString>& propertyId) const;
    // One window of the year's log in the order asked.
    std::vector<FinanceEntry> yearLog(const FinanceLogWindow& window) const;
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
    // The year's rows of the location (none: every location), its binds added to `binds`.
    QString yearWhere(int year, const std::optional<QString>& propertyId, SqlValues& binds) const;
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
