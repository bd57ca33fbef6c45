/*
 * Holds finance entries for a list view and reads them in windows from an asynchronous source, one
 * request at a time. Callers only record what is wanted: a reload, certain ids or the next window.
 * startNext() picks one by priority, land() applies the answer and calls startNext() again, until
 * nothing is left. Changes are reported to the view row by row where possible, so that it can keep
 * its position. The rows stand in the order of FinanceLedgerKey, on which both paging and
 * positionFor() depend.
 */
#include "features/finance/finance_entry_list_model.h"

#include "data/reference/currency_by_country.h"
#include "data/services/finance/public/finance_labels.h"
#include "l10n/date_formats.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <utility>

namespace vd {

FinanceEntryListModel::FinanceEntryListModel(QObject* parent)
    : QAbstractListModel(parent) {}

QString FinanceEntryListModel::amountText(const FinanceEntry& entry) {
    const QString sign =
        entry.entryType == FinanceEntryType::sale ? QStringLiteral("+") : QStringLiteral("-");
    // Isolated left to right, so the sign stays beside its number in a right-to-left line.
    return QChar(0x2066) + sign + moneyFormat(entry.currencyCode).format(entry.amount) + QChar(0x2069);
}

QString FinanceEntryListModel::subtitleText(const FinanceEntry& entry, const QTimeZone& zone) {
    // The day depends on the zone: 23:30 UTC on 1 March reads as 2 March two hours further east.
    QString text = DateFormats::yMMMd(entry.occurredAt.toTimeZone(zone));
    if (entry.notes && !entry.notes->trimmed().isEmpty())
        text += QStringLiteral("  ·  ") + entry.notes->trimmed();
    return text;
}

// Raising m_generation makes land() drop an answer still under way from the old source, so m_busy
// can be lowered at once. The old rows stay visible until the first answer replaces them through
// setEntries().
void FinanceEntryListModel::setSource(Source source) {
    m_source = std::move(source);
    ++m_generation;
    m_busy = false;
    m_loaded = false;
    m_atEnd = false;
    m_nextWanted = false;
    m_idsWanted.clear();
    m_reloadWanted = true;
    startNext();
}

// No list means that anything may have changed and asks for a reload. Named ids are collected
// without duplicates while a request runs and are then read together.
void FinanceEntryListModel::entriesChanged(const std::optional<QStringList>& ids) {
    if (!ids) {
        m_reloadWanted = true;
    } else {
        for (const QString& id : *ids)
            if (!m_idsWanted.contains(id))
                m_idsWanted << id;
    }
    startNext();
}

// False once a further window is noted, so repeated calls by the view while it scrolls do not pile
// up requests.
bool FinanceEntryListModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && m_loaded && !m_atEnd && !m_nextWanted;
}

void FinanceEntryListModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent))
        return;
    m_nextWanted = true;
    startNext();
}

bool FinanceEntryListModel::hasWork() const {
    // A wish for the next window counts only while there is more to read; one left over after the
    // end was reached starts nothing.
    return m_reloadWanted || !m_idsWanted.isEmpty() || (m_nextWanted && m_loaded && !m_atEnd);
}

// The only place that starts a request. A reload goes first, since it covers the named ids as
// well; then the ids, then the next window. It may be called at any time and returns at once when
// busy, without a source or without work.
void FinanceEntryListModel::startNext() {
    if (m_busy || !m_source.window || !hasWork())
        return;
    Work work = Work::next;
    Answer answer;
    int limit = kWindow;
    // Before the first successful load there are no rows to amend, so changed ids lead to a full
    // read too.
    if (m_reloadWanted || !m_loaded) {
        // Every row read so far, in windows' worth: what the view has shown stays in it.
        work = Work::reload;
        // Rounds the row count up to whole windows: if kWindow were 50, 120 rows would give (120 +
        // 49) / 50 * 50 = 150, and an empty list 50.
        limit = std::max(kWindow, (rowCount() + kWindow - 1) / kWindow * kWindow);
        m_reloadWanted = false;
        m_idsWanted.clear();
        answer = m_source.window(std::nullopt, limit);
    } else if (!m_idsWanted.isEmpty()) {
        work = Work::ids;
        // Moved aside, so that ids reported during the read gather in m_idsWanted for a later
        // request, while placeEntries() still knows which ones this answer is about.
        m_idsReading = std::exchange(m_idsWanted, {});
        answer = m_source.withIds(m_idsReading);
    } else {
        m_nextWanted = false;
        answer = m_source.window(FinanceLedgerKey::of(m_entries.back()), kWindow);
    }
    // Raised before the continuation is attached: if that ran at once, land() would lower the flag
    // first and a later assignment would leave the model busy for good.
    m_busy = true;
    const quint64 generation = m_generation;
    answer.then(this, [this, work, limit, generation](const Result<std::vector<FinanceEntry>>& rows) {
        land(work, rows, limit, generation);
    });
}

void FinanceEntryListModel::land(Work work, const Result<std::vector<FinanceEntry>>& answer, int limit,
                                 quint64 generation) {
    // An answer for an earlier source changes nothing, not even m_busy, which by now belongs to
    // the new source's request.
    if (generation != m_generation)
        return;
    m_busy = false;
    if (!answer.ok()) {
        Q_EMIT failed(answer.failure());
    } else {
        // Fewer rows than asked for means the ledger ends here. An exact fit leaves the end open,
        // and the next window, then empty, settles it. Not used for ids, whose count says nothing
        // about the end.
        const bool whole = int(answer.value().size()) < limit;
        if (work == Work::reload) {
            setEntries(answer.value());
            m_loaded = true;
            m_atEnd = whole;
        } else if (work == Work::ids) {
            placeEntries(m_idsReading, answer.value());
        } else {
            appendWindow(answer.value());
            m_atEnd = whole;
        }
    }
    Q_EMIT settled();
    startNext();
}

void FinanceEntryListModel::appendWindow(std::vector<FinanceEntry> rows) {
    // beginInsertRows() takes an inclusive last row, so an empty window would announce a range
    // that ends before it starts.
    if (rows.empty())
        return;
    const int first = rowCount();
    beginInsertRows({}, first, first + int(rows.size()) - 1);
    m_entries.insert(m_entries.end(), std::make_move_iterator(rows.begin()),
                     std::make_move_iterator(rows.end()));
    endInsertRows();
}

// A binary search, valid only while m_entries is sorted by comesBefore(). Gives the first row that
// does not come before the key, or the row count if all do.
int FinanceEntryListModel::positionFor(const FinanceLedgerKey& key) const {
    const auto at = std::lower_bound(m_entries.begin(), m_entries.end(), key,
                                     [](const FinanceEntry& row, const FinanceLedgerKey& k) {
                                         return FinanceLedgerKey::of(row).comesBefore(k);
                                     });
    return int(at - m_entries.begin());
}

// Brings the named rows in line with what was found. An id that was asked for but not found no
// longer exists in the source, and its row is removed.
void FinanceEntryListModel::placeEntries(const QStringList& ids, const std::vector<FinanceEntry>& found) {
    QHash<QString, std::size_t> foundAt;
    for (std::size_t i = 0; i < found.size(); ++i)
        foundAt.insert(found[i].id, i);
    const QSet<QString> named(ids.begin(), ids.end());
    // Rows that went, or whose place in the order changed, leave; the others change in place.
    for (int row = rowCount() - 1; row >= 0; --row) {
        FinanceEntry& current = m_entries[std::size_t(row)];
        if (!named.contains(current.id))
            continue;
        const auto it = foundAt.constFind(current.id);
        if (it != foundAt.cend() && FinanceLedgerKey::of(found[*it]) == FinanceLedgerKey::of(current)) {
            if (!(found[*it] == current)) {
                current = found[*it];
                Q_EMIT dataChanged(index(row), index(row));
            }
            continue;
        }
        beginRemoveRows({}, row, row);
        m_entries.erase(m_entries.begin() + row);
        endRemoveRows();
    }
    if (!m_atEnd && m_entries.empty()) {
        // No row read is left to say where the windows read so far end.
        m_reloadWanted = true;
        return;
    }
    // The others enter where they stand, unless they stand past the last row read: their window
    // brings them.
    const std::optional<FinanceLedgerKey> last =
        m_atEnd ? std::nullopt : std::optional(FinanceLedgerKey::of(m_entries.back()));
    // For example, with rows read up to key K and more to come, an entry before K is inserted now,
    // while one after K waits for its window; inserting it here would make it the last row, and
    // paging would go on from there and skip what lies between.
    for (const FinanceEntry& entry : found) {
        const FinanceLedgerKey key = FinanceLedgerKey::of(entry);
        if (last && !key.comesBefore(*last))
            continue;
        const int at = positionFor(key);
        // The row kept its place and was already updated in the first loop.
        if (at < rowCount() && m_entries[std::size_t(at)].id == entry.id)
            continue;
        beginInsertRows({}, at, at);
        m_entries.insert(m_entries.begin() + at, entry);
        endInsertRows();
    }
}

// Turns the present rows into the new list with the fewest signals it can: blocks of removals,
// then insertions and changes. Old A B C D and new A X D remove rows 1 to 2 at once and insert X
// at 1, and D is left alone.
void FinanceEntryListModel::setEntries(std::vector<FinanceEntry> next) {
    QSet<QString> nextIds;
    for (const auto& e : next)
        nextIds.insert(e.id);
    QSet<QString> oldIds;
    for (const auto& e : m_entries)
        oldIds.insert(e.id);
    // The rows both lists hold must keep their order; else the list is set afresh.
    std::vector<QString> keptOld;
    for (const auto& e : m_entries)
        if (nextIds.contains(e.id))
            keptOld.push_back(e.id);
    std::vector<QString> keptNew;
    for (const auto& e : next)
        if (oldIds.contains(e.id))
            keptNew.push_back(e.id);
    // Old A B C against new A C B, for instance: removals and insertions alone cannot reorder kept
    // rows.
    if (keptOld != keptNew) {
        beginResetModel();
        m_entries = std::move(next);
        endResetModel();
        return;
    }
    // Removals, as blocks from the end.
    for (int i = int(m_entries.size()) - 1; i >= 0;) {
        if (nextIds.contains(m_entries[std::size_t(i)].id)) {
            --i;
            continue;
        }
        int first = i;
        while (first > 0 && !nextIds.contains(m_entries[std::size_t(first - 1)].id))
            --first;
        beginRemoveRows({}, first, i);
        m_entries.erase(m_entries.begin() + first, m_entries.begin() + i + 1);
        endRemoveRows();
        // Goes on below the removed block; the rows before it have not moved.
        i = first - 1;
    }
    // Insertions where they stand in the new order, then the changed rows.
    for (int i = 0; i < int(next.size()); ++i) {
        if (i < int(m_entries.size()) && m_entries[std::size_t(i)].id == next[std::size_t(i)].id) {
            if (!(m_entries[std::size_t(i)] == next[std::size_t(i)])) {
                m_entries[std::size_t(i)] = std::move(next[std::size_t(i)]);
                Q_EMIT dataChanged(index(i), index(i));
            }
            continue;
        }
        int last = i;
        while (last + 1 < int(next.size()) && !oldIds.contains(next[std::size_t(last + 1)].id))
            ++last;
        beginInsertRows({}, i, last);
        m_entries.insert(m_entries.begin() + i, std::make_move_iterator(next.begin() + i),
                         std::make_move_iterator(next.begin() + last + 1));
        endInsertRows();
        i = last;
    }
}

void FinanceEntryListModel::setZone(const QTimeZone& zone) {
    if (zone == m_zone)
        return;
    m_zone = zone;
    // The dates in the subtitles depend on the zone, so all rows are announced as changed; a view
    // would otherwise keep showing the old days.
    if (!m_entries.empty())
        Q_EMIT dataChanged(index(0), index(rowCount() - 1));
}

int FinanceEntryListModel::rowCount(const QModelIndex& parent) const {
    // A flat list: rows have no children, so a valid parent gives 0.
    return parent.isValid() ? 0 : static_cast<int>(m_entries.size());
}

QVariant FinanceEntryListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const FinanceEntry& e = entryAt(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return FinanceLabels::categoryLabel(e.category);
    case Qt::AccessibleTextRole:
        // Joins category and amount, since a screen reader would otherwise speak only the category
        // from the display role.
        return FinanceLabels::categoryLabel(e.category) + QStringLiteral(", ") + amountText(e);
    case IsSaleRole:
        return e.entryType == FinanceEntryType::sale;
    case SubtitleRole:
        return subtitleText(e, m_zone);
    case AmountRole:
        return amountText(e);
    case EntryIdRole:
        return e.id;
    default:
        return {};
    }
}

} // namespace vd
