#include "data/services/finance/finance_report_service.h"

#include "data/db/garden_database.h"
#include "data/enums/column_converters.h"
#include "data/services/finance/finance_entry_rows.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vd {

namespace {

// The index gives the occurrence order; ties (rare) are put in order here, which spares the
// database a sort of whole rows.
const QString kNewestFirst = QStringLiteral("\"occurred_at\" DESC");

std::vector<FinanceEntry> newestFirstWithTies(std::vector<FinanceEntry> rows) {
    const auto later = [](const FinanceEntry& a, const FinanceEntry& b) {
        if (a.createdAt != b.createdAt)
            return a.createdAt > b.createdAt;
        return a.id > b.id;
    };
    for (auto first = rows.begin(); first != rows.end();) {
        auto last = std::next(first);
        while (last != rows.end() && last->occurredAt == first->occurredAt)
            ++last;
        if (last - first > 1)
            std::sort(first, last, later);
        first = last;
    }
    return rows;
}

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

Money FinanceReportData::net() const {
    return totalSales().minus(totalExpenses()).value_or(Money(currencyCode));
}

std::optional<double> FinanceReportData::yoyDeltaPct() const {
    if (!priorYearNet)
        return std::nullopt;
    const double scale = std::pow(10.0, priorYearNet->digits());
    const double prior = static_cast<double>(priorYearNet->minorUnits()) / scale;
    if (std::fabs(prior) < 0.01)
        return std::nullopt;
    const double current = static_cast<double>(net().minorUnits()) / scale;
    return (current - prior) / std::fabs(prior);
}

FinanceReportService::FinanceReportService(GardenDatabase& db, QTimeZone zone)
    : m_db(db)
    , m_zone(zone.isValid() ? std::move(zone) : QTimeZone::systemTimeZone()) {}

QDateTime FinanceReportService::startOfDay(const QDate& day) const {
    return day.startOfDay(m_zone);
}

QDate FinanceReportService::dayOf(const FinanceEntry& entry) const {
    return entry.occurredAt.toTimeZone(m_zone).date();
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
    return newestFirstWithTies(FinanceEntryRows::select(m_db, where, binds, kNewestFirst));
}

std::vector<FinanceEntry> FinanceReportService::allEntries() const {
    return newestFirstWithTies(FinanceEntryRows::select(m_db, {}, {}, kNewestFirst));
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
    for (const FinanceEntry& entry :
         entriesBetween(startOfDay(first), startOfDay(first.addMonths(1)), propertyId))
        (entry.entryType == FinanceEntryType::expense ? totals.expenses : totals.sales)
            .addStored(entry.amount, entry.currencyCode, entry.id);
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
    QStringList unread;
    for (const FinanceEntry& entry :
         entriesBetween(startOfDay(firstMonth), startOfDay(thisMonth.addMonths(1)), propertyId)) {
        if (entry.currencyCode != currencyCode)
            continue;
        const auto amount = readEntryAmount(entry, unread);
        if (!amount)
            continue;
        const QDate day = dayOf(entry);
        const int index = (day.year() - firstMonth.year()) * 12 + day.month() - firstMonth.month();
        if (index >= 0 && index < 6)
            addSignedMoney(out[static_cast<std::size_t>(index)].net, *amount,
                           entry.entryType == FinanceEntryType::expense);
    }
    return out;
}

} // namespace vd
