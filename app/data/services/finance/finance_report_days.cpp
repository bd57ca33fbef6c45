#include "data/services/finance/finance_report_days.h"

#include "data/db/garden_database.h"
#include "data/db/raw_rows.h"
#include "data/db/row_tally.h"
#include "data/helpers/money.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <tuple>

namespace vd {

namespace {

constexpr std::int64_t kDaySeconds = 86400;
// Sums below this cannot leave 64 bits in any order of adding (every amount counts as zero or
// more): the row by row fold would keep every entry too.
constexpr std::int64_t kSafeSum = std::int64_t{1} << 62;
// A sum that left 64 bits while the tally was filled, kept as a real (as SQLite keeps one its
// triggers' adding takes past them), which no read takes for a sum.
constexpr double kPastSixtyFourBits = 1e19;

// A stored amount in minor units as the report reads it (Money's reading of a stored number, zero
// or more); NULL where the report leaves its entry out.
const char* const kMinorOf = "CASE WHEN typeof(%1.amount) IN ('integer', 'real') AND %1.amount >= 0 THEN "
                             "vd_money_minor(%1.amount, %1.currency_code) END";

std::int64_t dayStartOf(std::int64_t at) {
    return at - ((at % kDaySeconds) + kDaySeconds) % kDaySeconds;
}

const QStringList& dayKeys() {
    static const QStringList keys{QStringLiteral("day"),     QStringLiteral("currency"),
                                  QStringLiteral("type"),    QStringLiteral("category"),
                                  QStringLiteral("domain"),  QStringLiteral("property"),
                                  QStringLiteral("readable")};
    return keys;
}

// Over a row called %1: its UTC day's first second (none for a time not stored as a whole number)
// and what the report tells rows apart by.
const QStringList& dayKeyValues() {
    static const QStringList values{
        QStringLiteral("CASE WHEN typeof(%1.occurred_at) = 'integer' THEN %1.occurred_at - "
                       "(%1.occurred_at % 86400 + 86400) % 86400 END"),
        QStringLiteral("%1.currency_code"),
        QStringLiteral("%1.entry_type"),
        QStringLiteral("%1.category"),
        QStringLiteral("%1.domain_tag"),
        QStringLiteral("%1.property_id"),
        QStringLiteral("((") + QLatin1String(kMinorOf) + QStringLiteral(") IS NOT NULL)"),
    };
    return values;
}

// The digits of the currencies met, the last one kept at hand.
class CurrencyDigits {
public:
    int of(std::string_view code) {
        if (code != std::string_view(m_code.constData(), std::size_t(m_code.size()))) {
            m_code = QByteArray(code.data(), qsizetype(code.size()));
            m_digits = Money(QString::fromUtf8(m_code)).digits();
        }
        return m_digits;
    }

private:
    QByteArray m_code{"\x01"};
    int m_digits = 2;
};

// One key's rows of one day as the fill finds them.
struct DayGroup {
    std::optional<std::int64_t> day;
    std::string currency;
    std::string type;
    std::string category;
    std::optional<std::string> domain;
    std::optional<std::string> property;
    bool readable = false;
    std::int64_t rows = 0;
    std::int64_t minor = 0;
    bool overflowed = false;

    auto key() const { return std::tie(day, currency, type, category, domain, property, readable); }
};

std::optional<std::string> optionalText(const RawValue& value) {
    if (value.type() == RawValue::null)
        return std::nullopt;
    return std::string(value.asText());
}

bool sameText(const std::optional<std::string>& kept, const RawValue& value) {
    return value.type() == RawValue::null ? !kept : kept && *kept == value.asText();
}

// The keys and amounts of the rows from `from` until `until`, walked in time order through the
// ledger's report index, so a day's groups are found among the few of that day. The day and the
// amount are worked out here as the tallies' triggers work them out in SQL: the walk reads plain
// columns in a third of the time. A time not stored as a whole number counts under no day.
std::vector<DayGroup> walkDayGroups(GardenDatabase& db, std::int64_t from, std::int64_t until) {
    std::vector<DayGroup> groups;
    std::size_t dayFrom = 0;
    CurrencyDigits digits;
    forEachRawRow(
        db,
        QStringLiteral("SELECT occurred_at, currency_code, entry_type, category, domain_tag, property_id, "
                       "amount FROM main.finance_entries WHERE occurred_at >= ? AND occurred_at < ? ORDER BY "
                       "occurred_at"),
        {from, until}, [&](const RawRow& row) {
            // Each column fetched once: each fetch is a library call.
            const RawValue at = row.stored(0);
            const std::string_view currency = row.stored(1).asText();
            const std::string_view type = row.stored(2).asText();
            const std::string_view category = row.stored(3).asText();
            const RawValue domain = row.stored(4);
            const RawValue property = row.stored(5);
            const RawValue amount = row.stored(6);
            const std::optional<std::int64_t> day =
                at.type() == RawValue::integer ? std::optional(dayStartOf(at.asInteger())) : std::nullopt;
            if (dayFrom < groups.size() && groups[dayFrom].day != day)
                dayFrom = groups.size();
            const double stored =
                amount.type() == RawValue::integer || amount.type() == RawValue::real ? amount.asReal() : -1;
            const auto minor = stored >= 0 ? Money::storedMinor(stored, digits.of(currency)) : std::nullopt;
            const bool readable = minor.has_value();
            DayGroup* group = nullptr;
            for (std::size_t i = dayFrom; i < groups.size() && !group; ++i) {
                DayGroup& g = groups[i];
                if (g.readable == readable && g.currency == currency && g.type == type &&
                    g.category == category && sameText(g.domain, domain) && sameText(g.property, property))
                    group = &g;
            }
            if (!group) {
                groups.push_back({day, std::string(currency), std::string(type), std::string(category),
                                  optionalText(domain), optionalText(property), readable});
                group = &groups.back();
            }
            ++group->rows;
            if (minor && __builtin_add_overflow(group->minor, *minor, &group->minor))
                group->overflowed = true;
        });
    // A day met again later (a time stored as a real among the whole numbers) joins its first groups.
    std::stable_sort(groups.begin(), groups.end(),
                     [](const DayGroup& a, const DayGroup& b) { return a.key() < b.key(); });
    std::vector<DayGroup> merged;
    for (DayGroup& g : groups) {
        if (!merged.empty() && merged.back().key() == g.key()) {
            DayGroup& into = merged.back();
            into.rows += g.rows;
            into.overflowed =
                into.overflowed || g.overflowed || __builtin_add_overflow(into.minor, g.minor, &into.minor);
        } else {
            merged.push_back(std::move(g));
        }
    }
    return merged;
}

SqlValue textValue(const std::optional<std::string>& text) {
    if (!text)
        return SqlValue{};
    return QString::fromStdString(*text);
}

const QString kDayRows = QStringLiteral("finance_report_days");
const QString kDaySums = QStringLiteral("finance_report_day_sums");
const QString kDaysFilled = QStringLiteral("finance_report_days_filled");

// The groups into both tallies: each one's rows, and its amounts.
void insertDayGroups(GardenDatabase& db, const std::vector<DayGroup>& groups) {
    constexpr std::size_t kRowsAtOnce = 100;
    for (const bool amounts : {false, true})
        for (std::size_t from = 0; from < groups.size(); from += kRowsAtOnce) {
            QString values;
            SqlValues binds;
            for (std::size_t i = from; i < std::min(groups.size(), from + kRowsAtOnce); ++i) {
                const DayGroup& g = groups[i];
                values += values.isEmpty() ? QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?)")
                                           : QStringLiteral(", (?, ?, ?, ?, ?, ?, ?, ?)");
                binds.push_back(g.day ? SqlValue(*g.day) : SqlValue{});
                binds.push_back(QString::fromStdString(g.currency));
                binds.push_back(QString::fromStdString(g.type));
                binds.push_back(QString::fromStdString(g.category));
                binds.push_back(textValue(g.domain));
                binds.push_back(textValue(g.property));
                binds.push_back(std::int64_t{g.readable ? 1 : 0});
                if (!amounts)
                    binds.push_back(g.rows);
                else if (g.overflowed)
                    binds.push_back(kPastSixtyFourBits);
                else
                    binds.push_back(g.minor);
            }
            db.execute(QStringLiteral("INSERT INTO temp.%1 (day, currency, type, category, domain, property, "
                                      "readable, n) VALUES ")
                               .arg(amounts ? kDaySums : kDayRows) +
                           values,
                       binds);
        }
}

// Nothing is filled when a tally is made anew: the spans of days filled since start over, and each
// read fills the days it needs that are not yet (a year's walk instead of every year's at the
// first report). Until then the triggers' rows of those days hold only the changes since.
void forgetFilledDays(GardenDatabase& db) {
    db.execute(QStringLiteral("DROP TABLE IF EXISTS temp.") + kDaysFilled);
    db.execute(QStringLiteral("CREATE TEMP TABLE %1 (start INTEGER NOT NULL, until INTEGER NOT NULL)")
                   .arg(kDaysFilled));
}

// Both tallies, the rows counted and their amounts summed by the same keys, with their days from
// `from` until `until` (first seconds of UTC days) filled.
void ensureReportDays(GardenDatabase& db, std::int64_t from, std::int64_t until) {
    RowTallyShape shape{
        .name = kDayRows,
        .table = QStringLiteral("finance_entries"),
        .keys = dayKeys(),
        .keyValues = dayKeyValues(),
        .counted = {},
        .followed = {QStringLiteral("occurred_at"), QStringLiteral("currency_code"),
                     QStringLiteral("entry_type"), QStringLiteral("category"), QStringLiteral("domain_tag"),
                     QStringLiteral("property_id"), QStringLiteral("amount")},
        .firstAgain = {},
        .fill = forgetFilledDays,
        .summed = {},
    };
    ensureRowTally(db, shape);
    shape.name = kDaySums;
    shape.summed = QStringLiteral("COALESCE(") + QLatin1String(kMinorOf) + QStringLiteral(", 0)");
    ensureRowTally(db, shape);
    if (from >= until)
        return;
    std::vector<std::pair<std::int64_t, std::int64_t>> spans;
    forEachRawRow(db, QStringLiteral("SELECT start, until FROM temp.") + kDaysFilled, {},
                  [&](const RawRow& row) { spans.emplace_back(row.integer(0), row.integer(1)); });
    std::sort(spans.begin(), spans.end());
    std::vector<std::pair<std::int64_t, std::int64_t>> gaps;
    std::int64_t at = from;
    for (const auto& [start, end] : spans) {
        if (at >= until)
            break;
        if (start > at)
            gaps.emplace_back(at, std::min(start, until));
        at = std::max(at, end);
    }
    if (at < until)
        gaps.emplace_back(at, until);
    if (gaps.empty())
        return;
    for (const auto& [start, end] : gaps) {
        for (const QString& tally : {kDayRows, kDaySums})
            db.execute(QStringLiteral("DELETE FROM temp.%1 WHERE day >= ? AND day < ?").arg(tally),
                       {start, end});
        insertDayGroups(db, walkDayGroups(db, start, end));
        spans.emplace_back(start, end);
    }
    // The spans kept joined where they meet.
    std::sort(spans.begin(), spans.end());
    std::vector<std::pair<std::int64_t, std::int64_t>> joined;
    for (const auto& span : spans)
        if (!joined.empty() && span.first <= joined.back().second)
            joined.back().second = std::max(joined.back().second, span.second);
        else
            joined.push_back(span);
    db.execute(QStringLiteral("DELETE FROM temp.") + kDaysFilled);
    for (const auto& [start, end] : joined)
        db.execute(QStringLiteral("INSERT INTO temp.%1 (start, until) VALUES (?, ?)").arg(kDaysFilled),
                   {start, end});
}

bool same(const QByteArray& kept, std::string_view text) {
    return std::string_view(kept.constData(), std::size_t(kept.size())) == text;
}

// The keys of a range as they are met, each found again among the few there are.
class KeyList {
public:
    explicit KeyList(std::size_t periods)
        : m_periods(periods) {}

    // The key of the row's currency, type, category and domain (columns `first` on), if met.
    FinanceReportDays::Key* find(const RawRow& row, int first) {
        // Each column fetched once, not once for each key it is held against: every fetch takes
        // the connection's lock.
        const std::string_view currency = row.text(first);
        const std::string_view type = row.text(first + 1);
        const std::string_view category = row.text(first + 2);
        const bool noDomain = row.isNull(first + 3);
        const std::string_view domain = noDomain ? std::string_view() : row.text(first + 3);
        const auto matches = [&](const FinanceReportDays::Key& k) {
            return same(k.currency, currency) && same(k.type, type) && same(k.category, category) &&
                   noDomain == !k.domain && (noDomain || same(*k.domain, domain));
        };
        if (m_last < keys.size() && matches(keys[m_last]))
            return &keys[m_last];
        for (m_last = 0; m_last < keys.size(); ++m_last)
            if (matches(keys[m_last]))
                return &keys[m_last];
        return nullptr;
    }

    // The same, a new key when it was not.
    FinanceReportDays::Key& of(const RawRow& row, int first) {
        if (FinanceReportDays::Key* met = find(row, first))
            return *met;
        const auto bytes = [&](int column) {
            const auto text = row.text(column);
            return QByteArray(text.data(), qsizetype(text.size()));
        };
        FinanceReportDays::Key key{
            .currency = bytes(first),
            .type = bytes(first + 1),
            .category = bytes(first + 2),
            .domain = row.isNull(first + 3) ? std::nullopt : std::optional<QByteArray>(bytes(first + 3)),
            .minor = std::vector<std::int64_t>(m_periods, 0)};
        keys.push_back(std::move(key));
        m_last = keys.size() - 1;
        return keys.back();
    }

    std::vector<FinanceReportDays::Key> keys;

private:
    std::size_t m_periods;
    std::size_t m_last = 0;
};

} // namespace

std::int64_t FinanceReportDays::Key::total() const {
    std::int64_t sum = 0;
    for (const std::int64_t m : minor)
        sum += m;
    return sum;
}

std::optional<std::vector<FinanceReportDays::Key>>
FinanceReportDays::read(GardenDatabase& db, const std::vector<std::int64_t>& bounds,
                        const std::optional<QString>& propertyId, bool ranked) {
    if (bounds.size() < 2)
        return std::vector<Key>{};
    const std::int64_t from = bounds.front();
    const std::int64_t until = bounds.back();
    const std::size_t periods = bounds.size() - 1;
    const auto periodOf = [&](std::int64_t at) {
        const auto after = std::upper_bound(bounds.begin(), bounds.end(), at) - bounds.begin();
        return std::size_t(std::clamp<std::ptrdiff_t>(after - 1, 0, std::ptrdiff_t(periods) - 1));
    };
    const QString place = propertyId ? QStringLiteral(" AND property_id = ?") : QString();
    const auto withPlace = [&](SqlValues binds) {
        if (propertyId)
            binds.push_back(*propertyId);
        return binds;
    };
    // The days a bound cuts are read entry by entry; the others whole from the tallies.
    std::vector<std::int64_t> cut;
    for (const std::int64_t bound : bounds)
        if (dayStartOf(bound) != bound && (cut.empty() || cut.back() != dayStartOf(bound)))
            cut.push_back(dayStartOf(bound));
    const std::int64_t firstWhole = dayStartOf(from) == from ? from : dayStartOf(from) + kDaySeconds;
    const std::int64_t lastWhole = dayStartOf(until);
    return db.transaction([&]() -> std::optional<std::vector<Key>> {
        ensureReportDays(db, firstWhole, lastWhole);
        // A time stored otherwise than as a whole number, once met, has every range read by rows.
        if (db.selectFirst(
                QStringLiteral("SELECT 1 FROM temp.finance_report_days WHERE day IS NULL LIMIT 1")))
            return std::nullopt;
        KeyList keys(periods);
        bool readable = true;
        if (firstWhole < lastWhole)
            forEachRawRow(
                db,
                QStringLiteral(
                    "SELECT c.day, c.currency, c.type, c.category, c.domain, c.readable, c.n, s.n FROM "
                    "temp.finance_report_days c LEFT JOIN temp.finance_report_day_sums s ON s.day IS c.day "
                    "AND s.currency IS c.currency AND s.type IS c.type AND s.category IS c.category AND "
                    "s.domain IS c.domain AND s.property IS c.property AND s.readable IS c.readable WHERE "
                    "c.day >= ? AND c.day < ? AND c.n > 0") +
                    (propertyId ? QStringLiteral(" AND c.property = ?") : QString()),
                withPlace({firstWhole, lastWhole}), [&](const RawRow& row) {
                    const std::int64_t day = row.integer(0);
                    if (!readable || std::binary_search(cut.begin(), cut.end(), day))
                        return;
                    if (row.integer(5) == 0 || row.stored(7).type() != RawValue::integer) {
                        readable = false;
                        return;
                    }
                    Key& key = keys.of(row, 1);
                    key.rows += row.integer(6);
                    std::int64_t& sum = key.minor[periodOf(day)];
                    readable = !__builtin_add_overflow(sum, row.integer(7), &sum);
                });
        CurrencyDigits digits;
        for (const std::int64_t day : cut) {
            const std::int64_t start = std::max(day, from);
            const std::int64_t end = std::min(day + kDaySeconds, until);
            if (!readable || start >= end)
                continue;
            forEachRawRow(
                db,
                QStringLiteral("SELECT occurred_at, currency_code, entry_type, category, domain_tag, "
                               "amount FROM main.finance_entries WHERE occurred_at >= ? AND "
                               "occurred_at < ?") +
                    place,
                withPlace({start, end}), [&](const RawRow& row) {
                    const double stored = row.real(5);
                    const auto minor =
                        stored >= 0 ? Money::storedMinor(stored, digits.of(row.text(1))) : std::nullopt;
                    if (!readable || !minor || row.stored(0).type() != RawValue::integer) {
                        readable = false;
                        return;
                    }
                    Key& key = keys.of(row, 1);
                    ++key.rows;
                    std::int64_t& sum = key.minor[periodOf(row.integer(0))];
                    readable = !__builtin_add_overflow(sum, *minor, &sum);
                });
        }
        std::int64_t total = 0;
        for (const Key& key : keys.keys)
            for (const std::int64_t m : key.minor)
                readable = readable && !__builtin_add_overflow(total, m, &total) && total < kSafeSum;
        if (!readable)
            return std::nullopt;
        if (!ranked || keys.keys.empty())
            return std::move(keys.keys);
        // Each key's place in the ledger's order: the range read newest first until every key is met,
        // a few rows at first and more each time.
        std::size_t unranked = keys.keys.size();
        std::int64_t position = 0;
        for (std::int64_t limit = 64; unranked > 0; limit = std::min<std::int64_t>(limit * 4, 16384)) {
            std::int64_t seen = 0;
            SqlValues binds = withPlace({from, until});
            binds.push_back(limit);
            binds.push_back(position);
            forEachRawRow(db,
                          QStringLiteral("SELECT currency_code, entry_type, category, domain_tag FROM "
                                         "main.finance_entries WHERE occurred_at >= ? AND occurred_at < ?") +
                              place +
                              QStringLiteral(" ORDER BY occurred_at DESC, created_at DESC, id DESC LIMIT ? "
                                             "OFFSET ?"),
                          binds, [&](const RawRow& row) {
                              Key* key = keys.find(row, 0);
                              if (!key)
                                  readable = false;
                              else if (key->rank < 0) {
                                  key->rank = position;
                                  --unranked;
                              }
                              ++position;
                              ++seen;
                          });
            if (seen < limit || !readable)
                break;
        }
        // A row the tallies did not hold: they and the table disagree, so the rows are read.
        if (unranked > 0 || !readable)
            return std::nullopt;
        std::sort(keys.keys.begin(), keys.keys.end(),
                  [](const Key& a, const Key& b) { return a.rank < b.rank; });
        return std::move(keys.keys);
    });
}

} // namespace vd
