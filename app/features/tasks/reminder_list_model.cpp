/*
 * Holds the rows of a task list as a read part, m_rows, followed by empty rows that stand for
 * reminders not read yet. A new list either fills those empty rows in place or is diffed against
 * the read rows by id, and each step changes the data between the matching begin and end calls, so
 * view and model agree on the row count throughout. Expansion, highlight and place names are kept
 * by reminder id beside the rows, which lets them outlast moves and refreshes.
 */
#include "features/tasks/reminder_list_model.h"

#include <algorithm>
#include <utility>

namespace vd {

namespace {
// Beyond this many out-of-place rows a reset is cheaper than moving them one by one (a sort flip).
constexpr int kMaxMoves = 64;
} // namespace

ReminderListModel::ReminderListModel(QObject* parent)
    : QAbstractListModel(parent) {}

int ReminderListModel::rowCount(const QModelIndex& parent) const {
    // With 50 of 3000 reminders read, 2950 are pending but only 1000 get rows, so the count is
    // 1050. A valid parent has no children because the list is flat.
    return parent.isValid() ? 0 : int(m_rows.size()) + shownPending(m_pending);
}

int ReminderListModel::shownPending(int pending) {
    return std::min(pending, kUnreadRowsShown);
}

const Reminder& ReminderListModel::reminderAt(int row) const {
    static const Reminder notReadYet{};
    // The cast turns a negative row into a huge number, so it too gets the empty reminder. The
    // reference into m_rows holds only until the rows next change.
    return std::size_t(row) < m_rows.size() ? m_rows[std::size_t(row)] : notReadYet;
}

void ReminderListModel::setFirstReminders(std::vector<Reminder> first, int total) {
    beginResetModel();
    // Taken before the move below empties `first`. A total smaller than the rows given counts as
    // nothing pending.
    m_pending = std::max(0, total - int(first.size()));
    m_rows = std::move(first);
    endResetModel();
}

QVariant ReminderListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Reminder& r = reminderAt(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return r.title;
    case Qt::AccessibleDescriptionRole:
        return r.body.value_or(QString());
    case ReminderIdRole:
        return r.id;
    case StatusRole:
        return enumName(r.status);
    case ScheduledForRole:
        return r.scheduledFor;
    default:
        return {};
    }
}

int ReminderListModel::rowOf(const QString& reminderId) const {
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].id == reminderId)
            return int(i);
    return -1;
}

void ReminderListModel::setReminders(std::vector<Reminder> next) {
    // Read before the call, since moving `next` into the parameter could come before its size is
    // taken.
    const int total = int(next.size());
    setReminders(std::move(next), total);
}

void ReminderListModel::setReminders(std::vector<Reminder> next, int total) {
    const int pending = std::max(0, total - int(next.size()));
    if (m_pending > 0) {
        // The same list read further: its rows filled in where they stand.
        const bool filledIn = int(next.size()) + pending == int(m_rows.size()) + m_pending &&
                              next.size() >= m_rows.size() &&
                              std::equal(m_rows.begin(), m_rows.end(), next.begin(),
                                         [](const Reminder& a, const Reminder& b) { return a.id == b.id; });
        if (filledIn) {
            // Rows read stand where empty rows stood; the empty rows past them, as many as are
            // shown, follow (more of them once fewer are left unread than are shown).
            const int before = rowCount();
            // The total is unchanged and no fewer rows are read, so the count never shrinks here.
            // Of 3000 reminders, going from 50 read to 100 takes it from 1050 to 1100, and rows
            // 1050 to 1099 are inserted at the end; the 50 newly read ones take over rows that
            // stood empty.
            const int after = int(next.size()) + shownPending(pending);
            if (after > before)
                beginInsertRows({}, before, after - 1);
            m_pending = pending;
            m_rows = std::move(next);
            if (after > before)
                endInsertRows();
            // Only ids were compared, so the old rows may differ in content and height as well;
            // layout and data are both announced for them.
            Q_EMIT allRowsLayoutChanged();
            Q_EMIT dataChanged(index(0), index(std::min(before, after) - 1));
            return;
        }
    }
    // The rows not read yet stand at the end, as many as the list leaves unread; the rows read are
    // diffed by id, so the view keeps its place.
    setPendingRows(pending);
    diffRows(std::move(next));
}

void ReminderListModel::setPendingRows(int pending) {
    const int read = int(m_rows.size());
    const int shown = shownPending(m_pending), nowShown = shownPending(pending);
    if (nowShown > shown) {
        beginInsertRows({}, read + shown, read + nowShown - 1);
        m_pending = pending;
        endInsertRows();
    } else if (nowShown < shown) {
        beginRemoveRows({}, read + nowShown, read + shown - 1);
        m_pending = pending;
        endRemoveRows();
    }
    // Needed when the shown count stays the same: going from 2000 to 1500 pending shows 1000 rows
    // either way, yet unreadRows() must follow.
    m_pending = pending;
}

void ReminderListModel::diffRows(std::vector<Reminder> next) {
    if (m_rows.empty() || next.empty()) {
        if (m_rows.empty() && next.empty())
            return;
        beginResetModel();
        m_rows = std::move(next);
        endResetModel();
        return;
    }
    QSet<QString> nextIds;
    nextIds.reserve(qsizetype(next.size()));
    for (const auto& r : next)
        nextIds.insert(r.id);

    // Count what would have to move; a largely reordered list is reset instead.
    {
        // Positions are counted among the surviving rows only, so removals and insertions do not
        // count as moves. From A B C to C A B all three differ from their expected place and
        // count, though a single move would do it.
        QHash<QString, int> position;
        int kept = 0;
        for (const auto& r : m_rows)
            if (nextIds.contains(r.id))
                position.insert(r.id, kept++);
        int outOfPlace = 0, expected = 0;
        for (const auto& r : next) {
            const auto it = position.constFind(r.id);
            if (it == position.constEnd())
                continue;
            if (*it != expected)
                ++outOfPlace;
            ++expected;
        }
        if (outOfPlace > kMaxMoves) {
            beginResetModel();
            m_rows = std::move(next);
            endResetModel();
            return;
        }
    }

    // Removals, as contiguous blocks from the end.
    for (int i = int(m_rows.size()) - 1; i >= 0;) {
        if (nextIds.contains(m_rows[std::size_t(i)].id)) {
            --i;
            continue;
        }
        // Going from the end keeps the lower indices valid after each erase. From A B C D to A D,
        // the block B C goes as rows 1 to 2 and the walk goes on at row 0.
        int first = i;
        while (first > 0 && !nextIds.contains(m_rows[std::size_t(first - 1)].id))
            --first;
        beginRemoveRows({}, first, i);
        m_rows.erase(m_rows.begin() + first, m_rows.begin() + i + 1);
        endRemoveRows();
        i = first - 1;
    }

    // Walk the new order: keep, move up or insert each row. Changed rows are told afterwards, one
    // by one when few, else as one change (a long list whose rows were filled in at once).
    std::vector<int> changed;
    QSet<QString> present;
    present.reserve(qsizetype(m_rows.size()));
    for (const auto& r : m_rows)
        present.insert(r.id);
    // Before each step, rows 0 to i - 1 already match `next`. Rows that are not wanted are gone by
    // now, so a present id that is not at i must stand further down. The search for it has no end
    // check and therefore relies on ids being unique in `next`.
    for (int i = 0; i < int(next.size()); ++i) {
        Reminder& wanted = next[std::size_t(i)];
        if (!present.contains(wanted.id)) {
            int last = i;
            while (last + 1 < int(next.size()) && !present.contains(next[std::size_t(last + 1)].id))
                ++last;
            beginInsertRows({}, i, last);
            m_rows.insert(m_rows.begin() + i, std::make_move_iterator(next.begin() + i),
                          std::make_move_iterator(next.begin() + last + 1));
            endInsertRows();
            i = last;
            continue;
        }
        if (m_rows[std::size_t(i)].id != wanted.id) {
            int from = i + 1;
            while (m_rows[std::size_t(from)].id != wanted.id)
                ++from;
            // Rotating brings the row up to i and shifts those between down by one: with i = 0 and
            // from = 2, A B C becomes C A B.
            beginMoveRows({}, from, from, {}, i);
            std::rotate(m_rows.begin() + i, m_rows.begin() + from, m_rows.begin() + from + 1);
            endMoveRows();
        }
        if (!(m_rows[std::size_t(i)] == wanted)) {
            m_rows[std::size_t(i)] = std::move(wanted);
            changed.push_back(i);
        }
    }
    // Rows were collected in ascending order, so front and back span every change; unchanged rows
    // between them are merely repainted.
    if (changed.size() > std::size_t(kMaxMoves)) {
        Q_EMIT allRowsLayoutChanged();
        Q_EMIT dataChanged(index(changed.front()), index(changed.back()));
        return;
    }
    for (const int row : changed)
        changedRow(row);
}

void ReminderListModel::changedRow(int row) {
    Q_EMIT rowLayoutChanged(reminderAt(row).id);
    const QModelIndex at = index(row);
    Q_EMIT dataChanged(at, at);
}

void ReminderListModel::setPropertyLabels(QHash<QString, QString> labels) {
    if (labels == m_propertyLabels)
        return;
    const auto old = std::exchange(m_propertyLabels, std::move(labels));
    // Only rows whose own label differs are announced. Rows not read yet need no signal, since
    // their label is looked up by id once they are read.
    for (int row = 0; row < int(m_rows.size()); ++row) {
        const QString& id = m_rows[std::size_t(row)].id;
        if (old.value(id) != m_propertyLabels.value(id))
            changedRow(row);
    }
}

QString ReminderListModel::propertyLabel(int row) const {
    return m_propertyLabels.value(reminderAt(row).id);
}

void ReminderListModel::setHighlightId(const std::optional<QString>& id) {
    if (id == m_highlightId)
        return;
    // The old row is found before the id is replaced, so both the tile losing the highlight and
    // the one gaining it repaint. An id that is not among the rows read is kept and takes effect
    // when its row arrives.
    const int before = m_highlightId ? rowOf(*m_highlightId) : -1;
    m_highlightId = id;
    const int after = id ? rowOf(*id) : -1;
    for (int row : {before, after})
        if (row >= 0)
            Q_EMIT dataChanged(index(row), index(row));
}

bool ReminderListModel::isHighlighted(int row) const {
    return m_highlightId && reminderAt(row).id == *m_highlightId;
}

bool ReminderListModel::isExpanded(int row) const {
    return m_expanded.contains(reminderAt(row).id);
}

void ReminderListModel::toggleExpanded(int row) {
    if (std::size_t(row) >= m_rows.size())
        return;
    const QString& id = m_rows[std::size_t(row)].id;
    // remove() reports whether the id was there, which makes this a toggle. Ids are not dropped
    // when a row leaves the list, so a reminder that comes back is still expanded.
    if (!m_expanded.remove(id))
        m_expanded.insert(id);
    changedRow(row);
}

void ReminderListModel::setShowHijri(bool show) {
    if (show == m_showHijri)
        return;
    m_showHijri = show;
    for (int row = 0; row < rowCount(); ++row)
        changedRow(row);
}

} // namespace vd
