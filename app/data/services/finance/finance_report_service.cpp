#include "data/services/finance/finance_report_service.h"

#include "data/db/garden_database.h"
#include "data/db/raw_rows.h"
#include "data/enums/column_converters.h"
#include "data/services/finance/finance_entry_rows.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vd {

namespace {

// The whole order of the list, as the (occurred_at, created_at, id) index holds it.
const QString kLedgerOrder = QStringLiteral("\"occurred_at\" DESC, \"created_at\" DESC, \"id\" DESC");

// A sum per key in first-met order; keys are few (13 categories, 9 domains).
template <class Key> struct ReportSums {
    std::vector<std::pair<Key, Money>> rows;

    void add(Key key, const Money& amount) {
        for (auto& [k, sum] : rows)
            if (k == key) {
                sum = sum.plus(amount).value_or(sum);
                return;
            }
        rows.emplace_back(key, amount);
    }
    std::optional<Money> find(Key key) const {
        for (const auto& [k, sum] : rows)
            if (k == key)
                return sum;
        return std::nullopt;
    }
};

std::vector<FinanceCategorySum> categorySumList(const ReportSums<FinanceCategory>& sums) {
    std::vector<FinanceCategorySum> out;
    for (const auto& [category, amount] : sums.rows)
        out.push_back({category, amount});
    return out;
}

std::vector<FinanceCategorySum> largestThree(const ReportSums<FinanceCategory>& sums) {
    auto out = categorySumList(sums);
    std::stable_sort(out.begin(), out.end(),
                     [](const auto& a, const auto& b) { return a.amount.compare(b.amount) > 0; });
    if (out.size() > 3)
        out.resize(3);
    return out;
}

// The amount in `currency`, or nothing (named in `leftOut`) when it cannot be read.
std::optional<Money> readEntryAmount(const FinanceEntry& entry, QStringList& leftOut) {
    const auto money = entry.amount >= 0 ? Money::fromStored(entry.amount, entry.currencyCode) : std::nullopt;
    if (!money && !leftOut.contains(entry.id))
        leftOut.push_back(entry.id);
    return money;
}

std::vector<Money> twelveZeroMonths(const QString& currency) {
    return std::vector<Money>(12, Money(currency));
}

void addSignedMoney(Money& to, const Money& amount, bool subtract) {
    to = (subtract ? to.minus(amount) : to.plus(amount)).value_or(to);
}

} // namespace

FinanceReportService::FinanceReportService(GardenDatabase& db, QTimeZone zone)
    : m_db(db)
    , m_zone(zone.isValid() ? std::move(zone) : QTimeZone::systemTimeZone()) {}

QDateTime FinanceReportService::startOfDay(const QDate& day) const {
    return day.startOfDay(m_zone);
}

std::vector<FinanceEntry>
FinanceReportService::entriesBetween(const QDateTime& start, const QDateTime& endExclusive,
                                     const std::optional<QString>& propertyId) const {
    QString where = QStringLiteral("\"occurred_at\" >= ? AND \"occurred_at\" < ?");
    SqlValues binds{static_cast<std::int64_t>(start.toSecsSinceEpoch()),
                    static_cast<std::int64_t>(endExclusive.toSecsSinceEpoch())};
    if (propertyId) {
        where += QStringLiteral(" AND \"property_id\" = ?");
        binds.push_back(*propertyId);
    }
    return FinanceEntryRows::select(m_db, where, binds, kLedgerOrder);
}

void FinanceReportService::forEachAmountBetween(const QDateTime& start, const QDateTime& endExclusive,
                                                const std::optional<QString>& propertyId,
                                                const std::function<void(const LedgerAmount&)>& onRow) const {
    QString sql = QStringLiteral("SELECT \"entry_type\" = 'expense', \"amount\", \"currency_code\", \"id\", "
                                 "\"occurred_at\" FROM \"finance_entries\" WHERE \"occurred_at\" >= ? AND "
                                 "\"occurred_at\" < ?");
    SqlValues binds{static_cast<std::int64_t>(start.toSecsSinceEpoch()),
                    static_cast<std::int64_t>(endExclusive.toSecsSinceEpoch())};
    if (propertyId) {
        sql += QStringLiteral(" AND \"property_id\" = ?");
        binds.push_back(*propertyId);
    }
    sql += QStringLiteral(" ORDER BY ") + kLedgerOrder;
    // A currency is one of a handful: each keeps one shared text.
    QByteArray lastCode;
    LedgerAmount amount;
    FinanceEntryRows::forEach(m_db, sql, binds, [&](const FinanceRawRow& row) {
        const auto code = row.text(2);
        if (code != std::string_view(lastCode.constData(), std::size_t(lastCode.size()))) {
            lastCode = QByteArray(code.data(), qsizetype(code.size()));
            amount.currencyCode = QString::fromUtf8(lastCode);
        }
        const auto id = row.text(3);
        amount.id = QString::fromUtf8(id.data(), qsizetype(id.size()));
        amount.expense = row.integer(0) != 0;
        amount.stored = row.real(1);
        amount.occurredAt = row.integer(4);
        onRow(amount);
    });
}

std::vector<FinanceEntry> FinanceReportService::ledgerWindow(const std::optional<FinanceLedgerKey>& after,
                                                             int limit) const {
    QString where;
    SqlValues binds;
    if (after) {
        where = QStringLiteral("(\"occurred_at\", \"created_at\", \"id\") < (?, ?, ?)");
        binds = {static_cast<std::int64_t>(after->occurredAt.toSecsSinceEpoch()),
                 static_cast<std::int64_t>(after->createdAt.toSecsSinceEpoch()), after->id};
    }
    binds.push_back(std::int64_t{std::max(0, limit)});
    return FinanceEntryRows::select(m_db, where, binds, kLedgerOrder + QStringLiteral(" LIMIT ?"));
}

std::vector<FinanceEntry> FinanceReportService::entriesWithIds(const QStringList& ids) const {
    if (ids.isEmpty())
        return {};
    QString marks;
    SqlValues binds;
    for (const QString& id : ids) {
        marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
        binds.push_back(id);
    }
    return FinanceEntryRows::select(m_db, QStringLiteral("\"id\" IN (") + marks + u')', binds, kLedgerOrder);
}

FinanceReportData FinanceReportService::build(int year, const QString& fallbackCurrency,
                                              const std::optional<QString>& propertyId) const {
    auto rows = entriesBetween(startOfDay(QDate(year, 1, 1)), startOfDay(QDate(year + 1, 1, 1)), propertyId);
    FinanceReportData data;
    data.year = year;
    // The first instant of each month of the year, to place entries without a zone conversion each.
    std::array<qint64, 13> monthStarts{};
    for (int m = 0; m < 12; ++m)
        monthStarts[static_cast<std::size_t>(m)] = startOfDay(QDate(year, m + 1, 1)).toSecsSinceEpoch();
    monthStarts[12] = startOfDay(QDate(year + 1, 1, 1)).toSecsSinceEpoch();
    const auto monthIndexOf = [&](const FinanceEntry& entry) {
        const qint64 at = entry.occurredAt.toSecsSinceEpoch();
        return std::clamp(static_cast<int>(std::upper_bound(monthStarts.begin(), monthStarts.end(), at) -
                                           monthStarts.begin()) -
                              1,
                          0, 11);
    };
    // Currencies by count, first met first; the earlier code keeps a tie.
    std::vector<std::pair<QString, int>> counts;
    for (const FinanceEntry& entry : rows) {
        auto it = std::find_if(counts.begin(), counts.end(),
                               [&](const auto& c) { return c.first == entry.currencyCode; });
        if (it == counts.end())
            counts.emplace_back(entry.currencyCode, 1);
        else
            ++it->second;
    }
    data.entries = std::move(rows);
    data.currencyCode = fallbackCurrency;
    int best = 0;
    for (const auto& [code, count] : counts)
        if (count > best) {
            best = count;
            data.currencyCode = code;
        }

    ReportSums<FinanceCategory> expenseSums;
    ReportSums<FinanceCategory> saleSums;
    data.monthlyNet = twelveZeroMonths(data.currencyCode);
    for (const FinanceEntry& entry : data.entries) {
        const auto amount = readEntryAmount(entry, data.leftOut);
        if (!amount)
            continue;
        const bool expense = entry.entryType == FinanceEntryType::expense;
        if (!(expense ? data.expenses : data.sales).add(*amount)) {
            data.leftOut.push_back(entry.id);
            continue;
        }
        if (entry.currencyCode != data.currencyCode)
            continue;
        (expense ? expenseSums : saleSums).add(entry.category, *amount);
        addSignedMoney(data.monthlyNet[static_cast<std::size_t>(monthIndexOf(entry))], *amount, expense);
    }
    data.expensesByCategory = categorySumList(expenseSums);
    data.salesByCategory = categorySumList(saleSums);

    // The year before counts only its net in the report's currency: two columns of its rows.
    QString where = QStringLiteral("\"occurred_at\" >= ? AND \"occurred_at\" < ? AND \"currency_code\" = ?");
    SqlValues binds{static_cast<std::int64_t>(startOfDay(QDate(year - 1, 1, 1)).toSecsSinceEpoch()),
                    static_cast<std::int64_t>(monthStarts[0]), data.currencyCode};
    if (propertyId) {
        where += QStringLiteral(" AND \"property_id\" = ?");
        binds.push_back(*propertyId);
    }
    // Two columns of the year's rows, read straight from the statement.
    FinanceEntryRows::forEach(
        m_db,
        QStringLiteral("SELECT \"entry_type\" = 'expense', \"amount\" FROM \"finance_entries\" WHERE ") +
            where,
        binds, [&](const FinanceRawRow& row) {
            const double stored = row.real(1);
            const auto amount = stored >= 0 ? Money::fromStored(stored, data.currencyCode) : std::nullopt;
            if (!amount)
                return;
            if (!data.priorYearNet)
                data.priorYearNet = Money(data.currencyCode);
            addSignedMoney(*data.priorYearNet, *amount, row.integer(0) != 0);
        });
    return data;
}

FinanceHighlights FinanceReportService::highlightsForRange(const QDateTime& start,
                                                           const QDateTime& endExclusive,
                                                           const QString& currencyCode,
                                                           const std::optional<QString>& propertyId) const {
    FinanceHighlights out;
    out.currencyCode = currencyCode;
    ReportSums<FinanceCategory> saleSums;
    ReportSums<FinanceCategory> expenseSums;
    ReportSums<FinanceDomain> saleDomains;
    ReportSums<FinanceDomain> expenseDomains;
    for (const FinanceEntry& entry : entriesBetween(start, endExclusive, propertyId)) {
        const auto amount = readEntryAmount(entry, out.leftOut);
        if (!amount)
            continue;
        if (entry.currencyCode != currencyCode) {
            if (!out.notConverted.add(*amount))
                out.leftOut.push_back(entry.id);
            continue;
        }
        const bool sale = entry.entryType == FinanceEntryType::sale;
        (sale ? saleSums : expenseSums).add(entry.category, *amount);
        if (entry.domainTag)
            (sale ? saleDomains : expenseDomains).add(*entry.domainTag, *amount);
    }
    out.topSaleCategories = largestThree(saleSums);
    out.topExpenseCategories = largestThree(expenseSums);
    std::vector<FinanceDomain> domains;
    for (const auto& [domain, sum] : saleDomains.rows)
        domains.push_back(domain);
    for (const auto& [domain, sum] : expenseDomains.rows)
        if (!saleDomains.find(domain))
            domains.push_back(domain);
    for (const FinanceDomain domain : domains)
        out.domainProfits.push_back({domain, saleDomains.find(domain).value_or(Money(currencyCode)),
                                     expenseDomains.find(domain).value_or(Money(currencyCode))});
    std::stable_sort(
        out.domainProfits.begin(), out.domainProfits.end(),
        [](const DomainProfit& a, const DomainProfit& b) { return a.net().compare(b.net()) > 0; });
    return out;
}

FinanceTotals FinanceReportService::monthTotals(const QDateTime& now,
                                                const std::optional<QString>& propertyId) const {
    const QDate today = now.toTimeZone(m_zone).date();
    const QDate first(today.year(), today.month(), 1);
    FinanceTotals totals;
    forEachAmountBetween(
        startOfDay(first), startOfDay(first.addMonths(1)), propertyId, [&](const LedgerAmount& row) {
            (row.expense ? totals.expenses : totals.sales).addStored(row.stored, row.currencyCode, row.id);
        });
    return totals;
}

std::vector<FinanceMonthNet>
FinanceReportService::monthlyNet(const QDateTime& now, const QString& currencyCode,
                                 const std::optional<QString>& propertyId) const {
    const QDate today = now.toTimeZone(m_zone).date();
    const QDate thisMonth(today.year(), today.month(), 1);
    const QDate firstMonth = thisMonth.addMonths(-5);
    std::vector<FinanceMonthNet> out;
    for (int i = 0; i < 6; ++i) {
        const QDate month = firstMonth.addMonths(i);
        out.push_back({month.year(), month.month(), Money(currencyCode)});
    }
    // The first instant of each of the six months and of the next.
    std::array<std::int64_t, 7> monthStarts{};
    for (int i = 0; i < 7; ++i)
        monthStarts[static_cast<std::size_t>(i)] = startOfDay(firstMonth.addMonths(i)).toSecsSinceEpoch();
    // Each month summed in the statement from the ledger index, which holds every column the net
    // reads: no row is handed out.
    QString sql =
        QStringLiteral("SELECT vd_money_net(\"amount\", \"currency_code\", \"entry_type\" = 'expense') "
                       "FROM \"finance_entries\" WHERE \"occurred_at\" >= ? AND \"occurred_at\" < ? "
                       "AND \"currency_code\" = ?");
    if (propertyId)
        sql += QStringLiteral(" AND \"property_id\" = ?");
    // The six from one state of the file.
    m_db.transaction([&] {
        for (std::size_t i = 0; i < 6; ++i) {
            SqlValues binds{monthStarts[i], monthStarts[i + 1], currencyCode};
            if (propertyId)
                binds.push_back(*propertyId);
            forEachRawRow(m_db, sql, binds, [&](const RawRow& row) {
                out[i].net = Money::ofSum(row.integer(0), currencyCode);
            });
        }
    });
    return out;
}

} // namespace vd
