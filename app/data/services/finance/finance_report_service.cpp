/*
 * Reads finance entries between two instants and turns them into yearly reports, highlights, month
 * figures and pages of the ledger. Calendar days become instants through the service's time zone,
 * and a range takes in its start but not its end. The yearly report and the highlights come from
 * the day tallies when FinanceReportDays::read can give them, and otherwise from one pass over the
 * rows in the same newest-first order, so both ways meet currencies and categories alike. Those
 * two keep one fold of 64-bit minor units per currency and make Money of the sums at the end.
 */
#include "data/services/finance/finance_report_service.h"

#include "data/db/garden_database.h"
#include "data/db/raw_rows.h"
#include "data/enums/column_converters.h"
#include "data/services/finance/finance_entry_rows.h"
#include "data/services/finance/finance_report_days.h"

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
    // Gives a copy of the key's sum; none tells a key that was not met from one that sums to zero.
    std::optional<Money> find(Key key) const {
        for (const auto& [k, sum] : rows)
            if (k == key)
                return sum;
        return std::nullopt;
    }
};

// January comes first; a year without entries still has an amount for each month.
std::vector<Money> twelveZeroMonths(const QString& currency) {
    return std::vector<Money>(12, Money(currency));
}

// The entries from `start` until `endExclusive`, of one place when one is given: the condition
// and its values.
std::pair<QString, SqlValues> rangeCondition(const QDateTime& start, const QDateTime& endExclusive,
                                             const std::optional<QString>& propertyId) {
    // The start is inside the range and the end outside, so two ranges that meet share no entry.
    QString where = QStringLiteral("\"occurred_at\" >= ? AND \"occurred_at\" < ?");
    SqlValues binds{static_cast<std::int64_t>(start.toSecsSinceEpoch()),
                    static_cast<std::int64_t>(endExclusive.toSecsSinceEpoch())};
    if (propertyId) {
        where += QStringLiteral(" AND \"property_id\" = ?");
        // Values are bound in the order of their marks, so the place follows the two times.
        binds.push_back(*propertyId);
    }
    return {where, binds};
}

} // namespace

// The zone is tested before it is moved from, and an invalid one gives way to the system's.
FinanceReportService::FinanceReportService(GardenDatabase& db, QTimeZone zone)
    : m_db(db)
    , m_zone(zone.isValid() ? std::move(zone) : QTimeZone::systemTimeZone()) {}

// Gives the day's first instant in the service's zone; where a clock change skips midnight, Qt
// gives the first time that exists. Month and year bounds are made from it, so they follow local
// days and can fall in the middle of a UTC day.
QDateTime FinanceReportService::startOfDay(const QDate& day) const {
    return day.startOfDay(m_zone);
}

// Loads whole entries, newest first; forEachAmountBetween covers the same range when only the
// amounts are needed.
std::vector<FinanceEntry>
FinanceReportService::entriesBetween(const QDateTime& start, const QDateTime& endExclusive,
                                     const std::optional<QString>& propertyId) const {
    const auto [where, binds] = rangeCondition(start, endExclusive, propertyId);
    return FinanceEntryRows::select(m_db, where, binds, kLedgerOrder);
}

// Streams the range's amounts in ledger order without building entries. One LedgerAmount is filled
// again for each row, so onRow must copy whatever it wants to keep after it returns.
void FinanceReportService::forEachAmountBetween(const QDateTime& start, const QDateTime& endExclusive,
                                                const std::optional<QString>& propertyId,
                                                const std::function<void(const LedgerAmount&)>& onRow) const {
    const auto [where, binds] = rangeCondition(start, endExclusive, propertyId);
    // The type is compared in the statement, so a row hands out a number instead of a text; a type
    // other than 'expense' reads as not an expense.
    const QString sql = QStringLiteral("SELECT \"entry_type\" = 'expense', \"amount\", \"currency_code\", "
                                       "\"id\", \"occurred_at\" FROM \"finance_entries\" WHERE ") +
                        where + QStringLiteral(" ORDER BY ") + kLedgerOrder;
    // A currency is one of a handful: each keeps one shared text.
    QByteArray lastCode;
    LedgerAmount amount;
    FinanceEntryRows::forEach(m_db, sql, binds, [&](const FinanceRawRow& row) {
        const auto code = row.text(2);
        // The text is converted only when the code changes from one row to the next: EUR, EUR, USD
        // converts twice.
        if (code != std::string_view(lastCode.constData(), std::size_t(lastCode.size()))) {
            // The bytes are copied so that the comparison at the next row does not lean on this
            // row's text.
            lastCode = QByteArray(code.data(), qsizetype(code.size()));
            amount.currencyCode = QString::fromUtf8(lastCode);
        }
        const auto id = row.text(3);
        amount.id = QString::fromUtf8(id.data(), qsizetype(id.size()));
        amount.expense = row.integer(0) != 0;
        // The number goes out as stored; reading it as money is left to the receiver, as
        // monthTotals does through addStored.
        amount.stored = row.real(1);
        amount.occurredAt = row.integer(4);
        onRow(amount);
    });
}

// Gives one page of the ledger: the entries that follow `after`, or the newest ones without it.
// Since it continues from a key and not from an offset, entries added above the key do not shift
// the next page.
std::vector<FinanceEntry> FinanceReportService::ledgerWindow(const std::optional<FinanceLedgerKey>& after,
                                                             int limit) const {
    QString where;
    SqlValues binds;
    // SQLite compares the three columns from left to right, as comesBefore does: at an equal
    // occurred_at the smaller created_at follows, and at equal times the smaller id. One
    // comparison is enough because all three descend in kLedgerOrder.
    if (after) {
        where = QStringLiteral("(\"occurred_at\", \"created_at\", \"id\") < (?, ?, ?)");
        binds = {static_cast<std::int64_t>(after->occurredAt.toSecsSinceEpoch()),
                 static_cast<std::int64_t>(after->createdAt.toSecsSinceEpoch()), after->id};
    }
    // SQLite takes a negative LIMIT as no limit at all, so a negative value is raised to 0, which
    // gives no rows. It is bound last because its mark stands after the condition's.
    binds.push_back(std::int64_t{std::max(0, limit)});
    return FinanceEntryRows::select(m_db, where, binds, kLedgerOrder + QStringLiteral(" LIMIT ?"));
}

// The entries come in ledger order, not in the order of `ids`. An id without an entry gives
// nothing, and one named twice gives its entry once.
std::vector<FinanceEntry> FinanceReportService::entriesWithIds(const QStringList& ids) const {
    if (ids.isEmpty())
        return {};
    QString marks;
    SqlValues binds;
    for (const QString& id : ids) {
        // Three ids make "?, ?, ?"; each counts towards SQLite's limit on the values bound to one
        // statement.
        marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
        binds.push_back(id);
    }
    return FinanceEntryRows::select(m_db, QStringLiteral("\"id\" IN (") + marks + u')', binds, kLedgerOrder);
}

namespace {

// A sum in minor units that keeps what it had when an add would take it out of 64 bits, as
// Money's sums do; false then.
bool addMinor(std::int64_t& to, std::int64_t minor) {
    // The sum goes to a local first, since the builtin stores the wrapped result even when it
    // overflows, and that would spoil `to`.
    std::int64_t sum = 0;
    if (__builtin_add_overflow(to, minor, &sum))
        return false;
    to = sum;
    return true;
}

// Sums per stored name in first-met order; a ledger uses a handful of names.
struct NamedMinorSums {
    std::vector<std::pair<QByteArray, std::int64_t>> rows;

    // A name met before gains the amount and a new one starts with it. An amount that would
    // overflow leaves the name's sum as it was.
    void add(std::string_view name, std::int64_t minor) {
        for (auto& [n, sum] : rows)
            if (std::string_view(n.constData(), std::size_t(n.size())) == name) {
                addMinor(sum, minor);
                return;
            }
        rows.emplace_back(QByteArray(name.data(), qsizetype(name.size())), minor);
    }
    // Makes Money of one currency from the sums, still in first-met order, which a stable sort
    // then keeps for equal amounts.
    std::vector<FinanceCategorySum> categories(const QString& code) const {
        std::vector<FinanceCategorySum> out;
        for (const auto& [name, sum] : rows)
            out.push_back(
                {FinanceEntryRows::categoryOf(std::string_view(name.constData(), std::size_t(name.size()))),
                 Money::ofSum(sum, code)});
        return out;
    }
};

// What one currency's rows add up to while a period is read, in minor units: which currency a
// report counts in is known only once every row is counted.
struct LedgerCurrencyFold {
    // The code as stored, held against each row's bytes without a conversion; `code` is the same
    // text for Money and the report.
    QByteArray bytes;
    QString code;
    // Set once by foldOf for the currency, so that reading an amount needs no new lookup.
    int digits = 2;
    // Used by build alone, to choose the report's currency.
    int count = 0;
    // The year's sums, and when each was first met (−1: not yet), for the totals' order.
    std::int64_t sales = 0;
    std::int64_t expenses = 0;
    // Sales and expenses draw these numbers from one counter, so there can be gaps within either
    // kind; only the order matters.
    int salesMet = -1;
    int expensesMet = -1;
    NamedMinorSums expenseCategories;
    NamedMinorSums saleCategories;
    // The net of each month, January at 0: sales are added and expenses taken away.
    std::array<std::int64_t, 12> months{};
};

// The fold of the rows' currency: a period holds a handful, met in runs.
LedgerCurrencyFold& foldOf(std::vector<LedgerCurrencyFold>& folds, std::size_t& last, std::string_view code) {
    const auto same = [&](const LedgerCurrencyFold& f) {
        return std::string_view(f.bytes.constData(), std::size_t(f.bytes.size())) == code;
    };
    // `last` belongs to the caller and remembers the fold found before, so a run of rows in one
    // currency costs one comparison each.
    if (last < folds.size() && same(folds[last]))
        return folds[last];
    // The loop moves `last` itself. It ends on the fold found, or at folds.size(), which is the
    // index the new fold gets below.
    for (last = 0; last < folds.size(); ++last)
        if (same(folds[last]))
            return folds[last];
    LedgerCurrencyFold fold;
    fold.bytes = QByteArray(code.data(), qsizetype(code.size()));
    fold.code = QString::fromUtf8(fold.bytes);
    fold.digits = Money(fold.code).digits();
    // Adding a fold can move the others in memory, so a reference from an earlier call must not be
    // used after this one.
    folds.push_back(std::move(fold));
    return folds.back();
}

// The folds' sums of sales or of expenses as totals, in the order each currency was first met.
MoneyTotals totalsOf(const std::vector<LedgerCurrencyFold>& folds, bool expenses) {
    // A currency that has only sales is absent from the expense totals instead of standing there
    // with zero, and the other way round. Pointers spare copying the folds with their lists.
    std::vector<const LedgerCurrencyFold*> met;
    for (const LedgerCurrencyFold& f : folds)
        if ((expenses ? f.expensesMet : f.salesMet) >= 0)
            met.push_back(&f);
    // No two folds share a number within one kind, so a plain sort gives one fixed order.
    std::sort(met.begin(), met.end(), [expenses](const auto* a, const auto* b) {
        return expenses ? a->expensesMet < b->expensesMet : a->salesMet < b->salesMet;
    });
    MoneyTotals totals;
    for (const LedgerCurrencyFold* f : met)
        totals.add(Money::ofSum(expenses ? f->expenses : f->sales, f->code));
    return totals;
}

// Lets the loop in highlightsForRange run over nothing when there are no tallies. Being a const
// object like the kept keys, it allows either to be chosen without a copy.
const std::vector<FinanceReportDays::Key> kNoKeys;

// The view borrows the array's bytes, so it holds only while the array lives unchanged.
std::string_view bytesOf(const QByteArray& bytes) {
    return {bytes.constData(), std::size_t(bytes.size())};
}

// Makes a text of its own, so the id of a left-out entry can be kept after its row is gone.
QString rowText(const FinanceRawRow& row, int column) {
    const auto text = row.text(column);
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

// Appends its values to `binds`, so it must be called before values for later marks are added, as
// yearLog does with those of its order and limit.
QString FinanceReportService::yearWhere(int year, const std::optional<QString>& propertyId,
                                        SqlValues& binds) const {
    QString where = QStringLiteral("\"occurred_at\" >= ? AND \"occurred_at\" < ?");
    binds.push_back(static_cast<std::int64_t>(startOfDay(QDate(year, 1, 1)).toSecsSinceEpoch()));
    binds.push_back(static_cast<std::int64_t>(startOfDay(QDate(year + 1, 1, 1)).toSecsSinceEpoch()));
    if (propertyId) {
        where += QStringLiteral(" AND \"property_id\" = ?");
        binds.push_back(*propertyId);
    }
    return where;
}

// Folds the year for each currency, picks the currency to report in, and then nets the year before
// in that currency, so the steps cannot change places. The fallback currency serves only when the
// year has no entries.
FinanceReportData FinanceReportService::build(int year, const QString& fallbackCurrency,
                                              const std::optional<QString>& propertyId,
                                              bool withEntries) const {
    FinanceReportData data;
    data.year = year;
    data.propertyId = propertyId;
    // The first instant of each month of the year, to place entries without a zone conversion each.
    std::array<qint64, 13> monthStarts{};
    for (int m = 0; m < 12; ++m)
        monthStarts[static_cast<std::size_t>(m)] = startOfDay(QDate(year, m + 1, 1)).toSecsSinceEpoch();
    // The thirteenth instant closes December. The array is then also the ascending list of bounds
    // that FinanceReportDays::read takes as twelve periods.
    monthStarts[12] = startOfDay(QDate(year + 1, 1, 1)).toSecsSinceEpoch();
    // upper_bound finds the first month start after `at`, and the month is the one before it: the
    // very first second of March gives 3, less 1 is 2, which is March. The clamp keeps the index
    // within the array.
    const auto monthIndexOf = [&](qint64 at) {
        return std::clamp(static_cast<int>(std::upper_bound(monthStarts.begin(), monthStarts.end(), at) -
                                           monthStarts.begin()) -
                              1,
                          0, 11);
    };
    std::vector<LedgerCurrencyFold> folds;
    std::size_t last = 0;
    int metCount = 0;
    // Every currency folded on its own, the report's chosen after: from the day tallies' keys in
    // the order the ledger meets them, as the rows would fold.
    if (const auto kept = FinanceReportDays::read(
            m_db, std::vector<std::int64_t>(monthStarts.begin(), monthStarts.end()), propertyId, true)) {
        // This path adds nothing to leftOut, because read gives keys only when each amount in the
        // range could be read.
        for (const FinanceReportDays::Key& key : *kept) {
            data.entryCount += int(key.rows);
            LedgerCurrencyFold& fold = foldOf(folds, last, bytesOf(key.currency));
            fold.count += int(key.rows);
            const bool expense = key.type == "expense";
            // Neither total nor the adds below can overflow, since read gives no keys when the
            // sums of the whole range reach 2^62.
            const std::int64_t minor = key.total();
            addMinor(expense ? fold.expenses : fold.sales, minor);
            // A reference, so that the next number lands in whichever of the two fields was
            // picked.
            int& met = expense ? fold.expensesMet : fold.salesMet;
            if (met < 0)
                met = metCount++;
            (expense ? fold.expenseCategories : fold.saleCategories).add(bytesOf(key.category), minor);
            // An expense of 500 in March lowers months[2] by 500, and a sale raises it.
            for (std::size_t m = 0; m < 12; ++m)
                addMinor(fold.months[m], expense ? -key.minor[m] : key.minor[m]);
        }
    } else {
        // Else one pass over the year's rows in the ledger's order, six columns of each from the
        // ledger's report index.
        SqlValues binds;
        const QString where = yearWhere(year, propertyId, binds);
        FinanceEntryRows::forEach(
            m_db,
            QStringLiteral("SELECT \"entry_type\" = 'expense', \"amount\", \"currency_code\", \"category\", "
                           "\"occurred_at\", \"id\" FROM \"finance_entries\" WHERE ") +
                where + QStringLiteral(" ORDER BY ") + kLedgerOrder,
            binds, [&](const FinanceRawRow& row) {
                ++data.entryCount;
                LedgerCurrencyFold& fold = foldOf(folds, last, row.text(2));
                // Counted before the amount is read, so an entry that is left out still weighs in
                // the choice of the currency.
                ++fold.count;
                const double stored = row.real(1);
                // A negative amount gets no minor value, just like one that storedMinor cannot
                // read.
                const auto minor = stored >= 0 ? Money::storedMinor(stored, fold.digits) : std::nullopt;
                const bool expense = row.integer(0) != 0;
                // An entry that would overflow the year's sum is left out before the category and
                // month sums are touched, so these agree with the totals. They add up parts of the
                // same amounts and cannot overflow once the total has held.
                if (!minor || !addMinor(expense ? fold.expenses : fold.sales, *minor)) {
                    data.leftOut.push_back(rowText(row, 5));
                    return;
                }
                // Reached only by readable entries: a currency whose entries are all left out
                // appears in `currencies` but in neither total.
                int& met = expense ? fold.expensesMet : fold.salesMet;
                if (met < 0)
                    met = metCount++;
                (expense ? fold.expenseCategories : fold.saleCategories).add(row.text(3), *minor);
                addMinor(fold.months[static_cast<std::size_t>(monthIndexOf(row.integer(4)))],
                         expense ? -*minor : *minor);
            });
    }
    // The currency most entries use, first met first; the earlier code keeps a tie.
    data.currencyCode = fallbackCurrency;
    const LedgerCurrencyFold* chosen = nullptr;
    for (const LedgerCurrencyFold& fold : folds) {
        data.currencies << fold.code;
        // With EUR met first at 3 entries, USD at 3 does not replace it, while USD at 4 does.
        if (!chosen || fold.count > chosen->count)
            chosen = &fold;
    }
    // The totals cover each currency met; the categories and months below cover the chosen one
    // alone.
    data.expenses = totalsOf(folds, true);
    data.sales = totalsOf(folds, false);
    // A year without entries keeps twelve zeros in the fallback currency and empty category lists.
    data.monthlyNet = twelveZeroMonths(chosen ? chosen->code : data.currencyCode);
    if (chosen) {
        data.currencyCode = chosen->code;
        data.expensesByCategory = chosen->expenseCategories.categories(chosen->code);
        data.salesByCategory = chosen->saleCategories.categories(chosen->code);
        for (std::size_t m = 0; m < 12; ++m)
            data.monthlyNet[m] = Money::ofSum(chosen->months[m], chosen->code);
    }
    // The folds hold sums and no entries, so the list costs a second read of the year.
    if (withEntries)
        data.entries = yearEntries(year, propertyId);

    // The year before counts only its net in the report's currency.
    const std::int64_t priorStart = startOfDay(QDate(year - 1, 1, 1)).toSecsSinceEpoch();
    // The report's currency is settled by now; the year before has to be read in the same one for
    // yoyDeltaPct to compare like with like.
    const int priorDigits = Money(data.currencyCode).digits();
    std::int64_t priorMinor = 0;
    // Tells a prior year without readable entries in this currency, where priorYearNet stays
    // unset, from one whose net is zero.
    bool priorMet = false;
    // Two bounds make one period, the whole prior year. No ranking is asked for, as it would read
    // rows to find an order that a single sum does not need.
    if (const auto kept = FinanceReportDays::read(m_db, {priorStart, monthStarts[0]}, propertyId, false)) {
        // The keys hold stored bytes, so the code is converted once here and not each key in the
        // loop.
        const QByteArray code = data.currencyCode.toUtf8();
        for (const FinanceReportDays::Key& key : *kept)
            if (key.currency == code) {
                priorMet = true;
                addMinor(priorMinor, key.type == "expense" ? -key.total() : key.total());
            }
        if (priorMet)
            data.priorYearNet = Money::ofSum(priorMinor, data.currencyCode);
        return data;
    }
    // Else two columns of its rows.
    QString priorWhere =
        QStringLiteral("\"occurred_at\" >= ? AND \"occurred_at\" < ? AND \"currency_code\" = ?");
    SqlValues priorBinds{priorStart, static_cast<std::int64_t>(monthStarts[0]), data.currencyCode};
    if (propertyId) {
        priorWhere += QStringLiteral(" AND \"property_id\" = ?");
        priorBinds.push_back(*propertyId);
    }
    // The statement asks for no order because only a sum comes out. An unreadable amount is passed
    // over without noting its id, so leftOut names entries of the report's own year only.
    FinanceEntryRows::forEach(
        m_db,
        QStringLiteral("SELECT \"entry_type\" = 'expense', \"amount\" FROM \"finance_entries\" WHERE ") +
            priorWhere,
        priorBinds, [&](const FinanceRawRow& row) {
            const double stored = row.real(1);
            const auto minor = stored >= 0 ? Money::storedMinor(stored, priorDigits) : std::nullopt;
            if (!minor)
                return;
            priorMet = true;
            addMinor(priorMinor, row.integer(0) != 0 ? -*minor : *minor);
        });
    if (priorMet)
        data.priorYearNet = Money::ofSum(priorMinor, data.currencyCode);
    return data;
}

// Takes the same bounds as yearWhere, so the list covers the range that build sums up.
std::vector<FinanceEntry> FinanceReportService::yearEntries(int year,
                                                            const std::optional<QString>& propertyId) const {
    return entriesBetween(startOfDay(QDate(year, 1, 1)), startOfDay(QDate(year + 1, 1, 1)), propertyId);
}

// Gives one page of the year's entries by offset. The values must follow the marks of the finished
// statement: the condition's first, then the currency codes of the order, then limit and offset.
std::vector<FinanceEntry> FinanceReportService::yearLog(const FinanceLogWindow& window) const {
    SqlValues binds;
    const QString where = yearWhere(window.year, window.propertyId, binds);
    QString order = kLedgerOrder;
    if (window.largestFirst) {
        // Readable amounts first; the report's currency, then each other in the order met; the
        // largest first within one currency, never compared across them; else newest first.
        QStringList currencies{window.reportCurrency};
        // The report's currency already stands first, and the test keeps a code from being ranked
        // twice.
        for (const QString& code : window.currencies)
            if (!currencies.contains(code))
                currencies << code;
        QString rank = QStringLiteral("CASE \"currency_code\"");
        // The ranks are written into the text and the codes are bound. With EUR reported and USD
        // also met, this makes CASE "currency_code" WHEN ? THEN 0 WHEN ? THEN 1 ELSE 2 END.
        for (int i = 0; i < currencies.size(); ++i) {
            rank += QStringLiteral(" WHEN ? THEN %1").arg(i);
            binds.push_back(currencies[i]);
        }
        rank += QStringLiteral(" ELSE %1 END").arg(currencies.size());
        const QString minor = QStringLiteral("vd_money_minor(\"amount\", \"currency_code\")");
        // IS NULL gives 0 for a readable amount and 1 for the others, so ascending order puts the
        // unreadable last. The ledger's order at the end settles equal amounts, which paging by
        // offset relies on.
        order = minor + QStringLiteral(" IS NULL, ") + rank + QStringLiteral(", ") + minor +
                QStringLiteral(" DESC, ") + kLedgerOrder;
    }
    binds.push_back(std::int64_t{std::max(0, window.limit)});
    binds.push_back(std::int64_t{std::max(0, window.offset)});
    return FinanceEntryRows::select(m_db, where, binds, order + QStringLiteral(" LIMIT ? OFFSET ?"));
}

// Finds the largest categories and the profit of each known domain in one currency. No exchange
// rate is applied: amounts in other currencies are summed apart into notConverted.
FinanceHighlights FinanceReportService::highlightsForRange(const QDateTime& start,
                                                           const QDateTime& endExclusive,
                                                           const QString& currencyCode,
                                                           const std::optional<QString>& propertyId) const {
    FinanceHighlights out;
    out.currencyCode = currencyCode;
    NamedMinorSums saleSums;
    NamedMinorSums expenseSums;
    NamedMinorSums saleDomains;
    NamedMinorSums expenseDomains;
    const auto [where, binds] = rangeCondition(start, endExclusive, propertyId);
    const QString sql =
        QStringLiteral("SELECT \"entry_type\" = 'sale', \"amount\", \"currency_code\", \"category\", "
                       "\"domain_tag\", \"id\" FROM \"finance_entries\" WHERE ") +
        where + QStringLiteral(" ORDER BY ") + kLedgerOrder;
    // Other currencies are only summed, each as met.
    std::vector<LedgerCurrencyFold> folds;
    std::size_t last = 0;
    int metCount = 0;
    const QByteArray counted = currencyCode.toUtf8();
    // The day tallies' keys in the order the ledger meets them, as the rows would fold; else the
    // range's rows from the ledger's report index, six columns each.
    const auto kept = FinanceReportDays::read(
        m_db, {start.toSecsSinceEpoch(), endExclusive.toSecsSinceEpoch()}, propertyId, true);
    for (const FinanceReportDays::Key& key : kept ? *kept : kNoKeys) {
        // The counted currency gets a fold here too, but nothing is added to it, so its salesMet
        // stays at -1 and totalsOf passes over it.
        LedgerCurrencyFold& fold = foldOf(folds, last, bytesOf(key.currency));
        const std::int64_t minor = key.total();
        if (key.currency != counted) {
            // Another currency uses only the sales side of its fold, for sales and expenses alike,
            // and notConverted is read from that side.
            addMinor(fold.sales, minor);
            if (fold.salesMet < 0)
                fold.salesMet = metCount++;
            continue;
        }
        const bool sale = key.type == "sale";
        (sale ? saleSums : expenseSums).add(bytesOf(key.category), minor);
        // An entry without a domain counts in its category but in no domain's profit.
        if (key.domain)
            (sale ? saleDomains : expenseDomains).add(bytesOf(*key.domain), minor);
    }
    if (!kept)
        FinanceEntryRows::forEach(m_db, sql, binds, [&](const FinanceRawRow& row) {
            const auto code = row.text(2);
            LedgerCurrencyFold& fold = foldOf(folds, last, code);
            const double stored = row.real(1);
            const auto minor = stored >= 0 ? Money::storedMinor(stored, fold.digits) : std::nullopt;
            if (!minor) {
                out.leftOut.push_back(rowText(row, 5));
                return;
            }
            if (code != std::string_view(counted.constData(), std::size_t(counted.size()))) {
                // The currency is marked as met only after an amount went in, so one whose entries
                // were all left out does not show up as a zero.
                if (!addMinor(fold.sales, *minor))
                    out.leftOut.push_back(rowText(row, 5));
                else if (fold.salesMet < 0)
                    fold.salesMet = metCount++;
                return;
            }
            const bool sale = row.integer(0) != 0;
            (sale ? saleSums : expenseSums).add(row.text(3), *minor);
            if (!row.isNull(4))
                (sale ? saleDomains : expenseDomains).add(row.text(4), *minor);
        });
    out.notConverted = totalsOf(folds, false);
    const auto largestThree = [&](const NamedMinorSums& sums) {
        auto list = sums.categories(currencyCode);
        // The sort is stable, so categories with equal sums stay in the order they were met.
        std::stable_sort(list.begin(), list.end(),
                         [](const auto& a, const auto& b) { return a.amount.compare(b.amount) > 0; });
        // A list of two stays at two; resizing without the test would fill it up with empty rows.
        if (list.size() > 3)
            list.resize(3);
        return list;
    };
    out.topSaleCategories = largestThree(saleSums);
    out.topExpenseCategories = largestThree(expenseSums);
    // The domains named as known ones, each summed once however it was met.
    const auto domainSums = [&](const NamedMinorSums& named) {
        std::vector<std::pair<FinanceDomain, Money>> sums;
        // A name that domainOf does not know is dropped here, so its amounts show in the
        // categories but in no domain.
        for (const auto& [name, minor] : named.rows)
            if (const auto domain =
                    FinanceEntryRows::domainOf(std::string_view(name.constData(), std::size_t(name.size()))))
                sums.emplace_back(*domain, Money::ofSum(minor, currencyCode));
        return sums;
    };
    ReportSums<FinanceDomain> saleDomainSums{domainSums(saleDomains)};
    ReportSums<FinanceDomain> expenseDomainSums{domainSums(expenseDomains)};
    // Domains with sales come first, then those with expenses only: sales in A and B with expenses
    // in B and C give A, B, C.
    std::vector<FinanceDomain> domains;
    for (const auto& [domain, sum] : saleDomainSums.rows)
        domains.push_back(domain);
    for (const auto& [domain, sum] : expenseDomainSums.rows)
        if (!saleDomainSums.find(domain))
            domains.push_back(domain);
    // A side without entries counts as zero in the same currency, so a domain with expenses only
    // shows a loss.
    for (const FinanceDomain domain : domains)
        out.domainProfits.push_back({domain, saleDomainSums.find(domain).value_or(Money(currencyCode)),
                                     expenseDomainSums.find(domain).value_or(Money(currencyCode))});
    // The highest profit comes first and losses sink to the end; equal nets keep the order above.
    std::stable_sort(
        out.domainProfits.begin(), out.domainProfits.end(),
        [](const DomainProfit& a, const DomainProfit& b) { return a.net().compare(b.net()) > 0; });
    return out;
}

// The month is the one `now` falls in by the service's zone: 31 March 23:30 UTC is already April
// in a zone two hours ahead.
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

// Gives six months, oldest first and the current one last, whether or not they hold entries. Only
// entries in currencyCode are counted.
std::vector<FinanceMonthNet>
FinanceReportService::monthlyNet(const QDateTime& now, const QString& currencyCode,
                                 const std::optional<QString>& propertyId) const {
    const QDate today = now.toTimeZone(m_zone).date();
    const QDate thisMonth(today.year(), today.month(), 1);
    // Counted from the first of the month, since addMonths shortens the day where a month has no
    // 31st. In March this gives October.
    const QDate firstMonth = thisMonth.addMonths(-5);
    std::vector<FinanceMonthNet> out;
    for (int i = 0; i < 6; ++i) {
        const QDate month = firstMonth.addMonths(i);
        // Each month starts out at zero, so its place in `out` exists before the statements below
        // write the nets by index.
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
            // One month's end is the next one's start, so an entry at that very second counts in
            // the later month alone.
            SqlValues binds{monthStarts[i], monthStarts[i + 1], currencyCode};
            if (propertyId)
                binds.push_back(*propertyId);
            // An aggregate without GROUP BY gives a single row, so the callback runs once for each
            // month.
            forEachRawRow(m_db, sql, binds, [&](const RawRow& row) {
                out[i].net = Money::ofSum(row.integer(0), currencyCode);
            });
        }
    });
    return out;
}

} // namespace vd
